/*
 * Walks the widget trees of the root canvases in drawing order and gathers what a player would see
 * into one Scan: pressable rects, text ink boxes and icon boxes. Faults of a single widget are
 * recorded during the walk; overlaps are looked for afterwards, once covers drawn later have
 * removed what they hide. The order of the walk therefore decides the result. The localised texts
 * are collected once per call, so a change of language is picked up by the next one.
 */
#include "ui/LayoutCheck.h"

#include <algorithm>
#include <cctype>

#include "platform/engine/GameObject.h"
#include "platform/locale/Localization.h"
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

// Working state of one check. The interactive, inks and icons lists hold what is still reachable
// or visible at this point of the walk and shrink when a cover is met, while faults only grows.
struct Scan {
    std::vector<std::string> languageTexts;
    std::vector<Shown> interactive;
    std::vector<Shown> inks;   // texts' glyph boxes
    std::vector<Shown> icons;  // pictures that keep their proportions
    std::vector<std::string> faults;
};

// Climbs from the widget to its root, putting each parent's name in front, so a button OK in Panel
// under Menu reads Menu/Panel/OK.
std::string PathOf(const Widget* w) {
    std::string path;
    for (const Transform* t = &w->transform(); t; t = t->Parent()) {
        path = t->gameObject()->Name() + (path.empty() ? "" : "/" + path);
    }
    return path;
}

// Both shared sides must exceed kSlack, so touching edges do not count. Rects spanning x 0 to 100
// and 99.5 to 150 share 0.5 pixels and pass as separate; starting at 98 the second shares 2 and
// overlaps if the heights do too. Rects that lie apart give a negative side.
bool Overlap(const Rect& a, const Rect& b) {
    const float w = std::min(a.x + a.width, b.x + b.width) - std::max(a.x, b.x);
    const float h = std::min(a.y + a.height, b.y + b.height) - std::max(a.y, b.y);
    return w > kSlack && h > kSlack;
}

