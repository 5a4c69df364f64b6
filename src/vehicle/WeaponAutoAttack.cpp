/*
 * Two loops share m_target and fireActive. The repeating search begun by StartSearchEnemy picks
 * the target and passes the latest fireActive to the weapon, while Update turns the turret toward
 * that target and refreshes fireActive for the next search. OnDisable ends the search, so picking
 * new targets afterwards needs another StartSearchEnemy.
 */
#include "vehicle/WeaponAutoAttack.h"

#include <span>

#include "core/Utility.h"
#include "platform/engine/Time.h"
#include "platform/engine/Transform.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Physics.h"
#include "skills/Weapon.h"

namespace wm {

namespace {

Quat YawOnly(const Quat& q) { return Quat::Euler(0, q.EulerAngles().y, 0); }

}  // namespace

Transform* AutoAttack::TargetTrans() const {
    GameObject* target = m_target.Get();
    return target ? &target->transform() : nullptr;
}

void AutoAttack::StartSearchEnemy(Transform* turret) {
    // A second call replaces the running search instead of adding one beside it.
    CancelInvoke();
    weaponTrans = turret;
    InvokeRepeating(kSearchCall, 0, kSearchInterval, [this] { SearchEnemy(); });
}

void AutoAttack::SearchEnemy() {
    if (!gameObject()->ActiveInHierarchy()) {
        CancelInvoke();
        if (weapon) weapon->WeaponDeInit();
        return;
    }
    const Vec3 here = transform().Position();
    const int found = Physics::OverlapSphere(here, range, std::span<Collider*>(enemyCols), enemyLayer);
    Collider* best = Utility::NearestOfPairs(enemyCols, found, here);
    m_target.Set(best ? best->gameObject() : nullptr);
    if (!weapon) return;
    weapon->isAiFire = fireActive;
    weapon->AiFireRoutine();
}

void AutoAttack::Update() {
    if (!weapon) return;
    Transform* target = TargetTrans();
    if (!target) {
        fireActive = false;
        return;
    }
    Transform& turret = weapon->transform();
    Vec3 toTarget = target->Position() - turret.Position();
    toTarget.y = 0;
    // Straight above or below there is no heading to turn to, so the turret and fireActive stay as
    // they were.
    if (toTarget.SqrLength() == 0) return;
    const Quat to = Quat::LookRotation(toTarget);
    // With a 0.02 s frame the turn is at most 3000 * 0.02 = 60 degrees.
    const Quat turned = YawOnly(Quat::RotateTowards(turret.Rotation(), to, kTurnSpeed * Time::DeltaTime()));
    turret.SetRotation(turned);
    if (weaponTrans) weaponTrans->SetRotation(turned);
    fireActive = Quat::Angle(turned, YawOnly(to)) < kOnTargetAngle;
}

void AutoAttack::OnDisable() {
    CancelInvoke();
    fireActive = false;
}

}  // namespace wm
