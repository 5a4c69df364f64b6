/*
 * Feeds made-up input straight into the shared state behind Input, through the same key, pointer
 * and pad functions the SDL path calls. Keys and pointers pass through after a range or lookup
 * check, axis values go into override slots, and pad calls go to one virtual pad that is created
 * on first use.
 */
#include <algorithm>

#include "platform/input/Input.h"
#include "platform/input/InputState.h"

namespace wm {

using namespace input;

namespace {

// Gives null for any name but the two axes, so SetAxis and ClearAxis ignore unknown names.
std::optional<float>* Override(std::string_view name) {
    if (name == "Horizontal") return &S().horizontalOverride;
    if (name == "Vertical") return &S().verticalOverride;
    return nullptr;
}

PadState& VirtualPad() {
    if (PadState* pad = FindPad(kVirtualPadId)) return *pad;
    if (PadState* pad = AddPad(nullptr, kVirtualPadId)) return *pad;
    // Every slot taken by real pads: the virtual one borrows the first.
    return S().pads[0];
}

}  // namespace

void InputInjector::PressKey(Key key) {
    if (key < Key::Count) KeyDown(key);
}

void InputInjector::ReleaseKey(Key key) {
    if (key < Key::Count) KeyUp(key);
}

void InputInjector::SetAxis(std::string_view name, float value) {
    if (std::optional<float>* o = Override(name)) *o = std::clamp(value, -1.0f, 1.0f);
}

void InputInjector::ClearAxis(std::string_view name) {
    if (std::optional<float>* o = Override(name)) o->reset();
}

void InputInjector::PointerDown(int id, Vec2 position) {
    // The id doubles as the source key, as there is no SDL finger behind it.
    input::PointerDown(id, id, id == kMousePointerId, position);
}

void InputInjector::PointerMove(int id, Vec2 position) {
    // A move for an id that was never pressed is dropped.
    if (PointerRecord* p = FindRecord(id)) input::PointerMove(*p, position);
}

void InputInjector::PointerUp(int id) {
    if (PointerRecord* p = FindRecord(id)) input::PointerUp(*p);
}

void InputInjector::SetGamepadConnected(bool connected) {
    if (connected) {
        // Called only for its side effect of claiming a slot.
        VirtualPad();
    } else if (PadState* pad = FindPad(kVirtualPadId)) {
        *pad = PadState{};
    }
}

void InputInjector::SetGamepadSticks(Vec2 move, Vec2 aim) {
    PadState& pad = VirtualPad();
    pad.axes[LeftX] = std::clamp(move.x, -1.0f, 1.0f);
    pad.axes[LeftY] = std::clamp(move.y, -1.0f, 1.0f);
    pad.axes[RightX] = std::clamp(aim.x, -1.0f, 1.0f);
    pad.axes[RightY] = std::clamp(aim.y, -1.0f, 1.0f);
    // Marks this pad as used, even when both sticks are zero.
    Touch(pad);
}

void InputInjector::PressGamepadButton(GamepadButton button) {
    if (button < GamepadButton::Count) PadButton(VirtualPad(), button, true);
}

void InputInjector::ReleaseGamepadButton(GamepadButton button) {
    if (button < GamepadButton::Count) PadButton(VirtualPad(), button, false);
}

}  // namespace wm
