#pragma once
// AutoAttack: the rival car's gunner. Every 0.3 s it picks the nearest enemy in range and
// hands the trigger state to the weapon; every frame it swings the turret toward the
// target and says whether it is on target. The trigger therefore follows the aim with up
// to 0.3 s of delay.

#include <array>
#include <cstdint>

#include "platform/engine/Component.h"
#include "platform/engine/GameObject.h"

namespace wm {

class Collider;
class Weapon;

class AutoAttack : public Component {
public:
    static constexpr float kSearchInterval = 0.3f;
    static constexpr float kTurnSpeed = 3000;  // degrees per second
    static constexpr float kOnTargetAngle = 5;
    static constexpr const char* kSearchCall = "SearchEnemy";

    uint32_t enemyLayer = 0;
    float range = 40;
    Transform* weaponTrans = nullptr;
    Weapon* weapon = nullptr;
    std::array<Collider*, 10> enemyCols{};
    bool fireActive = false;

    Transform* TargetTrans() const;

    void StartSearchEnemy(Transform* turret);
    void SearchEnemy();

protected:
    void Update() override;
    void OnDisable() override;

private:
    Ref<GameObject> m_target;
};

}  // namespace wm
