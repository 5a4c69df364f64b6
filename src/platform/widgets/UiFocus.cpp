#include "platform/widgets/UiFocus.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "platform/engine/Time.h"
#include "platform/input/Input.h"
#include "platform/render/Renderer.h"
#include "platform/widgets/Button.h"
#include "platform/widgets/Canvas.h"
#include "platform/widgets/Slider.h"
#include "platform/widgets/Toggle.h"
#include "platform/widgets/UiSystemState.h"

namespace wm {
namespace {

constexpr float kRepeatDelay = 0.4f;
constexpr float kRepeatInterval = 0.12f;
constexpr float kStickThreshold = 0.5f;
// Centres closer than this in y read as one row.
constexpr float kRowTolerance = 12.0f;

enum class Move { None, Up, Down, Left, Right, Next, Previous };

struct Candidate {
    Selectable* selectable;
    Rect rect;
    int canvasId;  // its root canvas
};

struct FocusState {
    Ref<Component> focused;
    bool visible = false;
    Move held = Move::None;
    float heldFor = 0;
    float nextRepeat = 0;
    std::vector<Candidate> candidates;  // kept between frames: no allocation once grown
    std::vector<int> shownCanvases, lastShownCanvases;
};

FocusState& F() {
    static FocusState state;
    return state;
}

// The root canvas above a widget: the last one met going up.
const Canvas* RootCanvas(const Transform& t) {
    const Canvas* root = nullptr;
    for (const Transform* p = &t; p; p = p->Parent()) {
        if (const Canvas* c = p->gameObject()->GetComponent<Canvas>()) root = c;
    }
    return root;
}

bool IsUnder(const Transform* t, const Transform& root) {
    for (; t; t = t->Parent()) {
        if (t == &root) return true;
    }
    return false;
}

// Interactable, visible, on a navigable canvas and the topmost thing at its centre.
bool Reachable(const ui::DrawEntry& e, Selectable*& out, int& canvasId) {
    if (e.alpha <= 0.01f || !e.blocksRaycasts) return false;
    Widget* w = e.widget;
    if (w->IsDestroyed() || !w->IsActiveAndEnabled() || !w->raycastTarget) return false;
    Selectable* s = w->gameObject()->GetComponent<Selectable>();
    if (!s || !s->IsInteractable()) return false;
    const Canvas* canvas = RootCanvas(s->transform());
    if (!canvas || !canvas->navigable) return false;
    const Rect& r = w->ScreenRect();
    const Vec2 c = r.Center();
    const Vec2 screen = ui::S().screenSize;
    if (r.width <= 0 || r.height <= 0 || c.x < 0 || c.y < 0 || c.x > screen.x || c.y > screen.y) return false;
    const Widget* top = ui::RaycastEntries(c, nullptr);
    if (!top || !IsUnder(&top->transform(), s->transform())) return false;
    out = s;
    canvasId = canvas->InstanceId();
    return true;
}

void GatherCandidates() {
    auto& list = F().candidates;
    list.clear();
    ui::LayoutSkippedByPointers();
    for (const ui::DrawEntry& e : ui::S().entries) {
        Selectable* s = nullptr;
        int canvasId = 0;
        if (Reachable(e, s, canvasId)) list.push_back({s, e.widget->ScreenRect(), canvasId});
    }
}

bool ReadsBefore(const Candidate& a, const Candidate& b) {
    const Vec2 ca = a.rect.Center(), cb = b.rect.Center();
    if (std::abs(ca.y - cb.y) > kRowTolerance) return ca.y < cb.y;
    return ca.x < cb.x;
}

const Candidate* FindCandidate(const Selectable* s) {
    for (const Candidate& c : F().candidates) {
        if (c.selectable == s) return &c;
    }
    return nullptr;
}

bool IsCancel(const Selectable* s) {
    const auto* b = dynamic_cast<const Button*>(s);
    return b && b->cancel;
}

// `onlyNew`: among the canvases that came up this frame.
Selectable* FirstFocus(bool onlyNew = false) {
    const FocusState& f = F();
    const Candidate* best = nullptr;
    // Marked ones first, then anything but a way back, then whatever is there.
    auto rank = [](const Candidate& c) { return c.selectable->firstFocus ? 0 : IsCancel(c.selectable) ? 2 : 1; };
    for (const Candidate& c : f.candidates) {
        if (onlyNew && std::find(f.lastShownCanvases.begin(), f.lastShownCanvases.end(), c.canvasId) !=
                           f.lastShownCanvases.end()) {
            continue;
        }
        if (!best || rank(c) < rank(*best) || (rank(c) == rank(*best) && ReadsBefore(c, *best))) best = &c;
    }
    return best ? best->selectable : nullptr;
}

Selectable* Neighbour(const Candidate& from, Move move) {
    const auto& list = F().candidates;
    if (move == Move::Next || move == Move::Previous) {
        const Candidate* best = nullptr;
        const bool next = move == Move::Next;
        // The nearest one after (or before) in reading order, wrapping round at the end.
        for (const Candidate& c : list) {
            if (c.selectable == from.selectable) continue;
            const bool after = next ? ReadsBefore(from, c) : ReadsBefore(c, from);
            if (!after) continue;
            if (!best || (next ? ReadsBefore(c, *best) : ReadsBefore(*best, c))) best = &c;
        }
        if (!best) {
            for (const Candidate& c : list) {
                if (!best || (next ? ReadsBefore(c, *best) : ReadsBefore(*best, c))) best = &c;
            }
        }
        return best ? best->selectable : nullptr;
    }
    Vec2 dir{0, 0};
    switch (move) {
        case Move::Up: dir = {0, -1}; break;  // screen y grows downward
        case Move::Down: dir = {0, 1}; break;
        case Move::Left: dir = {-1, 0}; break;
        case Move::Right: dir = {1, 0}; break;
        default: return nullptr;
    }
    const Vec2 origin = from.rect.Center();
    const Candidate* best = nullptr;
    float bestScore = 0;
    for (const Candidate& c : list) {
        if (c.selectable == from.selectable) continue;
        const Vec2 d = c.rect.Center() - origin;
        const float along = d.x * dir.x + d.y * dir.y;
        // Only what lies past this widget's edge that way: a neighbour on the same row is
        // not "up" because it sits a few pixels higher.
        const float edge = std::abs(dir.x) > 0 ? from.rect.width * 0.5f : from.rect.height * 0.5f;
        if (along <= edge) continue;
        const float across = std::abs(d.x * dir.y - d.y * dir.x);
        // Straight ahead beats nearer but far off to the side.
        const float score = along + across * 2.0f;
        if (!best || score < bestScore) {
            best = &c;
            bestScore = score;
        }
    }
    return best ? best->selectable : nullptr;
}

Move HeldMove() {
    const Vec2 stick = Input::MoveStick();
    if (Input::GetKey(Key::Up) || Input::GetGamepadButton(GamepadButton::DPadUp) || stick.y > kStickThreshold)
        return Move::Up;
    if (Input::GetKey(Key::Down) || Input::GetGamepadButton(GamepadButton::DPadDown) || stick.y < -kStickThreshold)
        return Move::Down;
    if (Input::GetKey(Key::Left) || Input::GetGamepadButton(GamepadButton::DPadLeft) || stick.x < -kStickThreshold)
        return Move::Left;
    if (Input::GetKey(Key::Right) || Input::GetGamepadButton(GamepadButton::DPadRight) || stick.x > kStickThreshold)
        return Move::Right;
    return Move::None;
}

// A press this frame, even one already let go (a tap shorter than a frame).
Move PressedMove() {
    if (Input::GetKeyDown(Key::Up) || Input::GetGamepadButtonDown(GamepadButton::DPadUp)) return Move::Up;
    if (Input::GetKeyDown(Key::Down) || Input::GetGamepadButtonDown(GamepadButton::DPadDown)) return Move::Down;
    if (Input::GetKeyDown(Key::Left) || Input::GetGamepadButtonDown(GamepadButton::DPadLeft)) return Move::Left;
    if (Input::GetKeyDown(Key::Right) || Input::GetGamepadButtonDown(GamepadButton::DPadRight)) return Move::Right;
    return Move::None;
}

// The move to make this frame: on the press, then again while held.
Move RepeatedMove(float realDt) {
    FocusState& f = F();
    if (const Move pressed = PressedMove(); pressed != Move::None) {
        f.held = HeldMove();
        f.heldFor = 0;
        f.nextRepeat = kRepeatDelay;
        return pressed;
    }
    const Move held = HeldMove();
    if (held != f.held) {
        f.held = held;
        f.heldFor = 0;
        f.nextRepeat = kRepeatDelay;
        return held;
    }
    if (held == Move::None) return Move::None;
    f.heldFor += realDt;
    if (f.heldFor < f.nextRepeat) return Move::None;
    f.nextRepeat += kRepeatInterval;
    return held;
}

void Activate(Selectable* s) {
    if (auto* button = dynamic_cast<Button*>(s)) {
        button->Press();
    } else if (auto* toggle = dynamic_cast<Toggle*>(s)) {
        PointerEventData e;
        toggle->OnPointerClick(e);  // as a tap: the group's rules apply
    }
}

// Left and right change a focused slider's value instead of leaving it.
bool Nudge(Selectable* s, Move move) {
    auto* slider = dynamic_cast<Slider*>(s);
    if (!slider || (move != Move::Left && move != Move::Right)) return false;
    float step = (slider->MaxValue() - slider->MinValue()) / 10.0f;
    if (slider->wholeNumbers) step = std::max(1.0f, std::round(step));
    const bool up = (move == Move::Right) == (slider->direction != SliderDirection::RightToLeft);
    slider->SetValue(slider->Value() + (up ? step : -step));
    return true;
}

Selectable* Current() { return dynamic_cast<Selectable*>(F().focused.Get()); }

// Whether a navigable root canvas came up since the last frame (a screen or popup opened).
bool CanvasCameUp() {
    FocusState& f = F();
    std::swap(f.shownCanvases, f.lastShownCanvases);
    f.shownCanvases.clear();
    for (const Canvas* c : Canvas::All()) {
        if (c->navigable && c->IsActiveAndEnabled() && c->IsRoot()) f.shownCanvases.push_back(c->InstanceId());
    }
    for (int id : f.shownCanvases) {
        if (std::find(f.lastShownCanvases.begin(), f.lastShownCanvases.end(), id) == f.lastShownCanvases.end()) {
            return true;
        }
    }
    return false;
}

}  // namespace

void UiFocus::Process(float realDt) {
    FocusState& f = F();
    for (const Pointer& p : Input::Pointers()) {
        if (p.phase == PointerPhase::Began) f.visible = false;
    }
    Move move = RepeatedMove(realDt);
    if (Input::GetKeyDown(Key::Tab)) move = Input::GetKey(Key::Shift) ? Move::Previous : Move::Next;
    const bool confirm = Input::GetKeyDown(Key::Enter) || Input::GetGamepadButtonDown(GamepadButton::South);
    const bool cancel = Input::GetKeyDown(Key::Escape) || Input::GetGamepadButtonDown(GamepadButton::East);
    const bool cameUp = CanvasCameUp();
    if (move == Move::None && !confirm && !cancel && !f.visible && !cameUp) return;

    GatherCandidates();
    if (cameUp) {
        // A new screen takes the focus to its own first button.
        if (Selectable* first = FirstFocus(true)) f.focused.Set(first);
    }
    Selectable* current = Current();
    const Candidate* at = current ? FindCandidate(current) : nullptr;
    if (!at) {
        // Gone, hidden or covered: start over on what is on top now.
        current = FirstFocus();
        f.focused.Set(current);
        at = current ? FindCandidate(current) : nullptr;
        if (move != Move::None && move != Move::Next && move != Move::Previous) move = Move::None;
    }

    if (cancel) {
        // The topmost way back, popups before the screens under them.
        for (auto it = f.candidates.rbegin(); it != f.candidates.rend(); ++it) {
            if (IsCancel(it->selectable)) {
                static_cast<Button*>(it->selectable)->Press();
                break;
            }
        }
        return;
    }
    if (move != Move::None) {
        // The first key only shows where the focus is.
        const bool shown = f.visible;
        f.visible = true;
        if (shown && at && !Nudge(current, move)) {
            if (Selectable* next = Neighbour(*at, move)) f.focused.Set(next);
        }
        return;
    }
    if (confirm && current) {
        f.visible = true;
        Activate(current);
    }
}

void UiFocus::DrawRing(Renderer& renderer) {
    const FocusState& f = F();
    if (!f.visible) return;
    const Selectable* s = Current();
    if (!s || !s->IsActiveAndEnabled()) return;
    const Widget* w = s->GetComponent<Widget>();
    if (!w) return;
    const Rect r = w->ScreenRect();
    const float pad = 4.0f;
    const float thick = std::max(4.0f, std::round(r.height * 0.06f));
    // A slow pulse so the eye finds it.
    const float pulse = 0.85f + 0.15f * float(std::sin(Time::RealTime() * 6.0));
    const Color ring{1.0f, 0.93f, 0.45f, pulse};
    const float x0 = r.x - pad - thick, y0 = r.y - pad - thick;
    const float w0 = r.width + 2 * (pad + thick), h0 = r.height + 2 * (pad + thick);
    renderer.DrawRect({x0, y0, w0, thick}, ring);
    renderer.DrawRect({x0, y0 + h0 - thick, w0, thick}, ring);
    renderer.DrawRect({x0, y0 + thick, thick, h0 - 2 * thick}, ring);
    renderer.DrawRect({x0 + w0 - thick, y0 + thick, thick, h0 - 2 * thick}, ring);
}

Selectable* UiFocus::Focused() { return Current(); }

void UiFocus::CollectReachable(std::vector<Selectable*>& out) {
    out.clear();
    GatherCandidates();
    for (const Candidate& c : F().candidates) out.push_back(c.selectable);
}

bool UiFocus::RingVisible() { return F().visible; }

void UiFocus::SetFocus(Selectable* selectable) {
    F().focused.Set(selectable);
    F().visible = selectable != nullptr;
}

void UiFocus::Reset() {
    FocusState& f = F();
    f.focused = Ref<Component>();
    f.visible = false;
    f.held = Move::None;
    f.heldFor = 0;
    f.nextRepeat = 0;
    f.candidates.clear();
    f.shownCanvases.clear();
    f.lastShownCanvases.clear();
}

}  // namespace wm
