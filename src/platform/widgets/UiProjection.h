#pragma once
// Placing widgets over world objects (health bars, name tags, the crosshair): world
// points to screen pixels, and screen pixels to a widget's offset inside its parent.

#include "platform/engine/Math.h"
#include "platform/render/Camera.h"

namespace wm {

class Widget;

struct ScreenPoint {
    Vec2 position;         // pixels, top-left origin, y down
    bool inFront = false;  // false: behind the camera, `position` is meaningless
    bool onScreen = false; // in front and inside the screen rect
};

// Projects with the camera's lens on a screen of the given pixel size (the camera's
// own viewport is not trusted: the window may have been resized since).
ScreenPoint WorldToScreenPoint(const Camera& camera, Vec3 world, Vec2 screenSize);

// The `offset` that puts `widget`'s pivot on a screen pixel, given its current anchors
// and its parent's last layout. Widgets on root canvases and below them both work.
Vec2 ScreenToWidgetOffset(const Widget& widget, Vec2 screenPixel);

// Both at once: moves the widget over a world point. Returns false, leaving the widget
// where it was, when the point is behind the camera (the caller hides it then).
bool PlaceOverWorldPoint(Widget& widget, const Camera& camera, Vec3 world, Vec2 screenSize);

}  // namespace wm
