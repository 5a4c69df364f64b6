/*
 * Remembers in isObjectUIOn whether opening the shop hid the "Object" screen, so that closing
 * brings it back only if it was up before, and switches the shop panel along with the screen.
 */
#include "ui/shop/ShopUI.h"

#include "platform/engine/GameObject.h"
#include "ui/GUIManager.h"
#include "ui/shop/UI_ShopPanel.h"

namespace wm {

void ShopUI::OnShow() {
    GUIControl::OnShow();
    if (GUIManager::IsGUIOn("Object")) {
        GUIManager::Hide("Object");
        isObjectUIOn = true;
    }
    if (shopPanel) shopPanel->gameObject()->SetActive(true);
}

void ShopUI::OnHide() {
    GUIControl::OnHide();
    if (isObjectUIOn) {
        GUIManager::Show("Object");
        isObjectUIOn = false;
    }
    if (shopPanel) shopPanel->gameObject()->SetActive(false);
}

}  // namespace wm
