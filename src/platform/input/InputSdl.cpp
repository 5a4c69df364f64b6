// SDL events into Input's state. The only file of the input module that sees SDL.

#include <SDL.h>

#include <algorithm>

#include "platform/engine/Log.h"
#include "platform/input/Input.h"
#include "platform/input/InputState.h"

namespace wm {

using namespace input;

namespace {

// Returns false and leaves `out` unset when the scancode has no Key, so a caller must test the
// result before reading it.
bool KeyFromScancode(SDL_Scancode code, Key& out) {
    switch (code) {
        case SDL_SCANCODE_ESCAPE: out = Key::Escape; return true;
        case SDL_SCANCODE_SPACE: out = Key::Space; return true;
        case SDL_SCANCODE_RETURN:
        case SDL_SCANCODE_KP_ENTER: out = Key::Enter; return true;
        case SDL_SCANCODE_F11: out = Key::F11; return true;
        case SDL_SCANCODE_P: out = Key::P; return true;
        case SDL_SCANCODE_M: out = Key::M; return true;
        case SDL_SCANCODE_R: out = Key::R; return true;
        case SDL_SCANCODE_BACKSPACE: out = Key::Backspace; return true;
        case SDL_SCANCODE_TAB: out = Key::Tab; return true;
        // Scancodes: WASD stay where they are on any keyboard layout.
        case SDL_SCANCODE_W: out = Key::W; return true;
        case SDL_SCANCODE_A: out = Key::A; return true;
        case SDL_SCANCODE_S: out = Key::S; return true;
        case SDL_SCANCODE_D: out = Key::D; return true;
        case SDL_SCANCODE_UP: out = Key::Up; return true;
        case SDL_SCANCODE_DOWN: out = Key::Down; return true;
        case SDL_SCANCODE_LEFT: out = Key::Left; return true;
        case SDL_SCANCODE_RIGHT: out = Key::Right; return true;
        case SDL_SCANCODE_LSHIFT:
        case SDL_SCANCODE_RSHIFT: out = Key::Shift; return true;
        default: return false;
    }
}

// SDL names the face buttons after an Xbox pad, so A is the bottom one and becomes South. Buttons
// with no GamepadButton, such as stick clicks, return false and leave `out` unset.
bool ButtonFromSdl(Uint8 button, GamepadButton& out) {
    switch (button) {
        case SDL_CONTROLLER_BUTTON_A: out = GamepadButton::South; return true;
        case SDL_CONTROLLER_BUTTON_B: out = GamepadButton::East; return true;
        case SDL_CONTROLLER_BUTTON_X: out = GamepadButton::West; return true;
        case SDL_CONTROLLER_BUTTON_Y: out = GamepadButton::North; return true;
        case SDL_CONTROLLER_BUTTON_START: out = GamepadButton::Start; return true;
        case SDL_CONTROLLER_BUTTON_BACK: out = GamepadButton::Back; return true;
        case SDL_CONTROLLER_BUTTON_LEFTSHOULDER: out = GamepadButton::LeftShoulder; return true;
        case SDL_CONTROLLER_BUTTON_RIGHTSHOULDER: out = GamepadButton::RightShoulder; return true;
        case SDL_CONTROLLER_BUTTON_DPAD_UP: out = GamepadButton::DPadUp; return true;
        case SDL_CONTROLLER_BUTTON_DPAD_DOWN: out = GamepadButton::DPadDown; return true;
        case SDL_CONTROLLER_BUTTON_DPAD_LEFT: out = GamepadButton::DPadLeft; return true;
        case SDL_CONTROLLER_BUTTON_DPAD_RIGHT: out = GamepadButton::DPadRight; return true;
        default: return false;
    }
}

// Pointer events need the window's size: to turn SDL's top-down y around and to
// scale normalised finger positions.
void EnsureScreenSize(Uint32 windowId) {
    State& s = S();
    // A known size is kept, as window events update it from then on. SDL is asked only when a
    // pointer event comes before any size.
    if (s.screenWidth > 0 && s.screenHeight > 0) return;
    if (SDL_Window* window = SDL_GetWindowFromID(windowId)) {
        int w = 0, h = 0;
        SDL_GetWindowSize(window, &w, &h);
        Input::SetScreenSize(w, h);
    }
}

// Turns y around against the window height: in a window 600 high, y 0 at the top becomes 600 and y
// 450 becomes 150.
Vec2 FromWindow(int x, int y) {
    return {static_cast<float>(x), static_cast<float>(S().screenHeight - y)};
}

// Scales and flips in one step: in an 800x600 window, (0.25, 0.25) becomes (200, 450). With the
// size still 0x0, every finger lands on (0, 0).
Vec2 FromNormalised(float x, float y) {
    const State& s = S();
    return {x * static_cast<float>(s.screenWidth), (1.0f - y) * static_cast<float>(s.screenHeight)};
}

// Folds device and finger ids into one number, so a finger's down, motion and up events compute
// the same key. The multiplication binds before the xor: touch 1, finger 2 gives 1000003 ^ 2 =
// 1000001.
int64_t FingerKey(SDL_TouchID touch, SDL_FingerID finger) {
    return static_cast<int64_t>(touch) * 1000003 ^ static_cast<int64_t>(finger);
}

void OpenPad(int deviceIndex) {
    // Joysticks that SDL has no controller mapping for are skipped, as their axes and buttons have
    // no known layout.
    if (!SDL_IsGameController(deviceIndex)) return;
    const SDL_JoystickID id = SDL_JoystickGetDeviceInstanceID(deviceIndex);
    // A pad can be offered twice, once by the loop in InitGamepads and once by SDL's device-added
    // event. Without this check it would be opened again and take a second slot.
    if (FindPad(id)) return;
    SDL_GameController* controller = SDL_GameControllerOpen(deviceIndex);
    if (!controller) {
        Log::Warning(std::string("Gamepad could not be opened: ") + SDL_GetError());
        return;
    }
    // Once a slot holds the controller, ClosePad or Shutdown closes it. With no slot to hold it,
    // it must be closed here or the handle would leak.
    if (!AddPad(controller, id)) {
        SDL_GameControllerClose(controller);
        Log::Warning("Gamepad ignored: too many pads connected");
        return;
    }
    // SDL may return null for the name, which must not reach the string concatenation.
    const char* name = SDL_GameControllerName(controller);
    Log::Info(std::string("Gamepad connected: ") + (name ? name : "unnamed"));
}

// Removal events can name a pad that was never given a slot, and those are ignored. Resetting the
// whole PadState also zeroes the axes and buttons, so a stick held while unplugging does not stay
// pushed.
void ClosePad(SDL_JoystickID id) {
    PadState* pad = FindPad(id);
    if (!pad) return;
    if (pad->handle) SDL_GameControllerClose(static_cast<SDL_GameController*>(pad->handle));
    *pad = PadState{};
    Log::Info("Gamepad disconnected");
}

// The raw range is lopsided: -32768 / 32767 falls just below -1, and the clamp brings it back.
float AxisValue(Sint16 raw) { return std::clamp(static_cast<float>(raw) / 32767.0f, -1.0f, 1.0f); }

// The reading is stored even inside the dead zone, so a stick's return to rest is recorded, but
// only a larger one marks the pad as used. With a dead zone of 0.2, raw 6554 counts and 6553 does
// not. Triggers are ignored.
void OnPadAxis(const SDL_ControllerAxisEvent& e) {
    PadState* pad = FindPad(e.which);
    if (!pad) return;
    const float v = AxisValue(e.value);
    switch (e.axis) {
        // SDL's stick y grows downward; ours grows up.
        case SDL_CONTROLLER_AXIS_LEFTX: pad->axes[LeftX] = v; break;
        case SDL_CONTROLLER_AXIS_LEFTY: pad->axes[LeftY] = -v; break;
        case SDL_CONTROLLER_AXIS_RIGHTX: pad->axes[RightX] = v; break;
        case SDL_CONTROLLER_AXIS_RIGHTY: pad->axes[RightY] = -v; break;
        default: return;
    }
    // Resting noise must not steal the active pad from the one in hand.
    if (std::abs(v) > S().deadZone) Touch(*pad);
}

// Lets go of keys and pointers that would otherwise stay held after the window loses focus. The
// loop keeps references into the pointer list, so PointerUp must not add or remove records. Pad
// state is left alone.
void OnFocusLost() {
    ReleaseAllKeys();
    // Button-up and finger-up events do not come to a window without focus.
    for (PointerRecord& p : S().pointers) PointerUp(p);
}

}  // namespace

void Input::HandleSdlEvent(const void* sdlEvent) {
    if (!sdlEvent) return;
    const SDL_Event& e = *static_cast<const SDL_Event*>(sdlEvent);
    switch (e.type) {
        case SDL_KEYDOWN:
        case SDL_KEYUP: {
            Key key;
            // Auto-repeat sends more key-downs while a key is held; letting them through would
            // report fresh presses. `key` is read only after the lookup succeeds.
            if (e.key.repeat || !KeyFromScancode(e.key.keysym.scancode, key)) return;
            if (e.type == SDL_KEYDOWN) KeyDown(key); else KeyUp(key);
            return;
        }
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP: {
            // Touches arrive as finger events too; their mouse copies would double them.
            if (e.button.which == SDL_TOUCH_MOUSEID || e.button.button != SDL_BUTTON_LEFT) return;
            EnsureScreenSize(e.button.windowID);
            const Vec2 pos = FromWindow(e.button.x, e.button.y);
            if (e.type == SDL_MOUSEBUTTONDOWN) {
                input::PointerDown(kMousePointerId, 0, true, pos);
            } else if (PointerRecord* p = FindRecord(kMousePointerId)) {
                // The move comes first, so that the pointer ends where the button was released,
                // even if no motion event reported that spot. A release with no recorded press
                // does nothing.
                input::PointerMove(*p, pos);
                input::PointerUp(*p);
            }
            return;
        }
        case SDL_MOUSEMOTION: {
            if (e.motion.which == SDL_TOUCH_MOUSEID) return;
            EnsureScreenSize(e.motion.windowID);
            const Vec2 pos = FromWindow(e.motion.x, e.motion.y);
            // The hover position is kept even with no button down, when there may be no mouse
            // record to move.
            S().mouse = pos;
            if (PointerRecord* p = FindRecord(kMousePointerId)) input::PointerMove(*p, pos);
            return;
        }
        case SDL_FINGERDOWN:
        case SDL_FINGERMOTION:
        case SDL_FINGERUP: {
            // Mouse copies made as touches: the mouse is already a pointer.
            if (e.tfinger.touchId == SDL_MOUSE_TOUCHID) return;
            EnsureScreenSize(e.tfinger.windowID);
            const Vec2 pos = FromNormalised(e.tfinger.x, e.tfinger.y);
            const int64_t key = FingerKey(e.tfinger.touchId, e.tfinger.fingerId);
            PointerRecord* p = FindBySource(key);
            if (e.type == SDL_FINGERDOWN) {
                // A finger-down for a finger still on record means its up event never came, so the
                // old touch is ended before a new one starts.
                if (p) input::PointerUp(*p);
                input::PointerDown(FreeTouchId(), key, false, pos);
            } else if (p) {
                // Motion or release of an unknown finger is dropped. A release also carries a
                // position, applied before the pointer ends.
                input::PointerMove(*p, pos);
                if (e.type == SDL_FINGERUP) input::PointerUp(*p);
            }
            return;
        }
        case SDL_WINDOWEVENT:
            // SDL can send both events for one resize; handling both just sets the same size
            // twice.
            if (e.window.event == SDL_WINDOWEVENT_SIZE_CHANGED || e.window.event == SDL_WINDOWEVENT_RESIZED) {
                SetScreenSize(e.window.data1, e.window.data2);
            } else if (e.window.event == SDL_WINDOWEVENT_FOCUS_LOST) {
                OnFocusLost();
            }
            return;
        case SDL_CONTROLLERDEVICEADDED:
            // `which` is a device index in this event, but an instance id in the removed, axis and
            // button events, which is what FindPad looks up. The two must not be mixed.
            OpenPad(e.cdevice.which);
            return;
        case SDL_CONTROLLERDEVICEREMOVED:
            ClosePad(e.cdevice.which);
            return;
        case SDL_CONTROLLERAXISMOTION:
            OnPadAxis(e.caxis);
            return;
        case SDL_CONTROLLERBUTTONDOWN:
        case SDL_CONTROLLERBUTTONUP: {
            GamepadButton button;
            PadState* pad = FindPad(e.cbutton.which);
            // Events from pads without a slot, and buttons without a GamepadButton, stop here,
            // before `button` is read.
            if (!pad || !ButtonFromSdl(e.cbutton.button, button)) return;
            PadButton(*pad, button, e.type == SDL_CONTROLLERBUTTONDOWN);
            return;
        }
        default:
            return;
    }
}

// Calling it again after success does nothing and returns true. True means the subsystem is up,
// not that a pad was found; after a failure a later call tries again.
bool Input::InitGamepads() {
    State& s = S();
    if (s.gamepadSubsystem) return true;
    if (SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER) != 0) {
        Log::Warning(std::string("Gamepads unavailable: ") + SDL_GetError());
        return false;
    }
    s.gamepadSubsystem = true;
    // Pads plugged in later arrive as device-added events.
    for (int i = 0; i < SDL_NumJoysticks(); ++i) OpenPad(i);
    return true;
}

// Closes the controllers before quitting the subsystem they belong to. Clearing each slot and the
// flag makes a second call harmless and lets InitGamepads start over. The virtual pad has no
// handle, so it is only cleared.
void Input::Shutdown() {
    State& s = S();
    for (PadState& pad : s.pads) {
        if (pad.connected && pad.handle) SDL_GameControllerClose(static_cast<SDL_GameController*>(pad.handle));
        pad = PadState{};
    }
    if (s.gamepadSubsystem) SDL_QuitSubSystem(SDL_INIT_GAMECONTROLLER);
    s.gamepadSubsystem = false;
}

}  // namespace wm
