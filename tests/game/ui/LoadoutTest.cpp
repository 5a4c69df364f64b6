/*
 * Tests the skill screen: its list of cells, the info popup that upgrades, equips and unequips,
 * and the roulette that sells new cards. The tests set up the wallet, the cards or the car's row,
 * call Open to show the screen and fetch the panel and its popup, and then mostly call the
 * widgets' own handlers. Results are read back from UserManager, the table rows, the recorded
 * events and the test's store. Skill levels and car slots live in the table rows, so a change made
 * through the popup is seen by the test's own pointers.
 */
#include "game/ui/OutGameScreensFixture.h"

#include "platform/nav/Navigation.h"
#include "platform/widgets/Image.h"
#include "profile/SaveManager.h"
#include "ui/loadout/UI_SkillInfoPopup.h"
#include "ui/loadout/UI_SkillItemPanel.h"
#include "ui/loadout/UI_SkillSlot.h"
#include "ui/roulette/UI_SkillRoulettePopup.h"
#include "ui/skill/UI_SkillItemCell.h"
#include "vehicle/DriveScene.h"

namespace wm::test {
namespace {

class LoadoutTest : public OutGameScreensTest {
protected:
    void SetUp() override {
        OutGameScreensTest::SetUp();
        GameManager::SetCurCarKey("C001");
    }
    void TearDown() override {
        // Navigation::Main() is shared by the whole program, while the mesh may belong to the
        // world built in a test, so it is let go before the base class takes its turn.
        Navigation::Main().SetNavMesh(nullptr);
        OutGameScreensTest::TearDown();
    }
    // Has to run before Cell or Shown, and before panel and popup are used: both pointers are null
    // until the screen is up.
    void Open() {
        GUIManager::Show("Skill");
        Frame();
        panel = GameObject::Find("SkillItemPanel")->GetComponent<UI_SkillItemPanel>();
        popup = panel->skillInfoPopup;
    }
    // Gives a plain pointer into the table, which keeps ownership, so writing to the result
    // changes the skill the screen itself works with. The name has to exist, as the callers use
    // the pointer unchecked.
    SkillInfo* Skill(const std::string& name) const { return TableManager::SkillInfoTable().GetInfo(name).get(); }
    UI_SkillItemCell* Cell(const std::string& name) const {
        for (UI_SkillItemCell* cell : panel->skillCells)
            if (cell->skillInfo && cell->skillInfo->name == name) return cell;
        return nullptr;
    }
    bool Shown(UI_SkillInfoPopup::E_IMAGE which) const { return popup->ImageAt(which)->gameObject()->ActiveSelf(); }
    CarInfo* Car() const { return TableManager::CarInfoTable().GetInfo("C001").get(); }

