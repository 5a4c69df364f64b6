#pragma once
// Small value types shared by the renderer and the widgets that draw through it,
// kept apart so a widget header does not pull in the whole renderer.

#include <cstdint>

#include "platform/engine/Math.h"

namespace wm {

// Overlay textures live in the renderer and are drawn by a small id; 0 is never valid.
using TextureId = uint32_t;
constexpr TextureId kNoTexture = 0;

enum class TextAlign { Left, Center, Right };
enum class BlendMode { Alpha, Additive };

// Screen rectangle in pixels, top-left origin, y down.
struct Rect {
    float x = 0, y = 0, width = 0, height = 0;

    bool Contains(Vec2 p) const { return p.x >= x && p.x <= x + width && p.y >= y && p.y <= y + height; }
    Vec2 Center() const { return {x + width * 0.5f, y + height * 0.5f}; }
};

// A corner of a textured 2D triangle: screen pixels and texture coordinates
// (0,0 the picture's top-left, 1,1 its bottom-right).
struct SpriteVertex {
    Vec2 position;
    Vec2 uv;
};

}  // namespace wm
