#pragma once
// Where the player's files live: the save in the XDG data folder, settings in the XDG config folder.

#include <string>

namespace wm {

std::string DefaultSavePath();
std::string SettingsPath();

}  // namespace wm
