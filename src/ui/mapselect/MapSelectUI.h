#pragma once
// The map select screen (screen name "MapSelect"), between the main menu and a run. It
// brings the showcase (the arena and the first stage's zombies) and the wallet bar along.

#include "ui/GUIControl.h"

namespace wm {

class UI_MapChoice;

class MapSelectUI : public GUIControl {
public:
    static constexpr const char* kName = "MapSelect";

    UI_MapChoice* mapSelectPanel = nullptr;

    std::string Name() const override { return kName; }
    void OnShow() override;
    void OnHide() override;
};

}  // namespace wm
