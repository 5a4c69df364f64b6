/*
 * Checks how the enemy spawner fills, caps and empties an arena, and when it brings the boss.
 * Cases prepare a run through Begin, then either call SpawnStep directly for exact step counts or
 * switch the timed routine on through the INGAME_SETSPAWN event. Killed zombies leave the active
 * list about a second after death, and it is this removal that raises the kill count and makes the
 * boss due. Results are read from the spawner's counters, the recorded events and the list filled
 * by the removal callback.
 */
#include <map>
#include <string>

#include "enemies/EnemyMovement.h"
#include "enemies/EnemySpawner.h"
#include "game/enemies/EnemyFixture.h"

namespace wm::test {
namespace {

class EnemySpawnerTest : public EnemyTest {
protected:
    void SetUp() override {
        EnemyTest::SetUp();
        events->Listen({EVENT_TYPE::INGAME_ENEMYDEAD, EVENT_TYPE::INGAME_BOSSAPPEAR, EVENT_TYPE::INGAME_STAGECLEAR});
        car = MakeCar({0, 0, 0});
        spawner = GameObject::Create("EnemySpawner")->AddComponent<EnemySpawner>();
        spawner->poolSize = 20;
        Engine::StepVirtual();  // Start: the pool and the handler
    }

    // Groups (A, 3) and (B, 5) besides the default walker.
    static std::shared_ptr<const SpawnInfo> Spawn(int bossNum, bool groups = true) {
        SpawnTableData row;
        row.id = "SP_TEST";
        row.defaultzkey = "M1_Walker";
        if (groups) {
            row.z1key = "M1_Runner";
            row.z1num = 3;
            row.z2key = "M1_Brute";
            row.z2num = 5;
        }
        row.boss = "M1_Boss";
        row.bossnum = bossNum;
        return std::make_shared<const SpawnInfo>(row);
    }
    // The numbers are the spawn budget, the cap on living zombies and the kills that bring the
    // boss. Cases pass 1000 for a limit they want out of the way. It can be called again in one
    // case to prepare a new run on the same spawner.
    void Begin(int enemyNum, int maxEnemyNum, int bossNum, bool groups = true) {
        spawner->Init(Stage(enemyNum, maxEnemyNum), Spawn(bossNum, groups), [this](const EnemyStatInfo& info) {
            leftArena.push_back(info.id);
        }, &car->root->transform());
    }
    // Stat ids with no active zombie get no entry, so comparing whole maps also proves that
    // nothing unexpected was spawned.
    std::map<std::string, int> CountByStat() const {
        std::map<std::string, int> out;
        for (EnemyController* e : spawner->ActiveList()) out[e->StatInfo()->id] += 1;
        return out;
    }
    // Kills every active non-boss enemy, crediting them in turn to the player and a rival.
    void KillAll() {
        int i = 0;
        // Loops over a copy, so a change to the active list during Dead cannot upset the
        // iteration. The first kill goes to Rival_01, the second to Player, and so on: six zombies
        // make three each.
        for (EnemyController* e : std::vector<EnemyController*>(spawner->ActiveList()))
            if (!e->IsBoss()) e->Dead(i++ % 2 ? "Player" : "Rival_01");
    }
    void SetSpawn(bool on) { EventManager::emit(EVENT_TYPE::INGAME_SETSPAWN, nullptr, on); }

