#include "app/Paths.h"

#include <cstdlib>

namespace wm {
namespace {

std::string XdgDir(const char* variable, const char* fallbackBelowHome) {
    const char* value = std::getenv(variable);
    // The XDG rules say a relative value is to be ignored.
    if (value && value[0] == '/') return value;
    const char* home = std::getenv("HOME");
    return std::string(home && home[0] ? home : ".") + "/" + fallbackBelowHome;
}

}  // namespace

std::string DefaultSavePath() { return XdgDir("XDG_DATA_HOME", ".local/share") + "/wrackmoor/save.db"; }
std::string SettingsPath() { return XdgDir("XDG_CONFIG_HOME", ".config") + "/wrackmoor/settings.json"; }
std::string ArtCachePath() { return XdgDir("XDG_CACHE_HOME", ".cache") + "/wrackmoor/art"; }

}  // namespace wm
