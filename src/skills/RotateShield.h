#pragma once
// One piece of an orbiting shield ring. A piece that touches a zombie bursts, hands the
// zombie to its controller for the damage, hides, and comes back value1 s later; while
// it is away (isHit) it touches nothing.
//
//   RotateShield    the blade: its own sound
//   LightnigShield  the electric orb: its own sound
//   StunShield      stuns for value2 s before the damage

#include <functional>
#include <string>

#include "platform/engine/Component.h"

namespace wm {

class EnemyController;
class SkillStat;

using RotateShieldCallback = std::function<void(EnemyController*)>;

class RotateShield : public Component {
public:
    static constexpr const char* kReturnCall = "ReturnShield";
    static constexpr float kHitEffectLife = 1;

    // Kept from the piece's first design; the delay comes from value1.
    float resetTime = 3;
    // Template path of the burst shown on contact.
    std::string hitEffect;
    RotateShieldCallback hitCallback;
    bool isHit = false;
    const SkillStat* skillStat = nullptr;

    void Init(RotateShieldCallback callback, const SkillStat* stat);
    virtual void HitEnemy(EnemyController* enemy);
    // Ready again and shown.
    void ReturnShield();

    void OnTriggerEnter(Collider& other) override;

protected:
    // Hides the piece and, unless one is pending, schedules its return.
    void HideUntilReturn();
};

class LightnigShield : public RotateShield {
public:
    void HitEnemy(EnemyController* enemy) override;
};

class StunShield : public RotateShield {
public:
    // Kept from the piece's first design; the stun time comes from value2.
    float stunTime = 2;

    void HitEnemy(EnemyController* enemy) override;
};

}  // namespace wm
