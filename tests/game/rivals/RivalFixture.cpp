/*
 * Puts a rival controller, its cars and an arena with spawn markers into the enemy test scene,
 * then starts a run on them. MakeRivals has to come before Rival, which reads the car list of the
 * controller stored there.
 */
#include "game/rivals/RivalFixture.h"

#include "core/GameManager.h"
#include "platform/engine/Transform.h"

namespace wm::test {

void RivalTest::SetUp() {
    EnemyTest::SetUp();
    // The current car key is static state, so it goes to the default both before and after a case.
    GameManager::SetCurCarKey(GameManager::kDefaultCarKey);
}

void RivalTest::TearDown() {
    GameManager::SetCurCarKey(GameManager::kDefaultCarKey);
    EnemyTest::TearDown();
}

AIController* RivalTest::MakeRivals(int cars, const std::vector<Vec3>& markers) {
    // The arena stays inactive: the controller only reads its markers.
    GameObject* mapsObj = GameObject::Create("Maps", nullptr, false);
    maps = mapsObj->AddComponent<MapController>();
    GameObject* arena = GameObject::Create("Arena", &mapsObj->transform());
    map = arena->AddComponent<Map>();
    for (const Vec3& at : markers) {
        GameObject* marker = GameObject::Create("RivalSpawn", &arena->transform());
        marker->transform().SetPosition(at);
        map->spawnPosArr.push_back(&marker->transform());
    }
    maps->curMap = map;

    GameObject* obj = GameObject::Create("AIController", nullptr, false);
    controller = obj->AddComponent<AIController>();
    controller->mapController = maps;
    for (int i = 0; i < cars; ++i) {
        controller->AIs.push_back(
            RivalCars::BuildRival(TableManager::CarInfoTable(), "Rival" + std::to_string(i), &obj->transform()));
    }
    // Activated last, so the controller wakes with its map and its cars already assigned.
    obj->SetActive(true);
    return controller;
}

void RivalTest::StartRun() {
    EventManager::emit(EVENT_TYPE::INGMAE_START, nullptr, std::any());
    Engine::StepVirtual();
}

}  // namespace wm::test
