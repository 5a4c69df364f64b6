#pragma once
// A thrown magic ball: flies straight along the weapon's heading for its lifetime and
// every 0.3 s affects the zombies around it. Never pooled: each throw makes one and its
// lifetime destroys it.
//
//   FireBall  sets burning for value2 s, a tick every value3 s
//   IceBall   freezes for value2 s and hurts
//   StunBall  stuns for value2 s
//
// A zombie is listed twice by a query (two hit triggers), so each attack takes entries
// 0, 2, 4 of a six-entry buffer: three zombies at most.

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

#include "core/Layers.h"
#include "platform/engine/Component.h"
#include "presentation/SoundType.h"

namespace wm {

class Collider;
class EnemyController;
class GameObject;
class Rigidbody;
class SkillStat;
class Transform;

class MagicBall : public Component {
public:
    static constexpr int kBufferSize = 6;
    static constexpr float kAttackSpeed = 0.3f;
    static constexpr const char* kAttackCall = "Attack";

    GameObject* bodyParticle = nullptr;
    GameObject* attackParticle = nullptr;
    float range = 2.5f;
    float attackSpeed = kAttackSpeed;
    float lifeTime = 3;
    float damage = 0;
    float speed = 14;
    Rigidbody* rig = nullptr;
    std::array<Collider*, kBufferSize> colliders{};
    uint32_t layerMask = Layers::Mask(Layers::Enemy);
    const SkillStat* skillStat = nullptr;
    std::string killTag;

    virtual void SetStat(float ballDamage, const SkillStat& stat, std::string_view tag);
    virtual void Launch(const Transform& fireTrans);
    virtual void Attack();

protected:
    virtual SoundType ShotSound() const = 0;
    // What one attack does to one zombie in range.
    virtual void Affect(EnemyController& enemy) = 0;
};

class FireBall : public MagicBall {
protected:
    SoundType ShotSound() const override { return SoundType::Skill_FireShot; }
    void Affect(EnemyController& enemy) override;
};

class IceBall : public MagicBall {
protected:
    SoundType ShotSound() const override { return SoundType::Skill_IceShot; }
    void Affect(EnemyController& enemy) override;
};

class StunBall : public MagicBall {
public:
    // Kept from the ball's first design; the stun time comes from value2.
    float StunTime = 1;

protected:
    SoundType ShotSound() const override { return SoundType::Skill_StunShot; }
    void Affect(EnemyController& enemy) override;
};

}  // namespace wm
