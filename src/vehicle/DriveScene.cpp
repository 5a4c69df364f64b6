/*
 * Registers the world's templates and assembles the drivable scene from them: maps, car controller
 * with its effects, camera rig and joysticks. Most parts are created inactive, filled in and then
 * activated, because activation runs Awake, which relies on the filled fields. Once the parts
 * stand, a car is selected and moved to the centre, and the camera is pointed at it. The data
 * tables must be loaded before either public function is called, as both read them.
 */
#include "vehicle/DriveScene.h"

#include <algorithm>

#include "core/GameManager.h"
#include "core/SceneData.h"
#include "data/TableManager.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Log.h"
#include "platform/render/CameraComponent.h"
#include "presentation/CameraShaker.h"
#include "vehicle/CameraControl.h"
#include "vehicle/CarController.h"
#include "vehicle/CarModels.h"
#include "vehicle/CarParticle.h"
#include "vehicle/JoyStickUI.h"
#include "vehicle/WeaponTemplates.h"
#include "world/Arenas.h"
#include "world/JoyStick.h"
#include "world/Map.h"
#include "world/MapController.h"

namespace wm {

namespace {

// The object stays inactive until the flag and both transforms are set, so the stick does not wake
// half wired. The knob is a child of the background and moves relative to it.
JoyStick* MakeStick(const char* name, bool shooting, Transform* parent) {
    GameObject* obj = GameObject::Create(name, parent, false);
    JoyStick* stick = obj->AddComponent<JoyStick>();
    stick->isShooting = shooting;
    GameObject* base = GameObject::Create("Background", &obj->transform());
    GameObject* knob = GameObject::Create("Stick", &base->transform());
    stick->background = &base->transform();
    stick->Stick = &knob->transform();
    obj->SetActive(true);
    return stick;
}

CarParticle* MakeParticle(const char* name, ParticleSettings settings, Transform* parent) {
    GameObject* obj = GameObject::Create(name, parent);
    CarParticle* particle = obj->AddComponent<CarParticle>();
    // SetSettings creates the particle system itself if needed, so this works even while an
    // inactive parent keeps the component from waking.
    particle->SetSettings(std::move(settings));
    return particle;
}

}  // namespace

void RegisterWorldTemplates() {
    Arenas::RegisterTemplates(TableManager::MapInfoTable());
    // Before the car templates are copied: the weapon is fitted to every car built.
    WeaponTemplates::Register();
    CarModels::RegisterTemplates(TableManager::CarInfoTable());
}

DriveScene BuildDriveScene() {
    // Comes first because the maps and cars below are copied from these templates.
    RegisterWorldTemplates();
    DriveScene scene;

    GameObject* mapsObj = GameObject::Create("Maps", nullptr, false);
    MapController* maps = mapsObj->AddComponent<MapController>();
    maps->maps = Arenas::InstantiateAll(TableManager::MapInfoTable(), &mapsObj->transform());
    mapsObj->SetActive(true);
    scene.mapController = maps;

    GameObject* carsObj = GameObject::Create("CarController", nullptr, false);
    CarController* cars = carsObj->AddComponent<CarController>();
    for (const auto& info : TableManager::CarInfoTable().GetArray()) {
        const std::string path = CarModels::TemplatePath(info->carPrefab);
        // Records that share a model add its path once, as in RegisterTemplates. A repeated path
        // would make the controller copy the model twice and log a name clash.
        if (std::find(cars->cars.begin(), cars->cars.end(), path) == cars->cars.end()) cars->cars.push_back(path);
    }
    cars->levelUpParticle = MakeParticle("LevelUpParticle", CarParticle::LevelUpSettings(), &carsObj->transform());
    cars->explosionParticle = MakeParticle("ExplosionParticle", CarParticle::ExplosionSettings(), &carsObj->transform());
    // The controller copies its templates here, so the list of paths has to be complete by now.
    // SelectCar below depends on these copies.
    carsObj->SetActive(true);
    scene.carController = cars;

    const SceneData& camData = SceneData::Get("Camera");
    GameObject* rig = GameObject::Create("CameraRig", nullptr, false);
    // The pitch belongs to the rig and the zoom to the camera's local z, so changing the zoom
    // moves the camera along its line of sight while the rig stays on the car.
    rig->transform().SetEulerAngles({CameraControl::kPitch, 0, 0});
    CameraControl* control = rig->AddComponent<CameraControl>();
    GameObject* camObj = GameObject::Create("Main Camera", &rig->transform());
    camObj->SetTag("MainCamera");
    auto* camera = camObj->AddComponent<CameraComponent>();
    camera->fieldOfView = camData.Float("CameraControl", "fieldOfView", 50);
    camObj->AddComponent<CameraShaker>();
    control->m_cam = &camObj->transform();
    rig->SetActive(true);
    // Starts at its zoom so the first frame already frames the car.
    camObj->transform().SetLocalPosition({0, 0, control->zoomValue});
    scene.cameraControl = control;

    GameObject* joyObj = GameObject::Create(JoyStickUI::kName, nullptr, false);
    JoyStickUI* joy = joyObj->AddComponent<JoyStickUI>();
    joy->moveStick = MakeStick("MoveStick", false, &joyObj->transform());
    joy->aimStick = MakeStick("AimStick", true, &joyObj->transform());
    joyObj->SetActive(true);
    scene.joyStickUI = joy;

    // The controllers subscribe when they start; the first selection is made here directly.
    scene.car = cars->SelectCar(GameManager::CurCarKey());
    // Used when the stored key has no record or its model has no copy. A successful selection also
    // stores the default key as the current one.
    if (!scene.car) scene.car = cars->SelectCar(GameManager::kDefaultCarKey);
    if (!scene.car) Log::Error("BuildDriveScene: no car could be selected");
    // The car is moved before the camera takes its target and the rig copies its position, so the
    // view starts at the centre as well. Without a car this call does nothing.
    cars->ResetCarPosition();
    control->SetTarget(scene.car);
    if (scene.car) rig->transform().SetPosition(scene.car->Position());
    return scene;
}

}  // namespace wm
