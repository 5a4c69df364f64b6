#pragma once
// The screen that holds the two sticks (screen name "JoyStick"): a canvas under the
// other screens whose two halves are the sticks' touch areas. Fingers and the mouse
// reach the sticks as widget pointer events, so a button of a screen on top takes its
// tap instead of a stick; a gamepad's left (move) and right (aim, held = trigger)
// sticks drive them without touching the screen.

#include "platform/engine/Component.h"

namespace wm {

class Canvas;
class JoyStick;

class JoyStickUI : public Component {
public:
    static constexpr const char* kName = "JoyStick";
    JoyStick* moveStick = nullptr;
    JoyStick* aimStick = nullptr;

    const char* ScreenName() const { return kName; }
    Canvas* GetCanvas() const;

protected:
    void Awake() override;
    void Update() override;
    void OnDisable() override;

private:
    void FeedGamepad();

    bool m_padMoving = false;
    bool m_padAiming = false;
};

}  // namespace wm