    TestCar* car = nullptr;
    EnemySpawner* spawner = nullptr;
    std::vector<std::string> leftArena;
};

// A group's number is its period in steps, not an amount. Ten steps give 10 walkers, 4 runners
// (period 3) and 2 brutes (period 5), together the 16 in spawnNum.
TEST_F(EnemySpawnerTest, GroupsSpawnAtTheFirstStepAndEveryPeriodThStep) {
    Begin(1000, 1000, 1000);
    for (int step = 0; step < 10; ++step) spawner->SpawnStep();
    const std::map<std::string, int> expected{{"M1_Walker", 10}, {"M1_Runner", 4}, {"M1_Brute", 2}};
    EXPECT_EQ(CountByStat(), expected) << "A at 0, 3, 6, 9; B at 0, 5";
    EXPECT_EQ(spawner->defaultZNum, 10);
    EXPECT_EQ(spawner->spawnNum, 16);
    for (EnemyController* e : spawner->ActiveList()) {
        Vec3 onSurface;
        EXPECT_TRUE(Navigation::Main().SamplePosition(e->transform().Position(), 0.5f, &onSurface));
        EXPECT_EQ(e->playerTrans, &car->root->transform());
    }
}

// Without groups a step adds one zombie. By 3.05 s six steps have come due, but the cap of 3 lets
// only the first three through, and defaultZNum must stay at 3 as well.
TEST_F(EnemySpawnerTest, StepsEveryHalfSecondAndSkipsThemAtTheLivingCap) {
    Begin(1000, 3, 1000, false);
    SetSpawn(true);
    StepSeconds(0.45);
    EXPECT_EQ(spawner->activeEnemyCount(), 0);
    StepSeconds(0.1);
    EXPECT_EQ(spawner->activeEnemyCount(), 1) << "first step after half a second";
    StepSeconds(2.5);
    EXPECT_EQ(spawner->activeEnemyCount(), 3);
    EXPECT_EQ(spawner->defaultZNum, 3) << "capped steps do not advance the rhythm";
}

// One routine makes 4 steps in 2.05 s; a second one left running by the repeated switches would
// make it 8.
TEST_F(EnemySpawnerTest, PausesAndResumesLeaveOneRoutine) {
    Begin(1000, 1000, 1000, false);
    SetSpawn(true);
    SetSpawn(false);
    SetSpawn(true);
    SetSpawn(true);
    EXPECT_EQ(events->Count(EVENT_TYPE::INGAME_ENEMYDEAD), 4) << "every switch refreshes the counter";
    StepSeconds(2.05);
    EXPECT_EQ(spawner->activeEnemyCount(), 4);
    SetSpawn(false);
    StepSeconds(2);
    EXPECT_EQ(spawner->activeEnemyCount(), 4);
    EXPECT_FALSE(spawner->IsSpawning());
}

// The horde size is set before Begin and overrides its limits. Thirty zombies exceed the pool of
// 20, so the pool and the navigation capacity both have to grow.
TEST_F(EnemySpawnerTest, AHordeComesAtOnceIsKeptFullAndNeverBringsTheBoss) {
    spawner->SetHorde(30);
    Begin(5, 5, 4);  // budget, cap and boss count all far below the horde
    SetSpawn(true);
    EXPECT_EQ(spawner->activeEnemyCount(), 30) << "all at once, not every half second";
    EXPECT_GE(spawner->enemyPool->MadeCount(), 30);
    EXPECT_GE(Navigation::Main().Capacity(), 30);
    for (EnemyController* e : spawner->ActiveList())
        EXPECT_EQ(e->StatInfo()->id, "M1_Walker") << "only the default zombie";
    KillAll();
    StepSeconds(1.1);  // the dead leave once their death has played
    EXPECT_EQ(spawner->activeEnemyCount(), 30) << "topped up";
    // Thirty kills are far past the boss count of 4, which shows that the horde holds the boss
    // back rather than the count being too low.
    EXPECT_GE(spawner->killNum, 30);
    EXPECT_EQ(events->Count(EVENT_TYPE::INGAME_BOSSAPPEAR), 0);
    EXPECT_EQ(spawner->CurBoss(), nullptr);
    spawner->SetHorde(0);
}

// The timed routine stays off here, so the boss must come from the sixth removal itself and not
// from a later spawn step.
TEST_F(EnemySpawnerTest, EveryRemovalCountsWhoeverKilledAndTheBossComesAtBossNum) {
    Begin(1000, 1000, 6, false);
    for (int step = 0; step < 6; ++step) spawner->SpawnStep();
    KillAll();
    StepSeconds(1.1);
    EXPECT_EQ(spawner->killNum, 6);
    EXPECT_EQ(leftArena.size(), 6u);
    EXPECT_EQ(events->Count(EVENT_TYPE::INGAME_BOSSAPPEAR), 1);
    ASSERT_NE(spawner->CurBoss(), nullptr);
    EXPECT_TRUE(spawner->CurBoss()->IsBoss());
    EXPECT_EQ(spawner->CurBoss()->StatInfo()->id, "M1_Boss");
    const auto counts = events->Payloads<IntPair>(EVENT_TYPE::INGAME_ENEMYDEAD);
    ASSERT_EQ(counts.size(), 6u);
    EXPECT_EQ(counts.back(), IntPair(6, 6));

    // A rival's kill has to clear the stage just as the player's would.
    spawner->CurBoss()->Hurt(1e6f, "Rival_01");
    StepSeconds(1.1);
    EXPECT_EQ(events->Payloads<bool>(EVENT_TYPE::INGAME_STAGECLEAR), std::vector<bool>{true});
    EXPECT_EQ(spawner->activeEnemyCount(), 0);
}

// Five steps against a budget of 2 leave spawnNum at 2. The boss then raises it to 3: it is
// counted, but the budget does not block it.
TEST_F(EnemySpawnerTest, TheBossComesEvenWhenTheBudgetRanOutFirst) {
    Begin(2, 1000, 2, false);
    for (int step = 0; step < 5; ++step) spawner->SpawnStep();
    ASSERT_EQ(spawner->spawnNum, 2);
    KillAll();
    StepSeconds(1.1);
    ASSERT_NE(spawner->CurBoss(), nullptr) << "the boss is not part of the budget";
    EXPECT_EQ(spawner->spawnNum, 3);
}

TEST_F(EnemySpawnerTest, ABossKilledAfterTheResultScreenDoesNotClearAgain) {
    Begin(1000, 1000, 1, false);
    spawner->SpawnStep();
    KillAll();
    StepSeconds(1.1);
    ASSERT_NE(spawner->CurBoss(), nullptr);
    // The run is marked as over while the boss still lives, so its removal must not report a
    // second result.
    GameManager::SetGameState(GameState::InGameEnd);
    spawner->CurBoss()->Hurt(1e6f, "Player");
    StepSeconds(1.1);
    EXPECT_EQ(events->Count(EVENT_TYPE::INGAME_STAGECLEAR), 0);
}

// The first death would remove the zombie 1 s after it, which is 0.5 s into its second life.
// Stepping 1.5 s passes that moment, so a removal left over from the first life would show as an
// empty arena or a kill.
TEST_F(EnemySpawnerTest, AReusedZombieIsNotRemovedByItsPreviousLife) {
    Begin(1000, 1000, 1000, false);
    spawner->SpawnStep();
    EnemyController* first = spawner->ActiveList()[0];
    first->Dead("Player");
    StepSeconds(0.5);
    // The stage is prepared again within the dead zombie's last second.
    Begin(1000, 1000, 1000, false);
    spawner->SpawnStep();
    ASSERT_EQ(spawner->ActiveList()[0], first) << "the pool hands the last returned object out first";
    StepSeconds(1.5);
    EXPECT_EQ(spawner->activeEnemyCount(), 1);
    EXPECT_EQ(spawner->killNum, 0);
    EXPECT_FALSE(first->IsDead());
}

// The first run uses ids 0 and 1, so the second run's first zombie gets 2: preparing a run must
// not restart the numbering.
TEST_F(EnemySpawnerTest, IdsKeepGrowingFromRunToRun) {
    Begin(1000, 1000, 1000, false);
    spawner->SpawnStep();
    spawner->SpawnStep();
    Begin(1000, 1000, 1000, false);
    spawner->SpawnStep();
    EXPECT_EQ(spawner->ActiveList()[0]->ID(), 2);
}

// Two failed steps count as two skips but give a single warning. All 20 pooled objects are idle
// afterwards, so a skipped spawn keeps none of them.
TEST_F(EnemySpawnerTest, WithoutASurfaceASpawnIsSkippedAndNotCounted) {
    auto mesh = Navigation::Main().TakeNavMesh();
    Begin(1000, 1000, 1000, false);
    LogCapture log;
    spawner->SpawnStep();
    spawner->SpawnStep();
    EXPECT_EQ(spawner->activeEnemyCount(), 0);
    EXPECT_EQ(spawner->spawnNum, 0);
    EXPECT_EQ(spawner->SkippedSpawns(), 2);
    EXPECT_EQ(log.Count(LogLevel::Warning), 1u) << "said once per run";
    EXPECT_EQ(spawner->enemyPool->IdleCount(), 20);
    // The mesh is only lent to the case and has to be back in place before TearDown.
    Navigation::Main().SetNavMesh(std::move(mesh));
}

TEST_F(EnemySpawnerTest, AStatKeyMissingFromTheTableIsLoggedAndSkipped) {
    SpawnTableData row;
    row.id = "SP_BAD";
    row.defaultzkey = "M9_Nobody";
    row.boss = "M1_Boss";
    row.bossnum = 10;
    spawner->Init(Stage(100, 100), std::make_shared<const SpawnInfo>(row), {}, &car->root->transform());
    // Capturing starts after Init, so the message has to come from the spawn step. It must name
    // both the missing key and the spawn row that asked for it.
    LogCapture log;
    spawner->SpawnStep();
    EXPECT_EQ(spawner->activeEnemyCount(), 0);
    EXPECT_TRUE(log.Contains("M9_Nobody"));
    EXPECT_TRUE(log.Contains("SP_BAD"));
}

// The target is held in two places, the controller and its movement, and both must change;
// otherwise a zombie would go on walking to the old car.
TEST_F(EnemySpawnerTest, SetTargetHandsTheNewCarToEveryZombie) {
    Begin(1000, 1000, 1000, false);
    spawner->SpawnStep();
    spawner->SpawnStep();
    TestCar* other = MakeCar({10, 0, 10});
    spawner->SetTarget(&other->root->transform());
    for (EnemyController* e : spawner->ActiveList()) {
        EXPECT_EQ(e->targetTrans, &other->root->transform());
        EXPECT_EQ(e->enemyMovement->player, &other->root->transform());
    }
}

}  // namespace
}  // namespace wm::test

namespace wm::test {
namespace {

// The appearance is announced when the boss falls due, even though no ground was found for it.
// Once the mesh is back, 0.6 s holds at least one half-second step, which must bring the boss
// without announcing it again.
TEST_F(EnemySpawnerTest, ABossThatFoundNoGroundWhenDueComesAtALaterStep) {
    Begin(1000, 1000, 1, false);
    spawner->SpawnStep();
    SetSpawn(true);
    auto mesh = Navigation::Main().TakeNavMesh();
    spawner->ActiveList()[0]->Dead("Player");
    StepSeconds(1.1);
    EXPECT_EQ(events->Count(EVENT_TYPE::INGAME_BOSSAPPEAR), 1);
    EXPECT_EQ(spawner->CurBoss(), nullptr);
    Navigation::Main().SetNavMesh(std::move(mesh));
    StepSeconds(0.6);
    ASSERT_NE(spawner->CurBoss(), nullptr);
    EXPECT_EQ(events->Count(EVENT_TYPE::INGAME_BOSSAPPEAR), 1);
}

}  // namespace
}  // namespace wm::test
