#pragma once
// The menu screens of a real screen set (main menu, wallet, popups, garage, car select,
// shop, skill screen) over the shipped tables, with the local ad provider on short timings.

#include "data/TableManager.h"
#include "platform/widgets/Text.h"
#include "game/ads/AdsFixture.h"
#include "ui/Screens.h"
#include "ui/garage/OutGameScreens.h"
#include "ui/UiText.h"

namespace wm::test {

class OutGameScreensTest : public AdsTest {
protected:
    void SetUp() override {
        AdsTest::SetUp();
        TableManager::DataReset();
        set = BuildScreenSet(nullptr);
        AddOutGameScreens(set);
        StartScreens(set);
        Frame();
        recorder->Listen({EVENT_TYPE::POPUP_SHOW, EVENT_TYPE::GOODS_GOLD, EVENT_TYPE::GOODS_DIA,
                          EVENT_TYPE::OUTGAME_SELECTCARTAP, EVENT_TYPE::CAR_SETTING, EVENT_TYPE::OUTGAME_SKILLSELECT,
                          EVENT_TYPE::CHANGE_GRAGE});
    }
    void TearDown() override {
        // A wallet count still running finishes while its texts exist: the wallet bar
        // writes the final figure when it goes away, and at scene teardown its texts go first.
        GUIManager::Hide("Goods");
        AdsTest::TearDown();
        TableManager::DataReset();
    }
    // The localised text of the last message popup asked for, or "" without one.
    std::string LastNotice() const {
        for (auto it = recorder->events.rbegin(); it != recorder->events.rend(); ++it) {
            if (it->type != EVENT_TYPE::POPUP_SHOW) continue;
            if (const auto* data = EventParam<PopupData>(it->param)) return data->discription;
        }
        return "";
    }
    IntPair LastPair(EVENT_TYPE type) const {
        for (auto it = recorder->events.rbegin(); it != recorder->events.rend(); ++it) {
            if (it->type != type) continue;
            if (const auto* pair = EventParam<IntPair>(it->param)) return *pair;
        }
        return {-1, -1};
    }
    static std::string TextOf(const std::string& objectName);

    ScreenSet set;
};

inline std::string OutGameScreensTest::TextOf(const std::string& objectName) {
    GameObject* go = GameObject::Find(objectName);
    if (!go) return "<none>";
    const Text* text = go->GetComponent<Text>();
    return text ? text->text : "<no text>";
}

}  // namespace wm::test