bool Inside(const Rect& inner, const Rect& outer) {
    return inner.x >= outer.x - kSlack && inner.y >= outer.y - kSlack &&
           inner.x + inner.width <= outer.x + outer.width + kSlack &&
           inner.y + inner.height <= outer.y + outer.height + kSlack;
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

// The texts of the current language, longest first so a longer text is taken out whole.
std::vector<std::string> LanguageTexts() {
    std::vector<std::string> texts;
    for (const std::string& key : Localization::Keys(Localization::Language())) {
        std::string value = Localization::Get(key);
        // An empty text would match at every position in FromLocalisation and keep its replacement
        // loop from ending.
        if (!value.empty()) texts.push_back(std::move(value));
    }
    std::sort(texts.begin(), texts.end(), [](const std::string& a, const std::string& b) { return a.size() > b.size(); });
    return texts;
}

// Whether a shown text is made of localised texts, figures and signs only: letters
// left over once the localised parts are taken out were written in code.
bool FromLocalisation(std::string shown, const std::vector<std::string>& texts) {
    for (const std::string& t : texts) {
        for (size_t at = shown.find(t); at != std::string::npos; at = shown.find(t, at)) shown.replace(at, t.size(), " ");
    }
    for (size_t i = 0; i < shown.size(); ++i) {
        const unsigned char c = static_cast<unsigned char>(shown[i]);
        const bool letter = std::isalpha(c) || (c >= 0xEA && c <= 0xED);
        if (!letter) continue;
        // A figure's unit (1.2K, 3M) is a sign, not a word.
        const bool unit = (c == 'K' || c == 'M' || c == 'B') && i > 0 && std::isdigit(static_cast<unsigned char>(shown[i - 1])) &&
                          (i + 1 == shown.size() || !std::isalpha(static_cast<unsigned char>(shown[i + 1])));
        // In 1.2K the K follows a digit and ends the text, so it passes; in 3Max the M is followed
        // by a letter and the text is rejected.
        if (!unit) return false;
    }
    return true;
}

std::string Describe(const Rect& r) {
    return "(" + std::to_string(int(r.x)) + "," + std::to_string(int(r.y)) + " " + std::to_string(int(r.width)) + "x" +
           std::to_string(int(r.height)) + ")";
}

// Handles a widget before its children, the drawing order that the clearing below depends on. An
// inactive object ends its whole branch, whereas a disabled or transparent widget skips only its
// own checks and its children are still visited.
void Visit(const Transform& t, Vec2 screen, const LayoutCheckOptions& options, Scan& scan) {
    const GameObject* go = t.gameObject();
    if (!go->ActiveInHierarchy()) return;
    const Widget* w = go->GetComponent<Widget>();
    if (w && w->Enabled() && w->GroupAlpha() > 0.01f) {
        const Rect& r = w->ScreenRect();
        const bool hasArea = r.width > kSlack && r.height > kSlack;
        const bool drawn = w->color.a > 0.01f;
        const auto* image = dynamic_cast<const Image*>(w);
        const bool fullWindow = r.width >= screen.x - kSlack && r.height >= screen.y - kSlack;
        // Pointers stop at a shade over the whole window: what lies under it cannot be pressed.
        if (image && fullWindow && w->raycastTarget) scan.interactive.clear();
        // Under a shade over the whole window the screen below is dimmed away; an opaque
        // panel hides what lies wholly inside it.
        if (image && drawn && fullWindow && w->color.a >= 0.5f) {
            // Buttons are left alone here: whether they stay pressable depends on raycastTarget
            // above, not on how dark the shade is.
            scan.inks.clear();
            scan.icons.clear();
        } else if (image && drawn && w->color.a >= 0.8f && image->sprite == "UI/RoundRect") {
            // The panel's own picture and its children are recorded after this, so only things
            // drawn earlier are removed, and those sticking out of the panel by more than kSlack
            // stay.
            auto hidden = [&r](const Shown& s) { return Inside(s.rect, r); };
            scan.inks.erase(std::remove_if(scan.inks.begin(), scan.inks.end(), hidden), scan.inks.end());
            scan.icons.erase(std::remove_if(scan.icons.begin(), scan.icons.end(), hidden), scan.icons.end());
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
            if (!FromLocalisation(text->text, scan.languageTexts)) {
                scan.faults.push_back(PathOf(w) + " shows '" + text->text + "', which is not from the localisation files");
            }
            // The ink box is kept instead of the widget's rect, so two wide text boxes may overlap
            // as long as their glyphs do not.
            scan.inks.push_back({w, text->InkRect()});
        }
        if (image && drawn && !image->sprite.empty()) {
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

// With same set, a and b are one list and j starts after i, so three entries give the pairs 0-1,
// 0-2 and 1-2 and no entry meets itself. Otherwise each entry of a is compared with each of b. A
// parent lying under its own child is not a fault, hence the Related test.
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
    scan.languageTexts = LanguageTexts();
    // In drawing order: canvases by sort order, ties in the order they came up.
    std::vector<const Canvas*> roots;
    for (const Canvas* canvas : Canvas::All()) {
        if (canvas->IsRoot()) roots.push_back(canvas);
    }
    std::stable_sort(roots.begin(), roots.end(),
                     [](const Canvas* a, const Canvas* b) { return a->sortOrder < b->sortOrder; });
    for (const Canvas* canvas : roots) Visit(canvas->transform(), screenSize, options, scan);
    // The pair checks must follow the walk of every canvas, as a canvas drawn later can still
    // clear entries recorded from an earlier one.
    Pairs(scan.interactive, scan.interactive, true, "overlaps the button", scan);
    Pairs(scan.inks, scan.inks, true, "text overlaps the text", scan);
    Pairs(scan.inks, scan.icons, false, "text lies under the icon", scan);
    return scan.faults;
}

}  // namespace wm