    UI_SkillItemPanel* panel = nullptr;
    UI_SkillInfoPopup* popup = nullptr;
};

using E = UI_SkillInfoPopup::E_IMAGE;

TEST_F(LoadoutTest, ShowingTheScreenClearsTheNewSkillMarkAndListsEverySkill) {
    UserManager::isNewSkill = true;
    Open();
    EXPECT_FALSE(UserManager::isNewSkill);
    EXPECT_EQ(recorder->Count(EVENT_TYPE::CHANGE_GRAGE), 1);
    EXPECT_FALSE(GUIManager::IsGUIOn("Garage"));
    EXPECT_EQ(static_cast<int>(panel->skillCells.size()), TableManager::SkillInfoTable().GetLength());
    EXPECT_EQ(panel->rouletteCostText->text, std::to_string(TableManager::ItemBoxInfoTable().GetInfo("L001")->cost));
}

TEST_F(LoadoutTest, ALockedSkillOffersNeitherEquipNorUpgrade) {
    Open();
    const SkillInfo* skill = TableManager::SkillInfoTable().GetArray().front().get();
    UI_SkillItemCell* cell = Cell(skill->name);
    ASSERT_NE(cell, nullptr);
    EXPECT_TRUE(cell->ImageAt(UI_SkillItemCell::E_IMAGE::SkillLockImage)->gameObject()->ActiveSelf());
    cell->SkillItemTap();
    EXPECT_TRUE(popup->gameObject()->ActiveSelf());
    EXPECT_FALSE(Shown(E::SkillEquipButton));
    EXPECT_FALSE(Shown(E::SkillUpgradeButton));
    EXPECT_FALSE(Shown(E::SkillUnequipButton));
}

TEST_F(LoadoutTest, UpgradeSpendsGoldAndCardsAndAShortWalletLeavesTheLevel) {
    const std::string name = "PowerUp";
    SkillInfo* skill = Skill(name);
    const int level = skill->level;
    // Belongs to the level before the upgrade and goes on being used as its price after
    // skill->level has risen.
    const SkillStat& stat = skill->GetSkillStat(level);
    // The first card unlocks the skill and is not counted towards an upgrade; the next
    // stat.cardNumber cards are, which is why that same number is still there after the refused
    // tap.
    UserManager::AddSkillCard(name, 1);
    UserManager::AddSkillCard(name, stat.cardNumber);
    Open();
    panel->ShowSkillInfoPopup(skill);
    EXPECT_TRUE(Shown(E::SkillUpgradeButton));
    EXPECT_TRUE(Shown(E::SkillEquipButton));
    // Gold short: red price, the button stays, the tap changes nothing but the message.
    UserManager::SetGold(stat.cost - 1);
    panel->ShowSkillInfoPopup(skill);
    EXPECT_GT(popup->TextAt(UI_SkillInfoPopup::E_TEXT::UpgradeCostText)->color.r, 0.5f);
    EXPECT_TRUE(Shown(E::SkillUpgradeButton));
    popup->Upgrade();
    EXPECT_EQ(skill->level, level);
    EXPECT_EQ(LastNotice(), UiText("GoldNotice"));
    EXPECT_EQ(UserManager::GetHaveSkillCardNumber(name), stat.cardNumber);

    UserManager::SetGold(stat.cost);
    popup->Upgrade();
    EXPECT_EQ(skill->level, level + 1);
    EXPECT_EQ(UserManager::Gold(), 0);
    EXPECT_EQ(UserManager::GetHaveSkillCardNumber(name), 0);
    EXPECT_EQ(LastPair(EVENT_TYPE::GOODS_GOLD), IntPair(stat.cost, 0));
    EXPECT_FALSE(Shown(E::SkillUpgradeButton));
    EXPECT_FALSE(Shown(E::SkillUpgradeCostLabel));
    // Without cards a stray tap buys nothing.
    UserManager::SetGold(1000000);
    popup->Upgrade();
    EXPECT_EQ(skill->level, level + 1);
    EXPECT_EQ(UserManager::Gold(), 1000000);
}

TEST_F(LoadoutTest, EquipFillsTheCarsSlotsInOrderUnequipEmptiesOneAndTheLoadoutIsSaved) {
    RegisterWorldTemplates();
    const DriveScene world = BuildDriveScene();
    ASSERT_NE(world.car, nullptr);
    Frame();
    // With the slots emptied, the three skills are bound to land in 0, 1 and 2 in the order they
    // are equipped.
    Car()->SetSkill({});
    const std::vector<std::string> names = {"PowerUp", "FireSpeedUp", "Booster"};
    for (const std::string& n : names) UserManager::AddSkillCard(n, 1);
    Open();

    for (const std::string& n : names) {
        // Equip closes the popup, so it is opened again for each skill.
        panel->ShowSkillInfoPopup(Skill(n));
        ASSERT_TRUE(Shown(E::SkillEquipButton)) << n;
        popup->Equip();
        EXPECT_FALSE(popup->gameObject()->ActiveSelf());
    }
    EXPECT_EQ(Car()->skillkeys[0], "PowerUp");
    EXPECT_EQ(Car()->skillkeys[1], "FireSpeedUp");
    EXPECT_EQ(Car()->skillkeys[2], "Booster");
    EXPECT_EQ(panel->buttons[1]->skillInfo, Skill("FireSpeedUp"));
    EXPECT_EQ(panel->buttons[3]->skillInfo, nullptr);

    // A fitted skill offers only the way off.
    panel->buttons[1]->SlotTap(1);
    // The tapped slot's index is kept in the popup, and Unequip takes no argument, so it is what
    // tells which slot to empty.
    EXPECT_EQ(popup->slotIndex, 1);
    EXPECT_TRUE(Shown(E::SkillUnequipButton));
    EXPECT_FALSE(Shown(E::SkillEquipButton));
    popup->Unequip();
    // The slot is emptied in place: Booster stays at index 2 in the saved list below instead of
    // moving up.
    EXPECT_EQ(Car()->skillkeys[1], "");
    EXPECT_EQ(panel->buttons[1]->skillInfo, nullptr);

    // The loadout goes to the store with the car table and comes back with it.
    TableManager::CarInfoTable().SaveCarInfo(UserManager::HaveCarKey(), store);
    const auto saved = store.GetStringArrayMap(CarInfoTable::carInfosSaveKey);
    ASSERT_TRUE(saved.has_value());
    ASSERT_TRUE(saved->count("C001"));
    const std::vector<std::string>& keys = saved->at("C001");
    ASSERT_GE(keys.size(), 3u);
    EXPECT_EQ(keys[0], "PowerUp");
    EXPECT_EQ(keys[1], "");
    EXPECT_EQ(keys[2], "Booster");
}

TEST_F(LoadoutTest, RouletteForDiamondsOrAVideoOnlyWhenPaid) {
    Open();
    const int cost = panel->rouletteInfo->cost;
    panel->ShowSkillRoulettePopup();
    EXPECT_FALSE(panel->skillRoulettePopup->ActiveSelf());
    EXPECT_EQ(LastNotice(), UiText("DiaNotice"));

    // A spin closed before it lands (its screen gone, the game quit) costs nothing and wins nothing.
    UserManager::SetDia(cost);
    const auto cards = UserManager::HaveSkillKey();
    panel->ShowSkillRoulettePopup();
    EXPECT_TRUE(panel->skillRoulettePopup->ActiveSelf());
    EXPECT_EQ(UserManager::Dia(), cost);
    panel->Init();
    EXPECT_FALSE(panel->skillRoulettePopup->ActiveSelf());
    // 2400 frames go by with the popup closed, to show that an abandoned spin doesn't charge or
    // pay out late.
    for (int frame = 0; frame < 40 * 60; ++frame) Frame();
    EXPECT_EQ(UserManager::Dia(), cost);
    EXPECT_EQ(UserManager::HaveSkillKey(), cards);

    // A spin that lands takes the diamonds with the card it wins, and the save holds both.
    auto* roulette = panel->skillRoulettePopup->GetComponent<UI_SkillRoulettePopup>();
    // The landing saves by itself, and pointing it at the test's store lets the diamonds and the
    // card be read back from there.
    roulette->saveStore = &store;
    panel->ShowSkillRoulettePopup();
    // The frame limit keeps a spin that never lands from hanging the test; the ASSERT below then
    // fails instead.
    for (int frame = 0; frame < 40 * 60 && roulette->isRouletteActive; ++frame) Frame();
    ASSERT_FALSE(roulette->isRouletteActive);
    EXPECT_EQ(UserManager::Dia(), 0);
    EXPECT_EQ(LastPair(EVENT_TYPE::GOODS_DIA), IntPair(cost, 0));
    ASSERT_FALSE(roulette->LastSkillKey().empty());
    EXPECT_EQ(store.GetInt(SaveManager::kDiaKey), 0);
    EXPECT_EQ(store.GetIntMap(SaveManager::kSkillSaveKey).value_or(std::map<std::string, int>{}).count(
                  roulette->LastSkillKey()),
              1u);
    panel->Init();

    InitAndFill();
    panel->AdsSkillBuyButtonTap();
    TapObject("AdSkipButton");
    EXPECT_FALSE(panel->skillRoulettePopup->ActiveSelf());
    AdsManager::IsRewardAdsLoad();
    service->FinishLoads();
    panel->AdsSkillBuyButtonTap();
    WatchToEnd();
    EXPECT_TRUE(panel->skillRoulettePopup->ActiveSelf());
}

TEST_F(LoadoutTest, AnExhaustedBoxSellsNoSpinNeitherForDiamondsNorForAVideo) {
    Open();
    const auto box = TableManager::ItemBoxInfoTable().GetInfo("L001");
    std::map<std::string, int> owned;
    for (const auto* grade : {&box->NormalSkillIds, &box->EpicSkillIds, &box->LegendSkillIds, &box->GodSkillIds}) {
        for (const std::string& key : *grade) {
            owned[key] = 1;
            // StatCount() is the top level, so with the skills of all four grades raised to it
            // there is nothing left to win.
            Skill(key)->level = Skill(key)->StatCount();
        }
    }
    UserManager::SetHaveSkillKey(owned);
    const int cost = panel->rouletteInfo->cost;
    // The wallet holds exactly the price, so a lack of diamonds can't be the reason for the
    // refusal.
    UserManager::SetDia(cost);
    panel->ShowSkillRoulettePopup();
    EXPECT_FALSE(panel->skillRoulettePopup->ActiveSelf());
    EXPECT_EQ(UserManager::Dia(), cost) << "nothing charged";
    EXPECT_EQ(LastNotice(), UiText("RouletteAllMax"));

    const int notices = recorder->Count(EVENT_TYPE::POPUP_SHOW);
    AdsManager::IsRewardAdsLoad();
    service->FinishLoads();
    panel->AdsSkillBuyButtonTap();
    EXPECT_EQ(recorder->Count(EVENT_TYPE::POPUP_SHOW), notices + 1) << "said so instead of showing the video";
    WatchToEnd();
    EXPECT_FALSE(panel->skillRoulettePopup->ActiveSelf());

    // One skill below its top level and the spin is sold again.
    Skill(owned.begin()->first)->level = 1;
    panel->ShowSkillRoulettePopup();
    EXPECT_TRUE(panel->skillRoulettePopup->ActiveSelf());
    auto* roulette = panel->skillRoulettePopup->GetComponent<UI_SkillRoulettePopup>();
    for (int frame = 0; frame < 40 * 60 && roulette->isRouletteActive; ++frame) Frame();
    // The one skill below its top level is the only possible prize. owned is a sorted map that is
    // not changed in between, so begin() names the same key both times.
    EXPECT_EQ(roulette->LastSkillKey(), owned.begin()->first);
    EXPECT_EQ(UserManager::Dia(), 0);
}

}  // namespace
}  // namespace wm::test
