#include "vehicle/ShowcaseStage.h"

#include <algorithm>
#include <cmath>
#include <memory>
#include <vector>

#include "core/SceneData.h"
#include "data/TableManager.h"
#include "platform/engine/GameObject.h"
#include "platform/render/CameraComponent.h"
#include "platform/render/MeshRenderer.h"
#include "platform/widgets/Widget.h"
#include "vehicle/CarModels.h"
#include "vehicle/CarShowControl.h"

namespace wm {

namespace {

constexpr const char* kTurntable = "Turntable";

const SceneData& Data() { return SceneData::Get("Showcase"); }

std::shared_ptr<const MeshData> Shared(MeshData data) { return std::make_shared<const MeshData>(std::move(data)); }

}  // namespace

float ShowcaseStage::UnitScale(float fieldOfView, float distance) {
    const float halfFov = fieldOfView * 0.5f * 3.14159265f / 180.0f;
    return 2.0f * distance * std::tan(halfFov) / Widget::ReferenceSize().y;
}

bool ShowcaseStage::Follow() {
    const CameraComponent* cam = camera ? camera : CameraComponent::Main();
    if (!cam) return false;
    const Transform& eye = cam->transform();
    transform().SetPositionAndRotation(eye.Position() + eye.Forward() * distance, eye.Rotation());
    const float scale = UnitScale(cam->fieldOfView, distance);
    transform().SetLocalScale({scale, scale, scale});
    return true;
}

Transform* ShowcaseStage::Turntable() const { return transform().Find(kTurntable); }

void ShowcaseStage::OnEnable() { Follow(); }

// Late, after the camera rig moved in the physics step and the shaker in its update.
void ShowcaseStage::LateUpdate() { Follow(); }

ShowcaseStage* ShowcaseStage::Build(const std::string& name, const std::string& section, Transform* parent,
                                    Vec3 defaultOffset) {
    const SceneData& data = Data();
    GameObject* root = GameObject::Create(name, parent, false);
    auto* stage = root->AddComponent<ShowcaseStage>();
    stage->distance = std::max(1.0f, data.Float(section, "distance", kDefaultDistance));
    GameObject* turntable = GameObject::Create(kTurntable, &root->transform());
    turntable->transform().SetLocalPosition(data.Vector(section, "offset", defaultOffset));
    turntable->transform().SetLocalEulerAngles({data.Float(section, "tilt", kDefaultTilt), 0, 0});
    root->SetActive(true);
    return stage;
}

CarShowControl* ShowcaseStage::BuildCarStand(ShowcaseStage& stage) {
    const SceneData& data = Data();
    // Reference units per world unit of a model: a 4.2 long car reads about 290 wide.
    const float modelScale = std::max(1.0f, data.Float("CarStand", "modelScale", 70));
    GameObject* showObj = GameObject::Create("CarShow", stage.Turntable());
    auto* show = showObj->AddComponent<CarShowControl>();
    std::vector<std::string> made;
    for (const auto& info : TableManager::CarInfoTable().GetArray()) {
        const std::string& model = info->carPrefab;
        if (std::find(made.begin(), made.end(), model) != made.end()) continue;
        made.push_back(model);
        const CarModelLook look = CarModels::LookOf(model);
        GameObject* car = GameObject::Create(model, &showObj->transform(), false);
        car->transform().SetLocalScale({modelScale, modelScale, modelScale});
        car->AddComponent<MeshRenderer>(Shared(CarModels::BodyMesh(look)));
        GameObject* turret = GameObject::Create("TowerHead", &car->transform());
        turret->transform().SetLocalPosition(CarModels::TurretMount(look));
        turret->AddComponent<MeshRenderer>(Shared(CarModels::TurretMesh(look)));
        show->cars.push_back(car);
    }
    return show;
}

}  // namespace wm
