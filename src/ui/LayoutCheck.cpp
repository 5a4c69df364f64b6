#include "ui/LayoutCheck.h"

#include <algorithm>

#include "platform/engine/GameObject.h"
#include "platform/render/Renderer.h"
#include "platform/widgets/Canvas.h"
#include "platform/widgets/Image.h"
#include "platform/widgets/Selectable.h"
#include "platform/widgets/SpriteRegistry.h"
#include "platform/widgets/Text.h"
#include "ui/UiText.h"

namespace wm {
namespace {

// Rounding of rects and glyph boxes stays below this many pixels.
constexpr float kSlack = 1.0f;

struct Shown {
    const Widget* widget;
    Rect rect;
};

struct Scan {
    std::vector<Shown> interactive;
    std::vector<Shown> inks;   // texts' glyph boxes
    std::vector<Shown> icons;  // pictures that keep their proportions
    std::vector<std::string> faults;
};

std::string PathOf(const Widget* w) {
    std::string path;
    for (const Transform* t = &w->transform(); t; t = t->Parent()) {
        path = t->gameObject()->Name() + (path.empty() ? "" : "/" + path);
    }
    return path;
}

bool Overlap(const Rect& a, const Rect& b) {
    const float w = std::min(a.x + a.width, b.x + b.width) - std::max(a.x, b.x);
    const float h = std::min(a.y + a.height, b.y + b.height) - std::max(a.y, b.y);
    return w > kSlack && h > kSlack;
}

bool Related(const Widget* a, const Widget* b) {
    for (const Transform* t = &a->transform(); t; t = t->Parent()) {
        if (t == &b->transform()) return true;
    }
    for (const Transform* t = &b->transform(); t; t = t->Parent()) {
        if (t == &a->transform()) return true;
    }
    return false;
}

bool HasHangul(const std::string& s) {
    // Hangul syllables are U+AC00..U+D7A3: lead byte 0xEA..0xED.
    for (size_t i = 0; i + 2 < s.size(); ++i) {
        const unsigned char c = static_cast<unsigned char>(s[i]);
        if (c >= 0xEA && c <= 0xED) return true;
    }
    return false;
}

std::string Describe(const Rect& r) {
    return "(" + std::to_string(int(r.x)) + "," + std::to_string(int(r.y)) + " " + std::to_string(int(r.width)) + "x" +
           std::to_string(int(r.height)) + ")";
}

void Visit(const Transform& t, Vec2 screen, const LayoutCheckOptions& options, Scan& scan) {
    const GameObject* go = t.gameObject();
    if (!go->ActiveInHierarchy()) return;
    const Widget* w = go->GetComponent<Widget>();
    if (w && w->Enabled() && w->GroupAlpha() > 0.01f) {
        const Rect& r = w->ScreenRect();
        const bool hasArea = r.width > kSlack && r.height > kSlack;
        const bool drawn = w->color.a > 0.01f;
        // A shade over the whole window hides what was drawn before it: only what is
        // above it can collide from here on.
        if (drawn && w->color.a >= 0.5f && dynamic_cast<const Image*>(w) && r.width >= screen.x - kSlack &&
            r.height >= screen.y - kSlack) {
            scan.interactive.clear();
            scan.inks.clear();
            scan.icons.clear();
        }
        if (hasArea && drawn &&
            (r.x < -kSlack || r.y < -kSlack || r.x + r.width > screen.x + kSlack || r.y + r.height > screen.y + kSlack)) {
            scan.faults.push_back(PathOf(w) + " reaches outside the window " + Describe(r));
        }
        if (const auto* text = dynamic_cast<const Text*>(w); text && !text->text.empty() && drawn) {
            if (hasArea && !const_cast<Text*>(text)->Fit(Renderer::Current()).fits) {
                scan.faults.push_back(PathOf(w) + " text '" + text->text + "' does not fit its box " + Describe(r));
            }
            // Only the language choice names Korean in Korean on an English screen.
            if (options.english && HasHangul(text->text) && text->text != UiText("Language_ko")) scan.faults.push_back(PathOf(w) + " shows Korean '" + text->text + "'");
            scan.inks.push_back({w, text->InkRect()});
        }
        if (const auto* image = dynamic_cast<const Image*>(w); image && drawn && !image->sprite.empty()) {
            if (options.placeholders && !SpriteRegistry::Main().Has(image->sprite)) {
                scan.faults.push_back(PathOf(w) + " shows a placeholder for '" + image->sprite + "'");
            }
            if (image->preserveAspect && hasArea && SpriteRegistry::Main().Has(image->sprite)) {
                scan.icons.push_back({w, image->PictureRect(&SpriteRegistry::Main().Get(image->sprite))});
            }
        }
        const auto* selectable = go->GetComponent<Selectable>();
        if (selectable && selectable->IsActiveAndEnabled() && selectable->IsInteractable() && w->raycastTarget && hasArea) {
            scan.interactive.push_back({w, r});
        }
    }
    for (const Transform* child : t.Children()) Visit(*child, screen, options, scan);
}

void Pairs(const std::vector<Shown>& a, const std::vector<Shown>& b, bool same, const char* what, Scan& scan) {
    for (size_t i = 0; i < a.size(); ++i) {
        for (size_t j = same ? i + 1 : 0; j < b.size(); ++j) {
            if (!Overlap(a[i].rect, b[j].rect) || Related(a[i].widget, b[j].widget)) continue;
            scan.faults.push_back(PathOf(a[i].widget) + " " + Describe(a[i].rect) + " " + what + " " +
                                  PathOf(b[j].widget) + " " + Describe(b[j].rect));
        }
    }
}

}  // namespace

std::vector<std::string> FindLayoutFaults(Vec2 screenSize, const LayoutCheckOptions& options) {
    Scan scan;
    // In drawing order: canvases by sort order, ties in the order they came up.
    std::vector<const Canvas*> roots;
    for (const Canvas* canvas : Canvas::All()) {
        if (canvas->IsRoot()) roots.push_back(canvas);
    }
    std::stable_sort(roots.begin(), roots.end(),
                     [](const Canvas* a, const Canvas* b) { return a->sortOrder < b->sortOrder; });
    for (const Canvas* canvas : roots) Visit(canvas->transform(), screenSize, options, scan);
    Pairs(scan.interactive, scan.interactive, true, "overlaps the button", scan);
    Pairs(scan.inks, scan.inks, true, "text overlaps the text", scan);
    Pairs(scan.inks, scan.icons, false, "text lies under the icon", scan);
    return scan.faults;
}

}  // namespace wm
