#pragma once
// The zombie and projectile templates. One enemy template carries every body variant
// (one per EnemyTable bodyprefab name, listed in assets/Scene/Enemy.json, each drawn as its
// model in assets/Scene/Looks/Models.json); the
// controller switches on the one its record names. Enemy copies come out inactive,
// ready for the spawner's pool.

#include <string>

namespace wm {

class GameObject;

class EnemyModels {
public:
    static constexpr const char* kEnemyPath = "Prefab/Enemy/Enemy";
    static constexpr const char* kProjectilePath = "Prefab/Enemy/EnemyProjectile";

    // Registers both templates (again replaces them, e.g. after Enemy.json changed).
    static void RegisterTemplates();
    // Registers them unless they already are.
    static void EnsureTemplates();

    static GameObject* BuildEnemy();
    static GameObject* BuildProjectile();
};

}  // namespace wm
