/*
 * Runs a nova on its own timer, apart from the weapon's volleys, and refreshes its numbers before
 * each pulse.
 */
#include "skills/NovaController.h"

#include "data/SkillInfo.h"
#include "skills/Nova.h"
#include "skills/NovaAndShieldHits.h"
#include "skills/Weapon.h"

namespace wm {

void NovaController::SkillInit(Weapon* weaponToUse) {
    weapon = weaponToUse;
    Init();
}

void NovaController::SkillStatSetting(int statLevel) {
    skillStat = StatOf(statLevel);
    // A running timer keeps its old interval, though later pulses use the new stat block. Without
    // a block nothing is scheduled.
    if (!skillStat || IsInvoking(kFireCall)) return;
    const float interval = NovaAndShieldHits::Interval(skillStat->value1, skillName, *skillStat, "value1");
    InvokeRepeating(kFireCall, kFirstPulseDelay, interval, [this] { Fire(); });
}

void NovaController::Fire() {
    if (!novaSkill || !weapon || !skillStat) return;
    novaSkill->Init(weapon->Damage() * skillStat->rate1, skillStat->value2, weapon->KillTag(), *skillStat);
    novaSkill->Fire();
}

}  // namespace wm
