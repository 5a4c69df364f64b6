/*
 * Showing the garage hides the four screens it replaces, then brings up the showcase and the
 * wallet bar.
 */
#include "ui/garage/GarageUI.h"

#include "ui/GUIManager.h"

namespace wm {

void GarageUI::OnShow() {
    GUIControl::OnShow();
    GUIManager::Hide("Skill");
    GUIManager::Hide("InGame");
    GUIManager::Hide("GameResult");
    GUIManager::Hide("OutGame");
    GUIManager::Show("Object");
    GUIManager::Show("Goods");
}

}  // namespace wm
