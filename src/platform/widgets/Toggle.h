#pragma once
// An on/off widget. A tap flips it; its `graphic` (a check mark) is shown while on.
// Toggles in one ToggleGroup are exclusive: turning one on turns the others off, and
// unless the group allows it, the one that is on cannot be tapped off.

#include <vector>

#include "platform/widgets/Selectable.h"
#include "platform/widgets/UiEvent.h"

namespace wm {

class ToggleGroup;

class Toggle : public Selectable, public IPointerClickHandler {
public:
    UiEvent<bool> onValueChanged;

    bool IsOn() const { return m_isOn; }
    void SetIsOn(bool on) { Set(on, true); }
    void SetIsOnWithoutNotify(bool on) { Set(on, false); }

    Widget* Graphic() const { return m_graphic.Get(); }
    void SetGraphic(Widget* graphic);
    ToggleGroup* Group() const { return m_group; }
    // Null leaves any group. Joining with the toggle on turns the group's others off.
    void SetGroup(ToggleGroup* group);

    void OnPointerClick(const PointerEventData& e) override;

protected:
    void OnDestroy() override;

private:
    friend class ToggleGroup;
    void Set(bool on, bool notify);
    void ShowGraphic();

    bool m_isOn = false;
    Ref<Widget> m_graphic;
    ToggleGroup* m_group = nullptr;  // the group clears this when it goes first
};

class ToggleGroup : public Component {
public:
    bool allowSwitchOff = false;

    const std::vector<Toggle*>& Toggles() const { return m_toggles; }
    bool AnyTogglesOn() const;
    Toggle* FirstActiveToggle() const;
    void SetAllTogglesOff(bool notify = true);

protected:
    void OnDestroy() override;

private:
    friend class Toggle;
    void Join(Toggle* toggle);
    void Leave(Toggle* toggle);
    // `toggle` just went on: the others go off.
    void NotifyOn(Toggle* toggle, bool notify);

    std::vector<Toggle*> m_toggles;
};

}  // namespace wm
