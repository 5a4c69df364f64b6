/*
 * Makes widgets with one shared look and lets data move them afterwards. The widget helpers go
 * through AddWidget, which creates an object, adds the component and sets its rect; colours and
 * sizes come from the caller or from UiStyle. ApplyLayoutData then overrides anchor, offset and
 * size by path, so it must run after a screen's widgets exist.
 */
#include "ui/UiBuilder.h"

#include "core/SceneData.h"
#include <nlohmann/json.hpp>

#include "platform/engine/GameObject.h"
#include "platform/engine/Log.h"
#include "platform/widgets/Button.h"
#include "platform/widgets/Canvas.h"
#include "platform/widgets/Image.h"
#include "platform/widgets/Text.h"

namespace wm {

const UiStyle& UiStyle::Get() {
    // Each default already in `s` is passed along as the fallback for its key. The static is
    // filled on first use, so later changes to the data do not reach it.
    static const UiStyle style = [] {
        const SceneData& data = SceneData::Get("UI");
        UiStyle s;
        s.panel = data.ColorValue("Style", "panelColor", s.panel);
        s.panelEdge = data.ColorValue("Style", "panelEdgeColor", s.panelEdge);
        s.accent = data.ColorValue("Style", "accentColor", s.accent);
        s.button = data.ColorValue("Style", "buttonColor", s.button);
        s.text = data.ColorValue("Style", "textColor", s.text);
        s.dimText = data.ColorValue("Style", "dimTextColor", s.dimText);
        s.shade = data.ColorValue("Style", "shadeColor", s.shade);
        s.fontSize = data.Float("Style", "fontSize", s.fontSize);
        s.titleSize = data.Float("Style", "titleSize", s.titleSize);
        s.buttonHeight = data.Float("Style", "buttonHeight", s.buttonHeight);
        return s;
    }();
    return style;
}

namespace ui {
namespace {

// The offset counts from the anchor, which is a fraction of the parent: 0 is left or top, 1 is
// right or bottom.
template <typename W>
W* AddWidget(const std::string& name, Transform* parent, Vec2 offset, Vec2 size, Vec2 anchor) {
    GameObject* go = GameObject::Create(name, parent);
    W* w = go->AddComponent<W>();
    w->SetAnchor(anchor);
    w->offset = offset;
    w->size = size;
    return w;
}

}  // namespace

GameObject* MakeScreen(const std::string& name, Transform* parent, int sortOrder) {
    GameObject* go = GameObject::Create(name, parent, false);
    auto* canvas = go->AddComponent<Canvas>();
    canvas->sortOrder = sortOrder;
    canvas->scaleMode = CanvasScaleMode::Expand;
    return go;
}

Widget* MakeGroup(const std::string& name, Transform* parent, Vec2 offset, Vec2 size, Vec2 anchor) {
    Widget* group = AddWidget<Widget>(name, parent, offset, size, anchor);
    // A group covers an area but must not take the touches meant for what lies behind it.
    group->raycastTarget = false;
    return group;
}

Image* MakePanel(const std::string& name, Transform* parent, Vec2 offset, Vec2 size, Vec2 anchor) {
    Image* image = AddWidget<Image>(name, parent, offset, size, anchor);
    image->sprite = "UI/RoundRect";
    image->color = UiStyle::Get().panel;
    return image;
}

Image* MakeImage(const std::string& name, Transform* parent, const std::string& sprite, Vec2 offset, Vec2 size,
                 Color color, Vec2 anchor) {
    Image* image = AddWidget<Image>(name, parent, offset, size, anchor);
    image->sprite = sprite;
    image->color = color;
    // A sprite keeps its proportions, while a plain colour fills the whole rect. Touches are off
    // unless the caller turns raycastTarget back on.
    image->preserveAspect = !sprite.empty();
    image->raycastTarget = false;
    return image;
}

Image* MakeFullScreen(const std::string& name, Transform* parent, Color color) {
    // The empty offset, size and anchor only fill the call, as Stretch sets the rect. Unlike in
    // MakeImage, raycastTarget is left alone.
    Image* image = AddWidget<Image>(name, parent, {}, {}, {});
    image->Stretch();
    image->color = color;
    return image;
}

Text* MakeText(const std::string& name, Transform* parent, const std::string& text, Vec2 offset, Vec2 size,
               float fontSize, Color color, Vec2 anchor) {
    Text* t = AddWidget<Text>(name, parent, offset, size, anchor);
    t->text = text;
    t->fontSize = fontSize;
    t->color = color;
    t->outline = true;
    return t;
}

Button* MakeButton(const std::string& name, Transform* parent, const std::string& caption, Vec2 offset, Vec2 size,
                   std::function<void()> onClick, bool accent, Vec2 anchor) {
    const UiStyle& style = UiStyle::Get();
    Image* face = AddWidget<Image>(name, parent, offset, size, anchor);
    face->sprite = "UI/RoundRect";
    face->color = accent ? style.accent : style.button;
    // Button and image share one object, so one name and one Layout entry cover both.
    auto* button = face->gameObject()->AddComponent<Button>();
    if (onClick) button->onClick.AddListener(std::move(onClick));
    // The empty rect is replaced by stretching with a margin of 8, so a 260x80 button leaves
    // 244x64 for the caption. Code that adjusts a caption finds it by this name.
    Text* label = MakeText(name + "Text", &face->transform(), caption, {}, {}, style.fontSize, style.text);
    label->Stretch(8);
    return button;
}

namespace {

// `out` is written only when the whole pair is good.
bool ReadPair(const nlohmann::json& value, Vec2& out) {
    if (!value.is_array() || value.size() != 2 || !value[0].is_number() || !value[1].is_number()) return false;
    out = {value[0].get<float>(), value[1].get<float>()};
    return true;
}

}  // namespace

void ApplyLayoutData(GameObject* screenRoot) {
    if (!screenRoot) return;
    const nlohmann::json* section = SceneData::Get("UI").Section("Layout");
    if (!section || !section->is_object()) return;
    // The slash ends the screen's name, so "Garage/" does not match a screen called "Garage2".
    // "Garage/GarageBody/PrevCarButton" leaves "GarageBody/PrevCarButton" to look up.
    const std::string prefix = screenRoot->Name() + "/";
    for (const auto& [path, entry] : section->items()) {
        if (path.rfind(prefix, 0) != 0) continue;
        const std::string where = "UI.json Layout \"" + path + "\"";
        Transform* t = screenRoot->transform().Find(path.substr(prefix.size()));
        Widget* w = t ? t->gameObject()->GetComponent<Widget>() : nullptr;
        if (!w) {
            Log::Warning(where + ": no widget there");
            continue;
        }
        // This fixed order, not the order in the file, decides what is applied first. A malformed
        // pair skips just that field.
        for (const char* field : {"anchor", "offset", "size"}) {
            if (!entry.is_object() || !entry.contains(field)) continue;
            Vec2 v;
            if (!ReadPair(entry[field], v)) {
                Log::Warning(where + " \"" + field + "\": needs two numbers");
                continue;
            }
            // The first letter picks the field, so a new field needs a different one.
            if (field[0] == 'a') w->SetAnchor(v);
            if (field[0] == 'o') w->offset = v;
            if (field[0] == 's') w->size = v;
        }
    }
}

// Lists the paths of all screens, whether or not their entries are well formed.
std::vector<std::string> LayoutDataPaths() {
    std::vector<std::string> paths;
    const nlohmann::json* section = SceneData::Get("UI").Section("Layout");
    if (!section || !section->is_object()) return paths;
    for (const auto& [path, entry] : section->items()) paths.push_back(path);
    return paths;
}

}  // namespace ui
}  // namespace wm
