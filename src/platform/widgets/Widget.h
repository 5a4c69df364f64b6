#pragma once
// On-screen widgets. A widget is a component on a scene object whose rectangle is
// laid out in screen pixels relative to its parent widget (or the screen):
// anchor (0..1 of the parent rect) + offset in pixels, a size in pixels and a pivot.
// Canvas groups fade whole subtrees; the renderer draws widgets in tree order.

#include <string>

#include "platform/engine/Component.h"
#include "platform/engine/Math.h"

namespace wm {

struct Rect {
    float x = 0, y = 0, w = 0, h = 0;  // top-left origin, y down
    bool Contains(Vec2 p) const { return p.x >= x && p.x <= x + w && p.y >= y && p.y <= y + h; }
    Vec2 Center() const { return {x + w * 0.5f, y + h * 0.5f}; }
};

class Widget : public Component {
public:
    Vec2 anchor{0.5f, 0.5f};
    Vec2 offset{0, 0};
    Vec2 size{100, 100};
    Vec2 pivot{0.5f, 0.5f};
    // Stretches to the parent rect (minus `offset` on each side) instead of using `size`.
    bool stretch = false;
    Color color = Color::White();
    bool raycastTarget = true;

    // Rectangle on screen for the given screen size.
    Rect ScreenRect(Vec2 screenSize) const;
    // Product of the alpha of every canvas group above (and on) this object.
    float GroupAlpha() const;

    static Vec2 ReferenceSize() { return {1280, 720}; }
};

// Fades and blocks a whole subtree.
class CanvasGroup : public Component {
public:
    float alpha = 1.0f;
    bool interactable = true;
    bool blocksRaycasts = true;
};

enum class FillMethod { Horizontal, Vertical, Radial360 };

class Image : public Widget {
public:
    // A picture name from "UI/"; empty draws a plain rectangle in `color`.
    std::string sprite;
    float fillAmount = 1.0f;
    FillMethod fillMethod = FillMethod::Horizontal;
    bool filled = false;
    bool circle = false;

    void SetFillAmount(float v) { fillAmount = Clamp01(v); }
};

enum class TextAlign { Left, Center, Right };

class Text : public Widget {
public:
    std::string text;
    int fontSize = 32;
    TextAlign align = TextAlign::Center;
};

}  // namespace wm
