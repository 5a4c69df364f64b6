/*
 * Throws a ball that attacks its surroundings at a steady interval until it is destroyed. SetStat
 * has to come before Launch, because an attack without a stat block does nothing. The shared
 * attack finds the enemies, and each kind of ball decides through Affect what happens to them.
 */
#include "skills/MagicBall.h"

#include <span>

#include "core/Utility.h"
#include "data/SkillInfo.h"
#include "enemies/EnemyController.h"
#include "platform/engine/GameObject.h"
#include "platform/physics/Physics.h"
#include "platform/physics/Rigidbody.h"
#include "presentation/SoundManager.h"
#include "skills/NovaAndShieldHits.h"

namespace wm {

void MagicBall::SetStat(float ballDamage, const SkillStat& stat, std::string_view tag) {
    damage = ballDamage;
    // Held by pointer, not copied: the stat block must outlive the ball, as each Affect reads it.
    skillStat = &stat;
    killTag.assign(tag);
    attackSpeed = kAttackSpeed;
    gameObject()->SetActive(true);
}

void MagicBall::Launch(const Transform& fireTrans) {
    const Vec3 velocity = Utility::LevelHeading(fireTrans.Forward()) * speed;
    if (rig) rig->SetVelocity(velocity);
    SoundManager::PlaySfx(ShotSound());
    // The first attack comes at once, since the repeating call waits a full interval: with 0.3 s,
    // attacks fall at 0, 0.3, 0.6 and so on.
    Attack();
    InvokeRepeating(kAttackCall, attackSpeed, attackSpeed, [this] { Attack(); });
    GameObject::Destroy(gameObject(), lifeTime);
}

void MagicBall::Attack() {
    if (!skillStat) return;
    const int found =
        Physics::OverlapSphere(transform().Position(), range, std::span<Collider*>(colliders), layerMask);
    bool hit = false;
    for (int i = 0; i < found; i += 2) {
        EnemyController* enemy = NovaAndShieldHits::LiveEnemy(colliders[static_cast<size_t>(i)]);
        if (!enemy) continue;
        Affect(*enemy);
        hit = true;
    }
    if (hit && attackParticle) {
        // Switching on an object that is already on changes nothing, so it goes off first to
        // restart the effect.
        attackParticle->SetActive(false);
        attackParticle->SetActive(true);
    }
}

void FireBall::Affect(EnemyController& enemy) {
    enemy.EnemyFire(damage, killTag, skillStat->value2, skillStat->value3);
}

void IceBall::Affect(EnemyController& enemy) {
    enemy.EnemyFreeze(skillStat->value2);
    enemy.Hurt(damage, killTag);
    NovaAndShieldHits::FloatDamage(this, enemy.transform().Position(), damage);
}

void StunBall::Affect(EnemyController& enemy) { enemy.Stun(skillStat->value2); }

}  // namespace wm
