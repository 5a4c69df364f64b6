/*
 * Drives the car select panel: paging, buying a car with diamonds and rolling a new skill into one
 * of the car's slots. A test prepares the car's skills, calls Open and picks a slot through
 * SelectSkillCallback, which also sets curPrice; SkillShuffle then starts the roll. The roll takes
 * time, and the charge and the new skill both come at its end, so the clock has to be stepped
 * before either can be read.
 */
#include "game/ui/OutGameScreensFixture.h"

#include "platform/widgets/Button.h"
#include "ui/carselect/UI_CarSelectPanel.h"
#include "ui/carselect/UI_SelectSkillCell.h"

namespace wm::test {
namespace {

class CarSelectTest : public OutGameScreensTest {
protected:
    // Has to run before a test uses panel, which is null until then.
    void Open() {
        GUIManager::Show("CarSelect");
        Frame();
        panel = GameObject::Find("CarSelectPanel")->GetComponent<UI_CarSelectPanel>();
    }
    // Walks the recorded events from the newest back and returns the car of the latest tap. Tap
    // events without a CarInfo pointer are passed over, and the result is null if no tap is left.
    const CarInfo* LastTapped() const {
        for (auto it = recorder->events.rbegin(); it != recorder->events.rend(); ++it) {
            if (it->type != EVENT_TYPE::OUTGAME_SELECTCARTAP) continue;
            if (const auto* car = EventParam<const CarInfo*>(it->param)) return *car;
        }
        return nullptr;
    }
    bool RerollShown() const {
        return panel->ButtonAt(UI_CarSelectPanel::E_BUTTON::SelectSkillButton)->gameObject()->ActiveSelf();
    }
    UI_CarSelectPanel* panel = nullptr;
};

TEST_F(CarSelectTest, BuyingWithExactlyThePriceAndLeavingAnUnownedCarRevertsToTheLastOwned) {
    Open();
    EXPECT_EQ(GameManager::GameState(), GameState::CarSelect);
    panel->CarChangeButton(1);
    CarInfo* car = panel->CurCar();
    EXPECT_EQ(LastTapped(), car);
    // The wallet is short at this first try, so only the notice comes. The second try has exactly
    // the price, which must be enough.
    panel->BuyCar();
    EXPECT_EQ(LastNotice(), UiText("DiaNotice"));
    UserManager::SetDia(car->price);
    panel->BuyCar();
    EXPECT_TRUE(UserManager::IsHaveCar(car->id));
    EXPECT_EQ(LastPair(EVENT_TYPE::GOODS_DIA), IntPair(car->price, 0));

    // Moves on to a car that is not owned. Closing there must announce the last key in HaveCarKey,
    // the car just bought.
    panel->CarChangeButton(1);
    ASSERT_FALSE(UserManager::IsHaveCar(panel->CurCar()->id));
    panel->Close();
    EXPECT_EQ(LastTapped()->id, UserManager::HaveCarKey().back());
    EXPECT_EQ(LastTapped()->id, car->id);
    EXPECT_TRUE(GUIManager::IsGUIOn("OutGame"));
}

TEST_F(CarSelectTest, SlotZeroWithASkillOffersNoRerollAnEmptySlotAlwaysAtTwiceThePrice) {
    CarInfo* car = TableManager::CarInfoTable().GetInfo("C001").get();
    car->SetSkill({"PowerUp"});
    Open();
    // The filled slot 0 costs the base price once and the empty slot 1 costs it twice: a base of
    // 50 gives 50 and 100.
    const int base = TableManager::GoodsInfoTable().GetInfo("DiaValue")->value1 * 1;
    panel->SelectSkillCallback(TableManager::SkillInfoTable().GetInfo("PowerUp").get(), panel->skillCells[0]);
    EXPECT_FALSE(RerollShown());
    EXPECT_EQ(panel->curPrice, base);
    panel->SelectSkillCallback(nullptr, panel->skillCells[1]);
    EXPECT_TRUE(RerollShown());
    EXPECT_EQ(panel->curPrice, 2 * base);
}

TEST_F(CarSelectTest, ARerollChargesFlickersThenFitsANewSkillAndIgnoresChoicesMeanwhile) {
    CarInfo* car = TableManager::CarInfoTable().GetInfo("C001").get();
    car->SetSkill({"PowerUp"});
    Open();
    panel->SelectSkillCallback(nullptr, panel->skillCells[1]);
    // A roll refused for lack of diamonds must leave isShuffling false, or the paid roll below
    // could not start.
    panel->SkillShuffle();
    EXPECT_EQ(LastNotice(), UiText("DiaNotice"));
    EXPECT_FALSE(panel->isShuffling);

    const int price = panel->curPrice;
    UserManager::SetDia(price);
    panel->SkillShuffle();
    EXPECT_TRUE(panel->isShuffling);
    EXPECT_EQ(UserManager::Dia(), price) << "taken when the roll lands, with the skill";
    for (Button* b : panel->DisableButtons) EXPECT_FALSE(b->gameObject()->ActiveSelf());
    // A choice made during the roll is dropped. Otherwise the result would land in cell 2 and not
    // in the cell that was priced.
    panel->SelectSkillCallback(nullptr, panel->skillCells[2]);
    EXPECT_EQ(panel->curSkillCell, panel->skillCells[1]);

    // Allows 0.05 s for each skill in the table and half a second to spare: with 20 skills, 1.5 s.
    Seconds(0.05 * TableManager::SkillInfoTable().GetLength() + 0.5);
    EXPECT_FALSE(panel->isShuffling);
    for (Button* b : panel->DisableButtons) EXPECT_TRUE(b->gameObject()->ActiveSelf());
    EXPECT_EQ(UserManager::Dia(), 0);
    const std::string rolled = car->skillkeys[1];
    ASSERT_FALSE(rolled.empty());
    // Skills the car already carries are left out of the draw.
    EXPECT_NE(rolled, "PowerUp");
    EXPECT_TRUE(UserManager::IsHaveSkill(rolled));
    EXPECT_EQ(panel->skillCells[1]->skillInfo, TableManager::SkillInfoTable().GetInfo(rolled).get());
}

TEST_F(CarSelectTest, ARerollWithNoSkillLeftToDrawSaysSoAndChargesNothing) {
    // Content with as many skills as the car has slots, and the car carrying them all.
    std::vector<SkillTableData> rows;
    std::vector<std::string> names;
    for (const auto& skill : TableManager::SkillInfoTable().GetArray()) {
        // Stops at as many skills as the car has slots. Fitting all of them then leaves nothing to
        // draw.
        if (rows.size() == CarInfo::kSkillSlots) break;
        SkillTableData row;
        row.id = skill->id;
        row.name = skill->name;
        row.level = 1;
        row.skilltype = skill->skillType;
        rows.push_back(row);
        names.push_back(skill->name);
    }
    // Replaces the shared table, which is why the rows and names were copied out of it first.
    TableManager::SkillInfoTable() = SkillInfoTable(rows, nullptr);
    CarInfo* car = TableManager::CarInfoTable().GetInfo("C001").get();
    car->SetSkill(names);
    Open();
    panel->SelectSkillCallback(nullptr, panel->skillCells[1]);
    // With the full price in the wallet, the lack of skills is the only reason left to refuse.
    UserManager::SetDia(panel->curPrice);
    panel->SkillShuffle();
    EXPECT_FALSE(panel->isShuffling);
    EXPECT_EQ(UserManager::Dia(), panel->curPrice) << "nothing charged";
    EXPECT_EQ(LastNotice(), UiText("RerollNothingLeft"));
    // The table is shared by other tests, so the cut-down one must not stay behind.
    TableManager::DataReset();
}

}  // namespace
}  // namespace wm::test
