#pragma once
// Inside of the input module: the state Input.cpp, InputSdl.cpp and InputInjector.cpp share.

#include <array>
#include <cstdint>
#include <optional>
#include <vector>

#include "platform/input/Input.h"

namespace wm::input {

struct KeyState {
    bool held = false;
    bool down = false;
    bool up = false;
};

struct PointerRecord {
    int id = 0;
    int64_t sourceKey = 0;  // the SDL finger, so its events find it again
    bool isMouse = false;
    Vec2 position;
    Vec2 frameStart;  // position when this frame began
    bool began = false;
    bool moved = false;
    bool ended = false;
};

constexpr int kMaxPads = 4;
constexpr int32_t kVirtualPadId = -100;

enum PadAxis { LeftX, LeftY, RightX, RightY, PadAxisCount };

struct PadState {
    void* handle = nullptr;  // SDL_GameController*; null for the virtual pad
    int32_t instanceId = -1;
    bool connected = false;
    float axes[PadAxisCount] = {0, 0, 0, 0};  // y up
    std::array<KeyState, static_cast<size_t>(GamepadButton::Count)> buttons{};
    uint64_t lastUsed = 0;
};

struct State {
    std::array<KeyState, static_cast<size_t>(Key::Count)> keys{};
    std::optional<float> horizontalOverride, verticalOverride;
    float horizontal = 0, vertical = 0;  // eased
    std::vector<PointerRecord> pointers;
    std::vector<Pointer> view;
    bool viewDirty = true;
    Vec2 mouse;
    int screenWidth = 0, screenHeight = 0;
    std::array<PadState, kMaxPads> pads{};
    uint64_t padClock = 0;
    float deadZone = 0.2f;
    bool gamepadSubsystem = false;
};

State& S();

KeyState& KeyOf(Key key);
void KeyDown(Key key);
void KeyUp(Key key);
void ReleaseAllKeys();

PointerRecord* FindRecord(int id);
PointerRecord* FindBySource(int64_t sourceKey);
// Lowest id >= 0 that no listed pointer uses.
int FreeTouchId();
void PointerDown(int id, int64_t sourceKey, bool isMouse, Vec2 position);
void PointerMove(PointerRecord& p, Vec2 position);
void PointerUp(PointerRecord& p);

PadState* FindPad(int32_t instanceId);
PadState* AddPad(void* handle, int32_t instanceId);
void Touch(PadState& pad);
void PadButton(PadState& pad, GamepadButton button, bool pressed);

}  // namespace wm::input
