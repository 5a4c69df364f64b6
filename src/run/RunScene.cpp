#include "run/RunScene.h"

#include "platform/engine/GameObject.h"
#include "run/DropModels.h"
#include "run/EnemySpawner.h"
#include "run/InGameController.h"
#include "run/ItemController.h"

namespace wm {

RunScene BuildRunScene() {
    RunScene scene;
    scene.drive = BuildDriveScene();
    DropModels::EnsureTemplates();

    GameObject* items = GameObject::Create("ItemController");
    scene.itemController = items->AddComponent<ItemController>();
    scene.itemController->itemBoxPrefab = DropModels::kItemBoxPath;

    GameObject* spawner = GameObject::Create("EnemySpawner");
    scene.enemySpawner = spawner->AddComponent<EnemySpawner>();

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
