/*
 * Drives the result panel with stage-end events and checks what it pays, saves, shows and plays. A
 * test calls End, which emits INGAME_STAGEEND; the payout happens inside that call, while the
 * numbers and the buttons need frames, which Settle supplies. The ad front end is replaced by
 * three lambdas that count interstitials, say whether a video is ready and queue reward callbacks,
 * so a test decides when a video pays and how often. The panel and its roulette popup write to one
 * SaveStore on a temporary file, handed to both before the first stage end.
 */
#include "UiScreensFixture.h"

#include <filesystem>
#include <functional>
#include <unistd.h>

#include "core/Utility.h"
#include "platform/store/SaveStore.h"
#include "platform/widgets/Text.h"
#include "ui/Screens.h"
#include "ui/mapselect/RunScreens.h"
#include "ui/result/GameResultPanel.h"
#include "ui/result/GameResultUI.h"
#include "ui/result/ResultAds.h"
#include "ui/roulette/UI_SkillRoulettePopup.h"

namespace wm::test {
namespace {

class ResultScreenTest : public UiScreensTest {
protected:
    void SetUp() override {
        UiScreensTest::SetUp();
        // The process id in the name keeps test processes running side by side off each other's
        // database. A file left behind by a run that died is removed first, so the store starts
        // empty.
        path = (std::filesystem::temp_directory_path() / ("wm-result-" + std::to_string(getpid()) + ".db")).string();
        std::filesystem::remove(path);
        ASSERT_TRUE(store.Open(path));
        // In order: show an interstitial, tell whether a video is ready, play a video and keep its
        // reward callback. All three capture this, so they must not outlive the fixture; TearDown
        // puts an empty fake in their place.
        ResultAds::SetFake({[this] { ++interstitials; }, [this] { return videoReady; },
                            [this](std::function<void()> reward) { rewards.push_back(std::move(reward)); }});
        // These are the event types counted in the tests below.
        recorder->Listen({EVENT_TYPE::GOODS_UPDATE, EVENT_TYPE::CAM_SHAKE, EVENT_TYPE::OUTGAME_INIT,
                          EVENT_TYPE::CAR_SETTING});
        // The tests ask GUIManager about InGame and Object by name, and counting screens answer to
        // those names here.
        for (const char* name : {"InGame", "Object", "JoyStick", "Skill"}) standIn[name] = MakeScreen(name);
        set = BuildScreenSet(nullptr);
        AddRunScreens(set);
        StartScreens(set);
        Frame();
        // The cast is unchecked, so the name must belong to a GameResultUI; the assert below
        // catches only a missing screen.
        auto* screen = static_cast<GameResultUI*>(GUIManager::Find("GameResult"));
        ASSERT_NE(screen, nullptr);
        panel = screen->gameResultPanel;
        panel->saveStore = &store;
        panel->skillRoulettePopup->saveStore = &store;
        // As in a run: the map select has put the main menu away.
        GUIManager::Hide("OutGame");
        GameManager::SetGameState(GameState::InGame);
    }
    // Undoes SetUp: the lambdas that point into this fixture go first, and the store is closed
    // before its file is removed.
    void TearDown() override {
        ResultAds::SetFake({});
        store.Close();
        std::filesystem::remove(path);
        UiScreensTest::TearDown();
    }

    void End(bool clear, int gold, int dia, int rank, int kills) {
        // The emit runs the panel's handler before it returns, which is why tests can read the
        // wallet right after End without a frame. The car is the same in every run.
        EventManager::emit(EVENT_TYPE::INGAME_STAGEEND, recorder, StageEndData(clear, gold, dia, "Rustler", rank, kills));
    }
    // Every number has landed by then, and a roulette has stopped.
    void Settle() { Seconds(3); }
    // An empty list passes for either value of active.
    static bool AllActive(const std::vector<GameObject*>& objs, bool active) {
        for (GameObject* o : objs) {
            if (o->ActiveSelf() != active) return false;
        }
        return true;
    }
    // A clear opens the roulette over the result, and a tap closes it only once it has stopped, so
    // call this after Settle. When the popup is not up this does nothing.
    void CloseRoulette() {
        if (panel->skillRoulettePopup->gameObject()->ActiveSelf()) TapObject("SkillRoulettePopup");
    }

