/*
 * Plays the click for each button of the bar, then opens its target. The two screen buttons go
 * through ShowScreen, which shows a name only if GUIManager knows it; the settings button just
 * activates the popup's object, and the popup refreshes itself in OnEnable.
 */
#include "ui/outgame/UI_BottomPanel.h"

#include "platform/engine/GameObject.h"
#include "platform/engine/Log.h"
#include "ui/GUIManager.h"
#include "ui/UiSound.h"
#include "ui/outgame/UI_SettingPopup.h"

namespace wm {
namespace {

void ShowScreen(const std::string& name) {
    if (!GUIManager::IsRegistered(name)) {
        Log::Info("UI_BottomPanel: the screen \"" + name + "\" is not in this build yet");
        return;
    }
    GUIManager::Show(name);
}

}  // namespace

void UI_BottomPanel::StageStartButtonsTap() {
    UiSound::PlaySfx("Button_Click_Nor");
    ShowScreen("MapSelect");
}

void UI_BottomPanel::ShowGaragePanel() {
    UiSound::PlaySfx("Button_Click_Nor");
    ShowScreen("Garage");
}

void UI_BottomPanel::ShowOption() {
    UiSound::PlaySfx("Button_Click_Nor");
    if (settingPopup) settingPopup->gameObject()->SetActive(true);
}

}  // namespace wm
