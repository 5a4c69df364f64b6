#pragma once
// The minigun drone: looks for the nearest zombie within value1 of itself at once and then
// every value2 s, and when its controller lets it fire rakes that target with a direct hit
// every 0.3 s (weapon damage x rate1, truncated) until the target changes. The damage shows
// as a blue number over the zombie.

#include <array>
#include <cstdint>

#include "core/Layers.h"
#include "skills/Drone.h"

namespace wm {

class Collider;

class MinigunDrone : public Drone {
public:
    static constexpr int kBufferSize = 5;
    static constexpr float kFireInterval = 0.3f;
    static constexpr const char* kSearchCall = "SearchEnemy";
    static constexpr Color kTextColor{0.3f, 0.6f, 1.0f, 1};

    float range = 0;
    std::array<Collider*, kBufferSize> cols{};
    // Muzzle flash, shown while a burst is on.
    GameObject* fireParticle = nullptr;
    uint32_t layerMask = Layers::Mask(Layers::Enemy);
    const SkillStat* skillStat = nullptr;
    Weapon* weapon = nullptr;

    void Init(Transform* player, const SkillStat& stat, Weapon* weaponToUse) override;
    void Fire() override;
    Transform* GetTarget() const override;
    void SearchEnemy();

    bool IsFiring() const;

protected:
    void OnDisable() override;

private:
    Routine FireRoutine();
    void ShowFlash(bool shown);

    Ref<GameObject> m_target;
    // fireParticle while it exists (bound at Init; a child goes first when the drone is destroyed).
    Ref<GameObject> m_flash;
    RoutineHandle m_fire = 0;
};

}  // namespace wm
