#pragma once
// Every screen and popup of the menus and the run, each opened directly over a sample
// state: `wrackmoor --screen NAME`, the gallery pictures and the layout check use it.
// The main scene's screens must be built and started (one frame after the start).
//
//     if (!ScreenGallery::Open("Garage")) ...;   // unknown name
//
// Opening hides whatever screen was up, so one scene can tour them all.

#include <string>
#include <vector>

namespace wm {

class ScreenGallery {
public:
    // The names, in the order of a player's tour.
    static std::vector<std::string> Names();
    static bool Has(const std::string& name);
    // Shows the named screen or popup over its sample state; false for an unknown name.
    static bool Open(const std::string& name);
    // Opens it once the scene loaded next has started its screens (the app's --screen).
    static void OpenWhenReady(const std::string& name);
};

}  // namespace wm
