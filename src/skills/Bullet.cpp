#include "skills/Bullet.h"

#include "core/EventManager.h"
#include "core/Layers.h"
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
    isHit = false;
    isSplit = false;
    killTag.assign(tag);
    SetBodyShown(true);
    hitCount = 0;
    CancelInvoke(kRemoveCall);
    Invoke(kRemoveCall, lifeTime, [this] { RemoveBullet(); });
    if (!direction) return;
    SetBeforeEnemy(nullptr);
    const Vec3 forward = Utility::LevelHeading(direction->Forward());
    const Quat heading = Quat::LookRotation(forward);
    transform().SetRotation(heading);
    if (m_rig) {
        m_rig->SetRotation(heading);
        m_rig->SetVelocity(forward * bulletSpeed);
    }
}

void Bullet::SplitFire(EnemyController* beforeEnemy, float lifeTime, float splitDamage, std::string_view tag) {
    Fire(lifeTime, nullptr, tag);
    isSplit = true;
    SetBeforeEnemy(beforeEnemy);
    damage = splitDamage;
    if (m_rig) m_rig->SetVelocity(Utility::LevelHeading(transform().Forward()) * bulletSpeed);
}

float Bullet::GetCriticalDamage() {
    const int roll = Random::Range(0, 10);
    const bool critical = isCritical && persentage * 10 >= static_cast<float>(roll);
    const float value = critical ? damage * criticalRate : damage;
    const Color color = critical ? Color::Red() : Color::White();
    EventManager::emit(EVENT_TYPE::INGMAE_FLOATTEXT, this,
                       FloatingDamageData(FloatingType::Damage, transform().Position() + Vec3(0, 1, 0),
                                          Utility::NumberText(value), color, kDamageTextSize));
    return value;
}

void Bullet::RemoveBullet() {
    if (m_rig) m_rig->SetVelocity({});
    if (triggerCallback) triggerCallback(this);
}

void Bullet::EndFlight() {
    SetBodyShown(false);
    CancelInvoke(kRemoveCall);
    RemoveBullet();
}

void Bullet::OnTriggerEnter(Collider& other) {
    // Back in the pool: a contact found in the same step as its end comes too late.
    if (!gameObject()->ActiveInHierarchy()) return;
    if (other.CompareTag(Tags::Map)) {
        EventManager::emit(EVENT_TYPE::VFX_SHOWVFX, this,
                           VFXData(VFXType::BulletHit, transform().Position(), nullptr, nullptr));
        EndFlight();
        return;
    }
    if (!triggerCallback || isHit || !other.CompareTag(Tags::Enemy)) return;
    EnemyController* enemy = other.gameObject()->GetComponentInParent<EnemyController>();
    if (!enemy || enemy->IsDead()) return;
    // Never the same enemy twice in a row; a split bullet never hits the one its parent split on.
    if (BeforeEnemy() && m_beforeEnemyId == enemy->ID()) return;
    SetBeforeEnemy(enemy);

    const float value = GetCriticalDamage();
    enemy->Hurt(value, killTag);
    EventManager::emit(EVENT_TYPE::VFX_SHOWVFX, this,
                       VFXData(VFXType::BulletHit, transform().Position(), nullptr, nullptr));
    if (knockbackCallback) knockbackCallback(enemy->gameObject());
    if (!isSplit && hitCount == 0 && splitShotCallback) splitShotCallback(this);
    ++hitCount;

    if (!passCallback || !passCallback(this)) {
        EndFlight();
        isHit = true;
        return;
    }
    if (hitCount < kMaxPassHits) {
        damage *= PassRate();
        return;
    }
    EndFlight();
}

void Bullet::OnTriggerExit(Collider& other) {
    if (other.CompareTag(Tags::Enemy)) isHit = false;
}

void Bullet::SetBodyShown(bool shown) {
    if (body) body->SetActive(shown);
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
