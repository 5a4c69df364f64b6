#pragma once
// The skill object of an orbiting shield: turns its ring of pieces about the car at
// rotateSpeed degrees a second and deals the weapon's damage x rate1, with the weapon's
// kill tag, to every zombie a piece touches. Initialising it makes every piece ready.

#include <vector>

#include "platform/engine/Math.h"
#include "skills/SkillItem.h"

namespace wm {

class EnemyController;
class RotateShield;

class RotateShieldController : public SkillItem {
public:
    static constexpr float kTurnStep = 0.01f;

    std::vector<RotateShield*> shields;
    // Kept from the ring's first design; nothing reads it.
    Color textColor = Color::White();
    float rotateSpeed = 30;
    const SkillStat* skillStat = nullptr;
    Weapon* weapon = nullptr;

    void SkillInit(Weapon* weaponToUse) override;
    void SkillStatSetting(int statLevel) override;
    void Init() override;
    void HitCallback(EnemyController* enemy);

protected:
    void OnEnable() override;

private:
    Routine Turn();

    RoutineHandle m_turn = 0;
};

}  // namespace wm
