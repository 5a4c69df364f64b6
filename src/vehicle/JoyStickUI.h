#pragma once
// The screen that holds the two sticks (screen name "JoyStick"), and what feeds them:
// pointer drags (mouse or touches, two at once) through the input module's stick
// tracker, and a gamepad's left (move) and right (aim, held = trigger) sticks.

#include "platform/engine/Component.h"
#include "platform/input/StickTracker.h"

namespace wm {

class JoyStick;

class JoyStickUI : public Component {
public:
    static constexpr const char* kName = "JoyStick";
    JoyStick* moveStick = nullptr;
    JoyStick* aimStick = nullptr;

    const char* ScreenName() const { return kName; }
    StickTracker& Tracker() { return m_tracker; }

protected:
    void Update() override;
    void OnDisable() override;

private:
    void FeedPointers();
    void FeedGamepad();

    StickTracker m_tracker;
    bool m_padMoving = false;
    bool m_padAiming = false;
};

}  // namespace wm
