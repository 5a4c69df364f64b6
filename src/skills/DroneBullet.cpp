/*
 * Carries one pooled shot from Init, which stores the callback, through Fire, which launches it,
 * to a contact that hurts an enemy and ends the flight.
 */
#include "skills/DroneBullet.h"

#include "core/EventManager.h"
#include "core/Utility.h"
#include "enemies/EnemyController.h"
#include "platform/engine/GameObject.h"
#include "platform/physics/Collider.h"

namespace wm {

void DroneBullet::Init(DroneBulletCallBack callback) {
    isHit = false;
    dronBulletCallBack = std::move(callback);
}

void DroneBullet::Fire(float flightTime, Transform* direction, float shotDamage, std::string_view tag) {
    // Tag and damage are stored before Launch, so that a contact finds this flight's values and
    // not those of the last.
    killTag.assign(tag);
    damage = shotDamage;
    Launch(flightTime, direction);
}

void DroneBullet::ReturnToOwner() {
    if (dronBulletCallBack) dronBulletCallBack(this);
}

void DroneBullet::HitContact(Collider& other) {
    EnemyController* enemy = other.gameObject()->GetComponentInParent<EnemyController>();
    // Returning here leaves the flight going: a dead enemy does not use up the shot.
    if (!enemy || enemy->IsDead()) return;
    enemy->Hurt(damage, killTag);
    EventManager::emit(EVENT_TYPE::INGMAE_FLOATTEXT, this,
                       FloatingDamageData(FloatingType::Damage, transform().Position() + Vec3(0, 1, 0),
                                          Utility::NumberText(damage), Color::Red(), kTextSize));
    ShowHitFlash();
    EndFlight();
    isHit = true;
}

}  // namespace wm
