/*
 * Spins the skill roulette in its two homes, the result panel and the skill screen, and checks
 * which box it draws from, what the player gains and when it can be closed. Activating the popup
 * is what starts a spin, so Wire must hand it the tables and the store before Open or a stage end
 * does so. After half a second the spin is over, and the drawn keys, the player's cards, the store
 * and the recorded events can be read.
 */
#include "UiScreensFixture.h"

#include <filesystem>
#include <memory>
#include <unistd.h>

#include "data/ItemBoxInfo.h"
#include "data/SkillInfoTable.h"
#include "platform/store/SaveStore.h"
#include "platform/widgets/Image.h"
#include "platform/widgets/Text.h"
#include "ui/Screens.h"
#include "ui/UiBuilder.h"
#include "ui/UiText.h"
#include "ui/mapselect/RunScreens.h"
#include "ui/result/GameResultPanel.h"
#include "ui/result/GameResultUI.h"
#include "ui/result/ResultAds.h"
#include "ui/roulette/UI_SkillRoulettePopup.h"

namespace wm::test {
namespace {

// Two boxes that can only give one skill each: the skill screen's normal one and the
// first map's god one, so the skill drawn names the box and the grade it came from.
class RouletteTest : public UiScreensTest {
protected:
    void SetUp() override {
        UiScreensTest::SetUp();
        path = (std::filesystem::temp_directory_path() / ("wm-roulette-" + std::to_string(getpid()) + ".db")).string();
        // Clears what an earlier process with the same id may have left, so a saved card can only
        // come from this test.
        std::filesystem::remove(path);
        ASSERT_TRUE(store.Open(path));
        std::vector<SkillTableData> rows;
        for (const char* name : {"PowerUp", "EnergyShield", "Line"}) {
            for (int level = 1; level <= 2; ++level) {
                SkillTableData row;
                row.id = name;
                row.name = name;
                row.level = 1;
                row.icon = std::string("Icon_") + name;
                row.background = "NormalSkill";
                rows.push_back(row);
            }
        }
        skills = std::make_unique<SkillInfoTable>(rows, nullptr);
        // L001 has only PowerUp to give. B001 gives its god skill EnergyShield; drawing Line
        // instead would mean that the box was right and the grade wrong.
        boxes = std::make_unique<ItemBoxInfoTable>(
            std::vector<ItemBoxTableData>{Box("L001", 0, {"PowerUp"}, {}), Box("B001", 1000, {"Line"}, {"EnergyShield"})});
        recorder->Listen({EVENT_TYPE::CHANGE_GRAGE});
    }
    void TearDown() override {
        ResultAds::SetFake({});
        store.Close();
        std::filesystem::remove(path);
        UiScreensTest::TearDown();
    }
    static ItemBoxTableData Box(const char* id, int god, std::vector<std::string> normal, std::vector<std::string> gods) {
        ItemBoxTableData row;
        row.id = id;
        // The three rates above normal share one value, but only the normal and the god list get
        // skills.
        row.godskillper = row.legendskillper = row.epicskillper = god;
        row.normalskillid = std::move(normal);
        row.godskillid = std::move(gods);
        return row;
    }
    // Points the popup at tables and a store that the fixture owns, and remembers it for Open and
    // the checks.
    void Wire(UI_SkillRoulettePopup* p) {
        p->skillTable = skills.get();
        p->itemBoxTable = boxes.get();
        p->saveStore = &store;
        popup = p;
    }
    // The popup on a canvas of its own, as the skill screen holds it.
    void BuildOnSkillScreen() {
        skillScreen = MakeScreen("Skill");
        // This Show is counted too, so the test with two spins ends with three shows but two
        // hides.
        GUIManager::Show("Skill");
        GameObject* host = ui::MakeScreen("SkillHost", nullptr, 20);
        host->SetActive(true);
        Wire(BuildSkillRoulettePopup(&host->transform()));
    }
    void Open() { popup->gameObject()->SetActive(true); }
    // Longer than a spin takes: the tests find the roulette stopped afterwards.
    void Spin() { Seconds(0.5); }

