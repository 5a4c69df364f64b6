#include "UiScreensFixture.h"

#include "data/TableManager.h"
#include "platform/widgets/Text.h"
#include "ui/Screens.h"
#include "ui/UiText.h"
#include "ui/mapselect/MapSelectUI.h"
#include "ui/mapselect/RunScreens.h"
#include "ui/mapselect/UI_MapChoice.h"

namespace wm::test {
namespace {

class MapSelectTest : public UiScreensTest {
protected:
    void SetUp() override {
        UiScreensTest::SetUp();
        recorder->Listen({EVENT_TYPE::MAP_SELECT, EVENT_TYPE::OBUI_SETZOMBIEOBJECTUI, EVENT_TYPE::INGMAE_START,
                          EVENT_TYPE::ZOOM_CAR});
        for (const char* name : {"InGame", "Object", "JoyStick", "CarSelect"}) standIn[name] = MakeScreen(name);
        set = BuildScreenSet(nullptr);
        AddRunScreens(set);
        StartScreens(set);
        Frame();
    }
    // The main menu has texts of the same names: read the panel's own.
    std::string TextOf(const std::string& name) const {
        // Any name other than "MapText" reads the stage text.
        const UI_MapChoice* panel = static_cast<MapSelectUI*>(GUIManager::Find("MapSelect"))->mapSelectPanel;
        const Text* text = name == "MapText" ? panel->TextAt(UI_MapChoice::E_TEXT::MapText)
                                             : panel->TextAt(UI_MapChoice::E_TEXT::StageText);
        return text ? text->text : "<none>";
    }
    // Walks the whole recording and keeps the last match, so the result is empty when no map was
    // announced. The parameter must hold a non-null const MapInfo*.
    std::string LastMapShown() const {
        std::string id;
        for (const auto& e : recorder->events) {
            if (e.type == EVENT_TYPE::MAP_SELECT) id = std::any_cast<const MapInfo*>(e.param)->id;
        }
        return id;
    }
    void Open() {
        GUIManager::Show("MapSelect");
        Frame();
    }

    ScreenSet set;
    std::map<std::string, CountingScreen*> standIn;
};

TEST_F(MapSelectTest, OpensOnTheMapOfTheCurrentStageWithItsProgress) {
    GameManager::SetMaxStage(12);
    Open();
    EXPECT_EQ(GameManager::GameState(), GameState::MapSelect);
    EXPECT_TRUE(GUIManager::IsGUIOn("Object"));
    EXPECT_TRUE(GUIManager::IsGUIOn("Goods"));
    EXPECT_FALSE(GUIManager::IsGUIOn("OutGame"));
    EXPECT_EQ(LastMapShown(), "M002");
    EXPECT_EQ(TextOf("MapText"), UiText("Ashgrove"));
    // The progress is the stage minus the map's first stage plus one: 12 - 10 + 1 = 3.
    EXPECT_EQ(TextOf("StageText"), "3/10");

    // The showcase gets the first stage of that map.
    const auto map = TableManager::MapInfoTable().GetInfo("M002");
    const auto& heard = recorder->events;
    // Searched from the back, since earlier events of this type may have been recorded.
    auto it = std::find_if(heard.rbegin(), heard.rend(),
                           [](const auto& e) { return e.type == EVENT_TYPE::OBUI_SETZOMBIEOBJECTUI; });
    ASSERT_NE(it, heard.rend());
    EXPECT_EQ(std::any_cast<const StageInfo*>(it->param),
              TableManager::StageInfoTable().GetInfoToIndex(map->curStage).get());

    GUIManager::Hide("MapSelect");
    EXPECT_FALSE(GUIManager::IsGUIOn("Object"));
}

TEST_F(MapSelectTest, ArrowsPageAndWrapAtBothEnds) {
    GameManager::SetMaxStage(12);
    Open();
    // With stage 12 and maps that start 10 stages apart from 0, the progress is 13, 3, -7 and -17.
    // The first tap gives M002 although the screen opened on it, because paging starts from
    // position 0.
    struct Step {
        const char* button;
        const char* map;
        const char* progress;
    };
    // From the first position: next, next (a later map shows a negative progress), next, wrap.
    const Step steps[] = {{"NextButton", "M002", "3/10"},  {"NextButton", "M003", "-7/10"},
                          {"NextButton", "M004", "-17/10"}, {"NextButton", "M001", "13/10"},
                          {"PrevButton", "M004", "-17/10"}};
    for (const Step& s : steps) {
        TapObject(s.button);
        EXPECT_EQ(LastMapShown(), s.map) << s.button;
        EXPECT_EQ(GameManager::CurMapKey(), s.map);
        EXPECT_EQ(TextOf("StageText"), s.progress) << s.map;
    }
}

TEST_F(MapSelectTest, ReopeningRecentresOnTheCurrentStageButPagesFromTheLastPosition) {
    GameManager::SetMaxStage(12);
    Open();
    TapObject("NextButton");
    TapObject("NextButton");
    ASSERT_EQ(LastMapShown(), "M003");
    TapObject("CancelButton");
    EXPECT_TRUE(GUIManager::IsGUIOn("OutGame"));
    EXPECT_FALSE(GUIManager::IsGUIOn("MapSelect"));
    EXPECT_EQ(recorder->Count(EVENT_TYPE::ZOOM_CAR), 1);
    EXPECT_EQ(std::any_cast<bool>(recorder->events.back().param), false);

    Open();
    EXPECT_EQ(LastMapShown(), "M002");
    EXPECT_EQ(GameManager::CurMapKey(), "M003");  // paging chose it; opening does not change it
    // Paging goes on from M003, not from the M002 on display, so the next map is M004.
    TapObject("NextButton");
    EXPECT_EQ(LastMapShown(), "M004");
}

TEST_F(MapSelectTest, PlayStartsTheRunAndHandsOverToTheHud) {
    Open();
    // Cleared so that the click heard below comes from the Play button.
    sounds.clear();
    TapObject("PlayButton");
    EXPECT_EQ(recorder->Count(EVENT_TYPE::INGMAE_START), 1);
    EXPECT_TRUE(Played("sfx:Button_Click_Nor"));
    EXPECT_TRUE(GUIManager::IsGUIOn("InGame"));
    EXPECT_FALSE(GUIManager::IsGUIOn("MapSelect"));
}

}  // namespace
}  // namespace wm::test
