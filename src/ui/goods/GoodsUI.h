#pragma once
// The wallet bar (screen name "Goods") at the top of the menu screens.

#include "ui/GUIControl.h"

namespace wm {

class GoodsUI : public GUIControl {
public:
    static constexpr const char* kName = "Goods";
    std::string Name() const override { return kName; }
};

}  // namespace wm
