#include "UiScreensFixture.h"

#include <filesystem>
#include <unistd.h>

#include "core/SceneData.h"
#include "data/TableManager.h"
#include "platform/render/FramePacing.h"
#include "platform/store/SaveStore.h"
#include "platform/widgets/Text.h"
#include "ui/Screens.h"
#include "ui/common/ToggleSwitch.h"
#include "ui/outgame/OutGameUI.h"
#include "ui/outgame/UI_BottomPanel.h"
#include "ui/outgame/UI_SettingPopup.h"
#include "ui/pause/UI_PausePanel.h"
#include "ui/skill/UI_SkillItemCell.h"

namespace wm::test {
namespace {

class MenuScreensTest : public UiScreensTest {
protected:
    void SetUp() override {
        UiScreensTest::SetUp();
        // Recording has to begin before Start, which already causes the one OUTGAME_INIT that the
        // start-up test counts.
        recorder->Listen({EVENT_TYPE::OUTGAME_INIT, EVENT_TYPE::POPUP_SHOW});
    }
    // The screens of this build plus stand-ins for screens the menus reach by name.
    void Start(std::initializer_list<const char*> standIns = {}) {
        for (const char* name : standIns) standIn[name] = MakeScreen(name);
        set = BuildScreens(nullptr);
        Frame();
    }
    static std::string TextOf(const std::string& name) {
        GameObject* go = GameObject::Find(name);
        return go && go->GetComponent<Text>() ? go->GetComponent<Text>()->text : "<none>";
    }
    // Follows the screen set without null checks, so it is valid only after Start has filled set.
    UI_SettingPopup* Settings() const { return set.outGame->bottomPanel->settingPopup; }

