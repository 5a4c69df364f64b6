/*
 * Turns pointer events, focus and canvas groups into one tint on a target widget. The handlers
 * record who presses and whether the pointer hovers, and RefreshTint picks the colour: disabled
 * first, then pressed, then highlighted. The per-frame refresh also catches changes that arrive
 * without an event, such as a group being switched off.
 */
#include "platform/widgets/Selectable.h"

#include <algorithm>

#include "platform/widgets/Canvas.h"
#include "platform/widgets/UiFocus.h"

namespace wm {

void Selectable::Awake() {
    if (!m_target) m_target.Set(GetComponent<Widget>());
}

bool Selectable::IsInteractable() const {
    if (!interactable || !IsActiveAndEnabled()) return false;
    // Tints refresh every frame: only a switched-off group can say no, and there are few.
    for (const CanvasGroup* g : CanvasGroup::Existing()) {
        if (g->interactable || !g->Enabled() || g->IsDestroyed()) continue;
        const Transform* at = &g->transform();
        // Starts at this object itself, so a group on the same object blocks it as well as one on
        // an ancestor.
        for (const Transform* t = &transform(); t; t = t->Parent()) {
            if (t == at) return false;
        }
    }
    return true;
}

void Selectable::OnPointerDown(const PointerEventData& e) {
    if (!IsInteractable()) return;
    if (std::find(m_pressedBy.begin(), m_pressedBy.end(), e.pointerId) == m_pressedBy.end()) {
        m_pressedBy.push_back(e.pointerId);
    }
    RefreshTint();
}

void Selectable::OnPointerUp(const PointerEventData& e) {
    // Not gated by IsInteractable: a press made before interaction was switched off must still
    // end, or the id would stay in the list.
    std::erase(m_pressedBy, e.pointerId);
    RefreshTint();
}

void Selectable::OnPointerEnter(const PointerEventData&) {
    m_hovered = true;
    RefreshTint();
}

void Selectable::OnPointerExit(const PointerEventData&) {
    m_hovered = false;
    RefreshTint();
}

void Selectable::OnDisable() {
    // A press or hover does not survive being hidden.
    m_pressedBy.clear();
    m_hovered = false;
    RefreshTint();
}

bool Selectable::IsFocused() const { return UiFocus::Focused() == this && UiFocus::RingVisible(); }

void Selectable::RefreshTint() {
    Widget* target = m_target.Get();
    if (!target) return;
    // A component that is itself off skips the disabled tint, so the refresh in OnDisable does not
    // leave it greyed.
    if (!IsInteractable() && IsActiveAndEnabled()) {
        target->SetStateTint(colors.disabled);
    } else if (IsPressed()) {
        target->SetStateTint(colors.pressed);
    } else if (m_hovered || IsFocused()) {
        target->SetStateTint(colors.highlighted);
    } else {
        target->SetStateTint(colors.normal);
    }
}

}  // namespace wm
