#include "ui/overlay/ShowcaseBuilder.h"

#include "platform/engine/GameObject.h"
#include "platform/engine/Log.h"
#include "ui/overlay/ObjectUI.h"
#include "ui/overlay/UI_ZombieSettingPanel.h"
#include "vehicle/ShowcaseStage.h"

namespace wm {

ShowcaseLinks AddShowcase(ObjectUI& object) {
    ShowcaseLinks out;
    if (object.CarPanel) {
        out.carStage = ShowcaseStage::Build("CarStage", ObjectUI::kCarStand, &object.CarPanel->transform());
        out.carStage->hidesPlayerCar = true;
        out.carShowControl = ShowcaseStage::BuildCarStand(*out.carStage);
        object.carShowControl = out.carShowControl;
    } else {
        Log::Warning("showcase: the Object screen has no CarPanel; no car stand is built");
    }
    UI_ZombieSettingPanel* panel =
        object.ZombiePanel ? object.ZombiePanel->GetComponent<UI_ZombieSettingPanel>() : nullptr;
    if (!panel) {
        Log::Warning("showcase: the Object screen has no zombie panel; no zombie figures are built");
        return out;
    }
    // Feet below the screen centre: the map select keeps its labels above and play below.
    out.zombieStage =
        ShowcaseStage::Build("ZombieStage", "ZombieStand", &object.ZombiePanel->transform(), {0, -110, 0});
    out.zombieFigures = ZombieFigures::Build(*out.zombieStage);
    panel->defaultEnmeyCon = out.zombieFigures[0];
    panel->Z1 = out.zombieFigures[1];
    panel->Z2 = out.zombieFigures[2];
    panel->Z3 = out.zombieFigures[3];
    panel->Z4 = out.zombieFigures[4];
    panel->Boss = out.zombieFigures[5];
    return out;
}

}  // namespace wm