    std::string path;
    SaveStore store;
    int interstitials = 0;
    bool videoReady = true;
    std::vector<std::function<void()>> rewards;
    ScreenSet set;
    std::map<std::string, CountingScreen*> standIn;
    GameResultPanel* panel = nullptr;
};

TEST_F(ResultScreenTest, PaysAndSavesTheRunAtOnceThenRollsTheNumbers) {
    UserManager::SetGold(1000);
    UserManager::SetDia(5);
    GameManager::SetMaxStage(4);  // the clear has raised the progress
    // 1000 gold plus 1250 makes 2250, and 5 diamonds plus 3 makes 8.
    End(true, 1250, 3, 1, 42);
    // Before a single frame: wallet, store and the wallet bar.
    EXPECT_EQ(UserManager::Gold(), 2250);
    EXPECT_EQ(UserManager::Dia(), 8);
    EXPECT_EQ(store.GetInt("goldData"), 2250);
    EXPECT_EQ(store.GetInt("diaData"), 8);
    // Paid together with the stage it paid for, or a crash would let the stage be paid twice.
    EXPECT_EQ(store.GetInt("maxStage"), 4);
    // Gold and diamonds are announced together, by one event.
    EXPECT_EQ(recorder->Count(EVENT_TYPE::GOODS_UPDATE), 1);
    EXPECT_EQ(interstitials, 1);
    EXPECT_TRUE(GUIManager::IsGUIOn("GameResult"));
    EXPECT_FALSE(GUIManager::IsGUIOn("InGame"));
    EXPECT_EQ(GameManager::GameState(), GameState::InGameEnd);
    // The result cannot be closed while the numbers still roll; the button is there after Settle.
    EXPECT_FALSE(panel->closeButton->ActiveSelf());

    Settle();
    EXPECT_EQ(panel->rankText->text, "1");
    EXPECT_EQ(panel->zombieKillText->text, "42");
    EXPECT_EQ(panel->goldText->text, Utility::ReturnConvertPrice(1250));
    EXPECT_EQ(panel->diaText->text, "3");
    EXPECT_TRUE(panel->closeButton->ActiveSelf());
    // The offer shows because videoReady is true by default.
    EXPECT_TRUE(panel->rewardButton->ActiveSelf());
    EXPECT_TRUE(panel->goldParticles->ActiveSelf());
    EXPECT_EQ(recorder->Count(EVENT_TYPE::CAR_SETTING), 1);
    // The texts rose back to where they rest.
    EXPECT_FLOAT_EQ(panel->goldText->color.a, 1);
}

TEST_F(ResultScreenTest, RankDecidesTheEffectsOfAClear) {
    struct Case {
        int rank;
        const char* shown;
        bool best, lose;
        int shakes;
    };
    // Rank 1 brings the best effects and one shake, ranks 2 and 3 nothing extra, and rank 4 the
    // lose effects although the stage was cleared. A rank of 0 is shown as 7 with no effects.
    const Case cases[] = {{1, "1", true, false, 1}, {2, "2", false, false, 0}, {3, "3", false, false, 0},
                          {4, "4", false, true, 0}, {0, "7", false, false, 0}};
    for (const Case& c : cases) {
        // The panel is reused from case to case, so the shake count must start again. For the same
        // reason rank 2 also proves that the best effects of rank 1 were switched off.
        recorder->events.clear();
        End(true, 10, 0, c.rank, 5);
        Settle();
        EXPECT_EQ(panel->rankText->text, c.shown) << c.rank;
        EXPECT_TRUE(AllActive(panel->bestParticles, c.best)) << c.rank;
        EXPECT_TRUE(AllActive(panel->loseParticles, c.lose)) << c.rank;
        EXPECT_EQ(recorder->Count(EVENT_TYPE::CAM_SHAKE), c.shakes) << c.rank;
        EXPECT_FALSE(panel->clearText->gameObject()->ActiveSelf());
        CloseRoulette();
    }
    // One interstitial for each stage end, so five after five cases.
    EXPECT_EQ(interstitials, 5);
}

TEST_F(ResultScreenTest, ALossPaysShowsTheFailureTitleAndNoRoulette) {
    End(false, 300, 2, 2, 9);
    EXPECT_EQ(UserManager::Gold(), 300);
    EXPECT_FALSE(panel->skillRoulettePopup->gameObject()->ActiveSelf());
    EXPECT_TRUE(panel->clearText->gameObject()->ActiveSelf());
    EXPECT_FALSE(panel->rankText->gameObject()->ActiveSelf());
    EXPECT_TRUE(AllActive(panel->loseParticles, true));
    EXPECT_TRUE(Played("sfx:In_Lose"));
    // The shake of a loss comes late: none at the moment of the event, one after 1.1 seconds.
    EXPECT_EQ(recorder->Count(EVENT_TYPE::CAM_SHAKE), 0);
    Seconds(1.1);
    EXPECT_EQ(recorder->Count(EVENT_TYPE::CAM_SHAKE), 1);
    EXPECT_TRUE(panel->dustParticles->ActiveSelf());
    Settle();
    EXPECT_EQ(panel->zombieKillText->text, "9");
    // Checked again once the numbers have landed, since the roll must not bring the rank back on a
    // loss.
    EXPECT_FALSE(panel->rankText->gameObject()->ActiveSelf());
    EXPECT_FALSE(panel->rankCaption->gameObject()->ActiveSelf());
}

// A loss hides the rank text and its caption on the same panel object, so a clear has to switch
// both on again.
TEST_F(ResultScreenTest, AClearAfterALossShowsItsRankAgain) {
    End(false, 10, 0, 3, 4);
    Settle();
    End(true, 10, 0, 2, 6);
    Settle();
    EXPECT_TRUE(panel->rankText->gameObject()->ActiveSelf());
    EXPECT_TRUE(panel->rankCaption->gameObject()->ActiveSelf());
    EXPECT_EQ(panel->rankText->text, "2");
}

TEST_F(ResultScreenTest, TheVideoTriplesThePayoutOnce) {
    End(false, 400, 3, 2, 1);
    Settle();
    TapObject("ResultRewardButton");
    ASSERT_EQ(rewards.size(), 1u);
    EXPECT_FALSE(panel->rewardButton->ActiveSelf());
    // Called directly because the button is hidden by now and cannot be tapped.
    panel->Reward();  // a second tap before the video ends asks for nothing more
    EXPECT_EQ(rewards.size(), 1u);

    rewards[0]();
    // Twice the run on top of the first payout, saved before the numbers roll.
    EXPECT_EQ(UserManager::Gold(), 1200);
    EXPECT_EQ(UserManager::Dia(), 9);
    EXPECT_EQ(store.GetInt("goldData"), 1200);
    EXPECT_EQ(store.GetInt("diaData"), 9);
    rewards[0]();  // the front end keeps the callback and may run it again
    EXPECT_EQ(UserManager::Gold(), 1200);

    Settle();
    // The panel shows three times the run: 400 becomes 1200 gold and 3 becomes 9 diamonds. It
    // matches the wallet only because the wallet started at zero.
    EXPECT_EQ(panel->goldText->text, Utility::ReturnConvertPrice(1200));
    EXPECT_EQ(panel->diaText->text, "9");

    // A stale reward from this result pays nothing in the next one.
    End(false, 10, 0, 2, 1);
    // The callback belongs to the first result, so only the 10 gold of the new run is added: 1200
    // becomes 1210.
    rewards[0]();
    EXPECT_EQ(UserManager::Gold(), 1210);
}

TEST_F(ResultScreenTest, NoVideoReadyNoOfferAndZeroGoldShowsNoGoldEffect) {
    // Without a video the result can still be closed; only the offer is missing.
    videoReady = false;
    End(false, 0, 0, 3, 0);
    Settle();
    EXPECT_TRUE(panel->closeButton->ActiveSelf());
    EXPECT_FALSE(panel->rewardButton->ActiveSelf());
    EXPECT_FALSE(panel->goldParticles->ActiveSelf());
    // Called past the hidden button, Reward still asks for a video. Twice zero is zero, so the
    // second roll must not start the gold effect either.
    panel->Reward();
    ASSERT_EQ(rewards.size(), 1u);
    rewards[0]();
    Settle();
    EXPECT_FALSE(panel->goldParticles->ActiveSelf());
    EXPECT_EQ(UserManager::Gold(), 0);
}

TEST_F(ResultScreenTest, ClosingReturnsToTheMainMenu) {
    End(true, 50, 0, 1, 3);
    Settle();
    // The roulette sits over the result; the showcase comes back when it closes.
    EXPECT_FALSE(GUIManager::IsGUIOn("Object"));
    CloseRoulette();
    EXPECT_TRUE(GUIManager::IsGUIOn("Object"));
    EXPECT_TRUE(GUIManager::IsGUIOn("GameResult"));

    // Drops what the stage end recorded, so the count below comes from closing.
    recorder->events.clear();
    TapObject("ResultCloseButton");
    EXPECT_GE(recorder->Count(EVENT_TYPE::OUTGAME_INIT), 1);
    EXPECT_TRUE(GUIManager::IsGUIOn("OutGame"));
    EXPECT_FALSE(GUIManager::IsGUIOn("GameResult"));
    // Object was on a moment ago, after the roulette closed, so closing the result has to switch
    // it off again.
    EXPECT_FALSE(GUIManager::IsGUIOn("Object"));
    EXPECT_FALSE(panel->gameObject()->ActiveSelf());
}

}  // namespace
}  // namespace wm::test
