/*
 * Drives the tutorial pages through real taps and events and checks which page is up, which
 * screens show and whether game time runs. Each test puts the profile flag, and if needed the
 * starting page, in place before Start, because Start builds the screens and steps a frame that
 * may already bring a page up. After that, control passes from a tapped page or an emitted event
 * to the next page.
 */
#include "UiScreensFixture.h"

#include "ui/Screens.h"
#include "ui/mapselect/RunScreens.h"
#include "ui/result/ResultAds.h"
#include "ui/tutorial/TutorialPanel.h"
#include "ui/tutorial/TutorialUI.h"

namespace wm::test {
namespace {

class TutorialTest : public UiScreensTest {
protected:
    // The base set-up has to come first: it clears the event bus and creates the recorder used
    // below.
    void SetUp() override {
        UiScreensTest::SetUp();
        TutorialUI::tutorialType = 0;
        // The result screen comes up under page 4; no advertising service in a test.
        ResultAds::SetFake({[] {}, [] { return false; }, [](std::function<void()>) {}});
        recorder->Listen({EVENT_TYPE::INGMAE_START});
    }
    void TearDown() override {
        ResultAds::SetFake({});
        // The page number is static and would otherwise carry over into the next test.
        TutorialUI::tutorialType = 0;
        UiScreensTest::TearDown();
    }
    void Start() {
        for (const char* name : {"InGame", "Object", "JoyStick"}) standIn[name] = MakeScreen(name);
        ScreenSet set = BuildScreenSet(nullptr);
        AddRunScreens(set);
        StartScreens(set);
        Frame();
        tutorial = static_cast<TutorialUI*>(GUIManager::Find("Tutorial"));
        // ASSERT needs a function returning void, so the screen is handed over in a member.
        ASSERT_NE(tutorial, nullptr);
        ASSERT_EQ(tutorial->tutorials.size(), 6u);
    }
    // The page that is up, or -1.
    int Page() const {
        // The loop runs on after a hit to catch a second page. Pages under an inactive parent
        // count as down.
        int up = -1;
        for (size_t i = 0; i < tutorial->tutorials.size(); ++i) {
            if (tutorial->tutorials[i]->gameObject()->ActiveInHierarchy()) {
                EXPECT_EQ(up, -1) << "two pages up";
                up = static_cast<int>(i);
            }
        }
        return up;
    }
    void TapPage() {
        const int page = Page();
        ASSERT_GE(page, 0);
        // With page 2 up this taps "TutorialPage2"; press and release take a frame each.
        TapObject("TutorialPage" + std::to_string(page));
    }

    TutorialUI* tutorial = nullptr;
    std::map<std::string, CountingScreen*> standIn;
};

TEST_F(TutorialTest, AFreshTutorialWalksThroughTheFirstRunAndFreezesWhileTheControlsAreExplained) {
    UserManager::SetIsTutorial(false);
    Start();
    // The main menu's reset brings the first page up.
    EXPECT_TRUE(GUIManager::IsGUIOn("OutGame"));
    EXPECT_EQ(Page(), 0);

    TapPage();
    EXPECT_EQ(Page(), 1);
    EXPECT_TRUE(GUIManager::IsGUIOn("MapSelect"));
    EXPECT_TRUE(Played("sfx:Button_Click_Nor"));

    TapPage();
    EXPECT_EQ(recorder->Count(EVENT_TYPE::INGMAE_START), 1);
    EXPECT_TRUE(GUIManager::IsGUIOn("InGame"));
    EXPECT_FALSE(GUIManager::IsGUIOn("MapSelect"));
    EXPECT_EQ(Page(), 2);
    EXPECT_EQ(Time::TimeScale(), 0);
    EXPECT_FALSE(GUIManager::IsGUIOn("JoyStick"));

    // Page 2 going resumes time, page 3 coming freezes it again at once.
    TapPage();
    EXPECT_EQ(Page(), 3);
    EXPECT_EQ(Time::TimeScale(), 0);
    EXPECT_FALSE(GUIManager::IsGUIOn("JoyStick"));

    TapPage();
    EXPECT_EQ(Time::TimeScale(), 1);
    EXPECT_TRUE(GUIManager::IsGUIOn("JoyStick"));
    EXPECT_FALSE(GUIManager::IsGUIOn("Tutorial"));
    // Pages 4 and 5 are still to come, so the profile must not count as finished yet.
    EXPECT_FALSE(UserManager::IsTutorial());
}

TEST_F(TutorialTest, TheResultAndTheMenuAfterTheFirstRunFinishTheTutorial) {
    UserManager::SetIsTutorial(false);
    // Set after SetUp's 0 and before Start, this resumes as if pages 0 to 3 were done.
    TutorialUI::tutorialType = 4;
    Start();
    EXPECT_FALSE(GUIManager::IsGUIOn("Tutorial"));  // nothing on the menu between pages 3 and 4

    EventManager::emit(EVENT_TYPE::INGAME_STAGEEND, recorder, StageEndData(true, 0, 0, "Rustler", 1, 0));
    EXPECT_EQ(Page(), 4);
    TapPage();
    EXPECT_FALSE(GUIManager::IsGUIOn("Tutorial"));

    EventManager::emit(EVENT_TYPE::OUTGAME_INIT, recorder);
    EXPECT_EQ(Page(), 5);
    TapPage();
    EXPECT_TRUE(UserManager::IsTutorial());
    EXPECT_FALSE(GUIManager::IsGUIOn("Tutorial"));

    // The same event that raised page 5 must raise nothing once the flag is set.
    EventManager::emit(EVENT_TYPE::OUTGAME_INIT, recorder);
    EXPECT_FALSE(GUIManager::IsGUIOn("Tutorial"));
}

TEST_F(TutorialTest, ACompletedTutorialShowsNoPage) {
    // The profile reset in the base set-up already leaves the flag true.
    ASSERT_TRUE(UserManager::IsTutorial());
    Start();
    EXPECT_FALSE(GUIManager::IsGUIOn("Tutorial"));
    // Even when shown by name, the screen must raise no page and leave time running.
    GUIManager::Show("Tutorial");
    EXPECT_EQ(Page(), -1);
    EXPECT_EQ(Time::TimeScale(), 1);
}

}  // namespace
}  // namespace wm::test
