/*
 * Keeps a toggle's on state, its graphic and its group in step. State changes go through
 * Toggle::Set, which updates the graphic, has the group switch the other members off, then calls
 * the listeners. Toggle and group hold plain pointers to each other, so whichever is destroyed
 * first unhooks itself from the other.
 */
#include "platform/widgets/Toggle.h"

#include <algorithm>

namespace wm {

void Toggle::SetGraphic(Widget* graphic) {
    m_graphic.Set(graphic);
    ShowGraphic();
}

void Toggle::SetGroup(ToggleGroup* group) {
    if (m_group == group) return;
    if (m_group) m_group->Leave(this);
    m_group = group;
    if (!m_group) return;
    m_group->Join(this);
    // Switches the others off with their listeners called; this toggle's own state is unchanged,
    // so its listeners stay silent.
    if (m_isOn) m_group->NotifyOn(this, true);
}

void Toggle::OnPointerClick(const PointerEventData&) {
    if (!IsInteractable()) return;
    // The one that is on in a strict group stays on: something must be chosen.
    if (m_isOn && m_group && !m_group->allowSwitchOff) return;
    SetIsOn(!m_isOn);
}

void Toggle::Set(bool on, bool notify) {
    if (m_isOn == on) return;
    m_isOn = on;
    ShowGraphic();
    // The others go off before this toggle's listeners run. Their nested Set(false) calls never
    // reach this branch, so the switching doesn't bounce back.
    if (on && m_group) m_group->NotifyOn(this, notify);
    if (notify) onValueChanged.Invoke(on);
}

void Toggle::ShowGraphic() {
    if (Widget* g = m_graphic.Get()) g->SetEnabled(m_isOn);
}

void Toggle::OnDestroy() {
    if (m_group) m_group->Leave(this);
    m_group = nullptr;
}

bool ToggleGroup::AnyTogglesOn() const { return FirstActiveToggle() != nullptr; }

Toggle* ToggleGroup::FirstActiveToggle() const {
    for (Toggle* t : m_toggles) {
        if (t->IsOn()) return t;
    }
    return nullptr;
}

void ToggleGroup::SetAllTogglesOff(bool notify) {
    // Iterates over a copy because listeners run inside Set and may make toggles join or leave.
    // allowSwitchOff is not consulted here; it only limits taps.
    const std::vector<Toggle*> members = m_toggles;
    for (Toggle* t : members) t->Set(false, notify);
}

void ToggleGroup::Join(Toggle* toggle) {
    if (std::find(m_toggles.begin(), m_toggles.end(), toggle) == m_toggles.end()) m_toggles.push_back(toggle);
}

void ToggleGroup::Leave(Toggle* toggle) { std::erase(m_toggles, toggle); }

void ToggleGroup::NotifyOn(Toggle* toggle, bool notify) {
    const std::vector<Toggle*> members = m_toggles;
    for (Toggle* t : members) {
        if (t != toggle) t->Set(false, notify);
    }
}

void ToggleGroup::OnDestroy() {
    for (Toggle* t : m_toggles) t->m_group = nullptr;
    m_toggles.clear();
}

}  // namespace wm
