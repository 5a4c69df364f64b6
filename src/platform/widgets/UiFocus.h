#pragma once
// Keyboard and gamepad focus over the on-screen widgets, so every screen can be used
// without a pointer: arrows, the D-pad or the left stick move the focus to the nearest
// selectable in that direction, Tab (Shift+Tab) walks reading order, Enter or A presses
// the focused one, Escape or B presses the screen's cancel button. Holding a direction
// repeats it.
//
// Only selectables a tap could reach take focus: interactable, on a navigable canvas,
// and the topmost widget at their centre, so a popup keeps the focus inside itself.
// When the focused one goes (its screen closed, a popup covered it) the focus lands on
// the first one of what is on top: one marked firstFocus, else the first in reading
// order that is not a cancel button. A pointer press hides the ring until the next key.
//
// Runs in the UI system's pass, after the pointers, before Update; the ring is drawn
// after every canvas.

#include <vector>

namespace wm {

class Renderer;
class Selectable;

class UiFocus {
public:
    // One pass over this frame's keys and pad; `realDt` drives the hold repeat.
    static void Process(float realDt);
    static void DrawRing(Renderer& renderer);

    static Selectable* Focused();
    static bool RingVisible();
    // Moves the focus (and shows the ring); null clears it.
    static void SetFocus(Selectable* selectable);

    // What the focus can land on right now, in draw order (layout checks, tests).
    static void CollectReachable(std::vector<Selectable*>& out);

    // Forgets the focus and the held direction (tests, scene resets).
    static void Reset();
};

}  // namespace wm
