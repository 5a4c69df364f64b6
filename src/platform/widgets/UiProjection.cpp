/*
 * Projects a world point to a screen pixel, then turns that pixel into a widget offset by undoing
 * the parent rect and scale left by the last layout.
 */
#include "platform/widgets/UiProjection.h"

#include "platform/engine/GameObject.h"
#include "platform/widgets/UiSystem.h"
#include "platform/widgets/Widget.h"

namespace wm {
namespace {

// Rect and scale the widget's parent gave it at the last layout.
void ParentLayout(const Widget& widget, Rect& rect, Vec2& scale) {
    // With no widget on any ancestor, the whole screen at scale 1 stands in for the parent.
    const Vec2 screen = UiSystem::ScreenSize();
    rect = {0, 0, screen.x, screen.y};
    scale = {1, 1};
    for (const Transform* t = widget.transform().Parent(); t; t = t->Parent()) {
        if (const Widget* parent = t->gameObject()->GetComponent<Widget>()) {
            rect = parent->ScreenRect();
            scale = parent->PixelScale();
            return;
        }
    }
}

}  // namespace

ScreenPoint WorldToScreenPoint(const Camera& camera, Vec3 world, Vec2 screenSize) {
    // A copy takes the new viewport, so the caller's camera keeps its own.
    Camera lens = camera;
    lens.SetViewport(screenSize.x, screenSize.y);
    ScreenPoint out;
    out.inFront = lens.WorldToScreen(world, out.position);
    out.onScreen = out.inFront && out.position.x >= 0 && out.position.y >= 0 && out.position.x <= screenSize.x &&
                   out.position.y <= screenSize.y;
    return out;
}

Vec2 ScreenToWidgetOffset(const Widget& widget, Vec2 screenPixel) {
    Rect parent;
    Vec2 scale;
    ParentLayout(widget, parent, scale);
    // The pivot picks the point between the anchors that offset 0 stands for. With parent x 100,
    // width 400, anchors 0 and 1 and pivot 0.5 that is 300, so pixel 340 at scale 2 gives offset
    // 20.
    const float ax = parent.x + parent.width * LerpUnclamped(widget.anchorMin.x, widget.anchorMax.x, widget.pivot.x);
    const float ay = parent.y + parent.height * LerpUnclamped(widget.anchorMin.y, widget.anchorMax.y, widget.pivot.y);
    // A zero scale on an axis yields offset 0 instead of a division by zero.
    return {scale.x != 0 ? (screenPixel.x - ax) / scale.x : 0, scale.y != 0 ? (screenPixel.y - ay) / scale.y : 0};
}

bool PlaceOverWorldPoint(Widget& widget, const Camera& camera, Vec3 world, Vec2 screenSize) {
    const ScreenPoint p = WorldToScreenPoint(camera, world, screenSize);
    if (p.inFront) widget.offset = ScreenToWidgetOffset(widget, p.position);
    return p.inFront;
}

}  // namespace wm
