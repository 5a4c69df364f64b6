#include "skills/EnergyShield.h"

#include "data/SkillInfo.h"
#include "platform/engine/GameObject.h"
#include "platform/particles/ParticleSystem.h"
#include "presentation/SoundManager.h"
#include "skills/Weapon.h"

namespace wm {

void EnergyShield::SkillInit(Weapon* weaponToUse) {
    weapon = weaponToUse;
    if (weapon) weapon->energyShield = this;
    Init();
    // Broken with no restore pending: the object was switched off before it came back.
    if (isBroken && !IsInvoking(kResetCall)) Reset();
}

void EnergyShield::SkillStatSetting(int statLevel) {
    skillStat = StatOf(statLevel);
    hitCount = FullCount();
}

void EnergyShield::DeInit() {
    // Unequipped, it must stop absorbing the car's hits at once, not at the next run.
    if (weapon && weapon->energyShield == this) weapon->energyShield = nullptr;
}

int EnergyShield::FullCount() const { return skillStat ? static_cast<int>(skillStat->value1) : hitCount; }

bool EnergyShield::Attacked() {
    if (hitParticle) {
        // From the start of its burst, also when the last one is still showing.
        hitParticle->Stop();
        hitParticle->Play();
    }
    if (hitCount > 1) {
        --hitCount;
        SoundManager::PlaySfx(SoundType::Skill_EnergyShield);
        return isBroken;
    }
    if (isBroken) return true;
    isBroken = true;
    ShowBubble(false);
    Invoke(kResetCall, skillStat ? skillStat->value2 : 0, [this] { Reset(); });
    return true;
}

void EnergyShield::Reset() {
    isBroken = false;
    hitCount = FullCount();
    ShowBubble(true);
}

void EnergyShield::ShowBubble(bool shown) {
    if (bubble) bubble->SetActive(shown);
}

}  // namespace wm
