/*
 * Maps the aim stick onto the ground plane frame by frame, sends the resulting point out as
 * JOY_SHOOT and turns this transform to face it.
 */
#include "vehicle/WeaponRotate.h"

#include "core/EventManager.h"
#include "platform/engine/Transform.h"
#include "skills/Weapon.h"
#include "world/JoyStick.h"

namespace wm {

void WeaponRotate::Update() {
    if (weapon && !weapon->isPlayer) return;
    const Vec3 stick = JoyStick::shootVec;
    if (stick.x == 0 && stick.y == 0) {
        EventManager::emit(EVENT_TYPE::JOY_SHOOT, this, FloatPair(0, 0));
        return;
    }
    const Vec3 here = transform().Position();
    // Screen x is world x, screen y is world z.
    const Vec3 aim{here.x + stick.x * kAimDistance, here.y, here.z + stick.y * kAimDistance};
    EventManager::emit(EVENT_TYPE::JOY_SHOOT, this, FloatPair(aim.x, aim.z));
    // aim keeps the turret's own height, so LookAt does not pitch it.
    transform().LookAt(aim);
}

}  // namespace wm
