#pragma once
// Inside of the UI system: what the layout, pointer and drawing passes share.

#include <vector>

#include "platform/engine/GameObject.h"
#include "platform/widgets/PointerEvents.h"
#include "platform/widgets/Widget.h"

namespace wm::ui {

// One widget in draw order, with what the canvas groups above it say.
struct DrawEntry {
    Widget* widget;
    float alpha;
    bool blocksRaycasts;
};

struct PointerState {
    int id = 0;
    bool isMouse = false;
    Vec2 position;
    Vec2 pressPosition;
    bool dragging = false;
    Ref<Component> down;   // got OnPointerDown; gets OnPointerUp
    Ref<Component> click;  // clicked when released over it
    Ref<Component> drag;   // gets the drag events
};

struct State {
    Vec2 screenSize{1280, 720};
    std::vector<DrawEntry> entries;
    std::vector<PointerState> pointers;
    float dragThreshold = 5.0f;
    bool attached = false;
    Ref<Component> hovered;
    Vec2 lastMouse;
    bool mouseSeen = false;
    // The last pointer pass had nothing to hit-test and laid nothing out.
    bool pointerPassSkippedLayout = false;
};

State& S();

// The focus pass reads the pointer pass's layout; lays out when that pass skipped it.
void LayoutSkippedByPointers();

// Topmost hit over the last layout (and every hit, topmost first, into `all`).
Widget* RaycastEntries(Vec2 screenPoint, std::vector<Widget*>* all);

// Nearest enabled component, on the hit widget's object or above it, implementing `I`.
template <typename I>
Component* FindHandler(const Widget* hit) {
    if (!hit) return nullptr;
    for (const Transform* t = &hit->transform(); t; t = t->Parent()) {
        for (const auto& c : t->gameObject()->Components()) {
            if (c->IsDestroyed() || !c->IsActiveAndEnabled()) continue;
            if (dynamic_cast<I*>(c.get())) return c.get();
        }
    }
    return nullptr;
}

}  // namespace wm::ui