    ScreenSet set;
    std::map<std::string, CountingScreen*> standIn;
};

TEST_F(MenuScreensTest, StartUpShowsTheMainMenuWithTheWallet) {
    Start();
    for (const char* name : {"OutGame", "Goods", "Popup", "InGamePause"}) {
        EXPECT_TRUE(GUIManager::IsRegistered(name)) << name;
    }
    EXPECT_TRUE(GUIManager::IsGUIOn("OutGame"));
    EXPECT_TRUE(GUIManager::IsGUIOn("Goods"));
    EXPECT_FALSE(GUIManager::IsGUIOn("InGamePause"));
    EXPECT_FALSE(GUIManager::IsGUIOn("Popup"));
    EXPECT_EQ(GameManager::GameState(), GameState::MainMenu);
    EXPECT_EQ(recorder->Count(EVENT_TYPE::OUTGAME_INIT), 1);
    EXPECT_TRUE(Played("bgm:Out_Main_BGM"));
    EXPECT_EQ(TextOf("CarNameText"), "Rustler");
    EXPECT_EQ(TextOf("StageText"), "Stage 1");
    EXPECT_EQ(TextOf("MapNameText"), "Rustfield");
}

TEST_F(MenuScreensTest, ShowingTheMenuHidesTheRunScreensAndSkipsTheResetAfterTheGarage) {
    Start({"Garage", "JoyStick", "InGame", "MapSelect", "Object", "GameResult"});
    for (const char* name : {"Garage", "JoyStick", "InGame"}) GUIManager::Show(name);
    GUIManager::Hide("OutGame");
    GUIManager::Show("OutGame");
    EXPECT_EQ(recorder->Count(EVENT_TYPE::OUTGAME_INIT), 1);  // only the start-up one
    for (const char* name : {"Garage", "JoyStick", "InGame"}) EXPECT_FALSE(GUIManager::IsGUIOn(name)) << name;

    // From anywhere else the run side is reset again; a second show changes nothing.
    GUIManager::Hide("OutGame");
    // InGameEnd plays the return from a finished run. The first Show raises the count from 1 to 2,
    // and the second must not make it 3.
    GameManager::SetGameState(GameState::InGameEnd);
    GUIManager::Show("OutGame");
    GUIManager::Show("OutGame");
    EXPECT_EQ(recorder->Count(EVENT_TYPE::OUTGAME_INIT), 2);
    EXPECT_EQ(GameManager::GameState(), GameState::MainMenu);
}

TEST_F(MenuScreensTest, BottomBarLeadsToRegisteredScreensAndStaysForMissingOnes) {
    Start();
    // MapSelect is not registered yet. The tap still clicks, but the menu must not be hidden, or
    // the player would be left without a screen.
    TapObject("StageStartButton");
    EXPECT_TRUE(GUIManager::IsGUIOn("OutGame"));
    EXPECT_TRUE(Played("sfx:Button_Click_Nor"));

    // Registering the screen now is enough for the same button to work, so its name is looked up
    // at the tap.
    CountingScreen* mapSelect = MakeScreen("MapSelect");
    TapObject("StageStartButton");
    EXPECT_EQ(mapSelect->shows, 1);
    CountingScreen* garage = MakeScreen("Garage");
    TapObject("GarageButton");
    EXPECT_EQ(garage->shows, 1);
}

TEST_F(MenuScreensTest, NewSkillPopupComesWithEveryMenuShowUntilTheFlagIsCleared) {
    UserManager::isNewSkill = true;
    UserManager::newSkill = "NoSuchSkill";
    Start({"InGame"});
    // Start shows the menu once and the loop twice more, which makes the 3 popups expected below.
    for (int round = 0; round < 2; ++round) {
        GUIManager::Hide("OutGame");
        GUIManager::Show("OutGame");
    }
    ASSERT_EQ(recorder->Count(EVENT_TYPE::POPUP_SHOW), 3);
    const PopupData* data = nullptr;
    for (const auto& e : recorder->events) {
        if (e.type == EVENT_TYPE::POPUP_SHOW) data = EventParam<PopupData>(e.param);
    }
    ASSERT_NE(data, nullptr);
    EXPECT_EQ(data->type, PopupType::GoToSkillUI);
    EXPECT_EQ(data->title, "New Skill!");
    EXPECT_TRUE(GUIManager::IsGUIOn("Popup"));
    EXPECT_TRUE(GameObject::Find("NewSkillPopup")->ActiveSelf());

    UserManager::isNewSkill = false;
    GUIManager::Hide("OutGame");
    GUIManager::Show("OutGame");
    EXPECT_EQ(recorder->Count(EVENT_TYPE::POPUP_SHOW), 3);
}

class SettingsTest : public MenuScreensTest {
protected:
    void SetUp() override {
        MenuScreensTest::SetUp();
        // The process id keeps test processes running side by side from sharing one file. A
        // leftover under the same name is removed, so the store starts without keys.
        path = (std::filesystem::temp_directory_path() / ("wm-ui-settings-" + std::to_string(::getpid()) + ".db"))
                   .string();
        std::filesystem::remove(path);
        ASSERT_TRUE(store.Open(path));
    }
    void TearDown() override {
        // The opener is static and the one set below captures its test's locals by reference, so
        // it must not outlast the test. The store is closed before its file is removed.
        UI_SettingPopup::SetUrlOpener(nullptr);
        store.Close();
        std::filesystem::remove(path);
        MenuScreensTest::TearDown();
    }
    // Opens the popup by its button, then points it at the test's store, where later taps are
    // saved. Start has to run first, because it builds the button.
    void OpenSettings() {
        TapObject("OptionButton");
        ASSERT_TRUE(Settings()->gameObject()->ActiveSelf());
        Settings()->saveStore = &store;
    }
    std::string path;
    SaveStore store;
};

TEST_F(SettingsTest, SwitchesChangeTheProfileTheSoundAndTheSaveAtOnce) {
    Start();
    OpenSettings();
    EXPECT_TRUE(Settings()->musicSwitch->IsOn());
    TapWidget(Settings()->musicSwitch->on->GetComponent<Widget>());
    // The "off" face now sits where "on" was; nothing else changed.
    EXPECT_FALSE(UserManager::BGMSound());
    EXPECT_TRUE(Played("bgm-off"));
    EXPECT_TRUE(Played("sfx:Button_Click_Option"));
    // The stored value follows the sound, not the word Mute in the key: music switched off is
    // saved as false.
    EXPECT_EQ(store.GetBool("BGMMute"), false);
    EXPECT_TRUE(UserManager::SFXSound());
    EXPECT_FALSE(store.HasKey("SFXMute"));

    TapWidget(Settings()->sfxSwitch->on->GetComponent<Widget>());
    EXPECT_FALSE(UserManager::SFXSound());
    EXPECT_TRUE(Played("sfx-off"));
    EXPECT_EQ(store.GetBool("SFXMute"), false);

    TapObject("CloseButton");
    EXPECT_FALSE(Settings()->gameObject()->ActiveSelf());
    UserManager::SetSFXSound(true);  // changed elsewhere meanwhile
    // Opening reads the profile again. The effects switch was left off but the profile now says
    // on, so it has to come back on, while the music stays off.
    OpenSettings();
    EXPECT_FALSE(Settings()->musicSwitch->IsOn());
    EXPECT_TRUE(Settings()->sfxSwitch->IsOn());
}

TEST_F(SettingsTest, TheFrameRateHoldSwitchTellsThePacingAndItsListener) {
    // The cap is static, so it is given a known value first, and before the listener is set, so
    // that this call is not among those heard.
    FramePacing::SetCapped(false);
    std::vector<bool> heard;
    FramePacing::SetListener([&heard](bool capped) { heard.push_back(capped); });
    Start();
    OpenSettings();
    EXPECT_FALSE(Settings()->frameCapSwitch->IsOn());
    // A switch is turned by tapping the face that shows, here "off" and further down "on". The
    // listener hears just these two changes, and nothing from closing and reopening.
    TapWidget(Settings()->frameCapSwitch->off->GetComponent<Widget>());
    EXPECT_TRUE(FramePacing::Capped());
    EXPECT_TRUE(Played("sfx:Button_Click_Option"));
    TapObject("CloseButton");
    OpenSettings();
    EXPECT_TRUE(Settings()->frameCapSwitch->IsOn()) << "the switch shows the choice when opened again";
    TapWidget(Settings()->frameCapSwitch->on->GetComponent<Widget>());
    EXPECT_FALSE(FramePacing::Capped());
    EXPECT_EQ(heard, (std::vector<bool>{true, false}));
    FramePacing::SetListener(nullptr);
}

TEST_F(SettingsTest, DataResetAsksFirstAndCancelKeepsEverything) {
    Start();
    OpenSettings();
    store.SetInt("goldData", 500);
    TapObject("DataResetButton");
    ASSERT_TRUE(Settings()->resetCheck->ActiveSelf());
    TapObject("ResetNoButton");
    EXPECT_FALSE(Settings()->resetCheck->ActiveSelf());
    EXPECT_EQ(store.GetInt("goldData"), 500);
}

TEST_F(SettingsTest, TheRateButtonOpensTheStorePageAndIsHiddenWithoutOne) {
    Start();
    OpenSettings();
    GameObject* rate = GameObject::Find("RatingButton");
    ASSERT_NE(rate, nullptr);
    // As the shipped content sets it.
    EXPECT_EQ(rate->ActiveSelf(), !UI_SettingPopup::ConfiguredStoreUrl(SceneData::Get("UI")).empty());
    EXPECT_TRUE(GameObject::Find("DataResetButton")->ActiveSelf());

    std::vector<std::string> opened;
    // Captured by reference, so clearing it later makes the same opener report failure.
    bool opens = true;
    UI_SettingPopup::SetUrlOpener([&](const std::string& url) {
        opened.push_back(url);
        return opens;
    });
    Settings()->SetStoreUrl("https://store.example/wrackmoor");
    ASSERT_TRUE(rate->ActiveSelf());
    TapObject("RatingButton");
    EXPECT_EQ(opened, std::vector<std::string>{"https://store.example/wrackmoor"});
    EXPECT_TRUE(Played("sfx:Button_Click_Nor"));

    // The capture starts here, so the warning can only come from the second tap. The opener is
    // still called, which brings opened to 2 entries.
    LogCapture log;
    opens = false;
    TapObject("RatingButton");
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "could not open https://store.example/wrackmoor"));

