/*
 * Maps SDL's zero-for-success result to a bool and logs either outcome, a failure together with
 * SDL's own error text.
 */
#include "platform/render/SystemBrowser.h"

#include <SDL.h>

#include "platform/engine/Log.h"

namespace wm {

bool OpenInSystemBrowser(const std::string& url) {
    if (SDL_OpenURL(url.c_str()) == 0) {
        Log::Info("opened " + url + " in the system browser");
        return true;
    }
    Log::Warning("the system browser could not open " + url + ": " + SDL_GetError());
    return false;
}

}  // namespace wm
