#pragma once
// The garage (screen name "Garage"): page through the cars, buy them, raise their five
// stats, see the fitted skills and go on to the skill screen. The car itself stands in
// the showcase ("Object"), driven by CAR_SETTING.

#include "ui/GUIControl.h"

namespace wm {

class GarageUI : public GUIControl {
public:
    static constexpr const char* kName = "Garage";
    std::string Name() const override { return kName; }
    void OnShow() override;
};

}  // namespace wm
