#pragma once
// On-screen widgets. A widget is a component on a scene object that holds a
// rectangle laid out inside its parent widget's rectangle (a root canvas covers the
// screen). Coordinates are screen pixels, (0,0) at the top-left corner, y down, the
// same space the renderer's 2D calls and Camera::WorldToScreen use.
//
// Layout of one axis, in reference units (1280x720 screen units, see Canvas):
//   anchorMin/anchorMax  fractions of the parent rect; equal = a point, apart = a stretch
//   size                 the rect's extent beyond the anchors' span (its whole size
//                        for a point anchor; negative to inset a stretch)
//   offset               where the pivot sits, relative to the anchors' pivot point
//   pivot                fraction of the rect that `offset` positions and scale grows from
// The object's local scale (x, y) scales the rect about its pivot, children included,
// so the transform tweens (punch scales) work on widgets too.

#include "platform/engine/Component.h"
#include "platform/engine/Math.h"
#include "platform/render/RenderTypes.h"

namespace wm {

class Renderer;
class SpriteRegistry;

// What a widget draws with, handed down by the UI system.
struct UiDrawContext {
    Renderer& renderer;
    SpriteRegistry& sprites;
    float alpha = 1.0f;  // product of the canvas groups above
};

class Widget : public Component {
public:
    Vec2 anchorMin{0.5f, 0.5f};
    Vec2 anchorMax{0.5f, 0.5f};
    Vec2 pivot{0.5f, 0.5f};
    Vec2 offset{0, 0};
    Vec2 size{100, 100};
    Color color = Color::White();
    // Whether a pointer over this rect hits it (and stops at it).
    bool raycastTarget = true;

    void SetAnchor(Vec2 anchor) { anchorMin = anchorMax = anchor; }
    // Fills the parent rect, less `inset` reference units on every side.
    void Stretch(float inset = 0);

    // The rect from the last layout pass, in screen pixels.
    const Rect& ScreenRect() const { return m_rect; }
    // Screen pixels per reference unit here: canvas scale times the local scales above.
    Vec2 PixelScale() const { return m_pixelScale; }
    // Product of the alpha of every canvas group on and above this object.
    float GroupAlpha() const;
    // Tint set by a button or toggle for its current state; multiplies `color`.
    Color StateTint() const { return m_stateTint; }
    void SetStateTint(Color tint) { m_stateTint = tint; }

    // Lays this rect out against its parent's; returns nothing, stores the result.
    void Layout(const Rect& parent, Vec2 parentScale);
    // Takes a rect as given (a root canvas gets the whole screen).
    void Place(const Rect& rect, Vec2 pixelScale) {
        m_rect = rect;
        m_pixelScale = pixelScale;
    }
    // Whether a screen point is on this widget (its rect, by default).
    virtual bool HitTest(Vec2 point) const { return m_rect.Contains(point); }
    // Draws this widget only (children are drawn by the UI system after it).
    virtual void Draw(UiDrawContext& /*context*/) {}

    // Colour to draw with: colour, state tint and group alpha together.
    Color DrawColor(float groupAlpha) const;

    static Vec2 ReferenceSize() { return {1280, 720}; }

protected:
    void OnDestroy() override;

    Rect m_rect;
    Vec2 m_pixelScale{1, 1};
    Color m_stateTint = Color::White();
};

}  // namespace wm
