#pragma once
// The car select screen (screen name "CarSelect"): the camera closes in on the car shown.

#include "ui/GUIControl.h"

namespace wm {

class UI_CarSelectPanel;

class CarSelectUI : public GUIControl {
public:
    static constexpr const char* kName = "CarSelect";
    UI_CarSelectPanel* carSelectPanel = nullptr;

    std::string Name() const override { return kName; }
    void OnShow() override;
};

}  // namespace wm
