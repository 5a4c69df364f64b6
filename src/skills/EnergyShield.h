#pragma once
// A bubble round the car that absorbs hits. The car asks it on every hit: with value1 = 3
// it absorbs two hits and breaks on the third, which gets through; while broken every
// hit gets through until it restores itself value2 s later.
//
// Breaking hides the bubble only: the skill object stays on, so the hit effect still
// plays on every hit and the restore stays scheduled. A shield switched off while broken
// (unequipped, car released) loses its restore; it comes back whole at its next
// initialisation instead of staying broken for good.

#include "skills/SkillItem.h"

namespace wm {

class GameObject;
class ParticleSystem;

class EnergyShield : public SkillItem {
public:
    static constexpr const char* kResetCall = "Reset";

    ParticleSystem* shieldParticle = nullptr;
    ParticleSystem* hitParticle = nullptr;
    int hitCount = 3;
    bool isBroken = false;
    const SkillStat* skillStat = nullptr;
    Weapon* weapon = nullptr;
    // What breaking hides: the bubble's mesh and shieldParticle under one object.
    GameObject* bubble = nullptr;

    void SkillInit(Weapon* weaponToUse) override;
    void SkillStatSetting(int statLevel) override;
    void DeInit() override;
    // True: the hit gets through to the car; false: absorbed.
    bool Attacked();
    void Reset();

private:
    int FullCount() const;
    void ShowBubble(bool shown);
};

}  // namespace wm
