#pragma once
// Turns pointers into the two on-screen sticks. A pointer that goes down inside a
// stick's region (by default the left half of the screen steers, the right half
// aims) takes that stick and drives it until it lifts, wherever it wanders, so a
// mouse drag or two fingers at once can hold both sticks. Each frame's Update
// reports what happened as drag start / drag / drag end events, in pointer order.

#include <array>
#include <cstdint>
#include <vector>

#include "platform/engine/Math.h"
#include "platform/input/Input.h"

namespace wm {

enum class StickSide : uint8_t { Move, Aim };

struct ScreenRect {
    float x = 0, y = 0, width = 0, height = 0;
    bool Contains(Vec2 p) const { return p.x >= x && p.x < x + width && p.y >= y && p.y < y + height; }
};

struct StickEvent {
    enum class Type : uint8_t { DragStart, Drag, DragEnd };
    Type type = Type::Drag;
    StickSide stick = StickSide::Move;
    Vec2 position;  // the pointer's screen position
};

struct StickDrag {
    bool held = false;
    int pointerId = 0;
    Vec2 start;     // where the drag began
    Vec2 position;  // where the pointer is now

    // Unit direction from the start; zero (never NaN) while the pointer sits on it.
    Vec2 Direction() const { return held ? (position - start).Normalized() : Vec2{}; }
    float Distance() const { return held ? Vec2::Distance(position, start) : 0.0f; }
    // The knob's offset from the start: along the direction, at most `radius` long.
    Vec2 KnobOffset(float radius) const { return Direction() * std::min(Distance(), std::max(0.0f, radius)); }
};

class StickTracker {
public:
    StickTracker() = default;
    explicit StickTracker(Vec2 screenSize) { SetScreenSize(screenSize); }

    // Left half moves, right half aims.
    void SetScreenSize(Vec2 size);
    void SetRegion(StickSide side, ScreenRect region);
    const ScreenRect& Region(StickSide side) const { return m_regions[Index(side)]; }

    // Reads this frame's Input::Pointers().
    const std::vector<StickEvent>& Update();
    const std::vector<StickEvent>& Update(const std::vector<Pointer>& pointers);
    const std::vector<StickEvent>& Events() const { return m_events; }

    const StickDrag& Drag(StickSide side) const { return m_drags[Index(side)]; }
    // Lets go of a stick without an event (its widget was hidden and resets itself).
    // The pointer that held it does not take it back.
    bool Release(StickSide side);
    void ReleaseAll();

private:
    static size_t Index(StickSide side) { return static_cast<size_t>(side); }
    void Push(StickEvent::Type type, StickSide side, Vec2 position);

    std::array<ScreenRect, 2> m_regions{};
    std::array<StickDrag, 2> m_drags{};
    std::vector<StickEvent> m_events;
};

}  // namespace wm
