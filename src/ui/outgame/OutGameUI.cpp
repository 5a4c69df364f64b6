#include "ui/outgame/OutGameUI.h"

#include "core/EventManager.h"
#include "core/GameManager.h"
#include "platform/engine/GameObject.h"
#include "platform/store/SaveStore.h"
#include "profile/UserManager.h"
#include "ui/GUIManager.h"
#include "ui/UiSound.h"
#include "ui/UiText.h"
#include "ui/outgame/UI_BottomPanel.h"
#include "ui/outgame/UI_MenuInfoPanel.h"

namespace wm {

void OutGameUI::OnEnable() {
    if (bottomPanel) bottomPanel->gameObject()->SetActive(true);
}

void OutGameUI::OnShow() {
    GUIControl::OnShow();
    GameManager::SetGameState(GameState::MainMenu);
    // Told once per start: play goes on, but the player must know none of it is kept.
    static bool toldReadOnly = false;
    if (SaveStore::Main().IsReadOnly() && !toldReadOnly) {
        toldReadOnly = true;
        EventManager::emit(EVENT_TYPE::POPUP_SHOW, this,
                           PopupData(PopupType::MessagePopup, UiText("Notice"), UiText("SaveReadOnly")));
    }
    if (UserManager::isNewSkill) {
        EventManager::emit(EVENT_TYPE::POPUP_SHOW, this, PopupData(PopupType::GoToSkillUI, UiText("NewSkill") + "!", ""));
    }
    GUIManager::Show("Goods");
    GUIManager::Hide("JoyStick");
    GUIManager::Hide("InGame");
    // Back from the garage the out-of-run state is still in place and the music plays on.
    if (!GUIManager::IsGUIOn("Garage")) {
        EventManager::emit(EVENT_TYPE::OUTGAME_INIT, this);
        UiSound::FadeOutBGM();
        UiSound::PlayBgm("Out_Main_BGM");
    }
    GUIManager::Hide("Garage");
    GUIManager::Hide("MapSelect");
    GUIManager::Hide("Object");
    GUIManager::Hide("GameResult");
    // The car or the stage may have changed while the menu was away.
    if (infoPanel) infoPanel->Refresh();
}

void OutGameUI::SetShopActive(bool active) {
    if (shopPanel) shopPanel->SetActive(active);
}

}  // namespace wm
