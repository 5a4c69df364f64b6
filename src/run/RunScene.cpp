#include "run/RunScene.h"

#include <algorithm>

#include "enemies/EnemySpawner.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Log.h"
#include "platform/physics/Physics.h"
#include "platform/physics/PhysicsWorld.h"
#include "run/DropModels.h"
#include "run/InGameController.h"
#include "run/ItemController.h"
#include "run/LevelUpDrops.h"
#include "skills/Weapon.h"
#include "vehicle/Car.h"
#include "vehicle/CarController.h"
#include "vehicle/RivalCars.h"

namespace wm {

RunScene BuildRunScene() {
    // Bodies of an earlier scene gone, the solver starts over: otherwise its broad phase
    // remembers the last run and the same seed plays a different game.
    if (!Physics::World().RestartIfEmpty())
        Log::Warning("run scene: bodies of an earlier scene remain; the physics world carries on from it");
    RunScene scene;
    scene.drive = BuildDriveScene();
    DropModels::EnsureTemplates();

    GameObject* items = GameObject::Create("ItemController");
    scene.itemController = items->AddComponent<ItemController>();
    scene.itemController->itemBoxPrefab = DropModels::kItemBoxPath;

    GameObject* drops = GameObject::Create("LevelUpDrops");
    scene.levelUpDrops = drops->AddComponent<LevelUpDrops>();
    scene.levelUpDrops->itemPrefab = DropModels::kLevelUpPath;
    scene.levelUpDrops->carSource = [cars = scene.drive.carController]() -> Transform* {
        Car* car = cars ? cars->CurCar() : nullptr;
        return car ? &car->transform() : nullptr;
    };
    scene.levelUpDrops->canLevelUp = [cars = scene.drive.carController]() {
        const Car* car = cars ? cars->CurCar() : nullptr;
        const Weapon* weapon = car ? car->weapon : nullptr;
        return weapon && std::find(weapon->skillItems.begin(), weapon->skillItems.end(), nullptr) != weapon->skillItems.end();
    };
    scene.levelUpDrops->LoadTuning();

    GameObject* spawner = GameObject::Create("EnemySpawner");
    scene.enemySpawner = spawner->AddComponent<EnemySpawner>();

    // Rivals race every run, however it starts; half the zombies go after them.
    scene.aiController = RivalCars::AddToScene(scene.drive.mapController, scene.enemySpawner);

    // Made after the spawner so the spawner has its pool and listens before the first run starts.
    GameObject* controllerObj = GameObject::Create("InGameController", nullptr, false);
    InGameController* controller = controllerObj->AddComponent<InGameController>();
    controller->enemySpawner = scene.enemySpawner;
    controller->carController = scene.drive.carController;
    controllerObj->SetActive(true);
    scene.inGameController = controller;
    return scene;
}

}  // namespace wm
