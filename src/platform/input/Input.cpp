/*
 * Collects key, pointer and gamepad events into one shared State and answers the game's queries
 * from it. The functions in the input namespace record events as held flags plus down and up
 * edges; the Input getters only read them. Events must be fed before BeginFrame, which eases the
 * key axes toward the keys held at that moment, and EndFrame must follow the game's reads, because
 * it clears the edges and retires ended pointers. Pointer queries go through a cached view that is
 * rebuilt when viewDirty is set.
 */
#include "platform/input/Input.h"

#include <algorithm>
#include <cmath>

#include "platform/input/InputState.h"

namespace wm {
namespace input {

State& S() {
    static State state;
    return state;
}

KeyState& KeyOf(Key key) { return S().keys[static_cast<size_t>(key)]; }

void KeyDown(Key key) {
    KeyState& k = KeyOf(key);
    // Repeated down events for a held key are dropped, so one press gives one down edge. A press
    // and release within a frame leaves held false with both edges set.
    if (k.held) return;
    k.held = true;
    k.down = true;
}

void KeyUp(Key key) {
    KeyState& k = KeyOf(key);
    if (!k.held) return;
    k.held = false;
    k.up = true;
}

void ReleaseAllKeys() {
    // Goes through KeyUp so that each key still held reports its up edge.
    for (size_t i = 0; i < static_cast<size_t>(Key::Count); ++i) KeyUp(static_cast<Key>(i));
}

PointerRecord* FindRecord(int id) {
    for (PointerRecord& p : S().pointers) {
        // An ended record stays in the list until EndFrame drops it and may share its id with a
        // newer one, so only live records match.
        if (p.id == id && !p.ended) return &p;
    }
    return nullptr;
}

PointerRecord* FindBySource(int64_t sourceKey) {
    for (PointerRecord& p : S().pointers) {
        if (!p.isMouse && p.sourceKey == sourceKey && !p.ended) return &p;
    }
    return nullptr;
}

// Gives the lowest id that no record uses, ended ones included: with 0 and 2 in the list the
// result is 1. A finger landing in the frame another lifts therefore gets a different id.
int FreeTouchId() {
    const auto& list = S().pointers;
    for (int id = 0;; ++id) {
        if (std::none_of(list.begin(), list.end(), [id](const PointerRecord& p) { return p.id == id; })) return id;
    }
}

void PointerDown(int id, int64_t sourceKey, bool isMouse, Vec2 position) {
    State& s = S();
    // A pointer still down under this id is ended first, so at most one live record has a given
    // id. This must precede the push_back, which may move the records and invalidate pointers to
    // them.
    if (PointerRecord* old = FindRecord(id)) PointerUp(*old);
    PointerRecord p;
    p.id = id;
    p.sourceKey = sourceKey;
    p.isMouse = isMouse;
    p.position = position;
    p.frameStart = position;
    p.began = true;
    s.pointers.push_back(p);
    if (isMouse) s.mouse = position;
    s.viewDirty = true;
}

void PointerMove(PointerRecord& p, Vec2 position) {
    if (p.ended) return;
    if (position != p.position) p.moved = true;
    p.position = position;
    if (p.isMouse) S().mouse = position;
    S().viewDirty = true;
}

void PointerUp(PointerRecord& p) {
    p.ended = true;
    S().viewDirty = true;
}

PadState* FindPad(int32_t instanceId) {
    for (PadState& pad : S().pads) {
        if (pad.connected && pad.instanceId == instanceId) return &pad;
    }
    return nullptr;
}

PadState* AddPad(void* handle, int32_t instanceId) {
    // Adding a known pad again returns its slot unchanged. A new pad takes the first unconnected
    // slot, wiped of what the previous pad left there; with no slot left the result is null.
    if (PadState* existing = FindPad(instanceId)) return existing;
    for (PadState& pad : S().pads) {
        if (pad.connected) continue;
        pad = PadState{};
        pad.handle = handle;
        pad.instanceId = instanceId;
        pad.connected = true;
        Touch(pad);
        return &pad;
    }
    return nullptr;
}

// The stamp is a counter, not a time: each use gets a higher number than the one before, which is
// how ActivePad finds the latest pad.
void Touch(PadState& pad) { pad.lastUsed = ++S().padClock; }

void PadButton(PadState& pad, GamepadButton button, bool pressed) {
    KeyState& b = pad.buttons[static_cast<size_t>(button)];
    // Edges come from comparing with the old held value, so held must be written after both
    // checks.
    if (pressed && !b.held) b.down = true;
    if (!pressed && b.held) b.up = true;
    b.held = pressed;
    Touch(pad);
}

}  // namespace input

using namespace input;

namespace {

float KeyAxis(Key negative, Key negativeAlt, Key positive, Key positiveAlt) {
    const bool neg = KeyOf(negative).held || KeyOf(negativeAlt).held;
    const bool pos = KeyOf(positive).held || KeyOf(positiveAlt).held;
    // Opposite keys held together cancel to 0.
    return static_cast<float>(pos) - static_cast<float>(neg);
}

enum class AxisId { None, Horizontal, Vertical };

AxisId AxisOf(std::string_view name) {
    if (name == "Horizontal") return AxisId::Horizontal;
    if (name == "Vertical") return AxisId::Vertical;
    return AxisId::None;
}

float RawKeys(AxisId axis) {
    return axis == AxisId::Horizontal ? KeyAxis(Key::A, Key::Left, Key::D, Key::Right)
                                      : KeyAxis(Key::S, Key::Down, Key::W, Key::Up);
}

constexpr float kAxisSensitivity = 3.0f;  // units per second toward a held key
constexpr float kAxisGravity = 3.0f;      // units per second back to rest

float Ease(float current, float target, float dt) {
    // Reversing jumps through zero at once instead of gliding across it.
    if (target != 0.0f && current * target < 0.0f) current = 0.0f;
    // With dt 0.1 the step is 0.3, so a key held from rest takes about a third of a second to
    // reach full value.
    const float rate = target != 0.0f ? kAxisSensitivity : kAxisGravity;
    return MoveTowards(current, target, rate * dt);
}

const PadState* ActivePad() {
    const PadState* best = nullptr;
    for (const PadState& pad : S().pads) {
        // Equal stamps, as after Reset, leave the first connected slot as the active one.
        if (pad.connected && (!best || pad.lastUsed > best->lastUsed)) best = &pad;
    }
    return best;
}

// Works on the stick's length, not on each axis, so the direction is kept. The rest of the range
// is stretched to start at 0: with a dead zone of 0.2, a length of 0.6 becomes 0.4 / 0.8 = 0.5.
// The kEpsilon test avoids dividing by a zero length when the dead zone is 0.
Vec2 ApplyDeadZone(Vec2 raw) {
    const float dz = S().deadZone;
    const float len = raw.Length();
    if (len <= dz || len < kEpsilon) return {};
    const float scaled = std::min(1.0f, (len - dz) / (1.0f - dz));
    return raw / len * scaled;
}

}  // namespace

void Input::SdlEventHook(const void* sdlEvent, void* /*user*/) { HandleSdlEvent(sdlEvent); }

void Input::BeginFrame(float realDelta) {
    State& s = S();
    const float dt = std::max(0.0f, realDelta);
    s.horizontal = Ease(s.horizontal, RawKeys(AxisId::Horizontal), dt);
    s.vertical = Ease(s.vertical, RawKeys(AxisId::Vertical), dt);
}

void Input::EndFrame() {
    State& s = S();
    for (KeyState& k : s.keys) k.down = k.up = false;
    for (PadState& pad : s.pads) {
        for (KeyState& b : pad.buttons) b.down = b.up = false;
    }
    // Compacts the list in place; keep never passes the record being read, so nothing unread is
    // overwritten.
    size_t keep = 0;
    for (PointerRecord& p : s.pointers) {
        // A pointer that went down and up in one frame still shows its end next frame.
        if (p.ended && !p.began) continue;
        // Clearing began lets a one-frame tap show Began, then Ended, and be dropped at the
        // following EndFrame.
        p.began = false;
        p.moved = false;
        p.frameStart = p.position;
        s.pointers[keep++] = p;
    }
    s.pointers.resize(keep);
    s.viewDirty = true;
}

void Input::Reset() {
    State& s = S();
    const bool subsystem = s.gamepadSubsystem;
    const int width = s.screenWidth, height = s.screenHeight;
    std::array<PadState, kMaxPads> pads = s.pads;
    // Stick dead zone, axis overrides and screen size all fall back to defaults here; only the
    // size is put back below.
    s = State{};
    // The window and the real pads stay; only what they reported is forgotten.
    s.gamepadSubsystem = subsystem;
    s.screenWidth = width;
    s.screenHeight = height;
    for (size_t i = 0; i < pads.size(); ++i) {
        // Pads keep their slot, but buttons, axes and last use start afresh. A connected pad
        // without a handle is not restored.
        if (pads[i].connected && pads[i].handle) {
            s.pads[i].handle = pads[i].handle;
            s.pads[i].instanceId = pads[i].instanceId;
            s.pads[i].connected = true;
        }
    }
}

float Input::GetAxis(std::string_view name) {
    const State& s = S();
    switch (AxisOf(name)) {
        // An override replaces the eased key value outright, in GetAxisRaw as well.
        case AxisId::Horizontal: return s.horizontalOverride.value_or(s.horizontal);
        case AxisId::Vertical: return s.verticalOverride.value_or(s.vertical);
        case AxisId::None: break;
    }
    return 0.0f;
}

float Input::GetAxisRaw(std::string_view name) {
    const State& s = S();
    const AxisId axis = AxisOf(name);
    switch (axis) {
        case AxisId::Horizontal: return s.horizontalOverride.value_or(RawKeys(axis));
        case AxisId::Vertical: return s.verticalOverride.value_or(RawKeys(axis));
        case AxisId::None: break;
    }
    return 0.0f;
}

// The range check comes first because KeyOf indexes the key array unchecked.
bool Input::GetKey(Key key) { return key < Key::Count && KeyOf(key).held; }
bool Input::GetKeyDown(Key key) { return key < Key::Count && KeyOf(key).down; }
bool Input::GetKeyUp(Key key) { return key < Key::Count && KeyOf(key).up; }

// The returned list, and any pointer FindPointer takes from it, holds only until the next rebuild.
const std::vector<Pointer>& Input::Pointers() {
    State& s = S();
    if (!s.viewDirty) return s.view;
    s.view.clear();
    for (const PointerRecord& p : s.pointers) {
        Pointer out;
        out.id = p.id;
        out.position = p.position;
        // Movement since the last EndFrame, or since the touch began, however many move events
        // came in between.
        out.delta = p.position - p.frameStart;
        out.isMouse = p.isMouse;
        // The order decides: Began wins over Ended so that a quick tap is not missed, and Ended
        // wins over Moved.
        out.phase = p.began ? PointerPhase::Began
                  : p.ended ? PointerPhase::Ended
                  : p.moved ? PointerPhase::Moved
                            : PointerPhase::Stationary;
        s.view.push_back(out);
    }
    s.viewDirty = false;
    return s.view;
}

const Pointer* Input::FindPointer(int id) {
    for (const Pointer& p : Pointers()) {
        if (p.id == id) return &p;
    }
    return nullptr;
}

Vec2 Input::MousePosition() { return S().mouse; }

void Input::SetScreenSize(int width, int height) {
    S().screenWidth = std::max(0, width);
    S().screenHeight = std::max(0, height);
}

Vec2 Input::ScreenSize() {
    return {static_cast<float>(S().screenWidth), static_cast<float>(S().screenHeight)};
}

bool Input::GamepadConnected() { return ActivePad() != nullptr; }

Vec2 Input::MoveStick() {
    const PadState* pad = ActivePad();
    return pad ? ApplyDeadZone({pad->axes[LeftX], pad->axes[LeftY]}) : Vec2{};
}

Vec2 Input::AimStick() {
    const PadState* pad = ActivePad();
    return pad ? ApplyDeadZone({pad->axes[RightX], pad->axes[RightY]}) : Vec2{};
}

bool Input::AimStickHeld() { return AimStick().SqrLength() > 0.0f; }

// The upper limit keeps the divisor 1 - dz in ApplyDeadZone at 0.05 or more.
void Input::SetStickDeadZone(float deadZone) { S().deadZone = std::clamp(deadZone, 0.0f, 0.95f); }
float Input::StickDeadZone() { return S().deadZone; }

bool Input::GetGamepadButton(GamepadButton button) {
    const PadState* pad = ActivePad();
    // Held state is read from the active pad alone, so a button held on another pad reads as
    // false.
    return pad && button < GamepadButton::Count && pad->buttons[static_cast<size_t>(button)].held;
}

bool Input::GetGamepadButtonDown(GamepadButton button) {
    if (button >= GamepadButton::Count) return false;
    // Any pad's press counts: the press itself makes that pad the active one.
    for (const PadState& pad : S().pads) {
        if (pad.connected && pad.buttons[static_cast<size_t>(button)].down) return true;
    }
    return false;
}

}  // namespace wm
