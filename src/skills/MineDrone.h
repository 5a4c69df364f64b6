#pragma once
// The mine drone: lays a Mine on the ground under itself at once and then every value1 s,
// each blast dealing the weapon's damage x rate1 (not truncated) with the weapon's kill
// tag. Mines come from a pool of its own (batches of 10) and return to it; switching the
// drone off stops the laying and takes back every mine still out in the arena.

#include <memory>
#include <string>
#include <vector>

#include "core/ObjectPool.h"
#include "platform/engine/GameObject.h"
#include "skills/Drone.h"

namespace wm {

class Mine;

class MineDrone : public Drone {
public:
    static constexpr int kPoolBatch = 10;
    static constexpr float kMineHeight = 0.5f;
    static constexpr const char* kLayCall = "LayMine";

    // Template path every pooled mine is copied from.
    std::string mineTemplate = "Prefab/Drone/Mine";
    std::unique_ptr<ObjectPool<Ref<Mine>>> minePool;
    std::vector<Ref<Mine>> activeList;
    const SkillStat* skillStat = nullptr;
    Weapon* weapon = nullptr;

    void Init(Transform* player, const SkillStat& stat, Weapon* weaponToUse) override;
    void DeInit() override;
    void LayMine();
    void RemoveMine(Mine* mine);

    // Every mine this drone ever made (pooled and out).
    size_t MadeCount() const { return m_made.size(); }

protected:
    void Awake() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    Ref<Mine> MakeMine();

    std::vector<Ref<Mine>> m_made;
};

}  // namespace wm
