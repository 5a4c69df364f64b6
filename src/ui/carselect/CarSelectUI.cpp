/*
 * Swaps the main menu for the joystick and goods screens, then fills the panel before ZOOM_CAR, so
 * the shown car is announced before the zoom.
 */
#include "ui/carselect/CarSelectUI.h"

#include "core/EventManager.h"
#include "core/GameManager.h"
#include "ui/GUIManager.h"
#include "ui/carselect/UI_CarSelectPanel.h"

namespace wm {

void CarSelectUI::OnShow() {
    GUIControl::OnShow();
    GameManager::SetGameState(GameState::CarSelect);
    GUIManager::Show("JoyStick");
    GUIManager::Show("Goods");
    GUIManager::Hide("OutGame");
    if (carSelectPanel) carSelectPanel->Init();
    EventManager::emit(EVENT_TYPE::ZOOM_CAR, this, true);
}

}  // namespace wm
