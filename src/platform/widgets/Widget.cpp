/*
 * Turns anchors, pivot, offset and size into a pixel rectangle, and combines the colours a widget
 * draws with. Layout reads the parent's finished rect and pixel scale, so a parent must be laid
 * out before its children. Destruction ends the tweens that target the widget.
 */
#include "platform/widgets/Widget.h"

#include "platform/engine/GameObject.h"
#include "platform/tween/TweenManager.h"
#include "platform/widgets/Canvas.h"

namespace wm {

void Widget::Stretch(float inset) {
    anchorMin = {0, 0};
    anchorMax = {1, 1};
    pivot = {0.5f, 0.5f};
    offset = {0, 0};
    // Size adds to the anchors' span: in a parent 100 pixels wide at scale 1, an inset of 2 gives
    // 100 - 4 = 96, centred by the middle pivot.
    size = {-2 * inset, -2 * inset};
}

void Widget::Layout(const Rect& parent, Vec2 parentScale) {
    const Vec3 local = transform().LocalScale();
    m_pixelScale = {parentScale.x * local.x, parentScale.y * local.y};
    // Extent and pivot position before this object's own scale...
    const float spanX = (anchorMax.x - anchorMin.x) * parent.width;
    const float spanY = (anchorMax.y - anchorMin.y) * parent.height;
    const float w = spanX + size.x * parentScale.x;
    const float h = spanY + size.y * parentScale.y;
    const float px = parent.x + parent.width * LerpUnclamped(anchorMin.x, anchorMax.x, pivot.x) + offset.x * parentScale.x;
    const float py = parent.y + parent.height * LerpUnclamped(anchorMin.y, anchorMax.y, pivot.y) + offset.y * parentScale.y;
    // ...which then grows about the pivot.
    const float sw = w * local.x;
    const float sh = h * local.y;
    // With pivot 0.5 and local scale 2, a width of 100 becomes 200 and the left edge moves 50
    // further left.
    m_rect = {px - sw * pivot.x, py - sh * pivot.y, sw, sh};
}

float Widget::GroupAlpha() const {
    float a = 1.0f;
    for (const Transform* t = &transform(); t; t = t->Parent()) {
        for (const CanvasGroup* g : t->gameObject()->GetComponents<CanvasGroup>()) {
            // A disabled group is skipped without ending the walk, so groups further up still
            // count.
            if (g->Enabled()) a *= g->alpha;
        }
    }
    return a;
}

Color Widget::DrawColor(float groupAlpha) const {
    return {color.r * m_stateTint.r, color.g * m_stateTint.g, color.b * m_stateTint.b,
            color.a * m_stateTint.a * Clamp01(groupAlpha)};
}

void Widget::OnDestroy() { TweenManager::Kill(this); }

}  // namespace wm
