/*
 * Holds a model in front of the camera as if it were part of the menu. Follow places the root
 * ahead of the eye and scales it so that one local unit equals one reference unit of the UI; the
 * turntable below it carries the offset, tilt and scale that SetPose applies. Build makes root and
 * turntable, and BuildCarStand needs that turntable to put the car models on. While the stage is
 * enabled it can also hide the player's car, and disabling it shows again what it hid.
 */
#include "vehicle/ShowcaseStage.h"

#include <algorithm>
#include <cmath>
#include <memory>
#include <vector>

#include "core/SceneData.h"
#include "data/TableManager.h"
#include "platform/engine/GameObject.h"
#include "platform/render/CameraComponent.h"
#include "platform/render/Mat4.h"
#include "platform/render/MeshRenderer.h"
#include "platform/widgets/Canvas.h"
#include "platform/widgets/UiSystem.h"
#include "platform/widgets/Widget.h"
#include "vehicle/Car.h"
#include "vehicle/CarController.h"
#include "vehicle/CarModels.h"
#include "vehicle/CarShowControl.h"

namespace wm {

namespace {

// These names are also lookup paths: Turntable() searches for the first, and SetPose joins the
// second with a model name.
constexpr const char* kTurntable = "Turntable";
constexpr const char* kCarShow = "CarShow";

const SceneData& Data() { return SceneData::Get("Showcase"); }

std::shared_ptr<const MeshData> Shared(MeshData data) { return std::make_shared<const MeshData>(std::move(data)); }

// The result is used as a key inside a section of the scene data, so the strings must match the
// keys written there.
const char* TypeName(CarSettingType type) {
    switch (type) {
        case CarSettingType::Skill: return "Skill";
        case CarSettingType::Garage: return "Garage";
        case CarSettingType::EndGame: return "EndGame";
    }
    return "";
}

template <typename T>
bool Holds(const std::vector<Ref<T>>& list, const T* item) {
    return std::any_of(list.begin(), list.end(), [item](const Ref<T>& r) { return r.Get() == item; });
}

}  // namespace

float ShowcaseStage::UnitScale(float fieldOfView, float distance, Vec2 screen) {
    const float halfFov = fieldOfView * 0.5f * 3.14159265f / 180.0f;
    // The view is 2 * distance * tan(fov / 2) high at that distance. With a 60 degree view,
    // distance 10 and 1080 pixels this is about 11.55 / 1080, or 0.0107 world units per pixel. The
    // lower bound of 1 avoids dividing by a zero screen height.
    const float worldPerPixel = 2.0f * distance * std::tan(halfFov) / std::max(1.0f, screen.y);
    // Pixels per reference unit as the menu canvases fit the reference screen: on a 4:3
    // window the width decides, so the stand shrinks with the screens around it.
    const Vec2 ref = Widget::ReferenceSize();
    // For example, a reference of 1000 x 500 on an 800 x 600 screen gives ratios of 0.8 and 1.2,
    // and 0.8 is used.
    const float pixelsPerUnit = std::min(screen.x / ref.x, screen.y / ref.y);
    return worldPerPixel * (pixelsPerUnit > 0 ? pixelsPerUnit : screen.y / ref.y);
}

bool ShowcaseStage::Follow() {
    const CameraComponent* cam = camera ? camera : CameraComponent::Main();
    // Without a camera the stage keeps its last place and size, and the caller learns it from the
    // result.
    if (!cam) return false;
    const Transform& eye = cam->transform();
    // Taking over the camera's rotation makes the stage's own axes line up with the screen, so a
    // pose offset moves the model across the picture however the camera is pitched.
    transform().SetPositionAndRotation(eye.Position() + eye.Forward() * distance, eye.Rotation());
    const float scale = UnitScale(cam->fieldOfView, distance, UiSystem::ScreenSize());
    transform().SetLocalScale({scale, scale, scale});
    return true;
}

Transform* ShowcaseStage::Turntable() const { return transform().Find(kTurntable); }

void ShowcaseStage::SetPose(const StandPose& pose, const std::string& model) {
    Transform* turntable = Turntable();
    if (!turntable) return;
    turntable->SetLocalPosition(pose.offset);
    float scale = pose.scale;
    // The model is looked up by name below the car stand. If it is empty or not found, the fit is
    // skipped and pose.scale applies as it is.
    const Transform* shown = model.empty() ? nullptr : turntable->Find(std::string(kCarShow) + "/" + model);
    if (pose.fit > 0 && shown) {
        // The model turns about the stand's axis: its farthest point from the axis, on
        // either side, is the widest it reads at any turn.
        const Transform& axis = *shown->Parent();
        std::vector<MeshRenderer*> meshes;
        // Inactive objects are included, because the cars on the stand are created inactive and
        // may be measured before they are shown.
        shown->gameObject()->GetComponentsInChildren(meshes, true);
        float radius = 0;
        for (const MeshRenderer* mesh : meshes) {
            if (!mesh->SharedMesh()) continue;
            const Mat4 world = mesh->WorldMatrix();
            for (const Vertex& v : mesh->SharedMesh()->vertices) {
                // Measured in the space of the model's parent, which lies below the turntable. The
                // turntable's current scale therefore cancels out, and calling SetPose again gives
                // the same result instead of shrinking the model further.
                const Vec3 p = axis.InverseTransformPoint(world.TransformPoint(v.position));
                radius = std::max(radius, std::sqrt(p.x * p.x + p.z * p.z));
            }
        }
        // The fit only ever shrinks. A radius of 150 and a fit of 240 allow 240 / 300 = 0.8, so a
        // scale of 1 becomes 0.8 while a scale of 0.5 stays. A radius of 0 means no vertices off
        // the axis, and there is nothing to divide by.
        if (radius > 0) scale = std::min(scale, pose.fit / (2 * radius));
    }
    turntable->SetLocalScale({scale, scale, scale});
}

StandPose ShowcaseStage::PoseFor(const std::string& section, CarSettingType type) {
    return PoseFor(Data(), section, type);
}

StandPose ShowcaseStage::PoseFor(const SceneData& data, const std::string& section, CarSettingType type) {
    // Starts from the section's shared offset and a scale of 1; the entry for the screen type then
    // overrides single values. Without such an entry this pose is returned unchanged.
    StandPose pose{data.Vector(section, "offset", {}), 1.0f};
    const nlohmann::json* own = data.Raw(section, TypeName(type));
    if (!own) return pose;
    const std::string where = section + "." + TypeName(type);
    if (!own->is_object()) {
        data.Warn(where, "needs an object with \"offset\" and \"scale\"");
        return pose;
    }
    if (own->contains("offset") && !SceneData::ReadVector((*own)["offset"], pose.offset)) {
        data.Warn(where + ".offset", "needs [x, y, z]");
    }
    for (auto [key, out] : {std::pair{"scale", &pose.scale}, std::pair{"fit", &pose.fit}}) {
        if (!own->contains(key)) continue;
        const nlohmann::json& value = (*own)[key];
        // Zero, negative and non-numeric values are reported and skipped, so the pose keeps the
        // value it had. A scale of 0 would make the model vanish.
        if (value.is_number() && value.get<float>() > 0) {
            *out = value.get<float>();
        } else {
            data.Warn(where + "." + key, "needs a number above 0");
        }
    }
    return pose;
}

ShowcaseStage* ShowcaseStage::Holding(const Component& model) { return model.GetComponentInParent<ShowcaseStage>(); }

void ShowcaseStage::OnEnable() {
    // Places the stage at once rather than at the next LateUpdate, so it does not appear at an old
    // position first.
    Follow();
    if (hidesPlayerCar) HidePlayerCar();
}

void ShowcaseStage::OnDisable() { RestorePlayerCar(); }

// Late, after the camera rig moved in the physics step and the shaker in its update.
void ShowcaseStage::LateUpdate() {
    Follow();
    // Again each frame: the garage swaps the car, and a weapon or a bar can come later.
    if (hidesPlayerCar) HidePlayerCar();
}

void ShowcaseStage::HidePlayerCar() {
    const CarController* control = GameObject::FindObjectOfType<CarController>();
    const Car* car = control ? control->CurCar() : nullptr;
    if (!car) return;
    const GameObject* root = car->gameObject();
    std::vector<MeshRenderer*> meshes;
    root->GetComponentsInChildren(meshes, true);
    for (MeshRenderer* mesh : meshes) {
        // What is already invisible is not recorded, so RestorePlayerCar will not show a mesh that
        // something else had hidden. The list check keeps each mesh stored once, although this
        // runs every frame.
        if (!mesh->visible || Holds(m_hiddenMeshes, mesh)) continue;
        mesh->visible = false;
        m_hiddenMeshes.emplace_back(mesh);
    }
    std::vector<Canvas*> canvases;
    root->GetComponentsInChildren(canvases, true);
    for (Canvas* canvas : canvases) {
        if (!canvas->Enabled() || Holds(m_hiddenCanvases, canvas)) continue;
        canvas->SetEnabled(false);
        m_hiddenCanvases.emplace_back(canvas);
    }
}

void ShowcaseStage::RestorePlayerCar() {
    // The garage may have destroyed a car since it was hidden; its Ref then yields null and is
    // passed over.
    for (const Ref<MeshRenderer>& mesh : m_hiddenMeshes)
        if (MeshRenderer* m = mesh.Get()) m->visible = true;
    for (const Ref<Canvas>& canvas : m_hiddenCanvases)
        if (Canvas* c = canvas.Get()) c->SetEnabled(true);
    // Emptied so that the next time the stage is enabled it records afresh what is visible then.
    m_hiddenMeshes.clear();
    m_hiddenCanvases.clear();
}

ShowcaseStage* ShowcaseStage::Build(const std::string& name, const std::string& section, Transform* parent,
                                    Vec3 defaultOffset) {
    const SceneData& data = Data();
    // Created inactive so that OnEnable, which calls Follow, runs only after distance and the
    // turntable are set. That is why SetActive comes last.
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
    GameObject* showObj = GameObject::Create(kCarShow, stage.Turntable());
    auto* show = showObj->AddComponent<CarShowControl>();
    std::vector<std::string> made;
    for (const auto& info : TableManager::CarInfoTable().GetArray()) {
        const std::string& model = info->carPrefab;
        // Records that share a model share one stand car, so show->cars has one entry per distinct
        // model in table order, not one per record.
        if (std::find(made.begin(), made.end(), model) != made.end()) continue;
        made.push_back(model);
        const CarModelLook look = CarModels::LookOf(model);
        // Named after the model because SetPose finds it by that name.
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
