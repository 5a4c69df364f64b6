#pragma once
// The skills that fire nothing themselves: while equipped they set the weapon's numbers
// and flags (or the car's speed), and DeInit takes the change back. Each sets absolute
// values, so initialising it twice is the same as once.
//
//   BigBullet    bullets are scaled x2 when taken from the pool
//   Booster      the car's speed bonus becomes base speed x rate1
//   Critical     critical hits with chance rate1 and damage multiplier rate2
//   FireSpeedUp  rate1 off the volley interval; restarts the volley timer
//   KnockBack    bullets knock enemies back (the flag outlives the skill until the next init)
//   PassShot     bullets fly on through up to three enemies (likewise)
//   PowerUp      attack x (1 + rate1) for every damage read
//   SplitShot    bullets split in two on their first hit, each with base damage x rate1

#include "skills/SkillItem.h"

namespace wm {

// The common part: the weapon it applied itself to and its level's stat block.
class ModifierSkill : public SkillItem {
public:
    Weapon* weapon = nullptr;
    const SkillStat* skillStat = nullptr;

    void SkillInit(Weapon* weaponToUse) override;
    void SkillStatSetting(int statLevel) override;

protected:
    // What the skill sets on the weapon, after the common initialisation.
    virtual void Apply() = 0;
    float Rate1() const;
    float Rate2() const;
};

class BigBullet : public ModifierSkill {
public:
    void DeInit() override;

protected:
    void Apply() override;
};

class Booster : public ModifierSkill {
public:
    void DeInit() override;

protected:
    void Apply() override;
};

class Critical : public ModifierSkill {
public:
    void DeInit() override;

protected:
    void Apply() override;
};

class FireSpeedUp : public ModifierSkill {
public:
    void DeInit() override;

protected:
    void Apply() override;
};

class KnockBack : public ModifierSkill {
protected:
    void Apply() override;
};

class PassShot : public ModifierSkill {
protected:
    void Apply() override;
};

class PowerUp : public ModifierSkill {
public:
    void DeInit() override;

protected:
    void Apply() override;
};

class SplitShot : public ModifierSkill {
public:
    void DeInit() override;

protected:
    void Apply() override;
};

}  // namespace wm
