#pragma once
// A melee body: after a short wind-up it strikes the car its enemy found, provided a
// car collider is still within reach.

#include <array>
#include <cstdint>

#include "enemies/EnemyBodyController.h"

namespace wm {

class Collider;

class NormalEnemy : public EnemyBodyController {
public:
    static constexpr float kWindUp = 0.2f;

    bool isAttacking = false;
    std::array<Collider*, 1> cols{};
    uint32_t layerMask = 0;

    void Attack(EnemyController* enemyController, CarBody* car, const EnemyStatInfo& statInfo, float range) override;

protected:
    void OnDisable() override;

private:
    Routine Strike(CarBody* car, float range);
};

}  // namespace wm
