#pragma once
// Turns the player's turret toward the aim stick and publishes the aimed point
// (JOY_SHOOT with x, z; (0, 0) while the stick is idle) for the crosshair. On a car whose
// weapon is not the player's (a rival built from the same model) it does nothing.

#include "platform/engine/Component.h"

namespace wm {

class Weapon;

class WeaponRotate : public Component {
public:
    // How far ahead of the turret the aimed point lies, in world units.
    static constexpr float kAimDistance = 10;

    // The weapon whose owner decides whether this turret follows the stick; none: always.
    Weapon* weapon = nullptr;

protected:
    void Update() override;
};

}  // namespace wm
