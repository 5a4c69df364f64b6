#pragma once
// The main menu's bottom bar: start a stage (map select), the garage and the settings.
// A screen that is not in this build yet is logged and the menu stays.

#include "ui/UIComponent.h"

namespace wm {

class UI_SettingPopup;

class UI_BottomPanel : public UIComponent {
public:
    UI_SettingPopup* settingPopup = nullptr;

    void StageStartButtonsTap();
    void ShowGaragePanel();
    void ShowOption();
};

}  // namespace wm
