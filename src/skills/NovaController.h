#pragma once
// The skill object of a nova: once initialised with the weapon it makes its nova body
// pulse around the car, first 1 s later and then every value1 s, each pulse dealing the
// weapon's damage x rate1 with the weapon's kill tag. Initialising it again while it runs
// keeps the schedule; switching the object off cancels it.

#include "skills/SkillItem.h"

namespace wm {

class Nova;

class NovaController : public SkillItem {
public:
    static constexpr const char* kFireCall = "Fire";
    static constexpr float kFirstPulseDelay = 1;

    Nova* novaSkill = nullptr;
    Weapon* weapon = nullptr;
    const SkillStat* skillStat = nullptr;

    void SkillInit(Weapon* weaponToUse) override;
    void SkillStatSetting(int statLevel) override;
    void Fire() override;
};

}  // namespace wm
