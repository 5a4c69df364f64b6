#pragma once
// The rival car objects, built in code: each one carries a body for every car model of
// the car table (the record it draws picks the one shown), a weapon with its gunner on a
// turret-high mount, the hp bar, the death explosion, a navigation agent and a rigid body.
// Numbers come from assets/Scene/Rivals.json.
//
//   Rival<i>        layer Car: Rigidbody, NavMeshAgent, LivingAI (its hit points show on the name bar)
//     Body_<model>  tag "Player", layer Car: BoxCollider, CarBody, MeshRenderer (inactive)
//       TowerHead   MeshRenderer (turret): what the gunner turns
//     Weapon        Weapon, AutoAttack; DefaultAttack below it
//     Explosion     CarParticle (inactive)
//     OverlayHealthBar  Canvas, OverlayHealthBar: the rival's name and health over the car

#include <string>

namespace wm {

class AIController;
class CarInfoTable;
class EnemySpawner;
class GameObject;
class LivingAI;
class MapController;
class Transform;

class RivalCars {
public:
    static constexpr int kDefaultCount = 8;

    // One rival car, inactive, under `parent` (may be null).
    static LivingAI* BuildRival(const CarInfoTable& cars, const std::string& name, Transform* parent = nullptr);
    // The rival controller with its cars (Rivals.json AIController.count) on a new object;
    // when a spawner is given, half of its zombies go after a living rival from now on.
    static AIController* AddToScene(MapController* maps, EnemySpawner* spawner = nullptr);
};

}  // namespace wm
