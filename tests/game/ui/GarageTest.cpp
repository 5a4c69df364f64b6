/*
 * Takes the garage panel through paging, buying cars, upgrading stats with gold or diamonds and
 * going on to the skill screen. SetUp shows the garage and lets a frame pass, so a test starts on
 * the first car. Tests then fill the wallet, call the panel's methods or tap objects by name, and
 * compare wallet, recorded events and labels. One test also opens a second SaveStore on the same
 * file to see what a purchase has committed.
 */
#include "game/ui/OutGameScreensFixture.h"

#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <functional>

#include "core/Utility.h"
#include "platform/store/SaveStore.h"
#include "platform/widgets/Image.h"
#include "ui/garage/GarageWidgets.h"
#include "ui/garage/UI_GaragePanel.h"
#include "ui/popup/PopupController.h"

namespace wm::test {
namespace {

class GarageTest : public OutGameScreensTest {
protected:
    void SetUp() override {
        OutGameScreensTest::SetUp();
        GUIManager::Show("Garage");
        Frame();
        panel = GameObject::Find("GaragePanel")->GetComponent<UI_GaragePanel>();
        // A fatal failure in SetUp keeps the test body from running, so the tests can use panel
        // without checking it.
        ASSERT_NE(panel, nullptr);
    }
    // upButtons follows the order of CarStatType, so the enum value is the index. The object name
    // "UpButton2" for Mspd goes by the same order.
    UI_UpButton* Button(CarStatType type) const { return panel->upButtons[static_cast<size_t>(type)]; }
    std::string ButtonText(CarStatType type, UI_UpButton::E_TEXT which) const {
        return Button(type)->TextAt(which)->text;
    }
    UI_GaragePanel* panel = nullptr;
};

TEST_F(GarageTest, ShowingTheGarageHidesTheMenuAndPutsTheFirstCarOnShow) {
    EXPECT_TRUE(GUIManager::IsGUIOn("Garage"));
    EXPECT_FALSE(GUIManager::IsGUIOn("OutGame"));
    // Makes sure there is an event before front() is read below. The car setting has to be the
    // first event recorded.
    ASSERT_GE(recorder->Count(EVENT_TYPE::CAR_SETTING), 1);
    const auto* setting = EventParam<CarSettingPair>(recorder->events.front().param);
    ASSERT_NE(setting, nullptr);
    EXPECT_EQ(setting->Item1, panel->carInfoes[0]->carPrefab);
    EXPECT_EQ(setting->Item2, CarSettingType::Garage);
    EXPECT_FALSE(panel->ImageAt(UI_GaragePanel::E_IMAGE::BuyButton)->gameObject()->ActiveSelf());
}

TEST_F(GarageTest, UpgradeChargesTheRowPriceLevelByLevelUpToTheCap) {
    // Meant to outlast all the upgrades, so that the cap and not the wallet ends them.
    UserManager::SetGold(1000000);
    CarInfo* car = panel->CurCar();
    const auto& upgrades = TableManager::CarUpgradeInfoTable();
    // Levels count from 0 in the data and from 1 on the button: level 0 reads "Lv1" and its price
    // is in row 0.
    EXPECT_EQ(ButtonText(CarStatType::Hp, UI_UpButton::E_TEXT::LvText), "Lv1");
    EXPECT_EQ(ButtonText(CarStatType::Hp, UI_UpButton::E_TEXT::UpCost),
              Utility::ReturnConvertPrice(upgrades.GetLevel(0)->cost2));

    // Row n holds the price of going from level n to n + 1. A cap of 3 would charge rows 0, 1 and
    // 2.
    for (int level = 0; level < car->hpMaxLv; ++level) {
        const int before = UserManager::Gold();
        const int price = upgrades.GetLevel(level)->cost2;
        panel->CarUpgrade(static_cast<int>(CarStatType::Hp));
        ASSERT_EQ(UserManager::Gold(), before - price) << "level " << level;
        // The event carries the balance before and after the charge, not the price.
        EXPECT_EQ(LastPair(EVENT_TYPE::GOODS_GOLD), IntPair(before, before - price));
    }
    // At the cap GetStatLevel gives -1 and not the level, so its result must be checked before it
    // is used as a row index.
    EXPECT_EQ(car->GetStatLevel(CarStatType::Hp), -1);
    EXPECT_EQ(ButtonText(CarStatType::Hp, UI_UpButton::E_TEXT::LvText), "LvMax");
    EXPECT_EQ(ButtonText(CarStatType::Hp, UI_UpButton::E_TEXT::UpCost), "Max");
    EXPECT_FALSE(Button(CarStatType::Hp)->ImageAt(UI_UpButton::E_IMAGE::DiaIcon)->gameObject()->ActiveSelf());
    EXPECT_EQ(panel->carStatLabels[1]->TextAt(UI_UpLabel::E_TEXT::UpPointText)->text,
              FormatStatValue(car->GetStat(CarStatType::Hp)));

    // Past the cap nothing is charged and no message comes.
    const int gold = UserManager::Gold();
    panel->CarUpgrade(static_cast<int>(CarStatType::Hp));
    EXPECT_EQ(UserManager::Gold(), gold);
    EXPECT_EQ(recorder->Count(EVENT_TYPE::POPUP_SHOW), 0);
    EXPECT_TRUE(Played("sfx:Button_Click_Up"));
}

TEST_F(GarageTest, DiamondStatsChargeTheDiamondColumnAndShowItsMark) {
    UserManager::SetDia(100);
    // Diamond stats are paid from cost and gold stats from cost2 of the same row.
    const int price = TableManager::CarUpgradeInfoTable().GetLevel(0)->cost;
    EXPECT_EQ(Button(CarStatType::Aspd)->ImageAt(UI_UpButton::E_IMAGE::DiaIcon)->sprite, "UI/SmallDiamondIcon");
    EXPECT_EQ(Button(CarStatType::Atk)->ImageAt(UI_UpButton::E_IMAGE::DiaIcon)->sprite, "UI/SmallGoldIcon");
    TapObject("UpButton2");  // Mspd
    EXPECT_EQ(UserManager::Dia(), 100 - price);
    EXPECT_EQ(panel->CurCar()->GetStatLevel(CarStatType::Mspd), 1);
    EXPECT_EQ(ButtonText(CarStatType::Mspd, UI_UpButton::E_TEXT::LvText), "Lv2");
}

TEST_F(GarageTest, AShortWalletChangesNothingAndShowsTheMatchingNotice) {
    struct Case {
        CarStatType stat;
        const char* notice;
    };
    // Atk is paid in gold and Aspd in diamonds, so the two cases cover both wallets and both
    // notices.
    for (const Case& c : {Case{CarStatType::Atk, "GoldNotice"}, Case{CarStatType::Aspd, "DiaNotice"}}) {
        panel->CarUpgrade(static_cast<int>(c.stat));
        EXPECT_EQ(panel->CurCar()->GetStatLevel(c.stat), 0);
        EXPECT_EQ(LastNotice(), UiText(c.notice));
    }
    // Counts cannot be negative, so a sum of 0 proves that neither balance event was sent.
    EXPECT_EQ(recorder->Count(EVENT_TYPE::GOODS_GOLD) + recorder->Count(EVENT_TYPE::GOODS_DIA), 0);
    EXPECT_NE(set.popups->OpenPopup(), nullptr);
}

TEST_F(GarageTest, PagingWrapsAndAnUnownedCarKeepsThePlayedCarAndHidesTheUpgrades) {
    // Sets a known key first, so that paging to an unowned car can be seen to leave it alone.
    GameManager::SetCurCarKey("C001");
    const int count = static_cast<int>(panel->carInfoes.size());
    // Going back from index 0 wraps to the last car: with five cars, to index 4. That car is not
    // owned, so no tap event is sent.
    TapObject("PrevCarButton");
    EXPECT_EQ(panel->curIndex, count - 1);
    EXPECT_EQ(GameManager::CurCarKey(), "C001");
    EXPECT_EQ(recorder->Count(EVENT_TYPE::OUTGAME_SELECTCARTAP), 0);
    EXPECT_TRUE(panel->ImageAt(UI_GaragePanel::E_IMAGE::BuyButton)->gameObject()->ActiveSelf());
    for (UI_UpButton* b : panel->upButtons) EXPECT_FALSE(b->gameObject()->ActiveSelf());
    EXPECT_EQ(panel->TextAt(UI_GaragePanel::E_TEXT::BuyText)->text, std::to_string(panel->CurCar()->price));
    TapObject("NextCarButton");
    EXPECT_EQ(panel->curIndex, 0);
    // Two page turns but one event: only the turn that landed on the owned car sent it.
    EXPECT_EQ(recorder->Count(EVENT_TYPE::OUTGAME_SELECTCARTAP), 1);
    for (UI_UpButton* b : panel->upButtons) EXPECT_TRUE(b->gameObject()->ActiveSelf());

    // The car on show is owned again, so the skill screen opens. For an unowned car the same call
    // shows the BuyCarPlease notice.
    panel->ShowSkillPanel();
    EXPECT_TRUE(GUIManager::IsGUIOn("Skill"));
}

TEST_F(GarageTest, BuyingWithExactlyThePriceInEitherCurrencyLeavesZero) {
    for (PriceType currency : {PriceType::DIA, PriceType::GOLD}) {
        // Moves on one car each round, so the second currency is tried on a car that is still
        // unowned.
        panel->ChangeCar(1);
        CarInfo* car = panel->CurCar();
        ASSERT_FALSE(UserManager::IsHaveCar(car->id));
        // Overrides the currency in the table, so both ways of paying are run whatever the content
        // says.
        car->priceType = currency;
        panel->ShowSkillPanel();
        EXPECT_EQ(LastNotice(), UiText("BuyCarPlease"));

        const bool gold = currency == PriceType::GOLD;
        // The wallet is still short here: the tap may show the notice for this currency but must
        // not unlock the car.
        panel->BuyCar();
        EXPECT_EQ(LastNotice(), UiText(gold ? "GoldNotice" : "DiaNotice"));
        EXPECT_FALSE(UserManager::IsHaveCar(car->id));

        if (gold) UserManager::SetGold(car->price); else UserManager::SetDia(car->price);
        panel->BuyCar();
        EXPECT_TRUE(UserManager::IsHaveCar(car->id));
        EXPECT_EQ(gold ? UserManager::Gold() : UserManager::Dia(), 0);
        EXPECT_EQ(LastPair(gold ? EVENT_TYPE::GOODS_GOLD : EVENT_TYPE::GOODS_DIA), IntPair(car->price, 0));
        EXPECT_EQ(GameManager::CurCarKey(), car->id);
        EXPECT_FALSE(panel->ImageAt(UI_GaragePanel::E_IMAGE::BuyButton)->gameObject()->ActiveSelf());
        // A second tap on an owned car charges nothing.
        if (gold) UserManager::SetGold(car->price); else UserManager::SetDia(car->price);
        panel->BuyCar();
        EXPECT_EQ(gold ? UserManager::Gold() : UserManager::Dia(), car->price);
    }
}

// A purchase is on disk whole the moment it is made: a crash right after keeps the price and what it bought
// together. A second connection sees only what was committed.
TEST_F(GarageTest, EveryPurchaseIsOnDiskWithItsPriceTheMomentItIsMade) {
    // The process id in the name keeps two runs at the same time from sharing a file.
    const std::string path =
        (std::filesystem::temp_directory_path() / ("wm-garage-" + std::to_string(getpid()) + ".db")).string();
    // A file left behind by an earlier run would bring its old balance and cars into this one.
    std::filesystem::remove(path);
    // The main store is opened on this file before the first purchase, so that the purchases are
    // saved there.
    ASSERT_TRUE(SaveStore::Main().Open(path));
    panel->ChangeCar(1);
    CarInfo* car = panel->CurCar();
    ASSERT_FALSE(UserManager::IsHaveCar(car->id));
    car->priceType = PriceType::GOLD;
    const int upgradeCost = TableManager::CarUpgradeInfoTable().GetLevel(0)->cost2;

    struct Case {
        const char* what;
        std::function<void()> buy;
        std::function<void(const SaveStore&)> check;
    };
    // The order matters: the second case upgrades the car that the first one buys. The lambdas
    // capture locals by reference, so they may only run inside this test.
    const std::vector<Case> cases = {
        {"a car", [&] { UserManager::SetGold(car->price + 7); panel->BuyCar(); },
         [&](const SaveStore& disk) {
             // Paying the price out of price + 7 leaves 7. A remainder other than 0 tells a saved
             // balance from one that was not written.
             EXPECT_EQ(disk.GetInt("goldData"), 7);
             // A missing key becomes an empty list, so the check below fails cleanly instead of
             // reading an empty optional.
             const auto owned = disk.GetStringArray("UnlockCars").value_or(std::vector<std::string>{});
             EXPECT_NE(std::find(owned.begin(), owned.end(), car->id), owned.end());
         }},
        {"an upgrade", [&] { UserManager::SetGold(upgradeCost + 3); panel->CarUpgrade(static_cast<int>(CarStatType::Hp)); },
         [&](const SaveStore& disk) {
             EXPECT_EQ(disk.GetInt("goldData"), 3);
             const auto levels = disk.GetIntArrayMap("CarUpLevel").value_or(std::map<std::string, std::vector<int>>{});
             // Stops here if the car has no entry, as at() on the next line would throw.
             ASSERT_TRUE(levels.count(car->id));
             // Levels are stored as one list per car, indexed by CarStatType.
             EXPECT_EQ(levels.at(car->id).at(static_cast<size_t>(CarStatType::Hp)), 1);
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        c.buy();
        // Opened straight after the purchase, with no frame stepped and the main store still open,
        // so a save put off until later would be missed and fail the check.
        SaveStore disk;
        ASSERT_TRUE(disk.Open(path));
        c.check(disk);
    }
    // Closes the main store before its file is removed, so that later tests do not go on saving
    // into it.
    SaveStore::Main().Close();
    std::filesystem::remove(path);
}

TEST_F(GarageTest, TheGarageButtonMarksANewSkillUntilTapped) {
    GUIManager::Show("OutGame");
    Frame();
    GameObject* mark = GameObject::Find("NewIcon");
    ASSERT_NE(mark, nullptr);
    EXPECT_FALSE(mark->ActiveSelf());
    // The flag has to be set before the event goes out, because the event is what makes the button
    // look at it.
    UserManager::isNewSkill = true;
    EventManager::emit(EVENT_TYPE::CHANGE_GRAGE, nullptr);
    EXPECT_TRUE(mark->ActiveSelf());
    UserManager::isNewSkill = false;
    TapObject("GarageButton");
    EXPECT_FALSE(mark->ActiveSelf());
    EXPECT_TRUE(GUIManager::IsGUIOn("Garage"));
}

}  // namespace
}  // namespace wm::test
