#include "platform/widgets/Widget.h"

#include "platform/engine/GameObject.h"

namespace wm {

Rect Widget::ScreenRect(Vec2 screenSize) const {
    Rect parent{0, 0, screenSize.x, screenSize.y};
    for (Transform* t = transform().Parent(); t; t = t->Parent()) {
        if (const Widget* w = t->gameObject()->GetComponent<Widget>()) {
            parent = w->ScreenRect(screenSize);
            break;
        }
    }
    if (stretch) {
        return {parent.x + offset.x, parent.y + offset.y, parent.w - 2 * offset.x, parent.h - 2 * offset.y};
    }
    // Sizes are authored for the reference screen and scale with its height.
    const float scale = screenSize.y / ReferenceSize().y;
    const float w = size.x * scale;
    const float h = size.y * scale;
    const float ax = parent.x + parent.w * anchor.x + offset.x * scale;
    const float ay = parent.y + parent.h * anchor.y + offset.y * scale;
    return {ax - w * pivot.x, ay - h * pivot.y, w, h};
}

float Widget::GroupAlpha() const {
    float a = 1.0f;
    for (const Transform* t = &transform(); t; t = t->Parent()) {
        if (const CanvasGroup* g = t->gameObject()->GetComponent<CanvasGroup>()) a *= g->alpha;
    }
    return a;
}

}  // namespace wm
