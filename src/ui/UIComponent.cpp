/*
 * Binds a panel's enum members to child widgets by object name. UiEnumInfo cuts the enum's source
 * text into names, SetContent goes through the five widget kinds, and Bind fills a vector indexed
 * by the member's position, which TextAt and its siblings read back. Awake does the binding unless
 * a builder has already called SetContent.
 */
#include "ui/UIComponent.h"

#include "platform/engine/GameObject.h"
#include "platform/engine/Log.h"
#include "platform/widgets/Button.h"
#include "platform/widgets/Image.h"
#include "platform/widgets/Text.h"
#include "platform/widgets/Toggle.h"

namespace wm {
namespace {

std::string_view Trim(std::string_view s) {
    while (!s.empty() && (s.front() == ' ' || s.front() == '\n' || s.front() == '\t')) s.remove_prefix(1);
    while (!s.empty() && (s.back() == ' ' || s.back() == '\n' || s.back() == '\t')) s.remove_suffix(1);
    return s;
}

// Every widget of kind W below `root` (root first, depth first, inactive included);
// layout rects take one widget per object, whatever kind it is.
template <typename W>
std::vector<W*> Collect(GameObject* root) {
    std::vector<W*> found;
    root->GetComponentsInChildren<W>(found, true);
    // One object may carry several widgets, which Bind would report as duplicates. Only neighbours
    // are compared, so this relies on an object's widgets being listed together.
    if constexpr (std::is_same_v<W, Widget>) {
        std::vector<W*> onePerObject;
        for (W* w : found) {
            if (onePerObject.empty() || onePerObject.back()->gameObject() != w->gameObject()) onePerObject.push_back(w);
        }
        return onePerObject;
    }
    return found;
}

// Slots start as null, so a missing widget stays null and a second call drops the old pointers.
// With a duplicate name the last widget found wins.
template <typename W>
void Bind(GameObject* root, const UiEnumInfo& info, std::vector<W*>& slots, std::string_view kind) {
    slots.assign(info.Count(), nullptr);
    const std::vector<W*> widgets = Collect<W>(root);
    for (size_t i = 0; i < info.Count(); ++i) {
        const std::string& member = info.Names()[i];
        for (W* widget : widgets) {
            if (widget->gameObject()->Name() != member) continue;
            if (slots[i]) Log::Error("Set" + std::string(kind) + " Error : " + member);
            slots[i] = widget;
        }
        if (!slots[i]) Log::Error("Find not Set" + std::string(kind) + " Error : " + member);
    }
}

}  // namespace

// For "GoldText = 0, DiaText" the first pass takes "GoldText = 0" and cuts it to "GoldText"; the
// second finds no further comma and ends the loop. Slots go by position, so an explicit value must
// equal it.
UiEnumInfo::UiEnumInfo(std::string_view typeName, std::string_view members) : m_typeName(typeName) {
    while (!Trim(members).empty()) {
        const size_t comma = members.find(',');
        const std::string_view member = Trim(members.substr(0, comma));
        // "A = 0" is allowed in the list; the name is what counts.
        m_names.emplace_back(Trim(member.substr(0, member.find('='))));
        if (comma == std::string_view::npos) break;
        members.remove_prefix(comma + 1);
    }
}

void UIComponent::Awake() {
    if (!m_contentSet) SetContent();
}

void UIComponent::SetContent() {
    GameObject* root = gameObject();
    if ((m_pkEnumText = GetEnumText())) Bind(root, *m_pkEnumText, m_pkTexts, "Text");
    if ((m_pkEnumButton = GetEnumButton())) Bind(root, *m_pkEnumButton, m_pkButtons, "Button");
    if ((m_pkEnumToggle = GetEnumToggle())) Bind(root, *m_pkEnumToggle, m_pkToggles, "Toggle");
    if ((m_pkEnumImage = GetEnumImage())) Bind(root, *m_pkEnumImage, m_pkImages, "Image");
    if ((m_pkEnumLayoutRect = GetEnumLayoutRect())) Bind(root, *m_pkEnumLayoutRect, m_pkLayoutRects, "RectTransform");
    // Set before the hook, so an OtherSetContent override already sees IsContentSet true.
    m_contentSet = true;
    OtherSetContent();
}

void UIComponent::PopupClose() {
    // A panel without a parent is left as it is.
    if (Transform* parent = transform().Parent()) parent->gameObject()->SetActive(false);
}

}  // namespace wm
