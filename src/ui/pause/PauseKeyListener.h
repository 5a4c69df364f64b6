#pragma once
// Escape or P pauses a run from the keyboard, and resumes it again while paused.
// Sits on an object that stays active (the UI controller's), not on the pause screen.

#include "platform/engine/Component.h"

namespace wm {

class UI_PausePanel;

class PauseKeyListener : public Component {
public:
    UI_PausePanel* pausePanel = nullptr;

protected:
    void Update() override;
};

}  // namespace wm
