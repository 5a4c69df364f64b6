/*
 * Turns the frame's pointers into drag events for on-screen sticks, each with its own screen
 * region. Update first ends drags whose pointer is gone, then advances held drags and starts new
 * ones from fresh presses. The returned list is reused, so read it before the next Update, and
 * call Update once per frame: a second call would repeat the Drag events.
 */
#include "platform/input/StickTracker.h"

#include <algorithm>

namespace wm {

// Splits the screen into left and right halves: 800x600 gives Move x 0 to 400 and Aim 400 to 800.
// It replaces regions set by SetRegion, so call that afterwards.
void StickTracker::SetScreenSize(Vec2 size) {
    const float half = size.x * 0.5f;
    m_regions[Index(StickSide::Move)] = {0, 0, half, size.y};
    m_regions[Index(StickSide::Aim)] = {half, 0, size.x - half, size.y};
}

void StickTracker::SetRegion(StickSide side, ScreenRect region) { m_regions[Index(side)] = region; }

const std::vector<StickEvent>& StickTracker::Update() { return Update(Input::Pointers()); }

const std::vector<StickEvent>& StickTracker::Update(const std::vector<Pointer>& pointers) {
    m_events.clear();
    // A held pointer that vanished without an end (focus lost, input reset) lets go.
    for (size_t s = 0; s < m_drags.size(); ++s) {
        StickDrag& drag = m_drags[s];
        if (!drag.held) continue;
        const bool present = std::any_of(pointers.begin(), pointers.end(),
                                         [&](const Pointer& p) { return p.id == drag.pointerId; });
        if (!present) {
            drag.held = false;
            Push(StickEvent::Type::DragEnd, static_cast<StickSide>(s), drag.position);
        }
    }
    for (const Pointer& p : pointers) {
        StickDrag* owner = nullptr;
        size_t ownerIndex = 0;
        for (size_t s = 0; s < m_drags.size(); ++s) {
            if (m_drags[s].held && m_drags[s].pointerId == p.id) {
                owner = &m_drags[s];
                ownerIndex = s;
            }
        }
        const StickSide side = static_cast<StickSide>(ownerIndex);
        // Ownership goes by pointer id, so a drag continues outside its region.
        if (owner) {
            if (p.phase == PointerPhase::Ended) {
                owner->position = p.position;
                owner->held = false;
                Push(StickEvent::Type::DragEnd, side, p.position);
            } else if (p.phase == PointerPhase::Moved) {
                owner->position = p.position;
                Push(StickEvent::Type::Drag, side, p.position);
            }
            continue;
        }
        // Only a fresh press can start a drag; a pointer sliding into a region, or still down
        // after Release, cannot.
        if (p.phase != PointerPhase::Began) continue;
        for (size_t s = 0; s < m_drags.size(); ++s) {
            StickDrag& drag = m_drags[s];
            // Where regions overlap, the first free side wins, and the break keeps one pointer
            // from driving two.
            if (drag.held || !m_regions[s].Contains(p.position)) continue;
            drag = StickDrag{true, p.id, p.position, p.position};
            Push(StickEvent::Type::DragStart, static_cast<StickSide>(s), p.position);
            break;
        }
    }
    return m_events;
}

// Drops the drag without pushing a DragEnd; the caller learns from the result whether one was
// held.
bool StickTracker::Release(StickSide side) {
    StickDrag& drag = m_drags[Index(side)];
    const bool wasHeld = drag.held;
    drag = StickDrag{};
    return wasHeld;
}

void StickTracker::ReleaseAll() {
    Release(StickSide::Move);
    Release(StickSide::Aim);
}

void StickTracker::Push(StickEvent::Type type, StickSide side, Vec2 position) {
    m_events.push_back(StickEvent{type, side, position});
}

}  // namespace wm
