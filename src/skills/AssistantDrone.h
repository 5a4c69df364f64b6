#pragma once
// The assistant drone: fires a salvo at once and then every value1 s, one DroneBullet from
// each of its fire points along the way that point faces, each dealing the weapon's damage
// x rate1 truncated to a whole number. Its controller spins it round the car, so the
// salvoes sweep the ground about it. Bullets come from a pool of its own (batches of 10).

#include <memory>
#include <string>
#include <vector>

#include "core/ObjectPool.h"
#include "platform/engine/GameObject.h"
#include "skills/Drone.h"

namespace wm {

class DroneBullet;

class AssistantDrone : public Drone {
public:
    static constexpr int kPoolBatch = 10;
    static constexpr float kBulletLifeTime = 1;
    static constexpr const char* kSalvoCall = "Salvo";

    std::vector<Transform*> fireTrans;
    // Template path every pooled bullet is copied from.
    std::string bulletTemplate = "Prefab/Drone/DroneBullet";
    std::unique_ptr<ObjectPool<Ref<DroneBullet>>> bulletPool;
    std::vector<Ref<DroneBullet>> activeList;
    const SkillStat* skillStat = nullptr;
    Weapon* weapon = nullptr;

    void Init(Transform* player, const SkillStat& stat, Weapon* weaponToUse) override;
    // One salvo.
    void Fire() override;
    void DeInit() override;
    void RemoveBullet(DroneBullet* bullet);

    // Every bullet this drone ever made (pooled and flying).
    size_t MadeCount() const { return m_made.size(); }

protected:
    void Awake() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    Ref<DroneBullet> MakeBullet();

    std::vector<Ref<DroneBullet>> m_made;
};

}  // namespace wm
