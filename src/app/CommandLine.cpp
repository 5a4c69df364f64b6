#include "app/CommandLine.h"

#include <charconv>
#include <limits>

namespace wm {
namespace {

template <typename T>
bool ParseNumber(const std::string& text, T min, T max, T& out) {
    T value{};
    const char* end = text.data() + text.size();
    const auto [ptr, ec] = std::from_chars(text.data(), end, value);
    if (ec != std::errc{} || ptr != end || value < min || value > max) return false;
    out = value;
    return true;
}

}  // namespace

std::string UsageText() {
    return "usage: wrackmoor [options]\n"
           "  --help             show this text\n"
           "  --headless         no window and no audio device\n"
           "  --frames N         run N frames, then quit (with the full save)\n"
           "  --seed N           seed of the random source\n"
           "  --save PATH        save store file (default $XDG_DATA_HOME/wrackmoor/save.db)\n"
           "  --log PATH         write the diagnostic log to PATH instead of stderr\n"
           "  --assets DIR       use the game content in DIR\n"
           "  --check-data [DIR] check the data tables and texts of DIR (default: the shipped ones)\n"
           "  --screenshot FILE  with --frames: write the last frame as a PNG\n"
           "  --fullscreen       start in fullscreen (F11 toggles)\n"
           "  --drive            drive the current car in the current arena\n"
           "  --run              start a run of the current stage at once\n"
           "  --stage N          with --run: set the progress to stage N (1-based) first\n"
           "  --autopilot        with --run: a bot drives and shoots\n";
}

ParseResult ParseCommandLine(const std::vector<std::string>& args) {
    ParseResult result;
    AppOptions& o = result.options;
    auto fail = [&](std::string message) {
        result.error = std::move(message);
        return result;
    };
    for (size_t i = 0; i < args.size(); ++i) {
        const std::string& a = args[i];
        const bool hasValue = i + 1 < args.size() && args[i + 1].rfind("--", 0) != 0;
        auto value = [&]() -> const std::string& { return args[++i]; };
        if (a == "--help" || a == "-h") {
            o.help = true;
        } else if (a == "--headless") {
            o.headless = true;
        } else if (a == "--frames") {
            int n = 0;
            if (!hasValue || !ParseNumber(value(), 1, std::numeric_limits<int>::max(), n))
                return fail("--frames needs a whole number of at least 1");
            o.frames = n;
        } else if (a == "--seed") {
            uint64_t n = 0;
            if (!hasValue || !ParseNumber(value(), uint64_t{0}, std::numeric_limits<uint64_t>::max(), n))
                return fail("--seed needs a whole number of 0 or more");
            o.seed = n;
        } else if (a == "--save") {
            if (!hasValue) return fail("--save needs a file path");
            o.savePath = value();
        } else if (a == "--log") {
            if (!hasValue) return fail("--log needs a file path");
            o.logPath = value();
        } else if (a == "--assets") {
            if (!hasValue) return fail("--assets needs a folder");
            o.assetsDir = value();
        } else if (a == "--check-data") {
            o.checkData = true;
            if (hasValue) o.checkDataDir = value();
        } else if (a == "--screenshot") {
            if (!hasValue) return fail("--screenshot needs a PNG file path");
            o.screenshotPath = value();
        } else if (a == "--fullscreen") {
            o.fullscreen = true;
        } else if (a == "--drive") {
            o.drive = true;
        } else if (a == "--run") {
            o.run = true;
        } else if (a == "--stage") {
            int n = 0;
            if (!hasValue || !ParseNumber(value(), 1, 100000, n)) return fail("--stage needs a stage number of at least 1");
            o.stage = n;
        } else if (a == "--autopilot") {
            o.autopilot = true;
        } else if (a == "--menu-script") {
            if (!hasValue) return fail("--menu-script needs a journal file path");
            o.menuScriptJournal = value();
        } else if (a == "--store-state") {
            o.storeState = true;
        } else {
            return fail("unknown option '" + a + "'");
        }
    }
    if (!o.screenshotPath.empty() && !o.frames) return fail("--screenshot goes with --frames N");
    if (o.drive && o.run) return fail("--drive and --run cannot be used together");
    if ((o.autopilot || o.stage) && !o.run) return fail("--autopilot and --stage go with --run");
    return result;
}

}  // namespace wm
