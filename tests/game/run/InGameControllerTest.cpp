/*
 * Checks the bookkeeping of a run: kills per killer, gold and gem tallies, the player's rank,
 * stage progress and the slow-motion ending. Cases create the controller, send the run start
 * event, feed it kills and earnings, and end the run either with StageClear, which leaves the
 * ending still playing, or with EndRun, after which the result can be read. Results come from
 * recorded events, which pile up until the recorder is cleared. The run start also resets the
 * controller, so anything fed in before it is lost.
 */
#include "RunFixture.h"

#include "data/CarInfo.h"

namespace wm::test {
namespace {

TEST_F(RunTest, KillsAreCountedPerTagInOrderOfFirstKill) {
    MakeController();
    EventManager::emit(EVENT_TYPE::INGMAE_START, nullptr);
    // The run start sends events of its own. They are dropped here because the loop below casts
    // every recorded payload to a PlayerScore pointer, and a different payload would make the cast
    // throw.
    recorder->events.clear();

    for (const char* tag : {"Player", "Rival A", "Player", "", "Rival B", "Player"}) Kill(tag);

    const auto& scores = controller->PlayerScores();
    ASSERT_EQ(scores.size(), 3u);
    EXPECT_EQ(scores[0]->Id(), "Player");
    EXPECT_EQ(scores[0]->Score(), 3);
    EXPECT_EQ(scores[1]->Id(), "Rival A");
    EXPECT_EQ(scores[1]->Score(), 1);
    EXPECT_EQ(scores[2]->Id(), "Rival B");
    // The empty tag published nothing; every other kill published its killer's entry,
    // the same object each time.
    EXPECT_EQ(recorder->Count(EVENT_TYPE::INGAME_SCOREUPDATE), 5);
    std::vector<PlayerScore*> published;
    for (const Recorded& r : recorder->events) published.push_back(std::any_cast<PlayerScore*>(r.param));
    // With the empty tag skipped, the entries are Player, Rival A, Player, Rival B, Player, so 0,
    // 2 and 4 belong to the player.
    EXPECT_EQ(published[0], published[2]);
    EXPECT_EQ(published[0], published[4]);
    EXPECT_EQ(published[0], scores[0]);
}

struct RankCase {
    const char* name;
    std::vector<std::pair<std::string, int>> kills;  // in order of first kill
    int rank;
    int killZombie;
};

// Ranks count from 1, and 0 means the player has no kills. Equal counts keep the order of first
// kill: with A and Player both at 5 and A first, the player is second. With Player 3, A 5 and B 4
// the order becomes A, B, Player, which gives rank 3.
TEST_F(RunTest, TheResultRanksThePlayerStablyByKills) {
    const RankCase cases[] = {
        {"no kills at all", {}, 0, 0},
        {"only rivals killed", {{"A", 4}}, 0, 0},
        {"a rival with equal kills who scored first ranks higher", {{"A", 5}, {"Player", 5}}, 2, 5},
        {"the player with equal kills who scored first ranks higher", {{"Player", 5}, {"A", 5}}, 1, 5},
        {"fewest kills ranks last", {{"Player", 3}, {"A", 5}, {"B", 4}}, 3, 3},
        {"most kills ranks first", {{"A", 2}, {"B", 1}, {"Player", 7}}, 1, 7},
    };
    // One controller serves all the cases, so scores left over from one run would show up in the
    // next.
    MakeController();
    for (const RankCase& c : cases) {
        SCOPED_TRACE(c.name);
        recorder->events.clear();
        EventManager::emit(EVENT_TYPE::INGMAE_START, nullptr);
        for (const auto& [tag, n] : c.kills) Kill(tag);  // first kills in the listed order
        // The first loop already gave each tag one kill, so n - 1 more bring it to n without
        // disturbing the order of first kills.
        for (const auto& [tag, n] : c.kills) Kills(tag, n - 1);
        EndRun(false);
        const auto results = Results();
        ASSERT_EQ(results.size(), 1u);
        EXPECT_EQ(results[0].rank, c.rank);
        EXPECT_EQ(results[0].killZombie, c.killZombie);
        EXPECT_TRUE(controller->PlayerScores().empty());
    }
}

TEST_F(RunTest, RunGoldIsMultipliedByTheCarsGoldStatAndTruncated) {
    MakeController();
    const auto car = TableManager::CarInfoTable().GetInfo("C001");
    // The first upgrade step adds 1.0, so a base of 0.5 makes the stat 1.5.
    car->gold = 0.5f;
    ASSERT_FLOAT_EQ(car->GetStat(CarStatType::Gold), 1.5f);

    EventManager::emit(EVENT_TYPE::INGMAE_START, nullptr);
    for (int gold : {3, 4}) EventManager::emit(EVENT_TYPE::INGAME_ADDGOLD, nullptr, gold);
    EventManager::emit(EVENT_TYPE::INGAME_ADDDIA, nullptr, 2);
    EndRun(true);

    const auto results = Results();
    ASSERT_EQ(results.size(), 1u);
    EXPECT_TRUE(results[0].isClear);
    EXPECT_EQ(results[0].gold, 10);  // 7 x 1.5 = 10.5
    EXPECT_EQ(results[0].dia, 2);    // no multiplier
    EXPECT_EQ(results[0].carName, car->carPrefab);
    // The tallies stay until the next run start.
    EXPECT_EQ(controller->inGameGetGold, 7);
    EventManager::emit(EVENT_TYPE::INGMAE_START, nullptr);
    EXPECT_EQ(controller->inGameGetGold, 0);
    EXPECT_EQ(controller->inGameGetDia, 0);
}

// Time scale and camera zoom as each end-routine event went out.
class EndWatcher : public Component {
public:
    // Kept in order of arrival over both event types, so a case can check the sequence as well as
    // the values.
    std::vector<std::pair<EVENT_TYPE, float>> seen;
    void Watch() {
        for (EVENT_TYPE t : {EVENT_TYPE::ZOOM_CAR, EVENT_TYPE::INGAME_STAGEEND})
            EventManager::on(t, OnEvent::Bind(this, &EndWatcher::Seen));
    }
    // Reads the time scale inside the handler, because it may have changed again by the time the
    // test gets control back.
    void Seen(EVENT_TYPE type, Component*, const std::any&) { seen.emplace_back(type, Time::TimeScale()); }

protected:
    // The bindings point at this component, so they are taken off the bus before it goes; a later
    // event would otherwise call a destroyed object. Each off needs the same object and method as
    // its on.
    void OnDestroy() override {
        for (EVENT_TYPE t : {EVENT_TYPE::ZOOM_CAR, EVENT_TYPE::INGAME_STAGEEND})
            EventManager::off(t, OnEvent::Bind(this, &EndWatcher::Seen));
    }
};

TEST_F(RunTest, TheEndRoutinePlaysHalfASecondOfSlowMotionBeforeTheResult) {
    MakeController();
    auto* watcher = GameObject::Create("Watcher")->AddComponent<EndWatcher>();
    watcher->Watch();
    EventManager::emit(EVENT_TYPE::INGMAE_START, nullptr);

    // The first zoom event goes out during this call, before any frame has run.
    StageClear(true);
    EXPECT_FLOAT_EQ(Time::TimeScale(), InGameController::kEndTimeScale);
    ASSERT_EQ(watcher->seen.size(), 1u);
    EXPECT_EQ(watcher->seen[0].first, EVENT_TYPE::ZOOM_CAR);

    // 0.4 game seconds in: still slow, no result yet.
    Engine::StepGameSeconds(0.4);
    EXPECT_FLOAT_EQ(Time::TimeScale(), InGameController::kEndTimeScale);
    EXPECT_TRUE(Results().empty());
    // The real time the slow half second took: about 1.67 s.
    const double realBefore = Time::RealTime();
    // This step crosses the half-second mark, going from 0.4 to 0.6 game seconds. Its first part
    // still runs slowed down, so it takes more real time than game time.
    Engine::StepGameSeconds(0.2);
    EXPECT_GT(Time::RealTime() - realBefore, 0.2);

    // The time scale is back to 1 before the second zoom and the stage end are sent, so their
    // listeners already run at normal speed.
    ASSERT_EQ(watcher->seen.size(), 3u);
    EXPECT_EQ(watcher->seen[1].first, EVENT_TYPE::ZOOM_CAR);
    EXPECT_FLOAT_EQ(watcher->seen[1].second, 1.0f);
    EXPECT_EQ(watcher->seen[2].first, EVENT_TYPE::INGAME_STAGEEND);
    EXPECT_FLOAT_EQ(watcher->seen[2].second, 1.0f);
    EXPECT_EQ(Results().size(), 1u);
}

TEST_F(RunTest, OnlyAClearRaisesTheProgressAndByExactlyOne) {
    MakeController(3);
    EventManager::emit(EVENT_TYPE::INGMAE_START, nullptr);
    EndRun(false);
    EXPECT_EQ(GameManager::MaxStage(), 3);

    EventManager::emit(EVENT_TYPE::INGMAE_START, nullptr);
    StageClear(true);
    EXPECT_EQ(GameManager::MaxStage(), 4);  // at once, before the result
    // Plays the ending through to the result, which must not raise the progress a second time.
    Engine::StepGameSeconds(1);
    EXPECT_EQ(GameManager::MaxStage(), 4);
}

TEST_F(RunTest, ARunEndsOnceTheFirstStageEndWins) {
    MakeController(2);
    EventManager::emit(EVENT_TYPE::INGMAE_START, nullptr);
    Kill("Player");

    // The boss dies, then the car dies during the slow motion.
    StageClear(true);
    StageClear(false);
    StageClear(true);
    // Long enough for the ending to finish and for a second one to show itself, had the later
    // calls started it.
    Engine::StepGameSeconds(2);
    auto results = Results();
    ASSERT_EQ(results.size(), 1u);
    EXPECT_TRUE(results[0].isClear);
    EXPECT_EQ(results[0].killZombie, 1);
    EXPECT_EQ(GameManager::MaxStage(), 3);
    EXPECT_FLOAT_EQ(Time::TimeScale(), 1.0f);

    // A new run may end again; so may one after the menus re-prepared the stage.
    EventManager::emit(EVENT_TYPE::INGMAE_START, nullptr);
    EXPECT_FALSE(controller->RunEnded());
    EndRun(false);
    // The recorder is not cleared here, so the count includes the first run's result: 1, then 2,
    // then 3.
    EXPECT_EQ(Results().size(), 2u);
    EventManager::emit(EVENT_TYPE::OUTGAME_INIT, nullptr);
    EXPECT_FALSE(controller->RunEnded());
    EndRun(false);
    EXPECT_EQ(Results().size(), 3u);
    // Progress went from 2 to 3 with the one clear; the two failed runs add nothing.
    EXPECT_EQ(GameManager::MaxStage(), 3);
}

TEST_F(RunTest, ARunStartResetsTheRunAndAnnouncesTheMission) {
    MakeController();
    // Gold, a kill and an in-game level are put in before the start, so the zeros below come from
    // the reset and not from a fresh controller.
    EventManager::emit(EVENT_TYPE::INGAME_ADDGOLD, nullptr, 5);
    Kill("Player");
    GameManager::SetInGameLevel(4);
    recorder->events.clear();

    EventManager::emit(EVENT_TYPE::INGMAE_START, nullptr);
    EXPECT_EQ(controller->inGameGetGold, 0);
    EXPECT_TRUE(controller->PlayerScores().empty());
    EXPECT_EQ(GameManager::InGameLevel(), 0);
    // The order matters as well: spawning is switched on first, then the mission text is shown.
    ASSERT_EQ(recorder->Types(), (std::vector{EVENT_TYPE::INGAME_SETSPAWN, EVENT_TYPE::INGMAE_FLOATTEXT}));
    EXPECT_TRUE(std::any_cast<bool>(recorder->events[0].param));
    const auto& text = std::any_cast<const FloatingDamageData&>(recorder->events[1].param);
    const auto stage = TableManager::StageInfoTable().GetInfoToIndex(0);
    const int bossNum = TableManager::SpawnInfoTable().GetInfo(stage->spawnKey)->bossNum;
    EXPECT_EQ(text.type, FloatingType::Popup);
    EXPECT_EQ(text.size, 50);
    // Only the boss count after the colon is checked, with the number read from the tables, so the
    // rest of the wording and the table data can change freely.
    EXPECT_NE(text.text.find(": " + std::to_string(bossNum)), std::string::npos) << text.text;
}

TEST_F(RunTest, TheControllerCapsTheFrameRateWhenItWakes) {
    // Sets a known rate first, so the outcome does not depend on what an earlier test left behind.
    Time::SetTargetFrameRate(60);
    MakeController();
    EXPECT_EQ(Time::TargetFrameRate(), InGameController::kFrameRate);
}

}  // namespace
}  // namespace wm::test
