#pragma once
// The main menu (screen name "OutGame"), the hub between runs. Showing it returns the
// game to its out-of-run state: the wallet bar comes up, the run's screens go, and unless
// the player is only coming back from the garage, OUTGAME_INIT resets the run side and
// the menu music starts again.

#include "ui/GUIControl.h"

namespace wm {

class GameObject;
class UI_BottomPanel;
class UI_MenuInfoPanel;

class OutGameUI : public GUIControl {
public:
    static constexpr const char* kName = "OutGame";

    UI_BottomPanel* bottomPanel = nullptr;
    // The shop panel of the shop screen, once there is one.
    GameObject* shopPanel = nullptr;
    // Title, current car and stage.
    UI_MenuInfoPanel* infoPanel = nullptr;

    std::string Name() const override { return kName; }
    void OnShow() override;

    void SetShopActive(bool active);

protected:
    void OnEnable() override;
};

}  // namespace wm
