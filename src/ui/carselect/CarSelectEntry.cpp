/*
 * Puts a button on the main menu's bottom bar that opens the car select screen. The main menu must
 * already be in the set, since the button is parented to that menu's BottomPanel.
 */
#include "ui/carselect/CarSelectEntry.h"

#include "platform/engine/GameObject.h"
#include "platform/engine/Log.h"
#include "platform/widgets/Button.h"
#include "ui/GUIManager.h"
#include "ui/Screens.h"
#include "ui/UiBuilder.h"
#include "ui/UiSound.h"
#include "ui/UiText.h"
#include "ui/carselect/CarSelectUI.h"
#include "ui/outgame/OutGameUI.h"

namespace wm {

namespace {

constexpr const char* kButtonName = "CarSelectButton";

}  // namespace

void OpenCarSelect() {
    UiSound::PlaySfx("Button_Click_Nor");
    // Checked after the click sound, so the tap is heard even when there is no screen to show.
    if (!GUIManager::IsRegistered(CarSelectUI::kName)) {
        Log::Warning("car select entry: the screen \"CarSelect\" is not in this build");
        return;
    }
    GUIManager::Show(CarSelectUI::kName);
}

Button* AddCarSelectEntry(ScreenSet& set) {
    Transform* bar = set.outGame ? set.outGame->transform().Find("BottomPanel") : nullptr;
    if (!bar) {
        Log::Warning("car select entry: no main menu bottom bar to put the button on");
        return nullptr;
    }
    // Finding the button by name lets a repeat call hand back the existing one instead of stacking
    // a second on top.
    if (Transform* existing = bar->Find(kButtonName)) return existing->gameObject()->GetComponent<Button>();
    const UiStyle& style = UiStyle::Get();
    // Over the garage button: both lead to the cars.
    return ui::MakeButton(kButtonName, bar, UiText("CarSelect"), {-360, -(style.buttonHeight * 0.5f + 50)},
                          {280, 72}, [] { OpenCarSelect(); });
}

}  // namespace wm
