#include "ui/pause/InGamePauseUI.h"

#include "core/GameManager.h"
#include "platform/engine/Time.h"
#include "ui/GUIManager.h"

namespace wm {

void InGamePauseUI::OnShow() {
    GUIControl::OnShow();
    Time::SetTimeScale(0);
    GameManager::SetGameState(GameState::InGamePause);
    GUIManager::Hide("JoyStick");
    GUIManager::Hide("InGame");
}

void InGamePauseUI::OnHide() {
    GUIControl::OnHide();
    Time::SetTimeScale(1);
}

}  // namespace wm
