/*
 * Turns the program's arguments into an AppOptions, or into one error message for the first
 * mistake met. ParseCommandLine walks the arguments once, left to right, and hands numbers and
 * window sizes to strict readers that reject anything but a full, in-range match. Rules that span
 * several flags are checked after the walk. No file is opened and no name looked up at this stage;
 * RunApp does that later, once it has seen an empty error.
 */
#include "app/CommandLine.h"

#include <charconv>
#include <limits>

namespace wm {
namespace {

// Far beyond what the arena holds; a typo of a few extra digits should not build a million zombies.
constexpr int kMaxHorde = 5000;

// The whole text has to be the number: from_chars stops at the first character it cannot use, so
// "12x" leaves ptr short of end and fails. It also takes no leading space or plus sign. A number
// too big for T comes back as an error code rather than wrapping. On failure out keeps its old
// value.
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

// Splits at the first lowercase x, so "1280x720x2" fails because "720x2" is not a number. Width
// may be 320 to 7680 and height 240 to 4320.
bool ParseWindowSize(const std::string& text, int& width, int& height) {
    const size_t x = text.find('x');
    if (x == std::string::npos) return false;
    // Both sides go into locals first, so a good width with a bad height leaves the caller's pair
    // unchanged.
    int w = 0, h = 0;
    if (!ParseNumber(text.substr(0, x), 320, 7680, w) || !ParseNumber(text.substr(x + 1), 240, 4320, h)) return false;
    width = w;
    height = h;
    return true;
}

// Exit codes: 0 done, 1 the content or the save let the game down, 2 the command line is wrong
// (a bad flag, or a folder given with --assets or --check-data that holds no game content).
std::string UsageText() {
    // Written by hand: a flag added to ParseCommandLine appears in the help only when a line is
    // added here too. RunApp also prints this text after the message of a usage error.
    return "usage: wrackmoor [options]\n"
           "  --help             show this text\n"
           "  --headless         no window and no audio device\n"
           "  --frames N         run N frames, then quit (with the full save)\n"
           "  --seed N           seed of the random source\n"
           "  --save PATH        save store file (default $XDG_DATA_HOME/wrackmoor/save.db)\n"
           "  --log PATH         write the diagnostic log to PATH instead of stderr\n"
           "  --assets DIR       use the game content in DIR\n"
           "  --check-data [DIR] check the data tables, texts, scene files and sounds of DIR\n"
           "                     (default: the shipped ones)\n"
           "  --screenshot FILE  with --frames: write the last frame as a PNG\n"
           "  --fullscreen       start in fullscreen (F11 toggles)\n"
           "  --window WxH       window size in pixels (e.g. 1920x1080; the window stays resizable)\n"
           "  --screen NAME      open one screen or popup over a sample state (--screen list names them)\n"
           "  --drive            drive the current car in the current arena\n"
           "  --run              start a run of the current stage at once\n"
           "  --stage N          with --run: set the progress to stage N (1-based) first\n"
           "  --autopilot        with --run: a bot drives and shoots\n"
           "  --horde N          with --run: N zombies at once, kept at N, no boss\n"
           "  --simulate N       the bot plays a career of N runs from a fresh save (a temporary one\n"
           "                     unless --save is given) and prints a table per stage\n"
           "  --videos           with --simulate: watch the result screen's videos\n"
           "  --csv FILE         with --simulate: also write the table as CSV\n";
}

// When a flag with a value is repeated the last one wins: --seed 1 --seed 2 gives 2.
ParseResult ParseCommandLine(const std::vector<std::string>& args) {
    ParseResult result;
    AppOptions& o = result.options;
    // Returns a copy of the result, options read so far included, so a caller must look at error
    // before using them.
    auto fail = [&](std::string message) {
        result.error = std::move(message);
        return result;
    };
    for (size_t i = 0; i < args.size(); ++i) {
        const std::string& a = args[i];
        // A following argument that starts with two dashes counts as the next flag, so "--save
        // --log x" reports a missing path. A single dash does pass as a value: "--frames -5" gets
        // as far as ParseNumber and fails its range.
        const bool hasValue = i + 1 < args.size() && args[i + 1].rfind("--", 0) != 0;
        // Steps i past the value so the loop does not read it as a flag. Call it once per flag and
        // only after hasValue, or the index runs off the end; the conditions below rely on ||
        // stopping early for this.
        auto value = [&]() -> const std::string& { return args[++i]; };
        // An empty path is a mistake in a script, never a wish for the default.
        auto path = [&](std::string& out) {
            if (!hasValue || args[i + 1].empty()) return false;
            out = value();
            return true;
        };
        if (a == "--help" || a == "-h") {
            // Parsing goes on after this, so a later bad flag still ends in an error instead of
            // the help.
            o.help = true;
        } else if (a == "--headless") {
            o.headless = true;
        } else if (a == "--frames") {
            int n = 0;
            if (!hasValue || !ParseNumber(value(), 1, std::numeric_limits<int>::max(), n))
                return fail("--frames needs a whole number from 1 to " + std::to_string(std::numeric_limits<int>::max()));
            o.frames = n;
        } else if (a == "--seed") {
            uint64_t n = 0;
            // The full 64-bit range is allowed. A minus sign is refused, since from_chars does not
            // accept one for an unsigned type.
            if (!hasValue || !ParseNumber(value(), uint64_t{0}, std::numeric_limits<uint64_t>::max(), n))
                return fail("--seed needs a whole number of 0 or more");
            o.seed = n;
        } else if (a == "--save") {
            if (!path(o.savePath)) return fail("--save needs a file path (not an empty one)");
        } else if (a == "--log") {
            if (!path(o.logPath)) return fail("--log needs a file path (not an empty one)");
        } else if (a == "--assets") {
            if (!path(o.assetsDir)) return fail("--assets needs a folder (not an empty one)");
        } else if (a == "--check-data") {
            o.checkData = true;
            // The folder is optional: with none given checkDataDir stays empty and RunDataCheck
            // falls back to the asset root. An empty string counts as a given value and is
            // refused.
            if (hasValue && !path(o.checkDataDir)) return fail("--check-data takes a folder (not an empty one) or nothing");
        } else if (a == "--screenshot") {
            if (!path(o.screenshotPath)) return fail("--screenshot needs a PNG file path (not an empty one)");
        } else if (a == "--fullscreen") {
            o.fullscreen = true;
        } else if (a == "--window") {
            if (!hasValue || !ParseWindowSize(value(), o.windowWidth, o.windowHeight))
                return fail("--window needs a size WxH, from 320x240 to 7680x4320 (e.g. 1280x720)");
        } else if (a == "--screen") {
            if (!hasValue) return fail("--screen needs a screen name (--screen list names them)");
            // Any name is accepted here; RunApp handles "list" and checks the others against the
            // gallery.
            o.screen = value();
        } else if (a == "--drive") {
            o.drive = true;
        } else if (a == "--run") {
            o.run = true;
        } else if (a == "--stage") {
            int n = 0;
            if (!hasValue || !ParseNumber(value(), 1, 100000, n)) return fail("--stage needs a stage number from 1 to 100000");
            o.stage = n;
        } else if (a == "--autopilot") {
            o.autopilot = true;
        } else if (a == "--simulate") {
            int n = 0;
            if (!hasValue || !ParseNumber(value(), 1, 100000, n)) return fail("--simulate needs a number of runs from 1 to 100000");
            o.simulate = n;
        } else if (a == "--videos") {
            o.videos = true;
        } else if (a == "--csv") {
            if (!path(o.csvPath)) return fail("--csv needs a file path (not an empty one)");
        } else if (a == "--horde") {
            int n = 0;
            if (!hasValue || !ParseNumber(value(), 1, kMaxHorde, n))
                return fail("--horde needs a zombie count from 1 to " + std::to_string(kMaxHorde));
            o.horde = n;
        } else if (a == "--menu-script") {
            if (!hasValue) return fail("--menu-script needs a journal file path");
            o.menuScriptJournal = value();
        } else if (a == "--store-state") {
            o.storeState = true;
        } else {
            return fail("unknown option '" + a + "'");
        }
    }
    // These checks wait until every argument is read, so the order of flags does not matter:
    // "--stage 3 --run" is as good as "--run --stage 3".
    if (!o.screenshotPath.empty() && !o.frames) return fail("--screenshot goes with --frames N");
    if (!o.screen.empty() && (o.drive || o.run)) return fail("--screen cannot be used with --drive or --run");
    if (o.drive && o.run) return fail("--drive and --run cannot be used together");
    if ((o.autopilot || o.stage) && !o.run) return fail("--autopilot and --stage go with --run");
    if ((o.videos || !o.csvPath.empty()) && !o.simulate) return fail("--videos and --csv go with --simulate");
    // --stage, --autopilot, --horde and --screenshot need no mention: each requires --run or
    // --frames, which are refused here.
    if (o.simulate && (o.run || o.drive || o.frames || o.checkData || !o.screen.empty()))
        return fail("--simulate plays on its own: not with --run, --drive, --frames, --screen or --check-data");
    if (o.horde && !o.run) return fail("--horde goes with --run");
    return result;
}

}  // namespace wm
