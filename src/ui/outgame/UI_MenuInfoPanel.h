#pragma once
// The main menu's heading: the game's title, the car chosen for play and the stage
// played next with the map it is on.

#include "ui/UIComponent.h"

namespace wm {

class UI_MenuInfoPanel : public UIComponent {
    WM_UI_ENUM(E_TEXT, TitleText, CarNameText, StageText, MapNameText)

public:
    const UiEnumInfo* GetEnumText() const override { return &E_TEXT_Info(); }

    void Refresh();
};

}  // namespace wm
