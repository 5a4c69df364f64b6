#pragma once
// The pause screen (screen name "InGamePause"): game time stands still exactly while it
// is up; it lists the current car's skills and lets the player resume or quit to the menu.

#include "ui/GUIControl.h"

namespace wm {

class InGamePauseUI : public GUIControl {
public:
    static constexpr const char* kName = "InGamePause";
    std::string Name() const override { return kName; }
    void OnShow() override;
    void OnHide() override;
};

}  // namespace wm
