/*
 * Keeps the two faces in step with m_isOn; Init sets the state silently, while a tap updates it
 * before running the action.
 */
#include "ui/common/ToggleSwitch.h"

#include "platform/engine/GameObject.h"

namespace wm {

void ToggleSwitch::Init(ActiveCallBack action, bool active) {
    callBack = std::move(action);
    Toggle(active);
}

void ToggleSwitch::Toggle(bool active) {
    m_isOn = active;
    if (on) on->SetActive(active);
    if (off) off->SetActive(!active);
}

void ToggleSwitch::ToggleButtonTap(bool isOn) {
    Toggle(isOn);
    if (callBack) callBack(isOn);
}

}  // namespace wm
