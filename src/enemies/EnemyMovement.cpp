#include "enemies/EnemyMovement.h"

#include <cmath>

#include "core/NavUtility.h"
#include "platform/engine/Time.h"
#include "platform/engine/Transform.h"
#include "platform/nav/NavMeshAgent.h"
#include "platform/nav/Navigation.h"
#include "platform/physics/Rigidbody.h"

namespace wm {

void EnemyMovement::Awake() {
    if (!agent) agent = GetComponent<NavMeshAgent>();
    if (!rig) rig = GetComponent<Rigidbody>();
    // The enemy turns itself toward its target, not along its path.
    if (agent) agent->SetUpdateRotation(false);
    path.Reserve(kPathReserve);
}

void EnemyMovement::Init(float speed) {
    if (agent) agent->SetSpeed(speed);
    m_jumps = 0;
}

void EnemyMovement::SetTarget(Transform* target) {
    // The same target while chasing: the running routine already follows it.
    if (target && target == player && m_targetObject && IsMoving() && !isStop) return;
    player = target;
    m_targetObject = target ? target->gameObject() : nullptr;
    if (!target) {
        SetAgentEnabled(false);
        StopAllRoutines();
        m_movement = 0;
        isKnockbacking = false;
        return;
    }
    // A knock-back in flight restarts the chase itself when it lands.
    if (!gameObject()->ActiveInHierarchy() || isKnockbacking) return;
    SetAgentEnabled(true);
    if (agent) agent->SetStopped(false);
    StartMovement();
}

void EnemyMovement::SetStop(bool active) {
    isStop = active;
    if (active) {
        StopMovement();
        SetAgentEnabled(false);
        return;
    }
    SetAgentEnabled(true);
    if (gameObject()->ActiveInHierarchy()) StartMovement();
}

void EnemyMovement::Knockback() {
    if (!gameObject()->ActiveInHierarchy()) return;
    StartRoutine(KnockbackRoutine());
}

void EnemyMovement::Update() {
    if (!TargetAlive()) return;
    Vec3 look = player->Position() - transform().Position();
    look.y = 0;
    if (look.SqrLength() < kEpsilon) return;
    transform().SetRotation(
        Quat::Slerp(transform().Rotation(), Quat::LookRotation(look), extraRotationSpeed * Time::DeltaTime()));
}

void EnemyMovement::OnDisable() {
    StopAllRoutines();
    m_movement = 0;
    isKnockbacking = false;
}

void EnemyMovement::StartMovement() {
    StopMovement();
    m_movement = StartRoutine(Movement());
}

void EnemyMovement::StopMovement() {
    StopRoutine(m_movement);
    m_movement = 0;
}

void EnemyMovement::SetAgentEnabled(bool enabled) {
    if (agent) agent->SetEnabled(enabled);
}

bool EnemyMovement::TargetAlive() const { return player && m_targetObject.Get(); }

float EnemyMovement::ReplanWait() {
    // A horde that starts chasing in one frame would re-plan in one frame every time: the
    // first wait after a start is cut by a per-enemy share, spreading them over the interval.
    if (!m_staggered) return kReplanInterval;
    m_staggered = false;
    // From where it stands, not from an id: the same game state gives the same spread.
    const Vec3 p = transform().Position();
    const float spot = std::fabs(p.x * 0.37f + p.z * 0.61f) * 8.0f;
    const float share = static_cast<float>(static_cast<int>(spot) % kReplanSlots) / kReplanSlots;
    return kReplanInterval * (1.0f - 0.5f * share);
}

Routine EnemyMovement::Movement() {
    if (!agent) co_return;
    m_staggered = true;
    while (!isStop && TargetAlive()) {
        SetAgentEnabled(true);
        agent->SetStopped(false);
        const Vec3 target = player->Position();
        agent->CalculatePath(target, path);
        if (path.Status() == NavPathStatus::Partial) {
            // Cut off from the target: hop somewhere nearby and try from there. A hop
            // that finds no surface is not taken; the partial path still leads closer.
            Vec3 hop;
            if (NavUtility::GetRandomNavigablePoint(transform().Position(), kJumpRadius, hop) && agent->Warp(hop)) {
                ++m_jumps;
                agent->CalculatePath(target, path);
            }
            if (path.Status() != NavPathStatus::Invalid) agent->SetPath(path);
        } else if (path.Status() == NavPathStatus::Complete) {
            agent->SetPath(path);
        }
        co_await Wait::Seconds(ReplanWait());
    }
    SetAgentEnabled(false);
    m_movement = 0;
}

bool EnemyMovement::KnockbackLandsOnSurface() const {
    const Vec3 landing = transform().Position() - transform().Forward() * knockbackProbe;
    Vec3 onSurface;
    return Navigation::Main().SamplePosition(landing, 0.5f, &onSurface);
}

Routine EnemyMovement::KnockbackRoutine() {
    if (isKnockbacking) co_await Wait::Frame();
    isKnockbacking = true;
    StopMovement();
    SetAgentEnabled(false);
    if (rig) {
        rig->SetVelocity(Vec3::Zero());
        // A push off the surface (over the edge, into a wall) would strand the enemy.
        if (KnockbackLandsOnSurface()) rig->AddForce(transform().Forward() * -kKnockbackImpulse, ForceMode::Impulse);
    }
    co_await Wait::Seconds(kKnockbackTime);
    if (rig) rig->SetVelocity(Vec3::Zero());
    StartMovement();
    isKnockbacking = false;
    co_await Wait::Frame();
}

}  // namespace wm
