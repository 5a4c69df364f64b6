/*
 * Turns a level's rates into settings on the weapon. SkillInit runs the common initialisation,
 * remembers the weapon and calls the subclass's Apply; the DeInit overrides write the neutral
 * values back, and do nothing if no weapon was ever given.
 */
#include "skills/ModifierSkills.h"

#include "data/SkillInfo.h"
#include "skills/Weapon.h"

namespace wm {

void ModifierSkill::SkillInit(Weapon* weaponToUse) {
    Init();
    weapon = weaponToUse;
    if (weapon) Apply();
}

void ModifierSkill::SkillStatSetting(int statLevel) { skillStat = StatOf(statLevel); }

// Without a stat block the rate reads as 0, so SkillStatSetting must have run before Apply for the
// level's rate to reach the weapon.
float ModifierSkill::Rate1() const { return skillStat ? skillStat->rate1 : 0; }
float ModifierSkill::Rate2() const { return skillStat ? skillStat->rate2 : 0; }

void BigBullet::Apply() { weapon->isBigBullet = true; }
void BigBullet::DeInit() {
    if (weapon) weapon->isBigBullet = false;
}

void Booster::Apply() { weapon->CarSpeedUp(Rate1()); }
void Booster::DeInit() {
    if (weapon) weapon->CarSpeedUp(0);
}

void Critical::Apply() {
    weapon->isCritical = true;
    weapon->criticalPer = Rate1();
    weapon->criticalRate = Rate2();
}
void Critical::DeInit() {
    if (!weapon) return;
    weapon->isCritical = false;
    weapon->criticalPer = 0;
    weapon->criticalRate = 0;
}

void FireSpeedUp::Apply() {
    weapon->fireSpeedUp = Rate1();
    weapon->FireRoutine();
}
void FireSpeedUp::DeInit() {
    if (!weapon) return;
    weapon->fireSpeedUp = 0;
    weapon->FireRoutine();
}

void KnockBack::Apply() { weapon->isKnockback = true; }

void PassShot::Apply() { weapon->isPassShot = true; }

void PowerUp::Apply() {
    weapon->isPowerUp = true;
    weapon->powerUpRate = Rate1();
}
void PowerUp::DeInit() {
    if (!weapon) return;
    weapon->isPowerUp = false;
    weapon->powerUpRate = 0;
}

void SplitShot::Apply() {
    weapon->splitAttackRate = Rate1();
    weapon->isSplit = true;
}
void SplitShot::DeInit() {
    if (!weapon) return;
    weapon->isSplit = false;
    // The neutral value is 1 rather than 0 because this rate is a plain multiplier on damage, not
    // a bonus.
    weapon->splitAttackRate = 1;
}

}  // namespace wm
