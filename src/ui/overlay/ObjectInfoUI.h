#pragma once
// The boss marker overlay's screen (screen name "ObjectInfo"); the HUD shows and hides
// it with the run. The work is done by the ObjectInfoPanel below it.

#include "ui/GUIControl.h"

namespace wm {

class ObjectInfoUI : public GUIControl {
public:
    static constexpr const char* kName = "ObjectInfo";
    std::string Name() const override { return kName; }
};

}  // namespace wm
