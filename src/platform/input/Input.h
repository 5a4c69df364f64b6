#pragma once
// Process-wide input, read by game code once per frame: keyboard keys and the
// "Horizontal"/"Vertical" axes, pointers (the mouse's left button and every touch)
// and one gamepad's two sticks.
//
// Frame order (the app's loop):
//   window.PollEvents();        // each SDL event reaches Input::HandleSdlEvent
//   Input::BeginFrame(realDt);  // this frame's input is complete: axes ease
//   Engine::Step(realDt);       // game code reads Input
//   Input::EndFrame();          // per-frame edges roll over
// Screen positions are in window units from the bottom-left corner, y up, so a drag's
// direction reads like the sticks': x right, y up.

#include <cstdint>
#include <string_view>
#include <vector>

#include "platform/engine/Math.h"

namespace wm {

enum class Key : uint8_t {
    Escape, Space, Enter, F11, P, M, R, Backspace, Tab,
    W, A, S, D, Up, Down, Left, Right, Shift,
    Count
};

enum class GamepadButton : uint8_t {
    South, East, West, North, Start, Back, LeftShoulder, RightShoulder,
    DPadUp, DPadDown, DPadLeft, DPadRight,
    Count
};

enum class PointerPhase : uint8_t { Began, Moved, Stationary, Ended };

constexpr int kMousePointerId = -1;

struct Pointer {
    int id = 0;  // kMousePointerId for the mouse; touches count up from 0
    Vec2 position;
    Vec2 delta;  // movement this frame
    PointerPhase phase = PointerPhase::Began;
    bool isMouse = false;
};

class Input {
public:
    // `sdlEvent` is a const SDL_Event*.
    static void HandleSdlEvent(const void* sdlEvent);
    // Same, shaped for Window::AddRawEventHook.
    static void SdlEventHook(const void* sdlEvent, void* user);
    static void BeginFrame(float realDelta);
    static void EndFrame();
    // Forgets every key, pointer, axis override and stick reading; keeps the screen size
    // and open pads (tests, scene resets).
    static void Reset();

    // "Horizontal" (A/D, Left/Right) and "Vertical" (S/W, Down/Up), -1..1; opposite keys
    // cancel. GetAxis eases toward the keys (3 units a second, snapping through zero);
    // GetAxisRaw is the keys as they are. Other names read 0.
    static float GetAxis(std::string_view name);
    static float GetAxisRaw(std::string_view name);

    static bool GetKey(Key key);      // held
    static bool GetKeyDown(Key key);  // went down this frame
    static bool GetKeyUp(Key key);    // went up this frame

    // Pointers of this frame in the order they went down. An Ended pointer is listed
    // for one frame, then dropped; one that went down and up within a frame shows
    // Began, then Ended the frame after.
    static const std::vector<Pointer>& Pointers();
    static const Pointer* FindPointer(int id);
    static Vec2 MousePosition();
    static void SetScreenSize(int width, int height);
    static Vec2 ScreenSize();

    // Gamepad through the game-controller API; the pad used last wins.
    // Opens the controller subsystem and every pad already plugged in.
    static bool InitGamepads();
    static void Shutdown();
    static bool GamepadConnected();
    // Left and right stick, x right, y up; zero inside the dead zone, length <= 1.
    static Vec2 MoveStick();
    static Vec2 AimStick();
    // The aim stick pushed past its dead zone: the trigger is held.
    static bool AimStickHeld();
    static void SetStickDeadZone(float deadZone);  // fraction of full travel, default 0.2
    static float StickDeadZone();
    static bool GetGamepadButton(GamepadButton button);
    static bool GetGamepadButtonDown(GamepadButton button);
};

// Drives Input with no SDL at all: tests, bots, headless runs. Changes show at once.
class InputInjector {
public:
    static void PressKey(Key key);
    static void ReleaseKey(Key key);

    // Overrides an axis (clamped to -1..1) for GetAxis and GetAxisRaw until cleared.
    static void SetAxis(std::string_view name, float value);
    static void ClearAxis(std::string_view name);

    // A touch, or the mouse with id kMousePointerId.
    static void PointerDown(int id, Vec2 position);
    static void PointerMove(int id, Vec2 position);
    static void PointerUp(int id);

    // A virtual pad; setting sticks or buttons plugs it in.
    static void SetGamepadConnected(bool connected);
    static void SetGamepadSticks(Vec2 move, Vec2 aim);
    static void PressGamepadButton(GamepadButton button);
    static void ReleaseGamepadButton(GamepadButton button);
};

}  // namespace wm
