/*
 * Checks how rival cars are chosen, placed on the arena's markers, offered as zombie targets and
 * put away when a run ends. A run start activates one car for each marker as far as the cars
 * reach, and each car gets a table row drawn from the stage's lineup. The controller also supplies
 * the spawner with a function that picks a living rival, which the spawner asks when it needs a
 * target. Cases that build a controller through RivalCars::AddToScene assign it to the fixture's
 * controller before they look at its cars.
 */
#include "game/rivals/RivalFixture.h"

#include <set>

#include "data/RivalRoster.h"
#include "enemies/EnemySpawner.h"
#include "skills/Weapon.h"

namespace wm::test {
namespace {

float Flat(Vec3 a, Vec3 b) { return std::hypot(a.x - b.x, a.z - b.z); }

// Three cars and two markers: the third car has no place and must stay inactive. Positions are
// read after one engine step and may differ by half a unit.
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

// With no current arena there are no markers to start from, so the run has to begin without rivals
// and without failing.
TEST_F(RivalTest, WithoutACurrentArenaNoRivalTakesPart) {
    MakeRivals(2, {{10, 0, 0}});
    maps->curMap = nullptr;
    StartRun();
    for (LivingAI* ai : controller->AIs) EXPECT_FALSE(ai->gameObject()->ActiveSelf());
}

// The log is captured before the cars are made, so the warning is caught whether it comes at
// creation or at the start of the run.
TEST_F(RivalTest, MoreMarkersThanCarsFillsEveryCarAndSaysSo) {
    LogCapture log;
    MakeRivals(1, {{10, 0, 0}, {-10, 0, 0}});
    StartRun();
    EXPECT_TRUE(Rival(0)->gameObject()->ActiveSelf());
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "rival spawns"));
}

// Each pass starts a fresh run with the same cars, so it also shows that a car put away by one
// kind of ending can race again.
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
            // Asked without a name, IsInvoking covers every pending call of the car and not only
            // the target search.
            EXPECT_FALSE(ai->IsInvoking()) << EventTypeName(type);
            EXPECT_FALSE(ai->weapon->IsInvoking()) << "the weapon stops firing";
        }
    }
}

// The third car has no marker and must not be drawn. Sixty draws between two cars make it
// practically impossible to miss one by chance; after a death only the survivor may come up.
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
    // Created inactive, so the spawner does not start; only the function it is handed matters
    // here.
    GameObject* spawnerObj = GameObject::Create("EnemySpawner", nullptr, false);
    auto* spawner = spawnerObj->AddComponent<EnemySpawner>();
    MakeRivals(0, {{10, 0, 0}});
    AIController* added = RivalCars::AddToScene(maps, spawner);
    ASSERT_TRUE(spawner->aIController);
    // The picker looks at the race when it is called: it gives null before the run and a rival
    // after it, without being handed over again. One marker means one racing car, so the second
    // answer is certain.
    EXPECT_EQ(spawner->aIController(), nullptr);
    EXPECT_EQ(added->AIs.size(), static_cast<size_t>(RivalCars::kDefaultCount));
    controller = added;
    StartRun();
    EXPECT_EQ(spawner->aIController(), &Rival(0)->transform());
}

// Count and rows are overridden separately. ST015 on M002 takes its count of 4 from the stage and
// its rows from the map, because nullopt means that the stage has no say about rows; an empty list
// would instead mean the whole table.
TEST_F(RivalTest, ALineupOverridesTheDefaultByMapThenByStage) {
    RivalRoster roster;
    roster.fallback = {3, {}};
    roster.maps["M002"] = {2, std::vector<std::string>{"A001", "A002"}};
    roster.stages["ST015"] = {4, std::nullopt};
    const struct {
        const char* stage;
        const char* map;
        int count;
        std::vector<std::string> rows;
    } cases[] = {
        {"ST001", "M001", 3, {}},
        {"ST012", "M002", 2, {"A001", "A002"}},
        {"ST015", "M002", 4, {"A001", "A002"}},  // the stage keeps its map's rows
        {"ST015", "M001", 4, {}},
    };
    for (const auto& c : cases) {
        const RivalLineup lineup = roster.For(c.stage, c.map);
        EXPECT_EQ(lineup.count, c.count) << c.stage << " on " << c.map;
        EXPECT_EQ(lineup.rows, c.rows) << c.stage << " on " << c.map;
    }
}

