#pragma once
// Where the player's files live: the save in the XDG data folder, settings in the XDG config folder,
// drawn art in the XDG cache folder.

#include <string>

namespace wm {

std::string DefaultSavePath();
std::string SettingsPath();
// Drawings kept between starts (safe to delete): the XDG cache folder.
std::string ArtCachePath();

}  // namespace wm
