/*
 * Tests the in-run HUD as part of the whole screen set: screens are switched through GUIManager,
 * and the game's side is played mostly by emitting events. SetUp builds the shared set, adds the
 * run's screens to it and starts it, so that showing one screen really hides or brings up others.
 * Kill and boss events then reach the info panel's two bars, the boss warning, the enemy bars and
 * the floating texts. Since the warning sets the time scale to zero, the tests keep real seconds
 * and game time apart.
 */
#include "UiScreensFixture.h"

#include "data/TableManager.h"
#include "enemies/EnemySpawner.h"
#include "platform/widgets/Image.h"
#include "presentation/FloatingTextComponent.h"
#include "platform/widgets/Text.h"
#include "ui/Screens.h"
#include "ui/UiText.h"
#include "ui/hpbar/HpBar.h"
#include "ui/ingame/BossPanel.h"
#include "ui/ingame/InGameBuilder.h"
#include "ui/ingame/InGameUI.h"
#include "ui/ingame/TextBar.h"
#include "ui/ingame/UI_InGameInfoPanel.h"
#include "ui/overlay/ObjectUI.h"

namespace wm::test {
namespace {

// The whole screen set with the run's screens, stand-ins for the screens of other folders.
class InGameHudTest : public UiScreensTest {
protected:
    void SetUp() override {
        UiScreensTest::SetUp();
        recorder->Listen({EVENT_TYPE::INGMAE_FLOATTEXT});
        for (const char* name : {"JoyStick", "MapSelect"}) standIn[name] = MakeScreen(name);
        set = BuildScreenSet(nullptr);
        screens = BuildInGameScreens(set);
        StartScreens(set);
        Frame();
        // Sounds from starting the screens are dropped, so a later Played can't be met by them.
        sounds.clear();
    }
    UI_InGameInfoPanel* Panel() const { return screens.inGame->inGameInfoPanel; }
    TextBar* ZombieBar() const { return Panel()->ZombieTextBar; }
    TextBar* BossBar() const { return Panel()->BossTextBar; }
    GameObject* BossWarning() const { return screens.inGame->bossPanel; }
    // Finds the object by name in the scene; a missing object and one without a Text both give the
    // same placeholder, so a test fails on the comparison instead of on a null pointer.
    static std::string TextOf(const std::string& name) {
        GameObject* go = GameObject::Find(name);
        return go && go->GetComponent<Text>() ? go->GetComponent<Text>()->text : "<none>";
    }
    // Real seconds pass even while the game clock stands still.
    static void RealSeconds(double s) { Seconds(s); }

