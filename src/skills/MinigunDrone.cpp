/*
 * Picks a target on one timer and shoots it from a separate routine. SearchEnemy stores the
 * nearest live zombie in m_target; FireRoutine reads it back through GetTarget before every shot,
 * so a burst moves on to a newly found target without restarting. Init has to come first, since it
 * supplies the range, the stat block and the search timer.
 */
#include "skills/MinigunDrone.h"

#include <span>
#include <string>

#include "core/EventManager.h"
#include "data/SkillInfo.h"
#include "enemies/EnemyController.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Physics.h"
#include "presentation/SoundManager.h"
#include "skills/Weapon.h"

namespace wm {

namespace {

// A zombie's corpse keeps its triggers for a second; it is no target.
EnemyController* LiveEnemyOf(const Collider* collider) {
    if (!collider || collider->IsDestroyed()) return nullptr;
    EnemyController* enemy = collider->gameObject()->GetComponentInParent<EnemyController>();
    return enemy && !enemy->IsDead() ? enemy : nullptr;
}

}  // namespace

void MinigunDrone::Init(Transform* player, const SkillStat& stat, Weapon* weaponToUse) {
    Drone::Init(player, stat, weaponToUse);
    skillStat = &stat;
    weapon = weaponToUse;
    m_flash.Set(fireParticle);
    // Range, weapon and stat block are refreshed before the early return below, so a search
    // already running uses the new values from its next pass.
    range = stat.value1;
    const float interval = Interval(stat.value2, stat, "value2");
    // A running search keeps its rhythm; only a new interval (an upgrade) restarts it.
    if (IsInvoking(kSearchCall) && !IntervalChanged(interval)) return;
    CancelInvoke(kSearchCall);
    m_interval = interval;
    SearchEnemy();
    InvokeRepeating(kSearchCall, interval, interval, [this] { SearchEnemy(); });
}

void MinigunDrone::SearchEnemy() {
    const Vec3 here = transform().Position();
    const int found = Physics::OverlapSphere(here, range, std::span<Collider*>(cols), layerMask);
    Collider* nearest = nullptr;
    float best = 0;
    for (int i = 0; i < found; ++i) {
        Collider* col = cols[static_cast<size_t>(i)];
        if (!LiveEnemyOf(col)) continue;
        // Squared distances order the same way as real ones and need no square root: zombies 3 and
        // 5 away compare as 9 and 25.
        const float d = (col->transform().Position() - here).SqrLength();
        // Strictly nearer: on a tie the earlier collider stays.
        if (!nearest || d < best) {
            nearest = col;
            best = d;
        }
    }
    m_target.Set(nearest ? nearest->gameObject() : nullptr);
}

Transform* MinigunDrone::GetTarget() const {
    GameObject* obj = m_target.Get();
    // Back in the spawner's pool it is gone from the arena, whatever the last search said.
    if (!obj || !obj->ActiveInHierarchy()) return nullptr;
    return &obj->transform();
}

void MinigunDrone::Fire() {
    // Stopping the old routine first leaves one burst at a time, so hits are not doubled when Fire
    // is called again.
    if (m_fire) StopRoutine(m_fire);
    m_fire = gameObject()->ActiveInHierarchy() ? StartRoutine(FireRoutine()) : 0;
}

// The handle may be nonzero after its routine has ended, so the engine is asked as well.
bool MinigunDrone::IsFiring() const { return m_fire && IsRoutineRunning(m_fire); }

Routine MinigunDrone::FireRoutine() {
    while (Transform* target = GetTarget()) {
        Weapon* live = LiveWeapon();
        // Leaving here needs no cleanup: the flash is not yet lit on the first pass, and later
        // passes have already hidden it after the wait.
        if (!live || !skillStat) break;
        ShowFlash(true);
        SoundManager::PlaySfx(SoundType::Skill_MinigunDrone);
        transform().LookAt(target->Position());
        // Truncated once and used for both the hit and the number shown: damage 15 at rate1 0.5
        // gives 7.5, so 7 is dealt and displayed.
        const int d = static_cast<int>(live->Damage() * skillStat->rate1);
        // The target is the collider's object; the zombie is it or above it.
        if (EnemyController* enemy = target->gameObject()->GetComponentInParent<EnemyController>()) {
            enemy->Hurt(static_cast<float>(d), live->killTag);
            EventManager::emit(EVENT_TYPE::INGMAE_FLOATTEXT, this,
                               FloatingDamageData(FloatingType::Damage, enemy->transform().Position() + Vec3(0, 1, 0),
                                                  std::to_string(d), kTextColor, kTextSize));
        }
        co_await Wait::Seconds(kFireInterval);
        ShowFlash(false);
        transform().SetLocalRotation(Quat::Identity());
    }
    m_fire = 0;
}

void MinigunDrone::ShowFlash(bool shown) {
    // Lights the flash only while the object bound at Init still exists and is still the one in
    // fireParticle.
    GameObject* flash = m_flash.Get();
    if (flash && flash == fireParticle) flash->SetActive(shown);
}

void MinigunDrone::OnDisable() {
    CancelInvoke(kSearchCall);
    m_fire = 0;
    m_target.Set(nullptr);
    m_interval = 0;
    // Switching off can land in the middle of the wait after a shot, so the flash and the aim are
    // reset here too.
    ShowFlash(false);
    transform().SetLocalRotation(Quat::Identity());
}

}  // namespace wm
