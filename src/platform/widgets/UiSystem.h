#pragma once
// Runs the on-screen widgets: lays out every enabled root canvas, turns this frame's
// pointers (mouse and touches, from the input module) into widget events, and draws
// the canvases in sort order on top of the 3D scene.
//
// Frame order: the pointer pass runs as an engine system before Update, so a button's
// listeners and a stick's drag run before the components read them this frame. The
// app calls Draw(renderer) after the scene's draw calls, before EndFrame. Layout is
// redone before the pointer pass and before drawing, so rects follow whatever game
// code moved in between; a frame with no pointer to hit-test (headless runs) skips the
// pointer pass's layout.
//
// Draw order: canvases by sortOrder (ties by creation), and inside a canvas parents
// before children, siblings in order. Pointer hits go the other way: the last drawn
// widget under the pointer that is a raycast target, enabled, on an active object and
// not under a canvas group that lets pointers through, wins; it alone gets the event
// (bubbled up to the nearest handler above it).

#include <vector>

#include "platform/engine/Math.h"
#include "platform/widgets/PointerEvents.h"

namespace wm {

class Renderer;
class Widget;

class UiSystem {
public:
    // Hooks the pointer pass into the engine's frame; done by the first canvas enabled.
    static void Attach();

    // Pixel size the canvases lay out against; Draw takes it from the renderer.
    static void SetScreenSize(Vec2 size);
    static Vec2 ScreenSize();

    static void Layout();
    // One pointer pass over Input::Pointers(); the engine system calls it every frame.
    static void ProcessPointers();
    static void Draw(Renderer& renderer);

    // Topmost widget that takes pointers at a screen pixel, or null.
    static Widget* Raycast(Vec2 screenPoint);
    // Every such widget there, topmost first.
    static std::vector<Widget*> RaycastAll(Vec2 screenPoint);
    // Whether a pointer at this pixel is over the UI (the arena should ignore it).
    static bool IsPointerOverUi(Vec2 screenPoint) { return Raycast(screenPoint) != nullptr; }

    // Input positions (window units, bottom-left origin, y up) to screen pixels.
    static Vec2 InputToScreen(Vec2 inputPosition);

    // Movement in pixels before a press becomes a drag.
    static void SetDragThreshold(float pixels);
    static float DragThreshold();

    // Pointers that are down right now, as the widgets last saw them.
    static int ActivePointerCount();

    // Forgets pointers and hover without sending events (tests, scene resets).
    static void Reset();
};

}  // namespace wm
