#pragma once
// A scene at 50 frames a second with a clean bus, a baked navigation disc (radius 60)
// lent for each case, the enemy templates, and helpers for the records, a stand-in car
// and zombies straight from the template.

#include <gtest/gtest.h>

#include <any>
#include <memory>
#include <string>
#include <vector>

#include "core/EventManager.h"
#include "core/GameManager.h"
#include "data/InfoTables.h"
#include "data/TableManager.h"
#include "enemies/EnemyController.h"
#include "enemies/EnemyModels.h"
#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Log.h"
#include "platform/engine/Random.h"
#include "platform/engine/Time.h"
#include "platform/nav/NavMesh.h"
#include "platform/nav/Navigation.h"
#include "platform/tween/TweenManager.h"
#include "support/EventRecorder.h"
#include "support/GameWorldReset.h"

namespace wm::test {

// A car as the zombies see it: a body collider tagged "Player" on the car layer with a
// CarBody that counts the damage it takes.
struct TestCar {
    GameObject* root = nullptr;
    GameObject* body = nullptr;
    float damageTaken = 0;
    int hits = 0;
};

class EnemyTest : public ::testing::Test {
protected:
    static void SetUpTestSuite();
    static void TearDownTestSuite() { s_mesh.reset(); }
    void SetUp() override;
    void TearDown() override;

    // A car standing at `at`, tall enough for the search sphere 2 units above a zombie.
    TestCar* MakeCar(Vec3 at);
    // A zombie from the template at `at`, initialised with the stat record `statKey`.
    EnemyController* MakeEnemy(const std::string& statKey, Vec3 at, Transform* target = nullptr, bool boss = false);
    static std::shared_ptr<const StageInfo> Stage(int enemyNum, int maxEnemyNum, float hpFactor = 1);
    static std::shared_ptr<EnemyStatInfo> Stat(const std::string& id);
    // A copy of an enemy record with another attack interval.
    static std::shared_ptr<EnemyInfo> EnemyWithInterval(const std::string& enemyKey, float attackSpeed);

    static void StepSeconds(double seconds) { Engine::StepGameSeconds(seconds); }

    static std::unique_ptr<NavMesh> s_mesh;
    EventRecorder* events = nullptr;
    std::vector<std::unique_ptr<TestCar>> cars;
    int removed = 0;
    std::vector<EnemyController*> removedEnemies;
};

}  // namespace wm::test
