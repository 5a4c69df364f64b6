#include "vehicle/CarModels.h"

#include <algorithm>
#include <memory>

#include "core/Layers.h"
#include "core/SceneData.h"
#include "data/CarInfoTable.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Templates.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Rigidbody.h"
#include "platform/render/MeshBuilder.h"
#include "platform/render/MeshRenderer.h"
#include "presentation/CarHealth.h"
#include "vehicle/Car.h"
#include "vehicle/CarMovement.h"
#include "world/CarBody.h"

namespace wm {

namespace {

std::vector<CarModels::Decorator>& Decorators() {
    static std::vector<CarModels::Decorator> list;
    return list;
}

// Six looks that read apart from above: size, paint and added parts.
CarModelLook FallbackLook(int index) {
    CarModelLook m;
    switch (((index % 6) + 6) % 6) {
        case 0: m.look.paint = {0.78f, 0.16f, 0.12f}; m.extras = {"spoiler"}; break;
        case 1:
            m.look.length = 3.6f; m.look.width = 1.8f; m.look.wheelRadius = 0.38f;
            m.look.paint = {0.95f, 0.78f, 0.10f}; m.extras = {"roofLights"};
            break;
        case 2:
            m.look.length = 4.6f; m.look.width = 2.3f; m.look.wheelRadius = 0.5f;
            m.look.paint = {0.25f, 0.42f, 0.22f}; m.extras = {"armor", "ram"};
            break;
        case 3:
            m.look.length = 4.8f; m.look.width = 1.9f; m.look.wheelRadius = 0.4f;
            m.look.paint = {0.10f, 0.62f, 0.35f}; m.extras = {"spoiler", "exhausts"};
            break;
        case 4:
            m.look.length = 5.2f; m.look.width = 2.6f; m.look.wheelRadius = 0.58f;
            m.look.paint = {0.35f, 0.36f, 0.40f}; m.extras = {"armor", "ram", "exhausts"};
            break;
        default:
            m.look.length = 4.4f; m.look.width = 2.0f;
            m.look.paint = {0.30f, 0.16f, 0.45f}; m.look.glass = {0.6f, 0.2f, 0.7f}; m.extras = {"spoiler", "roofLights"};
            break;
    }
    return m;
}

void AddExtra(MeshBuilder& b, const std::string& extra, const CarLook& l) {
    const float h = l.wheelRadius * 2.2f;  // a little over the body's deck
    if (extra == "spoiler") {
        b.Box({l.width * 0.9f, 0.08f, 0.45f}, l.trim, Mat4::Translate({0, h + 0.45f, -l.length * 0.45f}));
        b.Box({0.08f, 0.4f, 0.2f}, l.trim, Mat4::Translate({l.width * 0.3f, h + 0.22f, -l.length * 0.45f}));
        b.Box({0.08f, 0.4f, 0.2f}, l.trim, Mat4::Translate({-l.width * 0.3f, h + 0.22f, -l.length * 0.45f}));
    } else if (extra == "armor") {
        for (float side : {-1.0f, 1.0f})
            b.Box({0.12f, 0.5f, l.length * 0.7f}, l.gunMetal, Mat4::Translate({side * l.width * 0.52f, h * 0.6f, 0}));
    } else if (extra == "ram") {
        b.Box({l.width * 1.05f, 0.35f, 0.25f}, l.gunMetal, Mat4::Translate({0, l.wheelRadius, l.length * 0.52f}));
    } else if (extra == "roofLights") {
        for (float side : {-1.0f, 1.0f})
            b.Box({0.25f, 0.18f, 0.18f}, Color(1.0f, 0.95f, 0.6f), Mat4::Translate({side * 0.35f, h + 0.75f, 0.2f}));
    } else if (extra == "exhausts") {
        for (float side : {-1.0f, 1.0f})
            b.Cylinder(0.1f, 0.5f, 8, l.gunMetal,
                       Mat4::TRS({side * l.width * 0.3f, l.wheelRadius, -l.length * 0.52f}, Quat::Euler(90, 0, 0), {1, 1, 1}));
    }
}

std::shared_ptr<const MeshData> Shared(MeshData data) { return std::make_shared<const MeshData>(std::move(data)); }

}  // namespace

std::string CarModels::TemplatePath(const std::string& carPrefab) { return "Prefab/Cars/" + carPrefab; }

CarModelLook CarModels::LookOf(const std::string& carPrefab, int index) {
    CarModelLook m = FallbackLook(index);
    const SceneData& data = SceneData::Get("Cars");
    if (!data.Section(carPrefab)) return m;
    CarLook& l = m.look;
    l.length = data.Float(carPrefab, "length", l.length);
    l.width = data.Float(carPrefab, "width", l.width);
    l.wheelRadius = data.Float(carPrefab, "wheelRadius", l.wheelRadius);
    l.paint = data.ColorValue(carPrefab, "paint", l.paint);
    l.trim = data.ColorValue(carPrefab, "trim", l.trim);
    l.glass = data.ColorValue(carPrefab, "glass", l.glass);
    if (const nlohmann::json* extras = data.Raw(carPrefab, "extras")) {
        if (!extras->is_array()) {
            data.Warn(carPrefab + ".extras", "must be an array of names; ignored");
        } else {
            m.extras.clear();
            for (const auto& e : *extras)
                if (e.is_string()) m.extras.push_back(e.get<std::string>());
                else data.Warn(carPrefab + ".extras", "an entry is not a name; skipped");
        }
    }
    // A car too small to drive or see is a typo, not a design.
    if (l.length < 1 || l.width < 0.5f || l.wheelRadius < 0.1f) {
        data.Warn(carPrefab, "length, width or wheelRadius too small; the default sizes are used");
        const CarLook fallback = FallbackLook(index).look;
        l.length = fallback.length;
        l.width = fallback.width;
        l.wheelRadius = fallback.wheelRadius;
    }
    return m;
}

MeshData CarModels::BodyMesh(const CarModelLook& look) {
    MeshBuilder b;
    b.Append(ProceduralMeshes::CarBody(look.look));
    for (const std::string& extra : look.extras) AddExtra(b, extra, look.look);
    return b.Take();
}

MeshData CarModels::TurretMesh(const CarModelLook& look) { return ProceduralMeshes::CarTurret(look.look); }

GameObject* CarModels::Build(const std::string& carPrefab, const CarModelLook& look) {
    const SceneData& data = SceneData::Get("Car");
    GameObject* root = GameObject::Create(carPrefab, nullptr, false);
    root->SetTag(Tags::Player);
    root->SetLayer(Layers::Car);
    auto* rb = root->AddComponent<Rigidbody>();
    rb->SetMass(data.Float("Rigidbody", "mass", 1200));
    rb->SetDrag(data.Float("Rigidbody", "drag", 4));
    rb->SetConstraints(kFreezeRotation | kFreezePositionY);
    Car* car = root->AddComponent<Car>();
    car->carName = carPrefab;
    car->carMovement = root->AddComponent<CarMovement>();
    car->carMovement->rigidbody = rb;
    car->carHealth = root->AddComponent<CarHealth>();

    GameObject* bodyObj = GameObject::Create("Body", &root->transform());
    bodyObj->SetTag(Tags::Player);
    bodyObj->SetLayer(Layers::Car);
    auto* collider = bodyObj->AddComponent<BoxCollider>();
    const float height = look.look.wheelRadius * 2.2f + 0.9f;
    collider->SetSize({look.look.width, height, look.look.length});
    collider->SetCenter({0, height * 0.5f, 0});
    CarBody* body = bodyObj->AddComponent<CarBody>();
    body->key = carPrefab;
    body->Body = bodyObj;
    auto* bodyRenderer = bodyObj->AddComponent<MeshRenderer>(Shared(BodyMesh(look)));
    car->bodyRenderer = bodyRenderer;
    car->carBody = body;

    GameObject* head = GameObject::Create("TowerHead", &bodyObj->transform());
    head->transform().SetLocalPosition(ProceduralMeshes::TurretMount(look.look));
    head->AddComponent<MeshRenderer>(Shared(TurretMesh(look)));
    body->towerHead = &head->transform();

    for (const Decorator& decorate : Decorators()) decorate(root, *car, *body);
    return root;
}

std::vector<std::string> CarModels::RegisterTemplates(const CarInfoTable& cars) {
    std::vector<std::string> paths;
    int index = 0;
    for (const auto& info : cars.GetArray()) {
        const std::string prefab = info->carPrefab;
        // Records sharing a model share its template.
        if (std::find(paths.begin(), paths.end(), TemplatePath(prefab)) != paths.end()) continue;
        const std::string path = TemplatePath(prefab);
        const CarModelLook look = LookOf(prefab, index++);
        Templates::Register(path, [prefab, look] { return Build(prefab, look); });
        paths.push_back(path);
    }
    return paths;
}

void CarModels::AddDecorator(Decorator decorator) { Decorators().push_back(std::move(decorator)); }
void CarModels::ClearDecorators() { Decorators().clear(); }

}  // namespace wm
