/*
 * Keeps a map from screen name to control and switches screens through the controls' own OnShow
 * and OnHide. Show, Hide and ShowAndHide compare the object's active flag before acting, while
 * HideAll calls OnHide regardless. The map holds plain pointers and does not own the controls, so
 * each must unregister before it is destroyed.
 */
#include "ui/GUIManager.h"

#include "platform/engine/GameObject.h"
#include "ui/GUIControl.h"

namespace wm {

// A local static is built on first use, so a control can register without depending on the order
// in which globals are initialised.
std::map<std::string, GUIControl*>& GUIManager::Controls() {
    static std::map<std::string, GUIControl*> m_Controls;
    return m_Controls;
}

void GUIManager::Register(GUIControl* pControl) {
    if (!pControl) return;
    Controls().try_emplace(pControl->Name(), pControl);
}

void GUIManager::Unregister(GUIControl* pControl) {
    if (!pControl) return;
    const auto it = Controls().find(pControl->Name());
    if (it != Controls().end() && it->second == pControl) Controls().erase(it);
}

GUIControl* GUIManager::Find(const std::string& name) {
    const auto it = Controls().find(name);
    return it == Controls().end() ? nullptr : it->second;
}

void GUIManager::Show(const std::string& pControlName) {
    GUIControl* control = Find(pControlName);
    if (control && !control->gameObject()->ActiveSelf()) control->OnShow();
}

void GUIManager::Hide(const std::string& pControlName) {
    GUIControl* control = Find(pControlName);
    if (control && control->gameObject()->ActiveSelf()) control->OnHide();
}

void GUIManager::ShowAndHide(const std::string& pControlName, GUIControl* pToHide) {
    if (pToHide && pControlName == pToHide->Name()) return;
    GUIControl* control = Find(pControlName);
    // Leaving here keeps pToHide up, so an unknown name does not empty the window.
    if (!control) return;
    if (!control->gameObject()->ActiveSelf()) control->OnShow();
    // The flag is read after the show, whose cascade may already have hidden this screen.
    if (pToHide && pToHide->gameObject()->ActiveSelf()) pToHide->OnHide();
}

void GUIManager::HideAll() {
    // A hide cascade may show or hide other screens, never (un)register them; walk a copy anyway.
    std::vector<GUIControl*> controls;
    for (const auto& [name, control] : Controls()) controls.push_back(control);
    for (GUIControl* control : controls) {
        if (Find(control->Name()) == control) control->OnHide();
    }
}

bool GUIManager::IsGUIOn(const std::string& guiKey) {
    GUIControl* control = Find(guiKey);
    return control && control->gameObject()->ActiveSelf();
}

std::vector<std::string> GUIManager::Names() {
    std::vector<std::string> names;
    for (const auto& [name, control] : Controls()) names.push_back(name);
    return names;
}

}  // namespace wm
