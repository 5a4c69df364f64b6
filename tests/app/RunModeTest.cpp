#include <gtest/gtest.h>

#include <string>

#include <nlohmann/json.hpp>

#include "SavedGameTest.h"
#include "app/AutoPilot.h"
#include "app/CommandLine.h"
#include "app/RunMode.h"
#include "core/EventManager.h"
#include "core/GameManager.h"
#include "core/Layers.h"
#include "data/RivalRoster.h"
#include "data/TableManager.h"
#include "enemies/EnemyController.h"
#include "enemies/EnemySpawner.h"
#include "platform/engine/Assets.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Log.h"
#include "platform/engine/Random.h"
#include "platform/engine/Time.h"
#include "platform/input/Input.h"
#include "platform/nav/Navigation.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Physics.h"
#include "platform/store/SaveStore.h"
#include "platform/tween/TweenManager.h"
#include "profile/UserManager.h"
#include "ui/GUIManager.h"
#include "vehicle/Car.h"
#include "vehicle/CarController.h"
#include "vehicle/DriveScene.h"
#include "world/JoyStick.h"

namespace wm {
namespace {

// A whole headless run with the bot at the wheel, on a stage made short: a handful of
// zombies before a weakened boss.
class RunModeTest : public test::SavedGameTest {
protected:
    static void ShortenFirstStage() {
        const auto stage = TableManager::StageInfoTable().GetInfoToIndex(0);
        ASSERT_NE(stage, nullptr);
        const auto spawn = TableManager::SpawnInfoTable().GetInfo(stage->spawnKey);
        ASSERT_NE(spawn, nullptr);
        spawn->bossNum = 4;
        stage->maxEnemyNum = 6;
        TableManager::EnemyStatInfoTable().GetInfo(spawn->bossKey)->hp *= 0.2f;
    }

    // One run from scene build to result, as `--headless --run --autopilot --seed N` plays it.
    std::string PlayRun(uint64_t seed) {
        Clean();
        Random::Seed(seed);
        ResetGameData();
        GameManager::SetGameState(GameState::MainMenu);
        ShortenFirstStage();
        AppOptions options;
        options.headless = true;
        options.run = true;
        options.autopilot = true;
        options.stage = 1;
        SetUpRunMode(options);
        // Ten minutes of game time at most; the short stage takes far less.
        for (int frame = 0; frame < 40 * 600 && !RunModeFinished(); ++frame) Engine::StepVirtual();
        return RunModeResultLine();
    }
};

TEST_F(RunModeTest, TheBotPlaysAShortStageToAResultAndTheSameSeedRepeatsIt) {
    const std::string line = PlayRun(1);
    ASSERT_TRUE(RunModeFinished()) << "no result within ten minutes of game time";
    ASSERT_EQ(line.rfind("RESULT {", 0), 0u) << line;
    const auto result = nlohmann::json::parse(line.substr(7));
    for (const char* field : {"isClear", "gold", "dia", "carName", "rank", "killZombie", "stage", "simSeconds"})
        EXPECT_TRUE(result.contains(field)) << field;
    EXPECT_EQ(result["stage"], 1);
    EXPECT_EQ(result["carName"], "Rustler");
    EXPECT_GT(result["simSeconds"].get<double>(), 0);
    // The bot shoots: it is credited with kills, and a kill ranks it among the racing cars.
    EXPECT_GT(result["killZombie"].get<int>(), 0);
    EXPECT_GE(result["rank"].get<int>(), 1);
    EXPECT_LE(result["rank"].get<int>(), 1 + RivalRoster::Shipped().For("ST001", "M001").count);
    // The result is paid into the wallet and saved at once; a clear raises the progress.
    EXPECT_EQ(UserManager::Gold(), result["gold"].get<int>());
    EXPECT_EQ(SaveStore::Main().GetInt("goldData"), result["gold"].get<int>());
    EXPECT_EQ(GameManager::MaxStage(), result["isClear"].get<bool>() ? 1 : 0);
    EXPECT_EQ(GameManager::GameState(), GameState::InGameEnd);
    // The run was played with the interface of a menu run, and ends on its result screen.
    EXPECT_TRUE(GUIManager::IsGUIOn("GameResult"));
    EXPECT_TRUE(GUIManager::IsRegistered("InGame"));
    EXPECT_TRUE(GUIManager::IsRegistered("InGamePause"));

    EXPECT_EQ(PlayRun(1), line);
}

TEST_F(RunModeTest, ResultLinesCarryTheResultFieldsInOrder) {
    const StageEndData data(true, 120, 3, "Rustler", 2, 17);
    EXPECT_EQ(FormatRunResult(data, 4, 83.25),
              "RESULT {\"isClear\":true,\"gold\":120,\"dia\":3,\"carName\":\"Rustler\",\"rank\":2,\"killZombie\":17,"
              "\"stage\":4,\"simSeconds\":83.25}");
}

// The bot alone in the first arena with zombies placed by hand.
class AutoPilotTest : public RunModeTest {
protected:
    void SetUp() override {
        RunModeTest::SetUp();
        Clean();
        TableManager::DataReset();
        GameManager::DataReset();
        scene = BuildDriveScene();
        // An idle spawner: only its lists are read.
        spawner = GameObject::Create("EnemySpawner", nullptr, false)->AddComponent<EnemySpawner>();
        GameObject* botObj = GameObject::Create("AutoPilot", nullptr, false);
        bot = botObj->AddComponent<AutoPilot>();
        bot->carController = scene.carController;
        bot->enemySpawner = spawner;
        botObj->SetActive(true);
        Engine::StepFrames(1);
    }

