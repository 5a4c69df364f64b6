/*
 * Keeps the registry in step with a screen's life: registration comes before the OnAwake hook,
 * removal before OnVirDestroy.
 */
#include "ui/GUIControl.h"

#include "platform/engine/GameObject.h"
#include "ui/GUIManager.h"

namespace wm {

void GUIControl::OnShow() { gameObject()->SetActive(true); }

void GUIControl::OnHide() { gameObject()->SetActive(false); }

void GUIControl::Awake() {
    GUIManager::Register(this);
    OnAwake();
}

void GUIControl::OnDestroy() {
    GUIManager::Unregister(this);
    OnVirDestroy();
}

}  // namespace wm
