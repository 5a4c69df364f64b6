#pragma once
// The car templates: one per car record, registered under "Prefab/Cars/<carPrefab>".
// What each looks like is the model "Car.<carPrefab>" of assets/Scene/Looks/Models.json
// (its length, width and wheelRadius also size the collider); the turret is "Car.Turret"
// in the car's colours. A copy is:
//   <carPrefab>   tag "Player", layer Car: Rigidbody, Car, CarMovement, CarHealth
//     Body        tag "Player", layer Car: BoxCollider, CarBody, MeshRenderer (body)
//       TowerHead MeshRenderer (turret): what the weapon turns
// Other modules add their parts to every copy through AddDecorator (the weapon does).

#include <functional>
#include <string>
#include <vector>

#include "core/ModelLooks.h"
#include "platform/engine/Math.h"

namespace wm {

class Car;
class CarBody;
class CarInfoTable;
class GameObject;
class Transform;

struct CarModelLook {
    std::string model;  // the look's name in the Models section
    float length = 4.2f;
    float width = 2.0f;
    float wheelRadius = 0.42f;
    ModelArgs args;  // the car's params and colours, for its body and turret
};

class CarModels {
public:
    using Decorator = std::function<void(GameObject* root, Car& car, CarBody& body)>;

    static std::string TemplatePath(const std::string& carPrefab);
    // The look of a car model (a missing one is logged and drawn as the plain fallback).
    static CarModelLook LookOf(const std::string& carPrefab);
    // The body with its extras, and the turret, as meshes.
    static MeshData BodyMesh(const CarModelLook& look);
    static MeshData TurretMesh(const CarModelLook& look);
    // Where the turret's pivot sits on the body, in body space.
    static Vec3 TurretMount(const CarModelLook& look);
    // The body object under `parent`: tag "Player", layer Car, a collider the car's size,
    // CarBody, the body mesh and the turret ("TowerHead") on its mount.
    static CarBody* BuildBody(const std::string& objectName, const std::string& carPrefab, const CarModelLook& look,
                              Transform* parent, bool active);

    // A new car object, inactive.
    static GameObject* Build(const std::string& carPrefab, const CarModelLook& look);
    // One template per record of the table; returns the paths in record order.
    static std::vector<std::string> RegisterTemplates(const CarInfoTable& cars);

    // Runs on every car built from now on, after its own parts are in place.
    static void AddDecorator(Decorator decorator);
    static void ClearDecorators();
};

}  // namespace wm
