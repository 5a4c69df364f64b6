/*
 * Handles one shield piece from contact to return. The isHit flag closes the piece at the first
 * valid contact, HitEnemy hides it and schedules the return, and the controller's callback then
 * deals the damage. ReturnShield or a new Init opens it again.
 */
#include "skills/RotateShield.h"

#include "core/Layers.h"
#include "core/ResourceManager.h"
#include "data/SkillInfo.h"
#include "enemies/EnemyController.h"
#include "platform/engine/GameObject.h"
#include "platform/physics/Collider.h"
#include "presentation/SoundManager.h"
#include "skills/NovaAndShieldHits.h"

namespace wm {

void RotateShield::Init(RotateShieldCallback callback, const SkillStat* stat) {
    isHit = false;
    hitCallback = std::move(callback);
    skillStat = stat;
    // A return left over from before the re-initialisation would cut the next wait short.
    CancelInvoke(kReturnCall);
}

void RotateShield::OnTriggerEnter(Collider& other) {
    if (isHit || !other.CompareTag(Tags::Enemy)) return;
    // Only a live zombie uses the piece up: a corpse or a thrown stone does not.
    EnemyController* enemy = NovaAndShieldHits::LiveEnemy(&other);
    if (!enemy) return;
    isHit = true;
    // The burst is not a child of the piece, so it stays visible when the piece hides just below.
    if (!hitEffect.empty()) {
        if (GameObject* burst = ResourceManager::Instance().Instantiate(hitEffect)) {
            burst->transform().SetPosition(transform().Position() + Vec3(0, 1, 0));
            burst->SetActive(true);
            GameObject::Destroy(burst, kHitEffectLife);
        }
    }
    // Runs before the callback, so a stun lands ahead of the damage.
    HitEnemy(enemy);
    if (hitCallback) hitCallback(enemy);
}

// An override replaces all of this, so it must call HideUntilReturn itself; otherwise the piece
// stays visible with isHit set and ignores later zombies.
void RotateShield::HitEnemy(EnemyController* /*enemy*/) {
    SoundManager::PlaySfx(SoundType::Skill_RotateShield);
    HideUntilReturn();
}

void RotateShield::HideUntilReturn() {
    gameObject()->SetActive(false);
    if (IsInvoking(kReturnCall)) return;
    // resetTime is used when the piece has no stat block.
    const float delay = skillStat ? skillStat->value1 : resetTime;
    Invoke(kReturnCall, delay, [this] { ReturnShield(); });
}

void RotateShield::ReturnShield() {
    // Cleared before the piece is shown, so a contact reported on activation counts.
    isHit = false;
    gameObject()->SetActive(true);
}

void LightnigShield::HitEnemy(EnemyController* /*enemy*/) {
    HideUntilReturn();
    SoundManager::PlaySfx(SoundType::Skill_ElectricShield);
}

void StunShield::HitEnemy(EnemyController* enemy) {
    HideUntilReturn();
    if (enemy && skillStat) enemy->Stun(skillStat->value2);
}

}  // namespace wm
