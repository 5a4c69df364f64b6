#pragma once
// Puts the screens into the main scene. Each screen is a top-level canvas object; the
// UI controller wakes them all when it starts (so each registers by name), puts them to
// sleep at its first frame and shows the main menu.
//
//     BuildScreens(nullptr);                    // every screen of this build, started
//
// Screens of other folders plug in by name between the two steps:
//
//     ScreenSet set = BuildScreenSet(nullptr);
//     set.AddCanvas(CanvasType::MapSelectUI, BuildMapSelect(set.root));
//     set.AddScreenRoot(BuildGarage(set.root));
//     StartScreens(set);
//
// A button that leads to a screen not registered logs it and the menu stays.

#include "ui/CanvasType.h"

namespace wm {

class GameObject;
class Transform;
class UIController;
class UI_PausePanel;
class PopupController;
class UI_GoodsPanel;
class OutGameUI;

struct ScreenSet {
    GameObject* root = nullptr;  // parent of the screens (null: they are top-level)
    UIController* controller = nullptr;
    OutGameUI* outGame = nullptr;
    UI_GoodsPanel* goods = nullptr;
    PopupController* popups = nullptr;
    UI_PausePanel* pause = nullptr;

    // A screen object that is one of the seven canvases.
    void AddCanvas(CanvasType type, GameObject* screenRoot);
    // Any other top-level screen object (woken and put to sleep with the canvases).
    void AddScreenRoot(GameObject* screenRoot);
    Transform* Parent() const;
};

// Builds the main menu with its settings, the wallet bar, the popup layer and the pause
// screen, and the UI controller (not yet started).
ScreenSet BuildScreenSet(GameObject* root);
// Starts the UI controller: every screen registers; the main menu comes up at the next frame.
void StartScreens(ScreenSet& set);
// Both at once.
ScreenSet BuildScreens(GameObject* root);

// The builders of each screen (used by BuildScreenSet). Each returns the screen's
// top-level object, inactive.
GameObject* BuildOutGame(Transform* parent, OutGameUI** outGame);
GameObject* BuildGoods(Transform* parent, UI_GoodsPanel** panel);
GameObject* BuildPopups(Transform* parent, PopupController** controller);
GameObject* BuildPause(Transform* parent, UI_PausePanel** panel);

}  // namespace wm
