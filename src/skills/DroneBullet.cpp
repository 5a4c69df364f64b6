#include "skills/DroneBullet.h"

#include "core/EventManager.h"
#include "core/Layers.h"
#include "core/Utility.h"
#include "enemies/EnemyController.h"
#include "platform/engine/GameObject.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Rigidbody.h"

namespace wm {

void DroneBullet::Init(DroneBulletCallBack callback) {
    isHit = false;
    dronBulletCallBack = std::move(callback);
}

void DroneBullet::Fire(float flightTime, Transform* direction, float shotDamage, std::string_view tag) {
    killTag.assign(tag);
    damage = shotDamage;
    isHit = false;
    SetBodyShown(true);
    CancelInvoke(kRemoveCall);
    Invoke(kRemoveCall, flightTime, [this] { RemoveBullet(); });
    if (!direction) return;
    const Vec3 forward = Utility::LevelHeading(direction->Forward());
    const Quat heading = Quat::LookRotation(forward);
    transform().SetRotation(heading);
    if (m_rig) {
        m_rig->SetRotation(heading);
        m_rig->SetVelocity(forward * bulletSpeed);
    }
}

void DroneBullet::RemoveBullet() {
    if (m_rig) m_rig->SetVelocity({});
    if (dronBulletCallBack) dronBulletCallBack(this);
}

void DroneBullet::EndFlight() {
    SetBodyShown(false);
    CancelInvoke(kRemoveCall);
    RemoveBullet();
}

void DroneBullet::OnTriggerEnter(Collider& other) {
    // Back in the pool: a contact found in the same step as its end comes too late.
    if (!gameObject()->ActiveInHierarchy()) return;
    if (other.CompareTag(Tags::Map)) {
        EventManager::emit(EVENT_TYPE::VFX_SHOWVFX, this,
                           VFXData(VFXType::BulletHit, transform().Position(), nullptr, nullptr));
        EndFlight();
        return;
    }
    if (!dronBulletCallBack || isHit || !other.CompareTag(Tags::Enemy)) return;
    EnemyController* enemy = other.gameObject()->GetComponentInParent<EnemyController>();
    if (!enemy || enemy->IsDead()) return;
    enemy->Hurt(damage, killTag);
    EventManager::emit(EVENT_TYPE::INGMAE_FLOATTEXT, this,
                       FloatingDamageData(FloatingType::Damage, transform().Position() + Vec3(0, 1, 0),
                                          Utility::NumberText(damage), Color::Red(), kTextSize));
    EventManager::emit(EVENT_TYPE::VFX_SHOWVFX, this,
                       VFXData(VFXType::BulletHit, transform().Position(), nullptr, nullptr));
    EndFlight();
    isHit = true;
}

void DroneBullet::OnTriggerExit(Collider& other) {
    if (other.CompareTag(Tags::Enemy)) isHit = false;
}

void DroneBullet::SetBodyShown(bool shown) {
    if (body) body->SetActive(shown);
}

}  // namespace wm
