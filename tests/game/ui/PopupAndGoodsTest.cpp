/*
 * Tests the popup layer, the wallet bar and two input helpers, mostly by sending events instead of
 * calling the panels. POPUP_SHOW carries a PopupData whose type picks the body to open. GOODS_GOLD
 * and GOODS_DIA carry a before and after pair, and the counter runs between the two until a
 * stopper ends it after 2 seconds; GOODS_UPDATE reads the balances from UserManager instead.
 * GoodsTest extends PopupTest to reuse its screen set.
 */
#include "UiScreensFixture.h"

#include "data/TableManager.h"
#include "platform/widgets/Text.h"
#include "ui/Screens.h"
#include "ui/common/SlidePanel.h"
#include "ui/common/TouchComponent.h"
#include "platform/widgets/Image.h"
#include "ui/goods/GoodsItem.h"
#include "ui/goods/UI_GoodsPanel.h"
#include "ui/popup/MessagePopup.h"
#include "ui/popup/NewSkillPopup.h"
#include "ui/popup/PopupController.h"
#include "ui/skill/UI_SkillItemCell.h"

namespace wm::test {
namespace {

class PopupTest : public UiScreensTest {
protected:
    void SetUp() override {
        UiScreensTest::SetUp();
        set = BuildScreens(nullptr);
        Frame();
    }
    static void Message(const std::string& title, const std::string& text) {
        EventManager::emit(EVENT_TYPE::POPUP_SHOW, nullptr, PopupData(PopupType::MessagePopup, title, text));
    }
    MessagePopup* Body() const { return set.popups->popups[0]->GetComponent<MessagePopup>(); }
    ScreenSet set;
};

TEST_F(PopupTest, AMessageShowsItsTextsAndASecondOneReplacesIt) {
    Message("Notice", "Not enough gold.");
    EXPECT_TRUE(GUIManager::IsGUIOn("Popup"));
    ASSERT_EQ(set.popups->OpenPopup(), set.popups->popups[0]);
    EXPECT_EQ(Body()->titleText->text, "Notice");
    EXPECT_EQ(Body()->discriptionText->text, "Not enough gold.");

    Message("Notice", "Not enough diamonds.");
    EXPECT_EQ(Body()->discriptionText->text, "Not enough diamonds.");
    EventManager::emit(EVENT_TYPE::POPUP_SHOW, nullptr, PopupData(PopupType::GoToSkillUI, "New Skill!", ""));
    EXPECT_EQ(set.popups->OpenPopup(), set.popups->popups[1]);
    EXPECT_FALSE(set.popups->popups[0]->ActiveSelf());
}

TEST_F(PopupTest, ATapOnTheLayerClosesThePopupAndTheLayerStays) {
    Message("Notice", "Not enough gold.");
    Frames(20);  // the pop is over
    TapAt({20, 20});  // beside the body
    EXPECT_EQ(set.popups->OpenPopup(), nullptr);
    // The touch layer goes off together with the popup, so it no longer takes taps, while the
    // Popup screen stays on for the next event.
    EXPECT_FALSE(set.popups->touchComponent->gameObject()->ActiveSelf());
    EXPECT_TRUE(GUIManager::IsGUIOn("Popup"));
    EXPECT_TRUE(GUIManager::IsGUIOn("OutGame"));
}

TEST_F(PopupTest, ClearClosesAndTheOkButtonToo) {
    Message("Notice", "x");
    EventManager::emit(EVENT_TYPE::POPUP_CLEAR, nullptr);
    EXPECT_EQ(set.popups->OpenPopup(), nullptr);
    Message("Notice", "x");
    Frames(20);
    TapObject("OkButton");
    EXPECT_EQ(set.popups->OpenPopup(), nullptr);
}

TEST_F(PopupTest, PopsEvenWhileGameTimeStands) {
    // A paused game has a time scale of 0, so the pop has to run on unscaled time, and it must end
    // on exactly 1. The scale is put back because Time is shared between tests.
    Time::SetTimeScale(0);
    Message("Notice", "x");
    Frames(20);
    EXPECT_EQ(set.popups->popups[0]->transform().LocalScale().x, 1.0f);
    Time::SetTimeScale(1);
}

TEST_F(PopupTest, NewSkillPopupShowsTheSkillOrLeavesTheCardForAnUnknownKey) {
    auto* body = set.popups->popups[1]->GetComponent<NewSkillPopup>();
    const auto skill = TableManager::SkillInfoTable().GetArray().front();
    // The event does not name the skill. The popup takes the key from UserManager, so it must be
    // set before the event is sent.
    UserManager::newSkill = skill->name;
    EventManager::emit(EVENT_TYPE::POPUP_SHOW, nullptr, PopupData(PopupType::GoToSkillUI, "New Skill!", ""));
    EXPECT_EQ(body->titleText->text, "New Skill!");
    EXPECT_EQ(body->skillCell->skillInfo, skill.get());
    // The very first popup already shows the card's picture, not an empty card.
    const Image* icon = body->skillCell->ImageAt(UI_SkillItemCell::E_IMAGE::IconImage);
    ASSERT_NE(icon, nullptr);
    EXPECT_EQ(icon->sprite, "UI/" + skill->icon);

    // An unknown key still opens the popup with its new title, but the card keeps the skill shown
    // before.
    UserManager::newSkill = "NoSuchSkill";
    EventManager::emit(EVENT_TYPE::POPUP_SHOW, nullptr, PopupData(PopupType::GoToSkillUI, "Again!", ""));
    EXPECT_EQ(body->titleText->text, "Again!");
    EXPECT_EQ(body->skillCell->skillInfo, skill.get());

    CountingScreen* skillScreen = MakeScreen("Skill");
    TapObject("GoToSkillButton");
    EXPECT_EQ(skillScreen->shows, 1);
    EXPECT_EQ(set.popups->OpenPopup(), nullptr);
}

TEST_F(PopupTest, AnUnknownPopupTypeIsLoggedAndOpensNothing) {
    LogCapture log;
    // A value outside the enum. The touch layer has to stay off too, or it would catch taps with
    // nothing to close.
    EventManager::emit(EVENT_TYPE::POPUP_SHOW, nullptr, PopupData(static_cast<PopupType>(7), "t", "d"));
    EXPECT_TRUE(log.Contains(LogLevel::Error, "popup type 7"));
    EXPECT_EQ(set.popups->OpenPopup(), nullptr);
    EXPECT_FALSE(set.popups->touchComponent->gameObject()->ActiveSelf());
}

class GoodsTest : public PopupTest {
protected:
    GoodsItem* Gold() const { return set.goods->goldItem; }
    GoodsItem* Dia() const { return set.goods->diaItem; }
    static void Emit(EVENT_TYPE type, int before, int after) { EventManager::emit(type, nullptr, IntPair(before, after)); }
};

TEST_F(GoodsTest, TheBarStartsOnTheProfilesBalances) {
    // PopupTest::SetUp has already built a bar from the earlier balances, so the scene is built
    // anew once the new ones are set. Gold is shortened to 1.5K, diamonds are written out.
    ClearScene();
    // The focus still points at a button of the cleared scene, whose ids the new one reuses.
    UiSystem::Reset();
    UserManager::SetGold(1500);
    UserManager::SetDia(1500);
    set = BuildScreens(nullptr);
    Frame();
    EXPECT_EQ(Gold()->ValueText(), "1.5K");
    EXPECT_EQ(Dia()->ValueText(), "1500");
}

TEST_F(GoodsTest, SpendingCountsDownInTenthsAndTheStopperEndsItOnTheTarget) {
    Emit(EVENT_TYPE::GOODS_GOLD, 1000, 100);
    // The first step is taken at once and 40 more follow per second. The step is 10, a tenth of
    // the target 100: 1000 - 10 = 990, and a second later 990 - 40 * 10 = 590. After 2 seconds the
    // steps alone would have reached only 190, so the stopper sets the 100.
    EXPECT_EQ(Gold()->ValueText(), "990");
    Seconds(1);
    EXPECT_EQ(Gold()->ValueText(), "590");
    Seconds(1.1);
    EXPECT_EQ(Gold()->ValueText(), "100");
    EXPECT_FALSE(Gold()->IsCounting());
}

TEST_F(GoodsTest, CountingCases) {
    // The cases share one bar, and a count may still be running when the next begins; that is fine
    // because a new event starts from its own before. With a target of 0 the step is 1, so half a
    // second gives 999 - 20 = 979.
    struct Case {
        const char* what;
        EVENT_TYPE type;
        int before, after;
        double seconds;
        const char* shown;
    } cases[] = {
        {"spending everything: steps of 1", EVENT_TYPE::GOODS_GOLD, 1000, 0, 0.5, "979"},
        {"... ended by the stopper", EVENT_TYPE::GOODS_GOLD, 1000, 0, 2.1, "0"},
        {"gaining 5 from 0: steps of 1", EVENT_TYPE::GOODS_DIA, 0, 5, 0.05, "3"},
        {"gain done", EVENT_TYPE::GOODS_DIA, 0, 5, 0.2, "5"},
        {"diamonds stay plain", EVENT_TYPE::GOODS_DIA, 100, 1500, 2.1, "1500"},
        {"no change", EVENT_TYPE::GOODS_GOLD, 999, 999, 0.1, "999"},
        {"gold is compact", EVENT_TYPE::GOODS_GOLD, 0, 1000, 2.1, "1.0K"},
    };
    for (const Case& c : cases) {
        Emit(c.type, c.before, c.after);
        Seconds(c.seconds);
        GoodsItem* item = c.type == EVENT_TYPE::GOODS_GOLD ? Gold() : Dia();
        EXPECT_EQ(item->ValueText(), c.shown) << c.what;
    }
}

TEST_F(GoodsTest, ASecondChangeRestartsFromItsOwnBefore) {
    Emit(EVENT_TYPE::GOODS_DIA, 1000, 0);
    Seconds(0.5);
    Emit(EVENT_TYPE::GOODS_DIA, 5000, 0);
    EXPECT_EQ(Dia()->ValueText(), "4999");
    // The first change's stopper went with it: past its 2 s the new count runs on.
    Seconds(1.6);
    // By now 2.1 seconds have passed since the first change but 1.6 since the second, which has
    // made 64 further steps of 1: 4999 - 64 = 4935.
    EXPECT_TRUE(Dia()->IsCounting());
    EXPECT_EQ(Dia()->ValueText(), "4935");
    Seconds(0.5);
    EXPECT_EQ(Dia()->ValueText(), "0");
}

TEST_F(GoodsTest, UpdateReadsBothBalancesAtOnceAndStopsACount) {
    // Starts a count whose target differs from the balance. The wait below is longer than its
    // stopper's 2 seconds, so a stopper left alive would show up in the gold text.
    Emit(EVENT_TYPE::GOODS_GOLD, 0, 100000);
    UserManager::SetGold(2500);
    UserManager::SetDia(1500);
    EventManager::emit(EVENT_TYPE::GOODS_UPDATE, nullptr);
    Seconds(2.1);
    EXPECT_EQ(Gold()->ValueText(), "2.5K");
    // Read this way diamonds are shortened too, unlike at start-up or after a count, where 1500 is
    // written out.
    EXPECT_EQ(Dia()->ValueText(), "1.5K");
}

TEST_F(GoodsTest, AHiddenBarShowsTheTargetNotAStepOnTheWay) {
    Emit(EVENT_TYPE::GOODS_GOLD, 1000, 100);
    // Hiding ends the running count on its target. A change that arrives while the bar is hidden
    // goes straight to 7, without steps.
    GUIManager::Hide("Goods");
    EXPECT_EQ(Gold()->ValueText(), "100");
    Emit(EVENT_TYPE::GOODS_DIA, 10, 7);
    EXPECT_EQ(Dia()->ValueText(), "7");
}

TEST_F(GoodsTest, TappingACounterLeadsToTheShop) {
    TapWidget(Gold()->GetComponent<Widget>());
    EXPECT_TRUE(Played("sfx:Button_Click_Nor"));
    CountingScreen* shop = MakeScreen("Shop");
    TapWidget(Dia()->GetComponent<Widget>());
    EXPECT_EQ(shop->shows, 1);
}

TEST_F(GoodsTest, ABadPayloadIsLoggedAndChangesNothing) {
    LogCapture log;
    EventManager::emit(EVENT_TYPE::GOODS_GOLD, nullptr, 5);
    EXPECT_TRUE(log.Contains(LogLevel::Error, "GOODS_GOLD"));
    EXPECT_EQ(Gold()->ValueText(), "0");
}

using WidgetHelpersTest = UiScreensTest;

TEST_F(WidgetHelpersTest, SlidePanelPagesBySwipesPastTheThreshold) {
    GameObject* go = GameObject::Create("Slide");
    auto* slide = go->AddComponent<SlidePanel>();
    std::vector<int> heard;
    slide->Init([&](int i) { heard.push_back(i); }, 3);
    // The panel pages on release, by the distance since the press. To the right, 250 lands on page
    // 2 and 200 goes back to 1. To the left, 150 stays on 1, 201 goes on to 2 and exactly 200
    // stays there. The callback also hears releases that change nothing, so heard has five
    // entries.
    const struct {
        float dx;
        int index;
    } swipes[] = {{250, 2}, {200, 1}, {-150, 1}, {-201, 2}, {-200, 2}};
    for (const auto& s : swipes) {
        PointerEventData e;
        e.position = {600, 300};
        slide->OnPointerDown(e);
        e.position.x += s.dx;
        slide->OnPointerUp(e);
        EXPECT_EQ(slide->currentIndex, s.index) << s.dx;
    }
    EXPECT_EQ(heard, (std::vector<int>{2, 1, 1, 2, 2}));
}

TEST_F(WidgetHelpersTest, TouchComponentRunsOnlyTheActionsItHas) {
    auto* touch = GameObject::Create("Touch")->AddComponent<TouchComponent>();
    int starts = 0;
    // The end action is null, so OnPointerUp has to skip it instead of calling it.
    touch->Init([&] { ++starts; }, nullptr);
    touch->OnPointerDown({});
    touch->OnPointerUp({});
    EXPECT_EQ(starts, 1);
}

}  // namespace
}  // namespace wm::test