    Vec3 CarPos() const { return scene.carController->CurCar()->transform().Position(); }

    EnemyController* Zombie(Vec3 offset) {
        GameObject* obj = GameObject::Create("Zombie");
        obj->transform().SetPosition(CarPos() + offset);
        auto* zombie = obj->AddComponent<EnemyController>();
        spawner->activeList.push_back(zombie);
        return zombie;
    }

    static Vec3 Aim() { return Vec3(JoyStick::shootVec.x, 0, JoyStick::shootVec.y); }

    DriveScene scene;
    EnemySpawner* spawner = nullptr;
    AutoPilot* bot = nullptr;
};

TEST_F(AutoPilotTest, ItDrivesAwayFromAZombieAndAimsAtTheNearestThenAtTheBoss) {
    // A zombie right in the car's way, another one farther off.
    const Vec3 toZombie = bot->Heading();
    EnemyController* near = Zombie(toZombie * 4);
    Zombie({-12, 0, 0});
    Engine::StepFrames(1);
    EXPECT_TRUE(JoyStick::isMoveTouch);
    EXPECT_TRUE(JoyStick::isShootTouch);
    // It swerves at least square to the zombie.
    EXPECT_LT(Vec3::Dot(bot->Heading(), toZombie), 0.05f);
    EXPECT_EQ(bot->Target(), near);
    EXPECT_GT(Vec3::Dot(Aim(), (near->transform().Position() - CarPos()).Flat().Normalized()), 0.99f);

    EnemyController* boss = Zombie({0, 0, -20});
    spawner->curBoss = boss;
    Engine::StepFrames(1);
    EXPECT_EQ(bot->Target(), boss);
    EXPECT_GT(Vec3::Dot(Aim(), (boss->transform().Position() - CarPos()).Flat().Normalized()), 0.99f);
}

TEST_F(AutoPilotTest, ItSteersRoundAWallAcrossItsWay) {
    const Vec3 before = bot->Heading();
    // A wall across the heading, three units ahead.
    GameObject* wall = GameObject::Create("Wall", nullptr, false);
    wall->SetLayer(Layers::Map);
    wall->transform().SetPosition(CarPos() + before * 3);
    wall->transform().SetRotation(Quat::LookRotation(before));
    auto* box = wall->AddComponent<BoxCollider>();
    box->SetSize({12, 4, 1});
    box->SetCenter({0, 2, 0});
    wall->SetActive(true);
    Engine::StepFrames(1);

    const Vec3 after = bot->Heading();
    EXPECT_LT(Vec3::Dot(after, before), 0.9f);
    ColliderHit hit;
    EXPECT_FALSE(Physics::Raycast(CarPos() + Vec3(0, 1, 0), after, 3, Layers::Mask(Layers::Map), &hit));
}

}  // namespace
}  // namespace wm