    Settings()->SetStoreUrl("");
    EXPECT_FALSE(rate->ActiveSelf());
    // Called directly because the button is hidden now. Without an address the opener is not
    // reached, so opened stays at 2.
    Settings()->RatingApp();
    EXPECT_EQ(opened.size(), 2u);
}

// What a packager may write as the store page; anything but a web address is refused by name.
TEST(StoreUrlSettingTest, OnlyHttpsAddressesAreTaken) {
    struct Case {
        const char* json;
        const char* url;  // what the rate button opens, "" = hidden
        bool warns;
    };
    // Three outcomes are covered. A full https address is returned exactly as written, even with
    // its scheme in capitals. A missing or blank setting gives no address and no warning. The rest
    // gives no address and a warning, including a scheme with no host after it, white space and a
    // value that is not a string. In the raw string \n is two characters, which JSON parsing turns
    // into a line break inside the address.
    const Case cases[] = {
        {R"({"Settings": {"storeUrl": "https://store.example/wrackmoor"}})", "https://store.example/wrackmoor", false},
        {R"({"Settings": {"storeUrl": "HTTPS://Store.example/x?a=1"}})", "HTTPS://Store.example/x?a=1", false},
        {R"({"Settings": {"storeUrl": ""}})", "", false},
        {R"({"Settings": {}})", "", false},
        {R"({})", "", false},
        {R"({"Settings": {"storeUrl": "http://store.example/"}})", "", true},
        {R"({"Settings": {"storeUrl": "file:///etc/passwd"}})", "", true},
        {R"({"Settings": {"storeUrl": "store.example/wrackmoor"}})", "", true},
        {R"({"Settings": {"storeUrl": "https://"}})", "", true},
        {R"({"Settings": {"storeUrl": "https:///etc/passwd"}})", "", true},
        {R"({"Settings": {"storeUrl": "https://store.example/a b"}})", "", true},
        {R"({"Settings": {"storeUrl": "https://store.example/\n--help"}})", "", true},
        {R"({"Settings": {"storeUrl": " https://store.example/"}})", "", true},
        {R"({"Settings": {"storeUrl": 42}})", "", true},
    };
    for (const Case& c : cases) {
        // A fresh capture for each case keeps the warning of one case from being counted for the
        // next.
        LogCapture log;
        const SceneData data = SceneData::FromText("Scene/UI.json", c.json);
        EXPECT_EQ(UI_SettingPopup::ConfiguredStoreUrl(data), c.url) << c.json;
        EXPECT_EQ(log.Contains(LogLevel::Warning, "Scene/UI.json: Settings.storeUrl"), c.warns) << c.json;
    }
}

TEST_F(SettingsTest, TheLanguageButtonsHandTheirLanguageToTheApp) {
    std::vector<std::string> chosen;
    UI_SettingPopup::SetLanguageChanger([&chosen](const std::string& code) { chosen.push_back(code); });
    Start();
    OpenSettings();
    TapObject("LanguageKoButton");
    TapObject("LanguageEnButton");
    // The hook holds a reference to chosen, so it is removed while the vector still exists.
    UI_SettingPopup::SetLanguageChanger(nullptr);
    EXPECT_EQ(chosen, (std::vector<std::string>{"ko", "en"}));
    // Without the app's hook a tap changes nothing and does not crash.
    TapObject("LanguageKoButton");
    EXPECT_EQ(chosen.size(), 2u);
}

class PauseTest : public MenuScreensTest {};

TEST_F(PauseTest, EscapePausesARunAndContinueResumesIt) {
    Start({"InGame", "JoyStick"});
    PressKey(Key::Escape);
    EXPECT_FALSE(GUIManager::IsGUIOn("InGamePause"));  // not during the menu

    GUIManager::Show("InGame");
    GameManager::SetGameState(GameState::InGame);
    PressKey(Key::Escape);
    EXPECT_TRUE(GUIManager::IsGUIOn("InGamePause"));
    EXPECT_EQ(Time::TimeScale(), 0.0f);
    EXPECT_EQ(GameManager::GameState(), GameState::InGamePause);
    EXPECT_FALSE(GUIManager::IsGUIOn("InGame"));

    // JoyStick was not shown before the pause, so finding it on afterwards is the work of
    // Continue.
    TapObject("ContinueButton");
    EXPECT_FALSE(GUIManager::IsGUIOn("InGamePause"));
    EXPECT_EQ(Time::TimeScale(), 1.0f);
    EXPECT_TRUE(GUIManager::IsGUIOn("InGame"));
    EXPECT_TRUE(GUIManager::IsGUIOn("JoyStick"));

    GameManager::SetGameState(GameState::InGame);
    PressKey(Key::P);
    EXPECT_TRUE(GUIManager::IsGUIOn("InGamePause"));
    PressKey(Key::P);
    EXPECT_FALSE(GUIManager::IsGUIOn("InGamePause"));
    EXPECT_EQ(Time::TimeScale(), 1.0f);

    // The gamepad's Start button does the same.
    GameManager::SetGameState(GameState::InGame);
    // Press and release get a frame apiece. The panel must still be on after the release, so one
    // push counts as one toggle, not two.
    InputInjector::PressGamepadButton(GamepadButton::Start);
    Frame();
    InputInjector::ReleaseGamepadButton(GamepadButton::Start);
    Frame();
    EXPECT_TRUE(GUIManager::IsGUIOn("InGamePause"));
}

TEST_F(PauseTest, QuittingReturnsToTheMenuWithGameTimeRunning) {
    Start({"InGame", "JoyStick"});
    GUIManager::Hide("OutGame");
    GUIManager::Hide("Goods");
    GUIManager::Show("InGamePause");
    ASSERT_EQ(Time::TimeScale(), 0.0f);
    const int inits = recorder->Count(EVENT_TYPE::OUTGAME_INIT);
    TapObject("HomeButton");
    EXPECT_FALSE(GUIManager::IsGUIOn("InGamePause"));
    EXPECT_TRUE(GUIManager::IsGUIOn("OutGame"));
    EXPECT_TRUE(GUIManager::IsGUIOn("Goods"));
    EXPECT_EQ(Time::TimeScale(), 1.0f);
    EXPECT_EQ(GameManager::GameState(), GameState::MainMenu);
    EXPECT_GT(recorder->Count(EVENT_TYPE::OUTGAME_INIT), inits);
}

TEST_F(PauseTest, HideAllRestartsGameTime) {
    Start();
    GUIManager::Show("InGamePause");
    // The panel goes away without Continue or Home here. Hiding it has to restart time by itself,
    // or the game would stand still afterwards.
    GUIManager::HideAll();
    EXPECT_EQ(Time::TimeScale(), 1.0f);
}

TEST_F(PauseTest, PanelShowsOnlyTheFilledSkillSlots) {
    const auto skills = TableManager::SkillInfoTable().GetArray();
    ASSERT_GE(skills.size(), 2u);
    // A reference into the shared table, not a copy: the skill keys are saved first and written
    // back slot by slot at the end, or later tests would see the changed car.
    CarInfo& car = *TableManager::CarInfoTable().GetInfo(GameManager::CurCarKey());
    const auto saved = car.skillkeys;
    // Only slots 0 and 3 name skills from the table. Cells keep their slot, so skills[1] shows in
    // cell 3 and does not move up to cell 1. Cells 4 and 5, beyond the four keys given, stay
    // hidden.
    car.SetSkill({skills[0]->name, "", "NoSuchSkill", skills[1]->name});
    Start();
    GUIManager::Show("InGamePause");
    std::vector<bool> shown;
    for (UI_SkillItemCell* cell : set.pause->skillItemCells) shown.push_back(cell->gameObject()->ActiveSelf());
    EXPECT_EQ(shown, (std::vector<bool>{true, false, false, true, false, false}));
    EXPECT_EQ(set.pause->skillItemCells[3]->skillInfo, skills[1].get());
    for (size_t i = 0; i < saved.size(); ++i) car.AddSkill(static_cast<int>(i), saved[i]);
}

}  // namespace
}  // namespace wm::test
