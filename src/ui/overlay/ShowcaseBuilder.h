#pragma once
// Puts the showcase's two stands under the "Object" screen, once BuildInGameScreens has
// made it: the car stand under its CarPanel, the six zombie figures under its ZombiePanel,
// so hiding a side (or the screen) hides its models. Both stands ride in front of the
// game camera (ShowcaseStage).
//
//     InGameScreens inGame = BuildInGameScreens(set, links);
//     if (inGame.object) AddShowcase(*inGame.object);
//     StartScreens(set);

#include "ui/overlay/ZombieFigures.h"

namespace wm {

class CarShowControl;
class ObjectUI;
class ShowcaseStage;

struct ShowcaseLinks {
    ShowcaseStage* carStage = nullptr;
    ShowcaseStage* zombieStage = nullptr;
    CarShowControl* carShowControl = nullptr;
    ZombieFigures::Figures zombieFigures{};
};

// Builds both stands and wires them into the screen and its zombie panel (a stand whose
// panel is missing is not built). Call before the screens wake.
ShowcaseLinks AddShowcase(ObjectUI& object);

}  // namespace wm
