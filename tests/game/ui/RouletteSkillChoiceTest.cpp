// The level-up skill choice: the panel pauses the run, offers skills the weapon lacks,
// and the confirmed one goes into the player's weapon for this run only.

#include "UiScreensFixture.h"

#include <memory>
#include <set>

#include "core/ResourceManager.h"
#include "data/CarInfo.h"
#include "data/SkillInfoTable.h"
#include "platform/widgets/Image.h"
#include "platform/widgets/Text.h"
#include "skills/BulletItem.h"
#include "skills/SkillItem.h"
#include "skills/SkillTemplates.h"
#include "skills/Weapon.h"
#include "ui/Screens.h"
#include "ui/UiText.h"
#include "ui/mapselect/RunScreens.h"
#include "ui/roulette/SkillSelectUI.h"
#include "ui/roulette/UI_SkillCell.h"
#include "ui/roulette/UI_SkillSelectPanel.h"
#include "vehicle/Car.h"
#include "vehicle/WeaponTemplates.h"
#include "world/CarBody.h"
#include "world/JoyStick.h"

namespace wm::test {
namespace {

// Wires the run's screens to a real car and weapon. The table holds six skills and the weapon
// starts with PowerUp, which leaves five candidates for the panel's three cells. The weapon, its
// default attack and the screen hold plain pointers to the skill table that the fixture owns.
class SkillChoiceTest : public UiScreensTest {
protected:
    void SetUp() override {
        UiScreensTest::SetUp();
        // The joystick and the resource cache are shared by the whole process, so they are reset
        // here and again in TearDown; otherwise one test could see what another left.
        JoyStick::ResetShared();
        ResourceManager::Instance().ClearCache();
        // The templates are registered once the cache is empty and before BuildCar, which equips a
        // weapon from them.
        WeaponTemplates::RegisterBullet();
        SkillTemplates::RegisterAll();
        std::vector<SkillTableData> rows;
        for (const char* name : {"PowerUp", "FireSpeedUp", "Booster", "Critical", "KnockBack", "BigBullet"}) {
            SkillTableData row;
            row.id = name;
            row.name = name;
            row.level = 1;
            row.skilltype = SkillType::Stat;
            row.description = std::string(name) + "_Desc";
            row.rate1 = 0.1f;
            rows.push_back(row);
        }
        skills = std::make_unique<SkillInfoTable>(rows, nullptr);
        CarTableData carRow;
        carRow.id = "C001";
        carRow.name = "C001";
        carRow.car = "Rustler";
        carRow.hp = 100;
        carRow.atk = 10;
        carRow.atkspd = 0.5f;
        carRow.gold = 1;
        carInfo = std::make_unique<CarInfo>(carRow);
        // Needs both skills and carInfo, so it comes after they are made.
        BuildCar();

        recorder->Listen({EVENT_TYPE::INGAME_SETSPAWN, EVENT_TYPE::INGAME_SKILLSELECT});
        for (const char* name : {"InGame", "Object", "JoyStick"}) MakeScreen(name);
        ScreenSet set = BuildScreenSet(nullptr);
        AddRunScreens(set);
        StartScreens(set);
        Frame();
        screen = static_cast<SkillSelectUI*>(GUIManager::Find("SkillSelect"));
        ASSERT_NE(screen, nullptr);
        // The screen is given this test's weapon and table before the first level-up, when it
        // starts to read them.
        screen->weapon = weapon;
        screen->skillTable = skills.get();
        panel = screen->skillSelectPanel;
        // The choice opens only in this state; NoChoiceOutsideARunOrWithEverySlotTaken shows it
        // staying shut in InGameEnd.
        GameManager::SetGameState(GameState::InGame);
    }
    void TearDown() override {
        JoyStick::ResetShared();
        ResourceManager::Instance().ClearCache();
        UiScreensTest::TearDown();
    }

    void BuildCar() {
        // Created inactive so that the table pointers are set before any component wakes; it is
        // activated further down, and only then does WeaponInit run.
        GameObject* root = GameObject::Create("Rustler", nullptr, false);
        Car* car = root->AddComponent<Car>();
        GameObject* bodyObj = GameObject::Create("Body", &root->transform());
        CarBody* body = bodyObj->AddComponent<CarBody>();
        weapon = WeaponTemplates::Equip(root, *car, *body);
        weapon->skillTable = skills.get();
        // The default attack keeps its own pointer to the table, so setting the weapon's is not
        // enough.
        weapon->defaultAttack->skillTable = skills.get();
        root->SetActive(true);
        std::vector<std::string> loadout{"PowerUp", "", "", "", "", ""};
        carInfo->SetSkill(loadout);
        weapon->WeaponInit(car, carInfo.get(), true);
    }
    // The frame after the event gives the panel time to be up and laid out before a test taps on
    // it.
    void LevelUp() {
        EventManager::emit(EVENT_TYPE::INGAME_SKILLSELECTACTIVE, recorder, true);
        Frame();
    }
    // Gives the payloads of INGAME_SETSPAWN in the order they came: false stops the spawning, true
    // starts it again. any_cast throws if a payload is not a bool.
    std::vector<bool> SpawnSwitches() const {
        std::vector<bool> out;
        for (const auto& e : recorder->events)
            if (e.type == EVENT_TYPE::INGAME_SETSPAWN) out.push_back(std::any_cast<bool>(e.param));
        return out;
    }

