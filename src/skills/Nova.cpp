/*
 * Carries out one pulse per Fire call. Init stores the damage, kill tag and stat block; Fire then
 * restarts the effect, fills cols through Query and applies the element's effect to the live
 * zombies it picks from that buffer. The subclasses differ in what they do to a zombie, while the
 * query and effect handling are shared.
 */
#include "skills/Nova.h"

#include <span>

#include "data/SkillInfo.h"
#include "enemies/EnemyController.h"
#include "platform/engine/GameObject.h"
#include "platform/particles/ParticleSystem.h"
#include "platform/physics/Physics.h"
#include "presentation/SoundManager.h"
#include "skills/NovaAndShieldHits.h"

namespace wm {

void Nova::Init(float pulseDamage, float /*pulseRange*/, std::string_view tag, const SkillStat& stat) {
    // Keeps the address, not a copy, so the stat block must outlive its use by this nova.
    skillStat = &stat;
    damage = pulseDamage;
    killTag.assign(tag);
}

void Nova::Awake() {
    // Keeps the effect hidden until the first pulse shows it.
    if (novaParticle) novaParticle->gameObject()->SetActive(false);
}

void Nova::RestartEffect() {
    if (!novaParticle) return;
    GameObject* effect = novaParticle->gameObject();
    effect->SetActive(false);
    effect->SetActive(true);
    novaParticle->Play();
}

// Each query writes over cols from the start, so entries past the returned count may be left from
// an earlier pulse and must not be read.
int Nova::Query() { return Physics::OverlapSphere(transform().Position(), range, std::span<Collider*>(cols), layerMask); }

void FireNova::Fire() {
    if (!skillStat) return;
    RestartEffect();
    SoundManager::PlaySfx(SoundType::Skill_FireNova);
    const int found = Query();
    for (int i = 1; i < found; i += 2) {
        EnemyController* enemy = NovaAndShieldHits::LiveEnemy(cols[static_cast<size_t>(i)]);
        if (!enemy) continue;
        enemy->Hurt(damage, killTag);
        // Burning is started after the hit and only on a survivor; a zombie killed by the pulse
        // itself still gets its damage number below.
        if (!enemy->IsDead()) enemy->EnemyFire(damage, killTag, skillStat->value3, skillStat->value4);
        NovaAndShieldHits::FloatDamage(this, enemy->transform().Position(), damage);
    }
}

void ThunderNova::Fire() {
    if (!skillStat) return;
    RestartEffect();
    SoundManager::PlaySfx(SoundType::Skill_ThunderNova);
    const int found = Query();
    for (int i = 1; i < found; i += 2) {
        EnemyController* enemy = NovaAndShieldHits::LiveEnemy(cols[static_cast<size_t>(i)]);
        if (!enemy) continue;
        enemy->Hurt(damage, killTag);
        // The hit may have killed it; a corpse is not stunned.
        if (!enemy->IsDead()) enemy->Stun(skillStat->value3);
        NovaAndShieldHits::FloatDamage(this, enemy->transform().Position(), damage);
    }
}

void BlizzardNova::Fire() {
    if (!skillStat) return;
    RestartEffect();
    const int found = Query();
    for (int i = 1; i < found; i += 2) {
        // Freezing deals no damage, so there is no death check afterwards and no number to float.
        if (EnemyController* enemy = NovaAndShieldHits::LiveEnemy(cols[static_cast<size_t>(i)]))
            enemy->EnemyFreeze(skillStat->value3);
    }
    SoundManager::PlaySfx(SoundType::Skill_Blizzard);
}

}  // namespace wm
