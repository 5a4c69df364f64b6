#pragma once
// The way into the car select screen: a button on the main menu's bottom bar, over the
// garage button. The car select screen itself returns to the main menu (Close) or goes
// on to the map select (StartGame), so the main menu is where it is entered from.
//
//     AddOutGameScreens(set);
//     AddCarSelectEntry(set);
//     StartScreens(set);

namespace wm {

class Button;
struct ScreenSet;

// Opens "CarSelect" with the click sound; does nothing (logged) when the screen is not
// in this build.
void OpenCarSelect();

// Adds "CarSelectButton" to the main menu's bottom bar; null (logged) when the set has
// no main menu or it has no bottom bar. Adding it twice keeps the first.
Button* AddCarSelectEntry(ScreenSet& set);

}  // namespace wm
