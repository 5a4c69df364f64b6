#pragma once
// Base of every panel, cell and popup body that reaches its child widgets by name.
// A panel declares nested widget enums whose member names are exactly the object names
// of its widgets:
//
//     class UI_StageEndPanel : public UIComponent {
//         WM_UI_ENUM(E_TEXT, GoldText, DiaText)
//         WM_UI_ENUM(E_IMAGE, ClearImage, GameOverImage)
//         const UiEnumInfo* GetEnumText() const override { return &E_TEXT_Info(); }
//         ...
//         TextAt(E_TEXT::GoldText)->SetText("120");
//
// SetContent binds one widget per member, searching the panel's object and all of its
// descendants (inactive ones too); duplicates and missing widgets are logged, never fatal.

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "platform/engine/Component.h"

namespace wm {

class GameObject;
class Text;
class Button;
class Toggle;
class Image;
class Widget;

// The member names of one widget enum, in value order.
class UiEnumInfo {
public:
    // `members` is the enum's member list as written: "GoldText, DiaText".
    UiEnumInfo(std::string_view typeName, std::string_view members);
    const std::string& TypeName() const { return m_typeName; }
    const std::vector<std::string>& Names() const { return m_names; }
    size_t Count() const { return m_names.size(); }

private:
    std::string m_typeName;
    std::vector<std::string> m_names;
};

// A nested widget enum whose members run 0, 1, 2, ... and the names they stand for.
#define WM_UI_ENUM(EnumName, ...)                                     \
public:                                                               \
    enum class EnumName : int { __VA_ARGS__ };                        \
    static const ::wm::UiEnumInfo& EnumName##_Info() {                \
        static const ::wm::UiEnumInfo info(#EnumName, #__VA_ARGS__);  \
        return info;                                                  \
    }

class UIComponent : public Component {
public:
    // Drawing layers; nothing reads them, screens draw in scene order.
    enum class E_DEPTH : int {
        BACKGROUND_DEPTH = 0,
        BASE_DEPTH = 1,
        WINDOW_DEPTH = 2,
        WINDOW_ITEM_DEPTH = 3,
        WINDOW_POPUP_DEPTH = 4,
        MAX_DEPTH = 5
    };

    // Declared for the panels; not used.
    GameObject* m_pkParent = nullptr;

    const UiEnumInfo* m_pkEnumText = nullptr;
    const UiEnumInfo* m_pkEnumButton = nullptr;
    const UiEnumInfo* m_pkEnumToggle = nullptr;
    const UiEnumInfo* m_pkEnumImage = nullptr;
    const UiEnumInfo* m_pkEnumLayoutRect = nullptr;

    std::vector<Text*> m_pkTexts;
    std::vector<Button*> m_pkButtons;
    std::vector<Toggle*> m_pkToggles;
    std::vector<Image*> m_pkImages;
    std::vector<Widget*> m_pkLayoutRects;

    // The panel's enum of each widget kind, or null when it declares none.
    virtual const UiEnumInfo* GetEnumText() const { return nullptr; }
    virtual const UiEnumInfo* GetEnumButton() const { return nullptr; }
    virtual const UiEnumInfo* GetEnumToggle() const { return nullptr; }
    virtual const UiEnumInfo* GetEnumImage() const { return nullptr; }
    virtual const UiEnumInfo* GetEnumLayoutRect() const { return nullptr; }
    virtual void OtherSetContent() {}
    virtual void UIMessage(UIComponent* /*pkUIComponent*/) {}
    // Closes the popup this body sits in: deactivates the parent of the panel's object.
    virtual void PopupClose();

    // Binds texts, buttons, toggles, images and layout rects, then OtherSetContent.
    void SetContent();
    bool IsContentSet() const { return m_contentSet; }

    // A bound widget by enum member; null when it was missing (or the index is off).
    template <typename E>
    Text* TextAt(E e) const { return At(m_pkTexts, static_cast<size_t>(e)); }
    template <typename E>
    Button* ButtonAt(E e) const { return At(m_pkButtons, static_cast<size_t>(e)); }
    template <typename E>
    Toggle* ToggleAt(E e) const { return At(m_pkToggles, static_cast<size_t>(e)); }
    template <typename E>
    Image* ImageAt(E e) const { return At(m_pkImages, static_cast<size_t>(e)); }
    template <typename E>
    Widget* LayoutRectAt(E e) const { return At(m_pkLayoutRects, static_cast<size_t>(e)); }

    // Sets a bound text when it is there.
    template <typename E>
    void SetTextAt(E e, std::string value) const;

protected:
    // Panels built in code add their component after their widgets, so binding at
    // creation finds them all.
    void Awake() override;

private:
    template <typename W>
    static W* At(const std::vector<W*>& slots, size_t i) { return i < slots.size() ? slots[i] : nullptr; }

    bool m_contentSet = false;
};

}  // namespace wm

#include "platform/widgets/Text.h"

namespace wm {

template <typename E>
void UIComponent::SetTextAt(E e, std::string value) const {
    if (Text* text = TextAt(e)) text->SetText(std::move(value));
}

}  // namespace wm
