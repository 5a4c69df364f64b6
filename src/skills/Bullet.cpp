/*
 * Carries a pooled bullet through launch, contact and return. Init attaches the owner's return
 * callback, Fire or SplitFire resets the flight state and launches, and HitContact deals the
 * damage, runs the owner's attachments and decides whether the flight goes on. The last enemy hit
 * is remembered across these steps to keep one enemy from being struck twice running.
 */
#include "skills/Bullet.h"

#include "core/EventManager.h"
#include "core/Utility.h"
#include "data/SkillInfoTable.h"
#include "data/TableManager.h"
#include "enemies/EnemyController.h"
#include "platform/engine/Random.h"
#include "platform/engine/Transform.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Rigidbody.h"

namespace wm {

EnemyController* Bullet::BeforeEnemy() const { return m_beforeEnemy.Get(); }

void Bullet::Init(BulletCallBack callback, Weapon* /*weapon*/) {
    isHit = false;
    isCritical = false;
    SetBodyShown(true);
    triggerCallback = std::move(callback);
    killTag.clear();
}

void Bullet::Fire(float lifeTime, Transform* direction, std::string_view tag) {
    isSplit = false;
    killTag.assign(tag);
    hitCount = 0;
    if (direction) SetBeforeEnemy(nullptr);
    Launch(lifeTime, direction);
}

void Bullet::SplitFire(EnemyController* beforeEnemy, float lifeTime, float splitDamage, std::string_view tag) {
    // Must come first: Fire clears isSplit, which is set again below.
    Fire(lifeTime, nullptr, tag);
    isSplit = true;
    SetBeforeEnemy(beforeEnemy);
    damage = splitDamage;
    // Launching without a direction sets no new velocity, so the bullet gets one here from its own
    // heading.
    if (m_rig) m_rig->SetVelocity(Utility::LevelHeading(transform().Forward()) * bulletSpeed);
}

float Bullet::GetCriticalDamage() {
    const int roll = Random::Range(0, 10);
    // With persentage 0.5 the threshold is 5, so a roll of 0 to 5 is critical; at criticalRate 1.5
    // a damage of 20 then becomes 30.
    const bool critical = isCritical && persentage * 10 >= static_cast<float>(roll);
    const float value = critical ? damage * criticalRate : damage;
    const Color color = critical ? Color::Red() : Color::White();
    EventManager::emit(EVENT_TYPE::INGMAE_FLOATTEXT, this,
                       FloatingDamageData(FloatingType::Damage, transform().Position() + Vec3(0, 1, 0),
                                          Utility::NumberText(value), color, kDamageTextSize));
    return value;
}

void Bullet::ReturnToOwner() {
    if (triggerCallback) triggerCallback(this);
}

void Bullet::HitContact(Collider& other) {
    EnemyController* enemy = other.gameObject()->GetComponentInParent<EnemyController>();
    if (!enemy || enemy->IsDead()) return;
    // Never the same enemy twice in a row; a split bullet never hits the one its parent split on.
    if (BeforeEnemy() && m_beforeEnemyId == enemy->ID()) return;
    // Recorded before the split callback runs, because the owner passes this enemy on to the split
    // bullets.
    SetBeforeEnemy(enemy);

    const float value = GetCriticalDamage();
    enemy->Hurt(value, killTag);
    ShowHitFlash();
    if (knockbackCallback) knockbackCallback(enemy->gameObject());
    // Only the first hit of an unsplit bullet splits, so split bullets cannot multiply further.
    if (!isSplit && hitCount == 0 && splitShotCallback) splitShotCallback(this);
    ++hitCount;

    if (!passCallback || !passCallback(this)) {
        EndFlight();
        isHit = true;
        return;
    }
    if (hitCount < kMaxPassHits) {
        // Takes effect from the next enemy on: damage 40 at a rate of 0.5 deals 40, 20 and 10, and
        // the third hit ends the flight.
        damage *= PassRate();
        return;
    }
    EndFlight();
}

float Bullet::PassRate() const {
    const SkillInfoTable& table = skillTable ? *skillTable : TableManager::SkillInfoTable();
    // Without a "PassShot" record the damage is left as it is.
    if (!table.IsExist("PassShot")) return 1;
    const auto info = table.GetInfo("PassShot");
    if (info->SkillStats().empty()) return 1;
    return info->GetSkillStat(info->level).rate1;
}

void Bullet::SetBeforeEnemy(EnemyController* enemy) {
    m_beforeEnemy.Set(enemy);
    m_beforeEnemyId = enemy ? enemy->ID() : 0;
}

}  // namespace wm
