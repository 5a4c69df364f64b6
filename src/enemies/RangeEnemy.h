#pragma once
// A ranged body: throws a projectile at where the car stands, once per search tick
// while a car is in range.

#include <string>

#include "enemies/EnemyBodyController.h"

namespace wm {

class EnemyProjectile;

class RangeEnemy : public EnemyBodyController {
public:
    // The template path of the projectile thrown.
    std::string projectile;

    void Attack(EnemyController* enemyController, CarBody* car, const EnemyStatInfo& statInfo, float range) override;
    // The new projectile, or null when it could not be made or thrown.
    EnemyProjectile* Shoot(Transform* carTrans, float damage_, float damageRange);
};

}  // namespace wm
