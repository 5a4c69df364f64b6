#pragma once
// The skill object of a magic ball: throws a new ball from the weapon along its heading
// at once and then every value1 s, each ball dealing the weapon's damage x rate1 with the
// weapon's kill tag. Every initialisation restarts the schedule with an immediate ball;
// switching the object off stops it, while balls already thrown fly on.

#include <string>

#include "skills/SkillItem.h"

namespace wm {

class MagicBallLauncher : public SkillItem {
public:
    static constexpr const char* kFireCall = "Fire";

    // Template path of the ball.
    std::string ball;
    // Kept from the launcher's first design; the ball's own speed is used.
    float ballSpeed = 0;
    float fireSpeed = 1;
    Weapon* weapon = nullptr;
    const SkillStat* stat_ = nullptr;

    void SkillInit(Weapon* weaponToUse) override;
    void SkillStatSetting(int statLevel) override;
    void Fire() override;
};

}  // namespace wm
