#pragma once
// The command line of the wrackmoor executable.

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace wm {

struct AppOptions {
    bool help = false;
    bool headless = false;
    std::optional<int> frames;
    std::optional<uint64_t> seed;
    std::string savePath;  // empty: the default in the XDG data folder
    std::string logPath;
    std::string assetsDir;
    bool checkData = false;
    std::string checkDataDir;  // empty: the shipped assets
    std::string screenshotPath;
    bool drive = false;
    bool run = false;
    std::optional<int> stage;
    bool autopilot = false;
    bool fullscreen = false;
    // Test flags for scripts/crash-test.sh, left out of the usage text (app/MenuScript.h).
    std::string menuScriptJournal;
    bool storeState = false;
};

struct ParseResult {
    AppOptions options;
    std::string error;  // empty when the command line is fine
};

ParseResult ParseCommandLine(const std::vector<std::string>& args);
std::string UsageText();

}  // namespace wm