    ScreenSet set;
    InGameScreens screens;
    std::map<std::string, CountingScreen*> standIn;
};

TEST_F(InGameHudTest, ShowingTheHudStartsTheRunStateAndItsCompanions) {
    GUIManager::Show("OutGame");
    GUIManager::Show("InGame");
    EXPECT_EQ(GameManager::GameState(), GameState::InGame);
    EXPECT_TRUE(GUIManager::IsGUIOn("JoyStick"));
    EXPECT_TRUE(GUIManager::IsGUIOn("ObjectInfo"));
    EXPECT_FALSE(GUIManager::IsGUIOn("OutGame"));
    EXPECT_FALSE(GUIManager::IsGUIOn("Goods"));
    EXPECT_TRUE(Played("bgm:In_Main_BGM"));
    GUIManager::Hide("InGame");
    EXPECT_FALSE(GUIManager::IsGUIOn("JoyStick"));
    EXPECT_FALSE(GUIManager::IsGUIOn("ObjectInfo"));
}

TEST_F(InGameHudTest, AHordeRunHasNoCountdownToABoss) {
    GameObject* go = GameObject::Create("Spawner");
    auto* spawner = go->AddComponent<EnemySpawner>();
    Panel()->enemySpawner = spawner;
    GUIManager::Show("InGame");
    EventManager::emit(EVENT_TYPE::INGMAE_START, nullptr);
    EXPECT_TRUE(ZombieBar()->gameObject()->ActiveSelf());
    spawner->SetHorde(50);
    // The same event is sent again, so the horde number is the one thing that differs between the
    // shown and the hidden bar.
    EventManager::emit(EVENT_TYPE::INGMAE_START, nullptr);
    EXPECT_FALSE(ZombieBar()->gameObject()->ActiveSelf());
}

TEST_F(InGameHudTest, KillEventsDriveTheProgressBar) {
    GUIManager::Show("InGame");
    EventManager::emit(EVENT_TYPE::INGAME_ENEMYDEAD, nullptr, IntPair(3, 10));
    EXPECT_EQ(ZombieBar()->m_Text->text, UiText("UntilBoss") + "\n3/10");
    Seconds(0.5);
    EXPECT_NEAR(ZombieBar()->fillImage->fillAmount, 0.3f, 1e-4f);
    // A new kill mid-tween restarts from where the bar is.
    EventManager::emit(EVENT_TYPE::INGAME_ENEMYDEAD, nullptr, IntPair(4, 10));
    Frame();
    // One frame into the new tween the fill is already above 0.3; a tween restarted from zero
    // would still be below it.
    EXPECT_GT(ZombieBar()->fillImage->fillAmount, 0.3f);
    Seconds(0.5);
    EXPECT_NEAR(ZombieBar()->fillImage->fillAmount, 0.4f, 1e-4f);
    // A zero goal never gives a NaN bar.
    EventManager::emit(EVENT_TYPE::INGAME_ENEMYDEAD, nullptr, IntPair(0, 0));
    Seconds(0.5);
    EXPECT_EQ(ZombieBar()->fillImage->fillAmount, 0.0f);
}

TEST_F(InGameHudTest, TheBossSwapsTheKillBarForItsHitPoints) {
    GUIManager::Show("InGame");
    EXPECT_TRUE(ZombieBar()->gameObject()->ActiveSelf());
    EXPECT_FALSE(BossBar()->gameObject()->ActiveSelf());
    EventManager::emit(EVENT_TYPE::INGAME_BOSSAPPEAR, nullptr);
    EXPECT_FALSE(ZombieBar()->gameObject()->ActiveSelf());
    EXPECT_TRUE(BossBar()->gameObject()->ActiveSelf());
    EXPECT_EQ(BossBar()->fillImage->fillAmount, 0.0f);
    // The fill runs on game time, so it fills in the second after the warning.
    RealSeconds(3.2);
    // The warning holds game time for 2 real seconds and the fill takes 1 more, so it is done at
    // 3.0 and 3.2 leaves a margin.
    EXPECT_NEAR(BossBar()->fillImage->fillAmount, 1.0f, 1e-4f);

    EventManager::emit(EVENT_TYPE::INGAME_BOSSHPCHANGE, nullptr, FloatPair(2500, 5000));
    Seconds(0.5);
    EXPECT_EQ(BossBar()->m_Text->text, "2500/5000");
    EXPECT_NEAR(BossBar()->fillImage->fillAmount, 0.5f, 1e-4f);
    EventManager::emit(EVENT_TYPE::INGAME_BOSSHPCHANGE, nullptr, FloatPair(0, 5000));
    Seconds(0.5);
    EXPECT_EQ(BossBar()->m_Text->text, "0/5000");
    EXPECT_EQ(BossBar()->fillImage->fillAmount, 0.0f);

    // Back from the pause the HUD starts over with the kill bar.
    GUIManager::Hide("InGame");
    GUIManager::Show("InGame");
    EXPECT_TRUE(ZombieBar()->gameObject()->ActiveSelf());
    EXPECT_FALSE(Panel()->isBossAppear);
}

TEST_F(InGameHudTest, BossHitPointTextCutsTheCurrentAndKeepsTheMaximumShort) {
    // The current value is cut, not rounded (1234.9 gives 1234), and a negative one becomes 0. The
    // maximum keeps its fraction (2500.5), and a million must come out as plain digits, not as the
    // 1e+06 a default stream would print.
    struct Case {
        float cur, max;
        const char* text;
    } cases[] = {{0, 5000, "0/5000"}, {1234.9f, 5000, "1234/5000"}, {10, 2500.5f, "10/2500.5"},
                 {-30, 100, "0/100"}, {7, 1000000, "7/1000000"}};
    for (const Case& c : cases) EXPECT_EQ(UI_InGameInfoPanel::BossHpText(c.cur, c.max), c.text) << c.text;
}

TEST_F(InGameHudTest, BossWarningFreezesTheRunForTwoRealSeconds) {
    GUIManager::Show("InGame");
    Time::SetTimeScale(0.3f);  // whatever ran before, the run resumes at full speed
    EventManager::emit(EVENT_TYPE::INGAME_BOSSAPPEAR, nullptr);
    EXPECT_TRUE(BossWarning()->ActiveSelf());
    EXPECT_EQ(Time::TimeScale(), 0.0f);
    EXPECT_TRUE(Played("sfx:In_Boos_Warnnig"));
    const double gameStart = Time::GameTime();
    // 1.9 and then 0.2 seconds step over the 2-second mark, so both the frozen state just before
    // it and the release just after it are seen.
    RealSeconds(1.9);
    EXPECT_EQ(Time::TimeScale(), 0.0f);
    EXPECT_TRUE(BossWarning()->ActiveSelf());
    EXPECT_EQ(Time::GameTime(), gameStart);
    EXPECT_EQ(recorder->Count(EVENT_TYPE::INGMAE_FLOATTEXT), 0);
    RealSeconds(0.2);
    EXPECT_EQ(Time::TimeScale(), 1.0f);
    EXPECT_FALSE(BossWarning()->ActiveSelf());
    EXPECT_TRUE(Played("stop:In_Boos_Warnnig"));
    // The call comes when the warning ends, not when the boss appears. The ASSERT also keeps
    // back() from being called on an empty list.
    ASSERT_EQ(recorder->Count(EVENT_TYPE::INGMAE_FLOATTEXT), 1);
    const auto* call = EventParam<FloatingDamageData>(recorder->events.back().param);
    ASSERT_NE(call, nullptr);
    EXPECT_EQ(call->type, FloatingType::Popup);
    // The call is a localised text; its Korean value is the call as first written.
    EXPECT_EQ(call->text, UiText("Boss_Call"));
    EXPECT_EQ(call->size, 80);
}

TEST_F(InGameHudTest, PausingDuringTheWarningKeepsThePauseFrozen) {
    GUIManager::Show("InGame");
    EventManager::emit(EVENT_TYPE::INGAME_BOSSAPPEAR, nullptr);
    GUIManager::Show("InGamePause");
    EXPECT_EQ(Time::TimeScale(), 0.0f);
    EXPECT_TRUE(Played("stop:In_Boos_Warnnig"));
    // 3 seconds is past the 2 the warning would have lasted, so a timer still running would have
    // set the scale to 1 by now.
    RealSeconds(3);
    EXPECT_EQ(Time::TimeScale(), 0.0f);  // the dropped warning never unpauses
    GUIManager::Hide("InGamePause");
    EXPECT_EQ(Time::TimeScale(), 1.0f);
}

TEST_F(InGameHudTest, StageNumberCountsFromTheMapsFirstStage) {
    const auto& maps = TableManager::MapInfoTable();
    ASSERT_GE(maps.GetLength(), 2);
    const auto second = maps.GetInfoToIndex(1);
    // The number shown is the stage minus the map's first stage plus one: at stageStartNum it is
    // 1, at stageStartNum + 2 it is 3.
    GameManager::SetMaxStage(second->stageStartNum);
    GUIManager::Show("InGame");
    EXPECT_EQ(TextOf("StageNumText"), "1");
    GUIManager::Hide("InGame");
    GameManager::SetMaxStage(second->stageStartNum + 2);
    GUIManager::Show("InGame");
    EXPECT_EQ(TextOf("StageNumText"), "3");
}

TEST_F(InGameHudTest, PauseButtonOnlyAfterTheTutorial) {
    // True stands for a finished tutorial here, the reverse of how the name reads: the button is
    // hidden with false and shown with true.
    UserManager::SetIsTutorial(false);
    GUIManager::Show("InGame");
    EXPECT_FALSE(Panel()->pauseBtn->ActiveSelf());
    GUIManager::Hide("InGame");
    UserManager::SetIsTutorial(true);
    GUIManager::Show("InGame");
    ASSERT_TRUE(Panel()->pauseBtn->ActiveSelf());
    TapObject("PauseButton");
    EXPECT_TRUE(Played("sfx:Button_Click_Nor"));
    EXPECT_TRUE(GUIManager::IsGUIOn("InGamePause"));
    EXPECT_FALSE(GUIManager::IsGUIOn("InGame"));
}

TEST_F(InGameHudTest, PerEnemyBarsOnlyTakeFillsOnceMade) {
    InGameUI* hud = screens.inGame;
    EventManager::emit(EVENT_TYPE::INGAME_SETHPBAR, nullptr, IntFloatPair(7, 0.5f));  // no bar: ignored
    EXPECT_TRUE(hud->hpBarDic.empty());
    hud->ActiveHpBar(EVENT_TYPE::INGAME_ACTIVEHPBAR, nullptr, HpBarData(7, true, nullptr));
    ASSERT_EQ(hud->hpBarDic.count(7), 1u);
    HpBar* bar = hud->hpBarDic[7];
    EXPECT_TRUE(bar->gameObject()->transform().IsChildOf(hud->hpBarParent));
    EventManager::emit(EVENT_TYPE::INGAME_SETHPBAR, nullptr, IntFloatPair(7, 0.5f));
    // The bar's own fillAmount holds the requested value at once; the image's fill is the one that
    // eases, so no time has to pass here.
    EXPECT_EQ(bar->fillAmount, 0.5f);
    hud->ActiveHpBar(EVENT_TYPE::INGAME_ACTIVEHPBAR, nullptr, HpBarData(7, false, nullptr));
    EXPECT_TRUE(hud->hpBarDic.empty());
}

TEST_F(InGameHudTest, FloatingTextsGoToTheHudPool) {
    auto* floating = screens.inGame->floatingTextComponent;
    ASSERT_NE(floating, nullptr);
    EventManager::emit(EVENT_TYPE::INGMAE_FLOATTEXT, nullptr,
                       FloatingDamageData(FloatingType::Popup, {}, "Go", Color::White(), 50));
    EXPECT_EQ(floating->activeList.size(), 1u);
}

TEST_F(InGameHudTest, ShowcaseShowsTheCarOrTheZombiesNeverBoth) {
    ObjectUI* object = screens.object;
    ASSERT_NE(object, nullptr);
    // The cast matters because the parameter is held by type: a bare nullptr would be stored as
    // nullptr_t and not be read back as a StageInfo pointer.
    EventManager::emit(EVENT_TYPE::OBUI_SETZOMBIEOBJECTUI, nullptr, static_cast<const StageInfo*>(nullptr));
    EXPECT_FALSE(object->ZombiePanel->ActiveSelf());  // no stage: the zombie side goes
    EventManager::emit(EVENT_TYPE::CAR_SETTING, nullptr, CarSettingPair("Rustler", CarSettingType::Garage));
    EXPECT_TRUE(object->CarPanel->ActiveSelf());
    EXPECT_FALSE(object->ZombiePanel->ActiveSelf());
    // An empty parameter, unlike a null stage, still brings the zombie side up and puts the car
    // away.
    object->ZombieSetting(EVENT_TYPE::OBUI_SETZOMBIEOBJECTUI, nullptr, {});
    EXPECT_TRUE(object->ZombiePanel->ActiveSelf());
    EXPECT_FALSE(object->CarPanel->ActiveSelf());
    EventManager::emit(EVENT_TYPE::INGAME_STAGECLEAR, nullptr, true);
    EXPECT_FALSE(object->ZombiePanel->ActiveSelf());
}

}  // namespace
}  // namespace wm::test
