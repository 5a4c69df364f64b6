/*
 * Wakes and sleeps the screens as a group and answers two menu events. Awake turns everything on,
 * Start turns everything off again and then shows the menu, and SetActiveCanvases leaves at most
 * one canvas awake. Both lists must be filled before the object is first activated, since Awake
 * walks them.
 */
#include "ui/UIController.h"

#include "core/EventManager.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Log.h"
#include "ui/GUIManager.h"
#include "ui/outgame/OutGameUI.h"

namespace wm {

void UIController::Awake() {
    EventManager::on(EVENT_TYPE::OUTGAME_SETSHOPACTIVE, OnEvent::Bind(this, &UIController::SetActiveShopUI));
    EventManager::on(EVENT_TYPE::OUTGAME_INIT, OnEvent::Bind(this, &UIController::OutGameInit));
    SetActiveAll(true);
    for (GameObject* root : screenRoots) {
        if (root) root->SetActive(true);
    }
}

void UIController::Start() {
    SetActiveAll(false);
    for (GameObject* root : screenRoots) {
        if (root) root->SetActive(false);
    }
    // The menu comes last; shown any earlier, it would be put to sleep by the steps above.
    GUIManager::Show("OutGame");
}

void UIController::OnDestroy() {
    EventManager::off(EVENT_TYPE::OUTGAME_SETSHOPACTIVE, OnEvent::Bind(this, &UIController::SetActiveShopUI));
    EventManager::off(EVENT_TYPE::OUTGAME_INIT, OnEvent::Bind(this, &UIController::OutGameInit));
}

void UIController::SetActiveAll(bool active) {
    for (GameObject* canvas : canvases) {
        if (canvas) canvas->SetActive(active);
    }
}

void UIController::SetActiveCanvases(CanvasType type) {
    const int index = static_cast<int>(type);
    // The screenRoots keep their state here. If the slot of `type` is empty, every canvas ends up
    // asleep.
    for (int i = 0; i < kCanvasTypeCount; ++i) {
        if (canvases[i]) canvases[i]->SetActive(i == index);
    }
}

void UIController::OutGameInit(EVENT_TYPE, Component*, const std::any&) { GUIManager::Show("OutGame"); }

void UIController::SetActiveShopUI(EVENT_TYPE, Component*, const std::any& param) {
    const bool* active = EventParam<bool>(param);
    if (!active) {
        Log::Error("UIController: OUTGAME_SETSHOPACTIVE needs a bool payload");
        return;
    }
    // The menu is woken before its shop is switched. Without a bool payload the canvases stay
    // unchanged.
    SetActiveCanvases(CanvasType::OutGameUI);
    GameObject* menu = canvases[0];
    if (OutGameUI* outGame = menu ? menu->GetComponent<OutGameUI>() : nullptr) outGame->SetShopActive(*active);
}

}  // namespace wm
