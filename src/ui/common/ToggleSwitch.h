#pragma once
// An on/off switch drawn as two objects, one per state, each with its own button
// (ToggleButtonTap(true) on the "off" face turns it on, and the other way round).

#include <functional>

#include "platform/engine/Component.h"

namespace wm {

class GameObject;

class ToggleSwitch : public Component {
public:
    using ActiveCallBack = std::function<void(bool)>;

    GameObject* off = nullptr;
    GameObject* on = nullptr;
    ActiveCallBack callBack;

    void Init(ActiveCallBack action, bool active);
    // Shows the state without running the action.
    void Toggle(bool active);
    void ToggleButtonTap(bool isOn);
    // The state the faces show now.
    bool IsOn() const { return m_isOn; }

private:
    bool m_isOn = false;
};

}  // namespace wm
