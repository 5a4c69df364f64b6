#pragma once
// Small value types shared by the renderer and the widgets that draw through it,
// kept apart so a widget header does not pull in the whole renderer.

#include "platform/engine/Math.h"

namespace wm {

enum class TextAlign { Left, Center, Right };
enum class BlendMode { Alpha, Additive };

// Screen rectangle in pixels, top-left origin, y down.
struct Rect {
    float x = 0, y = 0, width = 0, height = 0;

    bool Contains(Vec2 p) const { return p.x >= x && p.x <= x + width && p.y >= y && p.y <= y + height; }
    Vec2 Center() const { return {x + width * 0.5f, y + height * 0.5f}; }
};

}  // namespace wm
