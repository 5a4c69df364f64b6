#pragma once
// The skill that shoots Bullets through its fire point controllers: the car's default
// attack (no record: one bullet per controller and volley) and the bullet skills of the
// skill table ("Line", "DiagonalShot", "RearShot", "SideShot": value1 bullets per
// controller). "Line" also silences the default attack. Bullets come from a pool the
// object keeps for its whole life and go back to it through their trigger callback.

#include <memory>
#include <span>
#include <string>
#include <vector>

#include "core/ObjectPool.h"
#include "platform/engine/GameObject.h"
#include "skills/SkillItem.h"

namespace wm {

class Bullet;
class FireTransController;
class SkillStat;

class BulletItem : public SkillItem {
public:
    static constexpr int kPoolBatch = 20;
    static constexpr float kSplitLifeTime = 1;

    std::vector<FireTransController*> fireTransControllers;
    // Template path every pooled bullet is copied from.
    std::string bulletTemplate = "Prefab/Bullets/Bullet";
    std::unique_ptr<ObjectPool<Bullet*>> bulletPool;
    std::vector<Bullet*> activeList;
    Weapon* weapon = nullptr;
    const SkillStat* skillStat = nullptr;

    bool IsSplit() const { return isSplit; }

    void SkillInit(Weapon* weaponToUse) override;
    void SkillStatSetting(int statLevel) override;
    void Init() override;
    void Fire() override;

    // `num` bullets from the pool, ready for a fire point controller; the span stays valid
    // until the next call.
    std::span<Bullet* const> GetBullets(int num);
    // One bullet from the pool with this volley's damage and attachments; null without a pool.
    Bullet* PopBullet();
    void RemoveBullet(Bullet* bullet);
    void SplitCallback(Bullet* beforeBullet);
    void KnockbackCallback(GameObject* go);
    bool PassCallBack(Bullet* bullet);

    // Every bullet this object ever made (pooled and flying).
    size_t MadeCount() const { return m_made.size(); }

protected:
    void OnDestroy() override;

private:
    Bullet* MakeBullet();

    bool isSplit = false;
    std::vector<Bullet*> m_batch;
    std::vector<Ref<GameObject>> m_made;
    bool m_templateMissing = false;
};

}  // namespace wm
