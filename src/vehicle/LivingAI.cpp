/*
 * Takes a rival car through one run: Init draws its stats and body, a repeating FindTarget steers
 * it, Hurt drains curHp, and Dead wrecks it and schedules BodyDeInit. Init has to come first,
 * since it fills aiInfo, m_Speed and the kept constraints that the later steps read. Dead and
 * DeInit both cancel the timers and shut the weapon down; DeInit also completes a removal that was
 * still waiting. Agent, weapon, gunner, rigid body and bars are optional and tested before use.
 */
#include "vehicle/LivingAI.h"

#include <algorithm>
#include <span>

#include "core/GameManager.h"
#include "core/Utility.h"
#include "data/TableManager.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Log.h"
#include "platform/engine/Random.h"
#include "platform/nav/NavMeshAgent.h"
#include "platform/nav/Navigation.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Physics.h"
#include "platform/physics/Rigidbody.h"
#include "presentation/CarHealth.h"
#include "presentation/OverlayHealthBar.h"
#include "presentation/SoundManager.h"
#include "skills/Weapon.h"
#include "vehicle/CarParticle.h"
#include "vehicle/WeaponAutoAttack.h"
#include "world/CarBody.h"

namespace wm {

namespace {

// The car the player drives this run; the first record when the key is unknown, so the
// rivals still get sensible stats.
std::shared_ptr<CarInfo> PlayerCarInfo() {
    CarInfoTable& cars = TableManager::CarInfoTable();
    const std::string& key = GameManager::CurCarKey();
    if (cars.IsExist(key)) return cars.GetInfo(key);
    Log::Warning("LivingAI: current car \"" + key + "\" is not in CarTable; the first car's stats are used");
    return cars.GetInfoToIndex(0);
}

void ShowExplosion(CarParticle* explosion, bool show) {
    if (!explosion) return;
    explosion->gameObject()->SetActive(show);
    if (show) explosion->Play();
}

}  // namespace

bool LivingAI::Init(std::shared_ptr<const AIInfo> record) {
    // The template's constraints, kept once: a car that died last run must not hand its
    // cleared constraints on as the ones to restore.
    if (m_rigidbody && !m_constraintsKept) {
        rigConstraints = m_rigidbody->Constraints();
        m_constraintsKept = true;
    }
    aiInfo = record ? std::move(record) : TableManager::AIInfoTable().GetRandomAI();
    const std::shared_ptr<CarInfo> car = PlayerCarInfo();
    if (!aiInfo || !car) {
        Log::Error("LivingAI " + gameObject()->Name() + ": AiTable or CarTable has no records; the rival stays out");
        return false;
    }
    // The record holds factors, not absolute values: a player car with 500 hit points and a factor
    // of 0.6 give a rival with 300.
    Hp = car->GetStat(CarStatType::Hp) * aiInfo->hp;
    // A zero or negative factor would leave a car that dies at the first touch.
    if (Hp < 1) {
        Log::Warning("AiTable row " + aiInfo->id + ": field hp gives " + std::to_string(Hp) +
                     " hit points; 1 is used");
        Hp = 1;
    }
    m_Speed = std::max(0.0f, car->GetStat(CarStatType::Mspd) * aiInfo->moveSpd);
    if (navAgent) {
        navAgent->SetEnabled(true);
        navAgent->SetSpeed(m_Speed);
    }
    if (weapon) {
        weapon->AIWeaponInit(this, car->GetStat(CarStatType::Atk) * aiInfo->atk,
                             car->GetStat(CarStatType::Aspd) * aiInfo->atkSpd, aiInfo->skillkeys, aiInfo->name);
    }
    SetBody(aiInfo->carkey);
    if (m_rigidbody) {
        // Dead clears the constraints, so a reused car needs them back before it drives again.
        m_rigidbody->SetConstraints(rigConstraints);
        m_rigidbody->SetVelocity(Vec3::Zero());
    }
    curHp = Hp;
    isdead = false;
    if (healthBar) healthBar->Init(1, aiInfo->name);
    ShowExplosion(Explosion, false);
    if (carHealth) carHealth->SetHealthUI(1);
    // A BodyDeInit left over from the last wreck would otherwise switch the car off in the middle
    // of the new run, and an old search would run beside the new one.
    CancelInvoke();
    InvokeRepeating(kFindTargetCall, 0, kSearchInterval, [this] { FindTarget(); });
    return true;
}

// Shows the first body whose key matches and hides the others. Only the shown body gets a callback
// into Hurt; the rest get an empty one, so they pass no damage on. An empty key shows no body and
// stops the gunner, which is how BodyDeInit uses it.
void LivingAI::SetBody(const std::string& key) {
    m_shownBody = nullptr;
    for (CarBody* body : carBodys) {
        if (!key.empty() && body->key == key && !m_shownBody) m_shownBody = body;
    }
    // A record naming no model still races, in the first model, so that it can be seen and hit.
    if (!key.empty() && !m_shownBody && !carBodys.empty()) {
        Log::Warning("AiTable row " + (aiInfo ? aiInfo->id : std::string("?")) + ": field car \"" + key +
                     "\" is no car model; " + carBodys.front()->key + " is shown");
        m_shownBody = carBodys.front();
    }
    for (CarBody* body : carBodys) {
        const bool shown = body == m_shownBody;
        if (body->Body) body->Body->SetActive(shown);
        body->Init(shown ? HurtCallback([this](float damage) { Hurt(damage); }) : HurtCallback());
    }
    if (!autoAttack) return;
    if (m_shownBody) {
        autoAttack->SetEnabled(true);
        autoAttack->StartSearchEnemy(m_shownBody->towerHead);
    } else {
        autoAttack->CancelInvoke();
        autoAttack->SetEnabled(false);
    }
}

void LivingAI::Hurt(float damage) {
    if (isdead) return;
    curHp -= damage;
    if (carHealth) carHealth->SetHealthUI(HpRate());
    if (healthBar) healthBar->SetHealth(HpRate());
    // Less than one whole point counts as dead: 100 hit points after 99.5 damage leave 0.5, and
    // the car is wrecked.
    if (curHp < 1) {
        curHp = 0;
        Dead();
    }
}

void LivingAI::SpeedUp(float rate) {
    // Worked out from the base speed, not the current one, so repeated calls do not add up. At
    // m_Speed 10 a rate of 0.5 gives 15, and a rate of 0 brings back 10.
    if (navAgent) navAgent->SetSpeed(m_Speed + m_Speed * rate);
}

void LivingAI::Dead() {
    if (isdead) return;
    isdead = true;
    Log::Info("rival " + DisplayName() + " is wrecked");
    // Stops the target search. It must stay ahead of the Invoke below, or it would cancel the
    // removal too.
    CancelInvoke();
    ShowExplosion(Explosion, true);
    Invoke(kBodyDeInitCall, kBodyRemoveDelay, [this] { BodyDeInit(); });
    // The agent is switched off and the constraints are cleared before the impulse, so that
    // neither steering nor a frozen axis holds the wreck down. An impulse of 1000 on a mass of 100
    // adds 10 units per second upwards.
    if (navAgent) navAgent->SetEnabled(false);
    SoundManager::PlaySfx(SoundType::In_Car_Explosion);
    if (m_rigidbody) {
        m_rigidbody->SetConstraints(kConstraintsNone);
        m_rigidbody->AddForce(Vec3::Up() * kDeathImpulse, ForceMode::Impulse);
    }
    // The gunner would pull the trigger again at its next search: a wreck does not shoot.
    if (autoAttack) {
        autoAttack->CancelInvoke();
        autoAttack->SetEnabled(false);
    }
    if (weapon) weapon->WeaponDeInit();
}

void LivingAI::BodyDeInit() {
    gameObject()->SetActive(false);
    SetBody("");
    if (m_rigidbody) m_rigidbody->SetConstraints(rigConstraints);
}

void LivingAI::DeInit() {
    // A wreck still in the air when the run ends is put away now: its removal is cancelled below.
    const bool removalPending = IsInvoking(kBodyDeInitCall);
    // Takes back a SpeedUp that was still in force when the run ended.
    if (navAgent) navAgent->SetSpeed(m_Speed);
    CancelInvoke();
    if (weapon) weapon->WeaponDeInit();
    if (removalPending) BodyDeInit();
}

// Runs every half second. A zombie in range takes precedence; without one, a new wander point is
// drawn each time, whether or not the last one was reached.
void LivingAI::FindTarget() {
    if (!gameObject()->ActiveInHierarchy()) return;
    shortestZombie = FindZombie();
    if (shortestZombie) SetDestination(Target(*shortestZombie));
    else TrySetTarget();
}

Transform* LivingAI::FindZombie() {
    const Vec3 here = transform().Position();
    // The result array has room for 20 colliders, which limits how many zombies one search can
    // compare.
    const int found = Physics::OverlapSphere(here, range, std::span<Collider*>(enemyCols), enemyLayer);
    Collider* nearest = Utility::NearestOfPairs(enemyCols, found, here);
    return nearest ? &nearest->transform() : nullptr;
}

Vec3 LivingAI::Target(const Transform& target) const {
    const Vec3 here = transform().Position();
    Vec3 away = here - target.Position();
    // Height is dropped before normalising, so the length is the same on slopes. A car at (10, 0,
    // 0) and a zombie at (7, 0, 4) give (3, 0, -4), and the car heads for (13, 0, -4).
    away.y = 0;
    return here + away.Normalized() * kFleeDistance;
}

bool LivingAI::SetDestination(Vec3 destination) {
    // A point off the navigation surface is refused before the agent hears of it, so the agent
    // keeps the destination it had.
    if (!navAgent || !SamplePosition(destination)) return false;
    navAgent->SetStopped(false);
    return navAgent->SetDestination(destination);
}

bool LivingAI::TrySetTarget() {
    const Vec3 here = transform().Position();
    Vec3 direction = transform().Forward();
    for (int attempts = targetRetries; attempts > 0; --attempts) {
        // Each try bends the direction of the one before, so the tries spread away from the car's
        // heading instead of starting again from it. With wanderRate 2 the random part can
        // outweigh the unit forward vector, and the point may even lie behind the car.
        direction = direction + Random::InsideUnitSphere() * wanderRate;
        // Wander on the ground: the upward part of the draw would only lift the point off the surface.
        direction.y = 0;
        const Vec3 candidate = here + direction.Normalized() * Random::Range(minWanderDistance, maxWanderDistance);
        if (SamplePosition(candidate)) {
            SetDestination(candidate);
            return true;
        }
    }
    return false;
}

bool LivingAI::SamplePosition(Vec3 position) const {
    const float height = navAgent ? navAgent->Height() : 2.0f;
    Vec3 hit;
    // Asks only whether the surface is near; the point found is dropped. Without an agent the
    // height counts as 2, which makes the search distance 4.
    return Navigation::Main().SamplePosition(position, height * 2, &hit);
}

bool LivingAI::HasArrived() const {
    // While a path is still being computed the car counts as not arrived, whatever distance the
    // agent reports.
    if (!navAgent || navAgent->PathPending()) return false;
    return navAgent->RemainingDistance() <= kArriveDistance;
}

const std::string& LivingAI::DisplayName() const {
    static const std::string kNone;
    return aiInfo ? aiInfo->name : kNone;
}

bool LivingAI::IsAlive() const { return aiInfo && !isdead && gameObject()->ActiveInHierarchy(); }

// The guard avoids dividing by a zero maximum, and the clamp keeps the bars within range when a
// hit takes more than was left.
float LivingAI::HpRate() const { return Hp > 0 ? std::clamp(curHp / Hp, 0.0f, 1.0f) : 0.0f; }

}  // namespace wm
