#include "ui/pause/PauseKeyListener.h"

#include "core/GameManager.h"
#include "platform/input/Input.h"
#include "ui/GUIManager.h"
#include "ui/pause/InGamePauseUI.h"
#include "ui/pause/UI_PausePanel.h"

namespace wm {

void PauseKeyListener::Update() {
    const bool asked = Input::GetKeyDown(Key::Escape) || Input::GetKeyDown(Key::P) ||
                       Input::GetGamepadButtonDown(GamepadButton::Start);
    const bool back = Input::GetGamepadButtonDown(GamepadButton::East);
    if (!asked && !back) return;
    if (GUIManager::IsGUIOn(InGamePauseUI::kName)) {
        if (pausePanel) pausePanel->CloseButtonTap();
        return;
    }
    // Only a run in progress pauses: not the menus, not the result. B only goes back.
    if (asked && GameManager::GameState() == GameState::InGame) GUIManager::Show(InGamePauseUI::kName);
}

}  // namespace wm
