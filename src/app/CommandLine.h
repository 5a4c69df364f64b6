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
    std::optional<int> horde;  // with --run: keep this many zombies alive, no boss
    bool fullscreen = false;
    int windowWidth = 0;  // 0: the default size
    int windowHeight = 0;
    std::string screen;  // --screen: open this screen or popup over a sample state
    std::optional<int> simulate;  // runs of the career simulator
    bool videos = false;          // with --simulate: watch the result screen's videos
    std::string csvPath;          // with --simulate: the table as CSV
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
// Reads "WxH" (each side 320..7680); false when it is not that.
bool ParseWindowSize(const std::string& text, int& width, int& height);

}  // namespace wm
