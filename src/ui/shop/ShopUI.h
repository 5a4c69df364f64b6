#pragma once
// The shop (screen name "Shop"), opened from the wallet bar over whichever menu is up.
// The car showcase is put away while it is open and comes back when it closes.

#include "ui/GUIControl.h"

namespace wm {

class UI_ShopPanel;

class ShopUI : public GUIControl {
public:
    static constexpr const char* kName = "Shop";
    UI_ShopPanel* shopPanel = nullptr;
    bool isObjectUIOn = false;

    std::string Name() const override { return kName; }
    void OnShow() override;
    void OnHide() override;
};

}  // namespace wm
