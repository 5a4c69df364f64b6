#include "vehicle/JoyStickUI.h"

#include "core/EventManager.h"
#include "core/SceneData.h"
#include "platform/input/Input.h"
#include "platform/widgets/Canvas.h"
#include "world/JoyStick.h"

namespace wm {

void JoyStickUI::Awake() {
    if (GetComponent<Canvas>()) return;
    Canvas* canvas = gameObject()->AddComponent<Canvas>();
    // Like the screens: the sticks stay inside a 4:3 window too.
    canvas->scaleMode = CanvasScaleMode::Expand;
    // Below the other screens, so their buttons take taps before the sticks do.
    canvas->sortOrder = SceneData::Get("JoyStick").Int("JoyStickUI", "sortOrder", -10);
}

Canvas* JoyStickUI::GetCanvas() const { return GetComponent<Canvas>(); }

void JoyStickUI::Update() { FeedGamepad(); }

void JoyStickUI::FeedGamepad() {
    if (!Input::GamepadConnected() && !m_padMoving && !m_padAiming) return;
    // A finger on a stick wins over the pad for that stick.
    const bool moveByTouch = moveStick && moveStick->IsDragging();
    const bool aimByTouch = aimStick && aimStick->IsDragging();

    const Vec2 move = Input::GamepadConnected() ? Input::MoveStick() : Vec2{};
    if (!moveByTouch) {
        if (move.SqrLength() > 0) {
            // The pad keeps its analog length: a half push drives at half speed.
            JoyStick::joyVec = {move.x, move.y, 0};
            JoyStick::isMoveTouch = true;
            m_padMoving = true;
            if (moveStick) moveStick->ShowTilt(move);
            EventManager::emit(EVENT_TYPE::JOY_MOVE, moveStick, true);
        } else if (m_padMoving) {
            m_padMoving = false;
            if (moveStick) moveStick->DragEnd();
            else JoyStick::joyVec = {}, JoyStick::isMoveTouch = false;
        }
    }

    const bool aimHeld = Input::GamepadConnected() && Input::AimStickHeld();
    if (!aimByTouch) {
        if (aimHeld) {
            const Vec2 aim = Input::AimStick().Normalized();
            JoyStick::shootVec = {aim.x, aim.y, 0};
            JoyStick::isShootTouch = true;
            m_padAiming = true;
            if (aimStick) aimStick->ShowTilt(Input::AimStick());
        } else if (m_padAiming) {
            m_padAiming = false;
            if (aimStick) aimStick->DragEnd();
            else JoyStick::shootVec = {}, JoyStick::isShootTouch = false;
        }
    }
}

void JoyStickUI::OnDisable() {
    // The sticks let go by themselves when hidden; the pad starts afresh on return.
    m_padMoving = m_padAiming = false;
}

}  // namespace wm
