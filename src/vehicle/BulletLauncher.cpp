/*
 * Fires particles from a coroutine started in Start and turns their collisions into pushes.
 * SetSkill flips the flags that the loop and the collision callback read, so a change takes effect
 * from the next round or hit.
 */
#include "vehicle/BulletLauncher.h"

#include <algorithm>
#include <string>

#include "data/DataEnums.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Log.h"
#include "platform/particles/ParticleSystem.h"
#include "platform/physics/Rigidbody.h"

namespace wm {

namespace {
// A zero in the scene data must not turn the loop into a busy one.
constexpr float kMinFireTime = 0.05f;

std::string VectorText(Vec3 v) {
    return "(" + std::to_string(v.x) + ", " + std::to_string(v.y) + ", " + std::to_string(v.z) + ")";
}
}  // namespace

void BulletLauncher::SetSkill(ProjectileType pType, bool active) {
    switch (pType) {
        case ProjectileType::Knockback: isKnockback = active; break;
        case ProjectileType::Line:
            if (LineParticle) LineParticle->gameObject()->SetActive(active);
            isLine = active;
            break;
        default: break;
    }
}

void BulletLauncher::Start() {
    if (bulletParticle) bulletParticle->SetCollisionCallback([this](const ParticleHit& hit) { Knockback(hit); });
    StartRoutine(FireLoop());
}

// isStop is read between waits, so a stop takes hold after the current one. The loop then ends,
// and clearing the flag does not restart it.
Routine BulletLauncher::FireLoop() {
    while (!isStop) {
        if (bulletParticle) bulletParticle->Emit(1);
        if (isLine && LineParticle) LineParticle->Emit(1);
        ++m_shots;
        co_await Wait::Seconds(std::max(fireTime, kMinFireTime));
    }
}

void BulletLauncher::Knockback(const ParticleHit& hit) {
    if (!isKnockback || !hit.gameObject) return;
    Rigidbody* rb = hit.gameObject->GetComponent<Rigidbody>();
    if (!rb) return;
    // The direction runs from launcher to target and has length 1, so distance doesn't matter: a
    // target 3 units along x gets (5, 0, 0) at power 5.
    const Vec3 force = (hit.gameObject->transform().Position() - transform().Position()).Normalized() * knockbackPower;
    rb->AddForce(force, ForceMode::Impulse);
    Log::Info("Knockback force " + VectorText(force));
}

}  // namespace wm