    std::unique_ptr<SkillInfoTable> skills;
    std::unique_ptr<CarInfo> carInfo;
    Weapon* weapon = nullptr;
    SkillSelectUI* screen = nullptr;
    UI_SkillSelectPanel* panel = nullptr;
};

TEST_F(SkillChoiceTest, ALevelUpPausesTheRunAndOffersSkillsTheWeaponLacks) {
    UserManager::AddSkillCard("KnockBack", 1, *skills);
    LevelUp();
    EXPECT_TRUE(GUIManager::IsGUIOn("SkillSelect"));
    EXPECT_EQ(Time::TimeScale(), 0);
    EXPECT_EQ(SpawnSwitches(), std::vector<bool>{false});
    ASSERT_EQ(panel->cellList.size(), 3u);
    // A set drops repeats, so a size of three proves that the three cells offer different skills.
    std::set<std::string> offered;
    for (UI_SkillCell* cell : panel->cellList) {
        ASSERT_NE(cell->skillInfo, nullptr);
        EXPECT_NE(cell->skillInfo->name, "PowerUp");  // already in the weapon
        offered.insert(cell->skillInfo->name);
        EXPECT_EQ(cell->TextAt(UI_SkillCell::E_TEXT::SkillLevelText)->text, "Lv.1");
    }
    EXPECT_EQ(offered.size(), 3u);
    EXPECT_EQ(offered.count("KnockBack"), 1u);  // the player's own cards come first
}

TEST_F(SkillChoiceTest, ConfirmingWithoutAChoiceKeepsThePanelAndTheChoiceGoesIntoTheWeapon) {
    LevelUp();
    // With no cell chosen the confirm button does nothing: the run stays paused and no pick is
    // announced.
    TapObject("SkillSelectButton");
    EXPECT_TRUE(GUIManager::IsGUIOn("SkillSelect"));
    EXPECT_EQ(Time::TimeScale(), 0);
    EXPECT_EQ(recorder->Count(EVENT_TYPE::INGAME_SKILLSELECT), 0);

    UI_SkillCell* second = panel->cellList[1];
    // Kept before confirming, because the cells are filled anew at the next level-up.
    const SkillInfo* chosen = second->skillInfo;
    TapWidget(second->ImageAt(UI_SkillCell::E_IMAGE::SkillButton));
    EXPECT_EQ(panel->currentInfo, chosen);
    EXPECT_EQ(panel->TextAt(UI_SkillSelectPanel::E_TEXT::SkillDescriptionText)->text, UiText(chosen->description));

    TapObject("SkillSelectButton");
    EXPECT_FALSE(GUIManager::IsGUIOn("SkillSelect"));
    EXPECT_EQ(Time::TimeScale(), 1);
    // One stop and one start: the confirm without a choice added no switch of its own.
    EXPECT_EQ((SpawnSwitches()), (std::vector<bool>{false, true}));
    ASSERT_EQ(recorder->Count(EVENT_TYPE::INGAME_SKILLSELECT), 1);
    EXPECT_TRUE(weapon->IsHaveSkill(*chosen));
    // The pick joins the skill that was there and does not replace it.
    EXPECT_TRUE(weapon->IsHaveSkill(*skills->GetInfo("PowerUp")));
    // The saved loadout is what the next run starts from; the pick is not in it.
    EXPECT_EQ(carInfo->skillkeys[0], "PowerUp");
    EXPECT_FALSE(carInfo->IsHaveSkillKey(chosen->name));

    // The next level-up starts with nothing chosen.
    LevelUp();
    EXPECT_EQ(panel->currentInfo, nullptr);
    // The weapon now holds two of the six skills, so four remain for three cells and the pick
    // cannot come round again.
    for (UI_SkillCell* cell : panel->cellList) EXPECT_NE(cell->skillInfo, chosen);
}

TEST_F(SkillChoiceTest, NoChoiceOutsideARunOrWithEverySlotTaken) {
    GameManager::SetGameState(GameState::InGameEnd);
    LevelUp();
    EXPECT_FALSE(GUIManager::IsGUIOn("SkillSelect"));

    GameManager::SetGameState(GameState::InGame);
    // These six names are the whole table, so the weapon has no slot left and the panel would have
    // no skill to offer either.
    std::vector<std::string> full{"PowerUp", "FireSpeedUp", "Booster", "Critical", "KnockBack", "BigBullet"};
    carInfo->SetSkill(full);
    // The weapon takes its skills from the loadout in WeaponInit, so it has to run again after
    // SetSkill.
    weapon->WeaponInit(weapon->curCar, carInfo.get(), true);
    LevelUp();
    EXPECT_FALSE(GUIManager::IsGUIOn("SkillSelect"));
    // Time must not stop when no panel opens, or nothing would start it again.
    EXPECT_EQ(Time::TimeScale(), 1);
}

// The panel set the time scale to 0. If it closed without putting 1 back, the menu would stand
// still.
TEST_F(SkillChoiceTest, TheRunEndingClosesAnOpenChoiceAndResumesTime) {
    LevelUp();
    ASSERT_TRUE(GUIManager::IsGUIOn("SkillSelect"));
    EventManager::emit(EVENT_TYPE::OUTGAME_INIT, recorder);
    EXPECT_FALSE(GUIManager::IsGUIOn("SkillSelect"));
    EXPECT_EQ(Time::TimeScale(), 1);
}

}  // namespace
}  // namespace wm::test
