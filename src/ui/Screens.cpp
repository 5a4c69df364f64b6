/*
 * Builds the menu, pause, wallet and popup screens, hands them to one UIController and then starts
 * it. Building and starting are separate steps: the controller's object is created inactive, so
 * its Awake waits until StartScreens activates it, and other screens can be added in between.
 * Canvases go into fixed slots by type, other screens into a growing list; both get their layout
 * data when added.
 */
#include "ui/Screens.h"

#include "platform/engine/GameObject.h"
#include "platform/engine/Log.h"
#include "ui/FocusRoles.h"
#include "ui/UIController.h"
#include "ui/UiBuilder.h"
#include "ui/pause/PauseKeyListener.h"

namespace wm {

Transform* ScreenSet::Parent() const { return root ? &root->transform() : nullptr; }

void ScreenSet::AddCanvas(CanvasType type, GameObject* screenRoot) {
    const int index = static_cast<int>(type);
    if (!controller || index < 0 || index >= kCanvasTypeCount) return;
    // Replacing only drops the controller's pointer: the earlier screen is not destroyed here, and
    // the controller no longer wakes it.
    if (controller->canvases[index]) Log::Warning("ScreenSet: canvas " + std::to_string(index) + " replaced");
    controller->canvases[index] = screenRoot;
    ui::ApplyLayoutData(screenRoot);
}

void ScreenSet::AddScreenRoot(GameObject* screenRoot) {
    if (!controller || !screenRoot) return;
    controller->screenRoots.push_back(screenRoot);
    ui::ApplyLayoutData(screenRoot);
}

ScreenSet BuildScreenSet(GameObject* root) {
    ScreenSet set;
    set.root = root;
    Transform* parent = set.Parent();
    GameObject* outGame = BuildOutGame(parent, &set.outGame);
    GameObject* pause = BuildPause(parent, &set.pause);
    GameObject* goods = BuildGoods(parent, &set.goods);
    GameObject* popups = BuildPopups(parent, &set.popups);

    // Made asleep: it wakes the screens when started, after every screen is in place.
    GameObject* go = GameObject::Create("UIController", parent, false);
    set.controller = go->AddComponent<UIController>();
    // The listener shares the controller's object, which is not among the screens put to sleep, so
    // it stays active while the pause screen sleeps.
    go->AddComponent<PauseKeyListener>()->pausePanel = set.pause;
    set.AddCanvas(CanvasType::OutGameUI, outGame);
    set.AddCanvas(CanvasType::PauseSelectUI, pause);
    set.AddScreenRoot(goods);
    set.AddScreenRoot(popups);
    return set;
}

void StartScreens(ScreenSet& set) {
    if (set.controller) {
        // Focus roles are set before the activation below, which lets the controller wake the
        // screens.
        for (GameObject* canvas : set.controller->canvases) ApplyFocusRoles(canvas);
        for (GameObject* screen : set.controller->screenRoots) ApplyFocusRoles(screen);
        set.controller->gameObject()->SetActive(true);
    }
}

ScreenSet BuildScreens(GameObject* root) {
    ScreenSet set = BuildScreenSet(root);
    StartScreens(set);
    return set;
}

}  // namespace wm
