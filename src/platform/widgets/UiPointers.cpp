// The pointer pass of the UI system: presses, drags, releases and hover.
#include <algorithm>

#include "platform/input/Input.h"
#include "platform/widgets/UiSystem.h"
#include "platform/widgets/UiSystemState.h"

namespace wm {
using namespace ui;

namespace {

template <typename I, typename Call>
void Send(const Ref<Component>& target, Call call) {
    // A target hidden since the press hears nothing more of it.
    if (Component* c = target.Get(); c && c->IsActiveAndEnabled()) {
        if (I* handler = dynamic_cast<I*>(c)) call(*handler);
    }
}

PointerEventData MakeData(const PointerState& p, Vec2 delta) {
    PointerEventData e;
    e.pointerId = p.id;
    e.isMouse = p.isMouse;
    e.position = p.position;
    e.delta = delta;
    e.pressPosition = p.pressPosition;
    e.dragging = p.dragging;
    e.hit = RaycastEntries(p.position, nullptr);
    return e;
}

Component* FindDragHandler(const Widget* hit) {
    // The nearest component that wants any part of a drag takes all of it.
    for (const Transform* t = hit ? &hit->transform() : nullptr; t; t = t->Parent()) {
        for (const auto& c : t->gameObject()->Components()) {
            if (c->IsDestroyed() || !c->IsActiveAndEnabled()) continue;
            Component* raw = c.get();
            if (dynamic_cast<IDragHandler*>(raw) || dynamic_cast<IBeginDragHandler*>(raw) ||
                dynamic_cast<IEndDragHandler*>(raw)) {
                return raw;
            }
        }
    }
    return nullptr;
}

void Press(PointerState& p) {
    const PointerEventData e = MakeData(p, {});
    p.down.Set(FindHandler<IPointerDownHandler>(e.hit));
    p.click.Set(FindHandler<IPointerClickHandler>(e.hit));
    p.drag.Set(FindDragHandler(e.hit));
    Send<IPointerDownHandler>(p.down, [&](IPointerDownHandler& h) { h.OnPointerDown(e); });
}

void Move(PointerState& p, Vec2 to) {
    const Vec2 delta = to - p.position;
    p.position = to;
    if (!p.drag) return;
    if (!p.dragging) {
        if (Vec2::Distance(to, p.pressPosition) < S().dragThreshold) return;
        p.dragging = true;
        const PointerEventData e = MakeData(p, delta);
        Send<IBeginDragHandler>(p.drag, [&](IBeginDragHandler& h) { h.OnBeginDrag(e); });
    }
    const PointerEventData e = MakeData(p, delta);
    Send<IDragHandler>(p.drag, [&](IDragHandler& h) { h.OnDrag(e); });
}

// `clickable` is false when the pointer went away without a real release.
void Release(PointerState& p, bool clickable) {
    const PointerEventData e = MakeData(p, {});
    Send<IPointerUpHandler>(p.down, [&](IPointerUpHandler& h) { h.OnPointerUp(e); });
    Component* clicked = p.click.Get();
    // A drag taken by something else (a list scrolling under a button) is not a tap on the button.
    const bool dragTakenElsewhere = p.dragging && p.drag.Get() != clicked;
    if (clickable && clicked && !dragTakenElsewhere && FindHandler<IPointerClickHandler>(e.hit) == clicked) {
        Send<IPointerClickHandler>(p.click, [&](IPointerClickHandler& h) { h.OnPointerClick(e); });
    }
    if (p.dragging) Send<IEndDragHandler>(p.drag, [&](IEndDragHandler& h) { h.OnEndDrag(e); });
}

void UpdateHover() {
    State& s = S();
    const Vec2 mouse = Input::MousePosition();
    // Headless runs never move the mouse; do not hover whatever sits at the corner.
    if (!s.mouseSeen) {
        if (mouse == s.lastMouse && !Input::FindPointer(kMousePointerId)) return;
        s.mouseSeen = true;
    }
    s.lastMouse = mouse;
    PointerState probe;
    probe.id = kMousePointerId;
    probe.isMouse = true;
    probe.position = UiSystem::InputToScreen(mouse);
    const PointerEventData e = MakeData(probe, {});
    Component* now = FindHandler<IPointerEnterHandler>(e.hit);
    if (now == s.hovered.Get()) return;
    const Ref<Component> before = s.hovered;
    s.hovered.Set(now);
    Send<IPointerExitHandler>(before, [&](IPointerExitHandler& h) { h.OnPointerExit(e); });
    Send<IPointerEnterHandler>(s.hovered, [&](IPointerEnterHandler& h) { h.OnPointerEnter(e); });
}

}  // namespace

void UiSystem::ProcessPointers() {
    State& s = S();
    // A copy: handlers may inject or reset input while we walk it.
    const std::vector<Pointer> input = Input::Pointers();
    // Nothing to hit-test (no pointer, and a mouse that never moved, as in every headless
    // run): the layout waits for whoever needs it next.
    s.pointerPassSkippedLayout =
        input.empty() && s.pointers.empty() && !s.mouseSeen && Input::MousePosition() == s.lastMouse;
    if (s.pointerPassSkippedLayout) return;
    Layout();

    // Pointers the input module forgot (a reset) end without a click.
    for (size_t i = 0; i < s.pointers.size();) {
        const int id = s.pointers[i].id;
        const bool listed = std::any_of(input.begin(), input.end(), [id](const Pointer& p) { return p.id == id; });
        if (listed) {
            ++i;
            continue;
        }
        PointerState gone = s.pointers[i];
        s.pointers.erase(s.pointers.begin() + long(i));
        Release(gone, false);
    }

    for (const Pointer& in : input) {
        const Vec2 pos = InputToScreen(in.position);
        auto it = std::find_if(s.pointers.begin(), s.pointers.end(), [&](const PointerState& p) { return p.id == in.id; });
        if (in.phase == PointerPhase::Began) {
            if (it != s.pointers.end()) {
                // Down again without an up we saw: close the old press first.
                PointerState old = *it;
                s.pointers.erase(it);
                Release(old, false);
            }
            PointerState p;
            p.id = in.id;
            p.isMouse = in.isMouse;
            p.position = pos;
            p.pressPosition = pos;
            s.pointers.push_back(p);
            // Handlers may press other pointers' widgets; work on a copy, then store it back.
            Press(p);
            auto back = std::find_if(s.pointers.begin(), s.pointers.end(), [&](const PointerState& q) { return q.id == in.id; });
            if (back != s.pointers.end()) *back = p;
            continue;
        }
        if (it == s.pointers.end()) continue;  // went down before the UI was watching
        PointerState p = *it;
        if (in.phase == PointerPhase::Ended) {
            s.pointers.erase(it);
            if (pos != p.position) Move(p, pos);
            Release(p, true);
            continue;
        }
        if (pos != p.position) Move(p, pos);
        auto back = std::find_if(s.pointers.begin(), s.pointers.end(), [&](const PointerState& q) { return q.id == in.id; });
        if (back != s.pointers.end()) *back = p;
    }
    UpdateHover();
}

}  // namespace wm
