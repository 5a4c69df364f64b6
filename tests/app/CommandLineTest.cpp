/*
 * Feeds argument lists to the command line parser and checks either the options it fills in or the
 * error it reports. Accepted input has to leave the error empty, and rejected input has to give an
 * error that contains the flag at fault. The tests share no state, since each parse returns a
 * result of its own.
 */
#include <gtest/gtest.h>

#include "app/CommandLine.h"

namespace wm {
namespace {

ParseResult Parse(std::vector<std::string> args) { return ParseCommandLine(args); }

TEST(CommandLine, ReadsEveryFlagWithItsValue) {
    const ParseResult r = Parse({"--headless", "--frames", "120", "--seed", "7", "--save", "/tmp/s.db", "--log",
                                 "/tmp/l.txt", "--run", "--stage", "3", "--autopilot"});
    // ASSERT rather than EXPECT: after a failed parse the options mean nothing, so the test stops
    // here.
    ASSERT_EQ(r.error, "");
    const AppOptions& o = r.options;
    EXPECT_TRUE(o.headless);
    EXPECT_EQ(o.frames, 120);
    EXPECT_EQ(o.seed, 7u);
    EXPECT_EQ(o.savePath, "/tmp/s.db");
    EXPECT_EQ(o.logPath, "/tmp/l.txt");
    EXPECT_TRUE(o.run);
    EXPECT_EQ(o.stage, 3);
    EXPECT_TRUE(o.autopilot);
}

TEST(CommandLine, WindowSizeAndScreenName) {
    const ParseResult r = Parse({"--window", "2560x1080", "--screen", "Garage"});
    // The size is one argument split at the x: 2560x1080 gives width 2560 and height 1080.
    ASSERT_EQ(r.error, "");
    EXPECT_EQ(r.options.windowWidth, 2560);
    EXPECT_EQ(r.options.windowHeight, 1080);
    EXPECT_EQ(r.options.screen, "Garage");
    const AppOptions plain = Parse({}).options;
    EXPECT_EQ(plain.windowWidth, 0);
    EXPECT_EQ(plain.screen, "");
}

TEST(CommandLine, HordeTakesAZombieCountWithRun) {
    const ParseResult r = Parse({"--run", "--horde", "1000", "--autopilot", "--headless"});
    ASSERT_EQ(r.error, "");
    EXPECT_EQ(r.options.horde, 1000);
    // The count is an optional, so a run without the flag can be told apart from a run with any
    // number given.
    EXPECT_FALSE(Parse({"--run"}).options.horde.has_value());
}

TEST(CommandLine, CheckDataTakesAnOptionalFolder) {
    EXPECT_EQ(Parse({"--check-data"}).options.checkDataDir, "");
    EXPECT_TRUE(Parse({"--check-data"}).options.checkData);
    EXPECT_EQ(Parse({"--check-data", "/x"}).options.checkDataDir, "/x");
    // The next flag is not taken for the folder.
    const ParseResult r = Parse({"--check-data", "--headless"});
    EXPECT_EQ(r.options.checkDataDir, "");
    EXPECT_TRUE(r.options.headless);
}

TEST(CommandLine, BadInputIsAnErrorNamingTheFlag) {
    // Each case pairs an argument list with the flag its error must name. Together they cover
    // unknown flags, missing or empty values, numbers that are malformed, out of range or too
    // large for the type, and flags that need or exclude another one. For example, --stage 2 is
    // refused without --run, and --horde refuses both 0 and 5001.
    const std::vector<std::pair<std::vector<std::string>, std::string>> cases = {
        {{"--bogus"}, "--bogus"},
        {{"--frames"}, "--frames"},
        {{"--frames", "0"}, "--frames"},
        {{"--frames", "12x"}, "--frames"},
        {{"--frames", "-5"}, "--frames"},
        {{"--frames", "99999999999999999999"}, "--frames"},
        {{"--seed", "-1"}, "--seed"},
        {{"--save"}, "--save"},
        {{"--save", ""}, "--save"},
        {{"--log", ""}, "--log"},
        {{"--assets", ""}, "--assets"},
        {{"--check-data", ""}, "--check-data"},
        {{"--screenshot", "a.png"}, "--screenshot"},
        {{"--stage", "2"}, "--stage"},
        {{"--run", "--stage", "0"}, "--stage"},
        {{"--drive", "--run"}, "--drive"},
        {{"--window"}, "--window"},
        {{"--window", "1280"}, "--window"},
        {{"--window", "1280x"}, "--window"},
        {{"--window", "x720"}, "--window"},
        {{"--window", "0x0"}, "--window"},
        {{"--window", "1280x720x3"}, "--window"},
        {{"--window", "99999x720"}, "--window"},
        {{"--window", "-1280x720"}, "--window"},
        {{"--screen"}, "--screen"},
        {{"--screen", "Garage", "--run"}, "--screen"},
        {{"--run", "--horde"}, "--horde"},
        {{"--run", "--horde", "0"}, "--horde"},
        {{"--run", "--horde", "5001"}, "--horde"},
        {{"--horde", "100"}, "--horde"},
    };
    for (const auto& [args, flag] : cases) {
        const ParseResult r = Parse(args);
        // An accepted line would leave the error empty, and the search would then find nothing, so
        // this one check also catches bad input that gets through. The failure message reads
        // args[0], so a new case needs at least one argument.
        EXPECT_NE(r.error.find(flag), std::string::npos) << args[0] << " -> '" << r.error << "'";
    }
}

TEST(CommandLine, UsageListsTheFlagsLaterToolsRelyOn) {
    const std::string usage = UsageText();
    for (const char* flag : {"--help", "--headless", "--frames", "--seed", "--save", "--log", "--check-data",
                             "--screenshot", "--drive", "--run", "--stage", "--autopilot", "--window", "--screen",
                             "--horde"})
        EXPECT_NE(usage.find(flag), std::string::npos) << flag;
}

}  // namespace
}  // namespace wm