    std::string path;
    SaveStore store;
    std::unique_ptr<SkillInfoTable> skills;
    std::unique_ptr<ItemBoxInfoTable> boxes;
    UI_SkillRoulettePopup* popup = nullptr;
    CountingScreen* skillScreen = nullptr;
};

TEST_F(RouletteTest, AClearedStageSpinsOnTheMapsBoxAndCannotBeClosedWhileSpinning) {
    // The stage end reaches the ad front end as well, so it gets a fake that does nothing and has
    // no video.
    ResultAds::SetFake({[] {}, [] { return false; }, [](std::function<void()>) {}});
    for (const char* name : {"InGame", "Object", "JoyStick"}) MakeScreen(name);
    ScreenSet set = BuildScreenSet(nullptr);
    AddRunScreens(set);
    StartScreens(set);
    Frame();
    GameResultPanel* panel = static_cast<GameResultUI*>(GUIManager::Find("GameResult"))->gameResultPanel;
    panel->saveStore = &store;
    // Must come before the stage end, which opens the popup and starts its spin within the emit.
    Wire(panel->skillRoulettePopup);
    // The box follows the current map: M001 leads to B001.
    GameManager::SetCurMapKey("M001");

    EventManager::emit(EVENT_TYPE::INGAME_STAGEEND, recorder, StageEndData(true, 10, 0, "Rustler", 2, 4));
    ASSERT_TRUE(popup->gameObject()->ActiveSelf());
    EXPECT_TRUE(popup->isRouletteActive);
    EXPECT_FALSE(GUIManager::IsGUIOn("Object"));
    // The spin is still running, so this tap must be ignored; the same tap closes the popup once
    // it has stopped.
    TapObject("SkillRoulettePopup");
    EXPECT_TRUE(popup->gameObject()->ActiveSelf());

    Spin();
    EXPECT_FALSE(popup->isRouletteActive);
    EXPECT_EQ(popup->LastBoxKey(), "B001");
    EXPECT_EQ(popup->LastSkillKey(), "EnergyShield");
    EXPECT_EQ(popup->skillNameText->text, UiText("EnergyShield"));
    EXPECT_EQ(popup->iconImage->sprite, "UI/Icon_EnergyShield");
    EXPECT_TRUE(UserManager::IsHaveSkill("EnergyShield"));
    // New to the player: every garage button hears of it at once; the card is on disk.
    EXPECT_EQ(recorder->Count(EVENT_TYPE::CHANGE_GRAGE), 1);
    // Read back from the store and not from UserManager, so the check proves that the card was
    // saved.
    const auto saved = store.GetIntMap("SkillSave");
    ASSERT_TRUE(saved.has_value());
    EXPECT_EQ(saved->count("EnergyShield"), 1u);
    EXPECT_TRUE(Played("sfx:Skill_Spin"));
    // The spin sound has to be stopped by hand, or it would run on beneath the end sound.
    EXPECT_TRUE(Played("stop:Skill_Spin"));
    EXPECT_TRUE(Played("sfx:Skill_Spin_End"));

    TapObject("SkillRoulettePopup");
    EXPECT_FALSE(popup->gameObject()->ActiveSelf());
    EXPECT_TRUE(GUIManager::IsGUIOn("Object"));
    EXPECT_TRUE(GUIManager::IsGUIOn("GameResult"));
}

TEST_F(RouletteTest, TheSkillScreensSpinDrawsFromTheSkillBoxEveryTimeItOpens) {
    BuildOnSkillScreen();
    UserManager::AddSkillCard("PowerUp", 1, *skills);
    // Counted from whatever the first card gave, so each spin is expected to add exactly one.
    const int cards = UserManager::GetHaveSkillCardNumber("PowerUp");
    for (int spin = 1; spin <= 2; ++spin) {
        Open();
        Spin();
        EXPECT_EQ(popup->LastBoxKey(), "L001");
        EXPECT_EQ(popup->LastSkillKey(), "PowerUp");
        EXPECT_EQ(UserManager::GetHaveSkillCardNumber("PowerUp"), cards + spin);
        // An owned skill only gains a card: nothing to announce until the skill screen refreshes.
        EXPECT_EQ(recorder->Count(EVENT_TYPE::CHANGE_GRAGE), 0);
        // Calls the popup's own tap handler directly; no screen position is involved.
        popup->BackgroundTap();
        EXPECT_FALSE(popup->gameObject()->ActiveSelf());
    }
    // Each close re-runs the skill screen's show work.
    EXPECT_EQ(skillScreen->hides, 2);
    EXPECT_EQ(skillScreen->shows, 3);
}

TEST_F(RouletteTest, AnExhaustedBoxEndsTheSpinWithoutACardAndLetsThePlayerClose) {
    BuildOnSkillScreen();
    UserManager::AddSkillCard("PowerUp", 1, *skills);
    // PowerUp is all that L001 can give, so once it is at its top level the box has nothing left
    // to draw.
    skills->GetInfo("PowerUp")->level = 2;  // its top level
    // A copy taken before the spin, so the comparison below catches any card or skill added by it.
    const auto before = UserManager::HaveSkillKey();
    Open();
    Spin();
    // A spin without a prize must still end, because a popup that counts as spinning cannot be
    // closed.
    EXPECT_FALSE(popup->isRouletteActive);
    EXPECT_EQ(popup->LastSkillKey(), "");
    EXPECT_EQ(popup->skillNameText->text, UiText("RouletteAllMax"));
    EXPECT_EQ(UserManager::HaveSkillKey(), before);
    popup->BackgroundTap();
    EXPECT_FALSE(popup->gameObject()->ActiveSelf());
}

}  // namespace
}  // namespace wm::test