// A002 is listed twice, yet three cars must still get three different rows, so the pool has to
// lose its duplicates before drawing. Twenty seeds keep a lucky draw from hiding a repeat.
TEST_F(RivalTest, EveryCarOfALineupGetsADifferentRowOfItsPool) {
    const auto ids = [](const std::vector<std::shared_ptr<const AIInfo>>& drawn) {
        std::set<std::string> out;
        for (const auto& info : drawn) out.insert(info->id);
        return out;
    };
    for (uint64_t seed = 1; seed <= 20; ++seed) {
        Random::Seed(seed);
        const auto drawn = AIController::DrawLineup({3, {"A001", "A002", "A003", "A002"}});
        ASSERT_EQ(drawn.size(), 3u);
        EXPECT_EQ(ids(drawn), (std::set<std::string>{"A001", "A002", "A003"})) << "seed " << seed;
    }
    EXPECT_EQ(AIController::DrawLineup({5, {"A001", "A002"}}).size(), 2u) << "no row twice, however many are asked";
    const size_t tableRows = TableManager::AIInfoTable().GetArray().size();
    EXPECT_EQ(ids(AIController::DrawLineup({static_cast<int>(tableRows), {}})).size(), tableRows)
        << "empty rows: the whole table";
    LogCapture log;
    // An unknown row is dropped with a warning and not replaced, so one car remains of the two
    // asked for.
    EXPECT_EQ(AIController::DrawLineup({2, {"A001", "NoSuchRow"}}).size(), 1u);
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "NoSuchRow"));
}

TEST_F(RivalTest, TheFirstStageRacesTheShippedLineupWithDistinctNames) {
    const RivalLineup lineup = RivalRoster::Shipped().For("ST001", "M001");
    ASSERT_GT(lineup.count, 0);
    // Eight cars and eight markers leave room enough for the lineup's own count to decide how many
    // race.
    MakeRivals(8, {{10, 0, 0}, {-10, 0, 0}, {0, 0, 10}, {0, 0, -10}, {20, 0, 0}, {-20, 0, 0}, {0, 0, 20}, {0, 0, -20}});
    GameManager::SetMaxStage(0);
    StartRun();
    std::set<std::string> names;
    for (LivingAI* ai : controller->LivingRivals()) {
        names.insert(ai->DisplayName());
        // An empty row list allows the whole table, so there is no restriction to check then.
        if (!lineup.rows.empty()) {
            EXPECT_NE(std::find(lineup.rows.begin(), lineup.rows.end(), ai->aiInfo->id), lineup.rows.end());
        }
    }
    EXPECT_EQ(controller->LivingRivals().size(), static_cast<size_t>(lineup.count));
    // Names are collected in a set, so two cars sharing one would make it smaller than the count.
    EXPECT_EQ(names.size(), static_cast<size_t>(lineup.count));
}

TEST_F(RivalTest, AboutHalfTheZombiesGoAfterARacingRival) {
    GameObject* spawnerObj = GameObject::Create("EnemySpawner", nullptr, false);
    auto* spawner = spawnerObj->AddComponent<EnemySpawner>();
    // The object is still inactive, so Start has not run yet and the pool is built with this size
    // when it is activated.
    spawner->poolSize = 60;
    spawnerObj->SetActive(true);
    MakeRivals(0, {{10, 0, 0}, {-10, 0, 0}});
    controller = RivalCars::AddToScene(maps, spawner);
    TestCar* car = MakeCar({0, 0, 0});
    Engine::StepVirtual();
    SpawnTableData row;
    row.id = "SP_TEST";
    row.defaultzkey = "M1_Walker";
    row.boss = "M1_Boss";
    // Far more kills than the 60 zombies of the stage can give, so no boss mixes with the zombies
    // counted.
    row.bossnum = 1000;
    spawner->Init(Stage(60, 60), std::make_shared<const SpawnInfo>(row), nullptr, &car->root->transform());
    StartRun();
    EventManager::emit(EVENT_TYPE::INGAME_SETSPAWN, nullptr, true);
    std::set<Transform*> rivals;
    for (LivingAI* ai : controller->LivingRivals()) rivals.insert(&ai->transform());
    ASSERT_EQ(rivals.size(), 2u);
    // Each new zombie as it arrives: later it may turn to whichever car comes close.
    int chasingRivals = 0, chasingPlayer = 0;
    for (int step = 0; step < 40; ++step) {
        // Waits for the list to change and takes its last entry, the zombie just added. At one
        // zombie each half second the 40 arrivals take about 20 s of game time.
        const size_t before = spawner->ActiveList().size();
        while (spawner->ActiveList().size() == before) Engine::StepVirtual();
        const EnemyController* zombie = spawner->ActiveList().back();
        EXPECT_EQ(zombie->playerTrans, &car->root->transform()) << "every zombie knows the player's car";
        if (rivals.count(zombie->targetTrans)) ++chasingRivals;
        else if (zombie->targetTrans == &car->root->transform()) ++chasingPlayer;
        else ADD_FAILURE() << "zombie " << step << " chases neither";
    }
    // An even chance gives 20 of 40 on average with a standard deviation of about 3.2, so a limit
    // of 10 lies some three deviations away and still catches a clear bias.
    EXPECT_GE(chasingRivals, 10);
    EXPECT_GE(chasingPlayer, 10);
}

}  // namespace
}  // namespace wm::test
