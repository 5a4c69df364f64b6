#pragma once
// A pooled shot: flies straight at a fixed speed, hits enemies through its trigger, rolls
// for a critical hit and shows the damage, and applies the knock-back, pass-through and
// split behaviour its owner attached. The owner (a BulletItem) sets the damage and the
// attachments each time it takes the bullet from its pool; the bullet goes back to it
// through the trigger callback on impact, on its last pass-through hit or at the end of
// its life.

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/engine/GameObject.h"
#include "world/Projectile.h"

namespace wm {

class Bullet;
class Collider;
class EnemyController;
class SkillInfoTable;
class Weapon;

using BulletCallBack = std::function<void(Bullet*)>;
using PassCallBack = std::function<bool(Bullet*)>;
using KnockbackCallBack = std::function<void(GameObject*)>;

class Bullet : public Projectile {
public:
    // Where the bullet's template is registered (the vehicle's weapon templates build it).
    static constexpr const char* kTemplatePath = "Prefab/Bullets/Bullet";
    // A pass-through bullet stops at its third enemy.
    static constexpr int kMaxPassHits = 3;
    static constexpr int kDamageTextSize = 40;

    std::vector<GameObject*> powerUpParticles;
    BulletCallBack triggerCallback;
    KnockbackCallBack knockbackCallback;
    PassCallBack passCallback;
    BulletCallBack splitShotCallback;
    float persentage = 0;
    float criticalRate = 1;
    bool isCritical = false;
    bool isSplit = false;
    int hitCount = 0;
    // Where the pass-through rate is read ("PassShot"); the table manager's when not set.
    const SkillInfoTable* skillTable = nullptr;

    EnemyController* BeforeEnemy() const;

    void Init(BulletCallBack callback, Weapon* weapon);
    // Launch along `direction`'s forward (none keeps the current heading and velocity).
    void Fire(float lifeTime, Transform* direction, std::string_view tag);
    // Launch as a split bullet along its own heading, which the owner has already set.
    void SplitFire(EnemyController* beforeEnemy, float lifeTime, float splitDamage, std::string_view tag);
    // Damage of one hit, with its floating number.
    float GetCriticalDamage();

protected:
    bool HasOwner() const override { return static_cast<bool>(triggerCallback); }
    void ReturnToOwner() override;
    // The bullet's own rules: critical roll, pass-through, knock-back and split.
    void HitContact(Collider& other) override;

private:
    float PassRate() const;
    void SetBeforeEnemy(EnemyController* enemy);

    Ref<EnemyController> m_beforeEnemy;
    int m_beforeEnemyId = 0;
};

}  // namespace wm
