/*
 * Turns the stage-end event into a visible result. StageEnd shows the screen, then restarts the
 * panel and hands it the figures. OnShow swaps the "InGame" GUI for "Object" and sets the game
 * state to InGameEnd; OnHide takes down only "Object".
 */
#include "ui/result/GameResultUI.h"

#include "core/EventManager.h"
#include "core/GameManager.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Log.h"
#include "ui/GUIManager.h"
#include "ui/result/GameResultPanel.h"

namespace wm {

void GameResultUI::OnAwake() {
    EventManager::on(EVENT_TYPE::INGAME_STAGEEND, OnEvent::Bind(this, &GameResultUI::StageEnd));
}

void GameResultUI::OnVirDestroy() {
    // The binding is built anew, so it must name the same object and method as the one in OnAwake.
    EventManager::off(EVENT_TYPE::INGAME_STAGEEND, OnEvent::Bind(this, &GameResultUI::StageEnd));
}

void GameResultUI::OnShow() {
    GUIControl::OnShow();
    GUIManager::Show("Object");
    GUIManager::Hide("InGame");
    GameManager::SetGameState(GameState::InGameEnd);
}

void GameResultUI::OnHide() {
    GUIControl::OnHide();
    GUIManager::Hide("Object");
}

void GameResultUI::StageEnd(EVENT_TYPE, Component*, const std::any& param) {
    const StageEndData* data = EventParam<StageEndData>(param);
    if (!data) {
        Log::Error("GameResult: INGAME_STAGEEND needs a StageEndData payload");
        return;
    }
    GUIManager::Show(kName);
    if (!gameResultPanel) return;
    // Off and on again, so a result left open still starts from its reset look.
    gameResultPanel->gameObject()->SetActive(false);
    gameResultPanel->gameObject()->SetActive(true);
    gameResultPanel->StageEnd(*data);
}

}  // namespace wm
