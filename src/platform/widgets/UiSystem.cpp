/*
 * Keeps one shared state whose draw list Layout rebuilds, drawing reads forwards and hit tests
 * read backwards. Layout sorts the active root canvases and walks each tree depth first, handing
 * rect, scale, alpha and raycast blocking down to the children. The entries hold raw widget
 * pointers, so Draw and the public raycasts lay out again before reading them.
 */
#include "platform/widgets/UiSystem.h"

#include <algorithm>

#include "platform/engine/Engine.h"
#include "platform/engine/Time.h"
#include "platform/input/Input.h"
#include "platform/render/Renderer.h"
#include "platform/widgets/Canvas.h"
#include "platform/widgets/SpriteRegistry.h"
#include "platform/widgets/UiFocus.h"
#include "platform/widgets/UiSystemState.h"

namespace wm {
namespace ui {

State& S() {
    static State state;
    return state;
}

namespace {

void Visit(Transform& t, const Rect& parentRect, Vec2 parentScale, float alpha, bool blocks,
           std::vector<DrawEntry>& out, bool root = false) {
    GameObject* go = t.gameObject();
    if (!go->ActiveSelf() || go->IsDestroyed()) return;
    // Groups combine down the tree: alpha 0.5 inside alpha 0.5 gives 0.25, and once one group
    // stops blocking raycasts, nothing below can turn it back on.
    for (const CanvasGroup* g : go->GetComponents<CanvasGroup>()) {
        if (!g->Enabled()) continue;
        alpha *= g->alpha;
        blocks = blocks && g->blocksRaycasts;
    }
    Rect rect = parentRect;
    Vec2 scale = parentScale;
    if (Widget* w = go->GetComponent<Widget>()) {
        if (root) {
            // A root canvas covers the screen whatever its own anchors say.
            w->Place(parentRect, parentScale);
        } else {
            w->Layout(parentRect, parentScale);
        }
        rect = w->ScreenRect();
        scale = w->PixelScale();
        // Added before the children, so they draw over it and are hit first. An object without a
        // widget adds no entry and passes its parent's rect and scale through.
        out.push_back({w, alpha, blocks});
    }
    for (Transform* child : t.Children()) Visit(*child, rect, scale, alpha, blocks, out);
}

}  // namespace
}  // namespace ui

using namespace ui;

void UiSystem::Attach() {
    if (S().attached) return;
    S().attached = true;
    // Pointers go first because the focus pass reads the layout they leave behind.
    Engine::AddSystem(EnginePhase::BeforeUpdate, [](float) {
        UiSystem::ProcessPointers();
        UiFocus::Process(Time::UnscaledDeltaTime());
    });
}

void UiSystem::SetScreenSize(Vec2 size) {
    // A size with a zero or negative side is ignored and the previous one stays.
    if (size.x > 0 && size.y > 0) S().screenSize = size;
}

Vec2 UiSystem::ScreenSize() { return S().screenSize; }

void UiSystem::Layout() {
    State& s = S();
    std::vector<Canvas*> roots;
    for (Canvas* c : Canvas::All()) {
        if (c->IsActiveAndEnabled() && c->IsRoot()) roots.push_back(c);
    }
    std::stable_sort(roots.begin(), roots.end(), [](const Canvas* a, const Canvas* b) {
        if (a->sortOrder != b->sortOrder) return a->sortOrder < b->sortOrder;
        return a->InstanceId() < b->InstanceId();
    });
    s.entries.clear();
    const Rect screen{0, 0, s.screenSize.x, s.screenSize.y};
    for (Canvas* canvas : roots) {
        const float scale = canvas->ScaleFor(s.screenSize);
        Visit(canvas->transform(), screen, {scale, scale}, 1.0f, true, s.entries, true);
    }
}

namespace ui {

void LayoutSkippedByPointers() {
    if (!S().pointerPassSkippedLayout) return;
    // Cleared first, so a second call before the next skipped pass does not lay out again.
    S().pointerPassSkippedLayout = false;
    UiSystem::Layout();
}

}  // namespace ui

void UiSystem::Draw(Renderer& renderer) {
    // The size must be set before Layout, which scales and places the root canvases by it.
    SetScreenSize({float(renderer.Width()), float(renderer.Height())});
    Layout();
    SpriteRegistry::Main().SetScreenSize(ScreenSize());
    UiDrawContext context{renderer, SpriteRegistry::Main(), 1.0f};
    for (const DrawEntry& e : S().entries) {
        // Visit checks only the object, so disabled widgets are in the list and get dropped here.
        // Zero alpha stops drawing but not hits, as RaycastEntries does not look at alpha.
        if (e.alpha <= 0 || !e.widget->IsActiveAndEnabled()) continue;
        context.alpha = e.alpha;
        e.widget->Draw(context);
    }
    UiFocus::DrawRing(renderer);
}

namespace ui {

Widget* RaycastEntries(Vec2 screenPoint, std::vector<Widget*>* all) {
    const auto& entries = S().entries;
    for (auto it = entries.rbegin(); it != entries.rend(); ++it) {
        Widget* w = it->widget;
        if (!it->blocksRaycasts || !w->raycastTarget || w->IsDestroyed() || !w->IsActiveAndEnabled()) continue;
        if (!w->HitTest(screenPoint)) continue;
        if (!all) return w;
        all->push_back(w);
    }
    return all && !all->empty() ? all->front() : nullptr;
}

}  // namespace ui

// Public queries lay out first: the last pass may hold widgets destroyed since.
std::vector<Widget*> UiSystem::RaycastAll(Vec2 screenPoint) {
    Layout();
    std::vector<Widget*> hits;
    RaycastEntries(screenPoint, &hits);
    return hits;
}

Widget* UiSystem::Raycast(Vec2 screenPoint) {
    Layout();
    return RaycastEntries(screenPoint, nullptr);
}

Vec2 UiSystem::InputToScreen(Vec2 p) {
    const Vec2 screen = S().screenSize;
    Vec2 input = Input::ScreenSize();
    if (input.x <= 0 || input.y <= 0) input = screen;
    // Scales window units to pixels and flips y. With input 640x360 and screen 1280x720, (160, 90)
    // becomes (320, 540).
    return {p.x * screen.x / input.x, (input.y - p.y) * screen.y / input.y};
}

// Negative values become 0, at which any movement of a held pointer starts a drag.
void UiSystem::SetDragThreshold(float pixels) { S().dragThreshold = std::max(0.0f, pixels); }

float UiSystem::DragThreshold() { return S().dragThreshold; }

int UiSystem::ActivePointerCount() { return int(S().pointers.size()); }

void UiSystem::Reset() {
    // The attached flag survives, otherwise the next Attach would add the engine system twice;
    // screen size and drag threshold stay too.
    State& s = S();
    s.pointers.clear();
    s.entries.clear();
    s.hovered = Ref<Component>();
    s.mouseSeen = false;
    s.lastMouse = {};
    s.pointerPassSkippedLayout = false;
    UiFocus::Reset();
}

}  // namespace wm
