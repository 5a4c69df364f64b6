#pragma once
// The popup layer (screen name "Popup"): drawn over every other screen. The first popup
// shows it and it stays up; closing a popup only hides the bodies and the touch layer.

#include "ui/GUIControl.h"

namespace wm {

class PopupUI : public GUIControl {
public:
    static constexpr const char* kName = "Popup";
    std::string Name() const override { return kName; }
};

}  // namespace wm
