/*
 * Switches the game state and the surrounding screens when map select opens; on closing it takes
 * down only the showcase, and the wallet bar stays for whatever screen comes next.
 */
#include "ui/mapselect/MapSelectUI.h"

#include "core/GameManager.h"
#include "ui/GUIManager.h"
#include "ui/mapselect/UI_MapChoice.h"

namespace wm {

void MapSelectUI::OnShow() {
    GUIControl::OnShow();
    GameManager::SetGameState(GameState::MapSelect);
    if (mapSelectPanel) mapSelectPanel->Init();
    GUIManager::Hide("JoyStick");
    GUIManager::Hide("CarSelect");
    GUIManager::Hide("ObjectInfo");
    GUIManager::Hide("OutGame");
    GUIManager::Show("Object");
    GUIManager::Show("Goods");
}

void MapSelectUI::OnHide() {
    GUIControl::OnHide();
    GUIManager::Hide("Object");
}

}  // namespace wm
