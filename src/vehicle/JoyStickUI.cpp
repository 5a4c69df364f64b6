#include "vehicle/JoyStickUI.h"

#include "core/EventManager.h"
#include "platform/input/Input.h"
#include "vehicle/JoyStick.h"

namespace wm {

void JoyStickUI::Update() {
    FeedPointers();
    FeedGamepad();
}

void JoyStickUI::FeedPointers() {
    m_tracker.SetScreenSize(Input::ScreenSize());
    for (const StickEvent& e : m_tracker.Update()) {
        JoyStick* stick = e.stick == StickSide::Move ? moveStick : aimStick;
        if (!stick || !stick->IsActiveAndEnabled()) continue;
        switch (e.type) {
            case StickEvent::Type::DragStart: stick->BeginDrag(e.position); break;
            case StickEvent::Type::Drag: stick->Drag(e.position); break;
            case StickEvent::Type::DragEnd: stick->DragEnd(); break;
        }
    }
}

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
        } else if (m_padAiming) {
            m_padAiming = false;
            if (aimStick) aimStick->DragEnd();
            else JoyStick::shootVec = {}, JoyStick::isShootTouch = false;
        }
    }
}

void JoyStickUI::OnDisable() {
    // Hidden sticks let go, so no stale direction survives a screen change.
    m_tracker.ReleaseAll();
    m_padMoving = m_padAiming = false;
}

}  // namespace wm
