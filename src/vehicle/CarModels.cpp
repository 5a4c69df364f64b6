/*
 * Builds the car objects and registers them as templates. RegisterTemplates reads each model's
 * look once and stores it in a factory; when a copy is wanted, the factory calls Build, which
 * creates the root with its physics and logic, has BuildBody add collider, meshes and turret, and
 * then runs the decorators. The same CarModelLook feeds the meshes, the turret mount and the
 * collider, which keeps their sizes in step. Decorators live in one shared list that is read at
 * build time, so they must be added before the copies are made.
 */
#include "vehicle/CarModels.h"

#include <algorithm>
#include <memory>

#include "core/Layers.h"
#include "core/Looks.h"
#include "core/SceneData.h"
#include "data/CarInfoTable.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Log.h"
#include "platform/engine/Templates.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Rigidbody.h"
#include "platform/render/MeshRenderer.h"
#include "presentation/CarHealth.h"
#include "vehicle/Car.h"
#include "vehicle/CarMovement.h"
#include "world/CarBody.h"

namespace wm {

namespace {

// The models this file asks for by name, so that --check-data misses none.
const LookNeeds kModels("Models", {"Car.Turret"});

// A static inside a function is created on first use, so the list exists even if another file adds
// a decorator during static initialisation.
std::vector<CarModels::Decorator>& Decorators() {
    static std::vector<CarModels::Decorator> list;
    return list;
}

std::shared_ptr<const MeshData> Shared(MeshData data) { return std::make_shared<const MeshData>(std::move(data)); }

}  // namespace

std::string CarModels::TemplatePath(const std::string& carPrefab) { return "Prefab/Cars/" + carPrefab; }

// Takes the sizes from the model's look, with the CarModelLook initialisers standing in for values
// that are not given. One size below its limit replaces all three: length 5 with width 0.4 gives
// 4.2, 2.0 and 0.42, so the proportions still belong together.
CarModelLook CarModels::LookOf(const std::string& carPrefab) {
    CarModelLook m;
    m.model = "Car." + carPrefab;
    const ModelLook& model = ModelLooks::Get(m.model);
    m.args = ModelLooks::ArgsOf(model);
    const CarModelLook defaults;
    m.length = model.Value("length", {}, defaults.length);
    m.width = model.Value("width", {}, defaults.width);
    m.wheelRadius = model.Value("wheelRadius", {}, defaults.wheelRadius);
    // A car too small to drive or see is a typo, not a design.
    if (m.length < 1 || m.width < 0.5f || m.wheelRadius < 0.1f) {
        Log::Warning("Looks: model \"" + m.model + "\": length, width or wheelRadius too small; the default sizes are used");
        m.length = defaults.length;
        m.width = defaults.width;
        m.wheelRadius = defaults.wheelRadius;
    }
    // The final sizes go back into the arguments, because the meshes and the turret mount are
    // computed from args while the collider uses the fields. Without this, a replaced size would
    // change the collider but not the visible car.
    m.args.numbers["length"] = m.length;
    m.args.numbers["width"] = m.width;
    m.args.numbers["wheelRadius"] = m.wheelRadius;
    return m;
}

MeshData CarModels::BodyMesh(const CarModelLook& look) { return ModelLooks::Get(look.model).Build(look.args); }

MeshData CarModels::TurretMesh(const CarModelLook& look) { return ModelLooks::Mesh("Car.Turret", look.args); }

Vec3 CarModels::TurretMount(const CarModelLook& look) { return ModelLooks::Get(look.model).Point("turret", look.args); }

CarBody* CarModels::BuildBody(const std::string& objectName, const std::string& carPrefab, const CarModelLook& look,
                              Transform* parent, bool active) {
    GameObject* bodyObj = GameObject::Create(objectName, parent, active);
    bodyObj->SetTag(Tags::Player);
    bodyObj->SetLayer(Layers::Car);
    auto* collider = bodyObj->AddComponent<BoxCollider>();
    // The height follows the wheels: a radius of 0.42 gives 0.924 + 0.9 = 1.824. The centre is
    // raised by half of that, 0.912, so the box stands on the body's origin instead of reaching
    // below it.
    const float height = look.wheelRadius * 2.2f + 0.9f;
    collider->SetSize({look.width, height, look.length});
    collider->SetCenter({0, height * 0.5f, 0});
    CarBody* body = bodyObj->AddComponent<CarBody>();
    body->key = carPrefab;
    body->Body = bodyObj;
    bodyObj->AddComponent<MeshRenderer>(Shared(BodyMesh(look)));

    // The turret is an object of its own under the body, so it can turn on its mount without
    // turning the body mesh.
    GameObject* head = GameObject::Create("TowerHead", &bodyObj->transform());
    head->transform().SetLocalPosition(TurretMount(look));
    head->AddComponent<MeshRenderer>(Shared(TurretMesh(look)));
    body->towerHead = &head->transform();
    return body;
}

GameObject* CarModels::Build(const std::string& carPrefab, const CarModelLook& look) {
    const SceneData& data = SceneData::Get("Car");
    // The root is created inactive so that no component wakes before the fields below are wired;
    // the caller activates the finished car.
    GameObject* root = GameObject::Create(carPrefab, nullptr, false);
    root->SetTag(Tags::Player);
    root->SetLayer(Layers::Car);
    auto* rb = root->AddComponent<Rigidbody>();
    rb->SetMass(data.Float("Rigidbody", "mass", 1200));
    rb->SetDrag(data.Float("Rigidbody", "drag", 4));
    // Contacts can neither turn the car nor lift it off its plane. Its heading is set by
    // CarMovement instead.
    rb->SetConstraints(kFreezeRotation | kFreezePositionY);
    Car* car = root->AddComponent<Car>();
    car->carName = carPrefab;
    car->carMovement = root->AddComponent<CarMovement>();
    // Set here, so CarMovement::Awake has no need to search for the body.
    car->carMovement->rigidbody = rb;
    car->carHealth = root->AddComponent<CarHealth>();

    CarBody* body = BuildBody("Body", carPrefab, look, &root->transform(), true);
    car->bodyRenderer = body->gameObject()->GetComponent<MeshRenderer>();
    car->carBody = body;

    // Runs after the car's fields are filled, so a decorator may rely on the body, movement and
    // health being there. Decorators run in the order they were added.
    for (const Decorator& decorate : Decorators()) decorate(root, *car, *body);
    return root;
}

std::vector<std::string> CarModels::RegisterTemplates(const CarInfoTable& cars) {
    std::vector<std::string> paths;
    for (const auto& info : cars.GetArray()) {
        const std::string prefab = info->carPrefab;
        // Records sharing a model share its template.
        if (std::find(paths.begin(), paths.end(), TemplatePath(prefab)) != paths.end()) continue;
        const std::string path = TemplatePath(prefab);
        const CarModelLook look = LookOf(prefab);
        // The factory keeps its own copies of the name and the look, since it runs long after this
        // loop. The look is therefore fixed at registration, while the decorators are those
        // present when a copy is built.
        Templates::Register(path, [prefab, look] { return Build(prefab, look); });
        paths.push_back(path);
    }
    return paths;
}

// The list is not checked for duplicates: a decorator added twice runs twice on each car.
void CarModels::AddDecorator(Decorator decorator) { Decorators().push_back(std::move(decorator)); }
void CarModels::ClearDecorators() { Decorators().clear(); }

}  // namespace wm
