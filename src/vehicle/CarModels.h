#pragma once
// The car templates: one per car record, registered under "Prefab/Cars/<carPrefab>".
// Each is a procedural model whose look comes from assets/Scene/Cars.json (a section per
// carPrefab: length, width, wheelRadius, paint, trim, glass, extras) with a distinct
// fallback per record index. A copy is:
//   <carPrefab>   tag "Player", layer Car: Rigidbody, Car, CarMovement, CarHealth
//     Body        tag "Player", layer Car: BoxCollider, CarBody, MeshRenderer (body)
//       TowerHead MeshRenderer (turret): what the weapon turns
// Other modules add their parts to every copy through AddDecorator (the weapon does).

#include <functional>
#include <string>
#include <vector>

#include "platform/render/ProceduralMeshes.h"

namespace wm {

class Car;
class CarBody;
class CarInfoTable;
class GameObject;

struct CarModelLook {
    CarLook look;
    // Added parts: "spoiler", "armor", "ram", "roofLights", "exhausts".
    std::vector<std::string> extras;
};

class CarModels {
public:
    using Decorator = std::function<void(GameObject* root, Car& car, CarBody& body)>;

    static std::string TemplatePath(const std::string& carPrefab);
    // The look of a car model; `index` picks the fallback when Cars.json has no section.
    static CarModelLook LookOf(const std::string& carPrefab, int index);
    // The body with its extras, and the turret, as meshes.
    static MeshData BodyMesh(const CarModelLook& look);
    static MeshData TurretMesh(const CarModelLook& look);

    // A new car object, inactive.
    static GameObject* Build(const std::string& carPrefab, const CarModelLook& look);
    // One template per record of the table; returns the paths in record order.
    static std::vector<std::string> RegisterTemplates(const CarInfoTable& cars);

    // Runs on every car built from now on, after its own parts are in place.
    static void AddDecorator(Decorator decorator);
    static void ClearDecorators();
};

}  // namespace wm
