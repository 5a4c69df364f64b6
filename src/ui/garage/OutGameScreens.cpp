/*
 * Builds the four menu screens and hands them to the screen set: three as screen roots and the car
 * select as a canvas under its own canvas type. If the set has a main menu, its garage button is
 * then extended in place.
 */
#include "ui/garage/OutGameScreens.h"

#include "platform/engine/GameObject.h"
#include "platform/widgets/Button.h"
#include "platform/widgets/Image.h"
#include "ui/Screens.h"
#include "ui/UiBuilder.h"
#include "ui/garage/GarageWidgets.h"
#include "ui/outgame/OutGameUI.h"

namespace wm {
namespace {

// The main menu's garage button gains the new-skill mark; its tap clears it.
void AddGarageButtonMark(Transform* parent) {
    // Looks below the given parent first and falls back to a search by name.
    Transform* found = parent ? parent->Find("BottomPanel/GarageButton") : nullptr;
    GameObject* button = found ? found->gameObject() : GameObject::Find("GarageButton");
    // A button that already has the component is left as it is, so a second call adds no second
    // mark or tap listener.
    if (!button || button->GetComponent<UI_GarageButton>()) return;
    Transform* b = &button->transform();
    // The children take names listed in UI_GarageButton's enums, and they are all in place before
    // SetContent runs.
    if (Transform* caption = b->Find("GarageButtonText")) caption->gameObject()->SetName("MainText");
    ui::MakeImage("MainIcon", b, "", {}, {0, 0}, {0, 0, 0, 0});
    Image* mark = ui::MakeImage("NewIcon", b, "UI/IconStar", {-20, 20}, {40, 40}, UiStyle::Get().accent, {1, 0});
    mark->gameObject()->SetActive(false);
    auto* garageButton = button->AddComponent<UI_GarageButton>();
    garageButton->SetContent();
    if (Button* tap = button->GetComponent<Button>()) tap->onClick.AddListener([garageButton] { garageButton->Tap(); });
}

}  // namespace

void AddOutGameScreens(ScreenSet& set) {
    Transform* parent = set.Parent();
    set.AddScreenRoot(BuildGarage(parent, nullptr));
    set.AddScreenRoot(BuildLoadout(parent, nullptr));
    set.AddScreenRoot(BuildShop(parent, nullptr));
    set.AddCanvas(CanvasType::CarSelectUI, BuildCarSelect(parent, nullptr));
    if (set.outGame) AddGarageButtonMark(&set.outGame->transform());
}

}  // namespace wm
