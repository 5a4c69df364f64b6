#pragma once
// Hands a web address to the desktop's browser (SDL_OpenURL: xdg-open on Linux). The
// browser starts on its own; the game neither waits for it nor learns whether the page loaded.

#include <string>

namespace wm {

// False (with the reason in the log) when the desktop has no way to open it.
bool OpenInSystemBrowser(const std::string& url);

}  // namespace wm
