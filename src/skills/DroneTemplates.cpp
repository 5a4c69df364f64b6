/*
 * Builds the object trees of the three drone skills, the mine and the assistant's shot, and
 * registers a factory for each under its template path. RegisterDroneSkills reads the tuning file
 * into small structs, and the factories keep copies of them, so a later change to the file shows
 * after registering again. The drone builders share one routine for the controller and its body,
 * then add their own drone component and link it to the controller. Drones refer to mines and
 * shots by path, not by object.
 */
#include "skills/DroneTemplates.h"

#include <cmath>
#include <memory>

#include "core/Layers.h"
#include "core/Looks.h"
#include "core/ModelLooks.h"
#include "core/SceneData.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Templates.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Rigidbody.h"
#include "platform/render/MeshRenderer.h"
#include "presentation/ParticleSystemCallbacks.h"
#include "skills/AssistantDrone.h"
#include "skills/DroneBullet.h"
#include "skills/DroneController.h"
#include "skills/DroneLooks.h"
#include "skills/Mine.h"
#include "skills/MineDrone.h"
#include "skills/MinigunDrone.h"

namespace wm {

namespace {

// The models this file asks for by name, so that --check-data misses none.
const LookNeeds kModels("Models",
                        {"Drone.Minigun", "Drone.Mine", "Drone.Assistant", "Drone.MineCharge", "Drone.Shot"});

// A positive number from the tuning file, or `fallback` with a warning naming the field.
float Positive(const SceneData& data, const std::string& section, const char* key, float fallback) {
    const float value = data.Float(section, key, fallback);
    // NaN fails the comparison and infinity the finite test, so 0, -5, NaN and infinity all end in
    // the fallback.
    if (value > 0 && std::isfinite(value)) return value;
    data.Warn(section + "." + key, "must be a positive number; default used");
    return fallback;
}

// One set serves all three drones. The initial values double as fallbacks, because ReadController
// passes each field's own value as its default.
struct ControllerTuning {
    float speed = 100;
    float distance = 20;
    // Where the body sits off the controller's centre: the spin swings it round the car.
    Vec3 bodyOffset{2.5f, 0.6f, 0};
    // Goes into the body's model and scales the minigun's flash position; bodyOffset is not scaled
    // with it.
    float size = 1;
};

// By default the trigger reaches 0.5 past the charge's model radius (1.2 against 0.7). ReadMine
// checks each number on its own, not this relation, so a tuning file can turn it round.
struct MineTuning {
    float explosionRange = 10;
    float lifeTime = 10;
    float triggerRadius = 1.2f;
    float radius = 0.7f;
};

// The radius feeds both the collider and the shot's model, so changing it keeps the two in step.
struct ShotTuning {
    float speed = 30;
    float radius = 0.3f;
    // Below the drone, so that shots fly at a zombie's height.
    float fireHeight = -0.5f;
};

ControllerTuning ReadController(const SceneData& data) {
    ControllerTuning t;
    t.speed = Positive(data, "DroneController", "speed", t.speed);
    t.distance = Positive(data, "DroneController", "distance", t.distance);
    // Read without Positive, since an offset may well be zero or negative along an axis.
    t.bodyOffset = data.Vector("DroneController", "bodyOffset", t.bodyOffset);
    t.size = Positive(data, "DroneController", "size", t.size);
    return t;
}

MineTuning ReadMine(const SceneData& data) {
    MineTuning t;
    t.explosionRange = Positive(data, "Mine", "explosionRange", t.explosionRange);
    t.lifeTime = Positive(data, "Mine", "lifeTime", t.lifeTime);
    t.triggerRadius = Positive(data, "Mine", "triggerRadius", t.triggerRadius);
    t.radius = Positive(data, "Mine", "radius", t.radius);
    return t;
}

ShotTuning ReadShot(const SceneData& data) {
    ShotTuning t;
    t.speed = Positive(data, "DroneBullet", "bulletSpeed", t.speed);
    t.radius = Positive(data, "DroneBullet", "radius", t.radius);
    // Comes from the drone's section, not the bullet's, and skips Positive because a height below
    // the drone is negative, as the default is.
    t.fireHeight = data.Float("AssistantDrone", "fireHeight", t.fireHeight);
    return t;
}

// The controller with its body; the caller adds the drone component to the body.
GameObject* BuildController(const std::string& name, const char* model, const ControllerTuning& tuning,
                            DroneController*& controller) {
    GameObject* root = GameObject::Create(name, nullptr, false);
    controller = root->AddComponent<DroneController>();
    controller->skillName = name;
    controller->speed = tuning.speed;
    controller->distance = tuning.distance;
    // Has to stay the first child of the root: the three drone builders fetch it with GetChild(0).
    // Add further children after it.
    GameObject* body = GameObject::Create("Drone", &root->transform());
    body->transform().SetLocalPosition(tuning.bodyOffset);
    // Made anew on each run of the factory, unlike the mine and shot meshes, which are made once
    // at registration and shared.
    const MeshData mesh = ModelLooks::Mesh(model, ModelArgs::Number("size", tuning.size));
    body->AddComponent<MeshRenderer>(std::make_shared<const MeshData>(mesh));
    return root;
}

GameObject* BuildMinigunDrone(const ControllerTuning& tuning) {
    DroneController* controller = nullptr;
    GameObject* root = BuildController("MinigunDrone", "Drone.Minigun", tuning, controller);
    GameObject* body = root->transform().GetChild(0)->gameObject();
    auto* drone = body->AddComponent<MinigunDrone>();
    GameObject* flash = GameObject::Create("FireParticle", &body->transform());
    // The body's transform is not scaled, so the offset is multiplied by hand: size 2 puts the
    // flash at (0, -0.48, 1.9).
    flash->transform().SetLocalPosition({0, -0.24f * tuning.size, 0.95f * tuning.size});
    flash->AddComponent<ParticleSystem>(DroneLooks::MuzzleFlash());
    flash->SetActive(false);
    drone->fireParticle = flash;
    // Without this link the controller finds no body, and its SkillInit logs an error and stops
    // before initialising the drone.
    controller->drone = drone;
    return root;
}

GameObject* BuildMineDrone(const ControllerTuning& tuning) {
    DroneController* controller = nullptr;
    GameObject* root = BuildController("MineDrone", "Drone.Mine", tuning, controller);
    auto* drone = root->transform().GetChild(0)->gameObject()->AddComponent<MineDrone>();
    // The same constant registers the mine's template in RegisterDroneSkills, so changing the path
    // there keeps both ends together.
    drone->mineTemplate = DroneTemplates::kMinePath;
    controller->drone = drone;
    return root;
}

GameObject* BuildAssistantDrone(const ControllerTuning& tuning, const ShotTuning& shot,
                                const std::vector<float>& yaws) {
    DroneController* controller = nullptr;
    GameObject* root = BuildController("AssistantDrone", "Drone.Assistant", tuning, controller);
    Transform* body = root->transform().GetChild(0);
    auto* drone = body->gameObject()->AddComponent<AssistantDrone>();
    drone->bulletTemplate = DroneTemplates::kBulletPath;
    // One fire point per heading, so the length of the list sets their number. All sit at the same
    // spot under the body and differ in rotation: with 0, 90, 180, 270, FirePoint1 faces 90
    // degrees off the drone's forward.
    for (size_t i = 0; i < yaws.size(); ++i) {
        GameObject* point = GameObject::Create("FirePoint" + std::to_string(i), body);
        point->transform().SetLocalPosition({0, shot.fireHeight, 0});
        point->transform().SetLocalRotation(Quat::Euler(0, yaws[i], 0));
        drone->fireTrans.push_back(&point->transform());
    }
    controller->drone = drone;
    return root;
}

GameObject* BuildMine(const MineTuning& tuning, const std::shared_ptr<const MeshData>& mesh) {
    GameObject* root = GameObject::Create("Mine", nullptr, false);
    root->SetLayer(Layers::Skill);
    auto* trigger = root->AddComponent<SphereCollider>();
    // The trigger is on the root and the mesh on a child, so hiding the body leaves the trigger in
    // place.
    trigger->SetRadius(tuning.triggerRadius);
    trigger->SetTrigger(true);
    Mine* mine = root->AddComponent<Mine>();
    mine->explosionRange = tuning.explosionRange;
    mine->lifeTime = tuning.lifeTime;

    // Body and Explosion are siblings, so the charge can be hidden while its blast still shows.
    GameObject* body = GameObject::Create("Body", &root->transform());
    body->AddComponent<MeshRenderer>(mesh);
    mine->body = body;

    GameObject* blast = GameObject::Create("Explosion", &root->transform());
    // Blast and ring are sized by the same range that the mine component gets above, so what the
    // player sees follows the tuned reach.
    blast->AddComponent<ParticleSystem>(DroneLooks::Blast(tuning.explosionRange));
    GameObject* ring = GameObject::Create("Ring", &blast->transform());
    ring->AddComponent<ParticleSystem>(DroneLooks::BlastRing(tuning.explosionRange));
    mine->explosionParticle = blast->AddComponent<ParticleSystemCallbacks>();
    return root;
}

GameObject* BuildShot(const ShotTuning& tuning, const std::shared_ptr<const MeshData>& mesh) {
    GameObject* root = GameObject::Create("DroneBullet", nullptr, false);
    root->SetLayer(Layers::Bullet);
    auto* rig = root->AddComponent<Rigidbody>();
    // Kinematic and without gravity, so that neither weight nor impacts bend the straight flight.
    rig->SetKinematic(true);
    rig->SetUseGravity(false);
    DroneBullet* bullet = root->AddComponent<DroneBullet>();
    bullet->m_rig = rig;
    bullet->bulletSpeed = tuning.speed;

    // The trigger sits on the body, so a hidden shot stops hitting at once.
    GameObject* body = GameObject::Create("Body", &root->transform());
    // The collider is on this child and not on the root, so the child needs the bullet layer as
    // well.
    body->SetLayer(Layers::Bullet);
    auto* collider = body->AddComponent<SphereCollider>();
    collider->SetRadius(tuning.radius);
    collider->SetTrigger(true);
    body->AddComponent<MeshRenderer>(mesh);
    bullet->body = body;
    return root;
}

}  // namespace

const std::vector<std::string>& DroneTemplates::Names() {
    // Kept in step by hand with the registrations in RegisterDroneSkills: a name added here alone
    // would have no template behind it.
    static const std::vector<std::string> names{"MinigunDrone", "MineDrone", "AssistantDrone"};
    return names;
}

// All or nothing: a single entry that is not a number discards the whole list, so [0, "x", 180]
// gives the four default headings. A missing field takes the default silently, while an empty list
// or another type also warns. A valid list may have any length; [0, 180] makes two fire points.
std::vector<float> DroneTemplates::FirePointYaws() {
    const std::vector<float> fallback{0, 90, 180, 270};
    const SceneData& data = SceneData::Get(kSettingsName);
    const nlohmann::json* raw = data.Raw("AssistantDrone", "firePoints");
    if (!raw) return fallback;
    if (!raw->is_array() || raw->empty()) {
        data.Warn("AssistantDrone.firePoints", "expected a list of headings in degrees; default used");
        return fallback;
    }
    std::vector<float> read;
    for (const auto& v : *raw) {
        if (!v.is_number()) {
            data.Warn("AssistantDrone.firePoints", "expected a list of headings in degrees; default used");
            return fallback;
        }
        read.push_back(v.get<float>());
    }
    return read;
}

void RegisterDroneSkills() {
    const SceneData& data = SceneData::Get(DroneTemplates::kSettingsName);
    const ControllerTuning controller = ReadController(data);
    const MineTuning mine = ReadMine(data);
    const ShotTuning shot = ReadShot(data);
    const std::vector<float> yaws = DroneTemplates::FirePointYaws();
    const std::string folder = DroneTemplates::kSkillFolder;

    // The factories capture by value because they run after this function has returned and its
    // locals are gone.
    Templates::Register(folder + "MinigunDrone", [controller] { return BuildMinigunDrone(controller); });
    Templates::Register(folder + "MineDrone", [controller] { return BuildMineDrone(controller); });
    Templates::Register(folder + "AssistantDrone",
                        [controller, shot, yaws] { return BuildAssistantDrone(controller, shot, yaws); });

    // The factory captures the shared pointer, so every mine built from this registration uses one
    // mesh. Registering again makes a new one with the radius then read.
    auto mineMesh =
        std::make_shared<const MeshData>(ModelLooks::Mesh("Drone.MineCharge", ModelArgs::Number("radius", mine.radius)));
    Templates::Register(DroneTemplates::kMinePath, [mine, mineMesh] { return BuildMine(mine, mineMesh); });
    auto shotMesh =
        std::make_shared<const MeshData>(ModelLooks::Mesh("Drone.Shot", ModelArgs::Number("radius", shot.radius)));
    Templates::Register(DroneTemplates::kBulletPath, [shot, shotMesh] { return BuildShot(shot, shotMesh); });
}

}  // namespace wm
