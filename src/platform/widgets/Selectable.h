#pragma once
// The part buttons, toggles and sliders share: whether they take pointers, and the
// tint their target graphic shows for normal, hovered, pressed and disabled.
// A selectable needs a widget on its object to be hit; that widget is also its
// target graphic unless another one is set.

#include <vector>

#include "platform/engine/Component.h"
#include "platform/engine/GameObject.h"
#include "platform/widgets/PointerEvents.h"
#include "platform/widgets/Widget.h"

namespace wm {

struct ColorBlock {
    Color normal = Color::White();
    Color highlighted{0.96f, 0.96f, 0.96f};
    Color pressed{0.78f, 0.78f, 0.78f};
    Color disabled{0.78f, 0.78f, 0.78f, 0.5f};
};

class Selectable : public Component,
                   public IPointerDownHandler,
                   public IPointerUpHandler,
                   public IPointerEnterHandler,
                   public IPointerExitHandler {
public:
    bool interactable = true;
    ColorBlock colors;
    // Where keyboard and gamepad focus lands first when its screen comes up.
    bool firstFocus = false;

    // Interactable, enabled, active and under no canvas group that turns interaction off.
    bool IsInteractable() const;
    bool IsPressed() const { return !m_pressedBy.empty(); }
    bool IsHovered() const { return m_hovered; }
    // Holds the keyboard or gamepad focus, with the ring showing.
    bool IsFocused() const;

    Widget* TargetGraphic() const { return m_target.Get(); }
    void SetTargetGraphic(Widget* widget) { m_target.Set(widget); }

    void OnPointerDown(const PointerEventData& e) override;
    void OnPointerUp(const PointerEventData& e) override;
    void OnPointerEnter(const PointerEventData& e) override;
    void OnPointerExit(const PointerEventData& e) override;

    // Puts the tint of the current state on the target graphic.
    void RefreshTint();

protected:
    void Awake() override;
    void Update() override { RefreshTint(); }
    void OnDisable() override;

private:
    Ref<Widget> m_target;
    std::vector<int> m_pressedBy;  // pointer ids holding it down
    bool m_hovered = false;
};

}  // namespace wm
