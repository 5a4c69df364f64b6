#include "game/rivals/RivalFixture.h"

#include <set>

#include "run/EnemySpawner.h"
#include "vehicle/Weapon.h"

namespace wm::test {
namespace {

float Flat(Vec3 a, Vec3 b) { return std::hypot(a.x - b.x, a.z - b.z); }

TEST_F(RivalTest, RunStartPutsOneCarOnEachMarkerAndLeavesTheRestOut) {
    MakeRivals(3, {{10, 0, 0}, {-10, 0, 5}});
    for (LivingAI* ai : controller->AIs) EXPECT_FALSE(ai->gameObject()->ActiveSelf()) << "put away when created";

    EventManager::emit(EVENT_TYPE::INGMAE_START, nullptr);
    EXPECT_TRUE(Rival(0)->gameObject()->ActiveSelf());
    EXPECT_TRUE(Rival(1)->gameObject()->ActiveSelf());
    EXPECT_FALSE(Rival(2)->gameObject()->ActiveSelf());
    Engine::StepVirtual();
    EXPECT_LT(Flat(Rival(0)->transform().Position(), {10, 0, 0}), 0.5f);
    EXPECT_LT(Flat(Rival(1)->transform().Position(), {-10, 0, 5}), 0.5f);
    EXPECT_TRUE(Rival(0)->IsInvoking(LivingAI::kFindTargetCall));
    EXPECT_TRUE(Rival(0)->ShownBody());
}

TEST_F(RivalTest, WithoutACurrentArenaNoRivalTakesPart) {
    MakeRivals(2, {{10, 0, 0}});
    maps->curMap = nullptr;
    StartRun();
    for (LivingAI* ai : controller->AIs) EXPECT_FALSE(ai->gameObject()->ActiveSelf());
}

TEST_F(RivalTest, MoreMarkersThanCarsFillsEveryCarAndSaysSo) {
    LogCapture log;
    MakeRivals(1, {{10, 0, 0}, {-10, 0, 0}});
    StartRun();
    EXPECT_TRUE(Rival(0)->gameObject()->ActiveSelf());
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "rival spawns"));
}

TEST_F(RivalTest, EveryRunEndPutsEveryCarAwayAndStopsItsSearch) {
    const std::pair<EVENT_TYPE, std::any> ends[] = {
        {EVENT_TYPE::INGAME_STAGECLEAR, true},
        {EVENT_TYPE::INGAME_STAGECLEAR, false},
        {EVENT_TYPE::OUTGAME_INIT, {}},
    };
    MakeRivals(2, {{10, 0, 0}, {-10, 0, 0}});
    for (const auto& [type, payload] : ends) {
        StartRun();
        ASSERT_TRUE(Rival(1)->gameObject()->ActiveSelf());
        EventManager::emit(type, nullptr, payload);
        for (LivingAI* ai : controller->AIs) {
            EXPECT_FALSE(ai->gameObject()->ActiveSelf()) << EventTypeName(type);
            EXPECT_FALSE(ai->IsInvoking()) << EventTypeName(type);
            EXPECT_FALSE(ai->weapon->IsInvoking()) << "the weapon stops firing";
        }
    }
}

TEST_F(RivalTest, RandomTargetIsALivingRivalAndNullWhenNoneRaces) {
    MakeRivals(3, {{10, 0, 0}, {-10, 0, 0}});
    EXPECT_EQ(controller->GetRandomTarget(), nullptr) << "between runs";
    StartRun();
    std::set<Transform*> drawn;
    for (int i = 0; i < 60; ++i) drawn.insert(controller->GetRandomTarget());
    EXPECT_EQ(drawn, (std::set<Transform*>{&Rival(0)->transform(), &Rival(1)->transform()}));

    Rival(0)->Hurt(1e6f);
    EXPECT_EQ(controller->LivingRivals(), std::vector<LivingAI*>{Rival(1)});
    for (int i = 0; i < 20; ++i) EXPECT_EQ(controller->GetRandomTarget(), &Rival(1)->transform());
}

TEST_F(RivalTest, AddToSceneHandsTheSpawnerTheRivalPicker) {
    GameObject* spawnerObj = GameObject::Create("EnemySpawner", nullptr, false);
    auto* spawner = spawnerObj->AddComponent<EnemySpawner>();
    MakeRivals(0, {{10, 0, 0}});
    AIController* added = RivalCars::AddToScene(maps, spawner);
    ASSERT_TRUE(spawner->aIController);
    EXPECT_EQ(spawner->aIController(), nullptr);
    EXPECT_EQ(added->AIs.size(), static_cast<size_t>(RivalCars::kDefaultCount));
    controller = added;
    StartRun();
    EXPECT_EQ(spawner->aIController(), &Rival(0)->transform());
}

}  // namespace
}  // namespace wm::test
