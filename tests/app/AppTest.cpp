/*
 * Runs the whole app in-process through RunApp and checks what a user would see: exit codes,
 * printed messages, log lines and save files. Exit code 0 stands for success, 1 for content that
 * fails its check and 2 for a mistaken command line. Every test works in a temporary folder of its
 * own, and the content tests break a copy of the shipped assets there. The asset root belongs to
 * the whole process and a run with --assets can move it, so the fixture remembers the shipped root
 * and puts it back.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

#include "app/App.h"
#include "platform/engine/Assets.h"
#include "platform/engine/Log.h"
#include "platform/store/SaveStore.h"

namespace wm {
namespace {

namespace fs = std::filesystem;

// Gives npos when nothing matches, and npos is the largest size_t. Compare two results only after
// asserting that both were found: a missing later line would otherwise count as coming after the
// earlier one.
size_t LineOf(const LogCapture& log, const std::string& fragment) {
    const auto& lines = log.Lines();
    for (size_t i = 0; i < lines.size(); ++i)
        if (lines[i].text.find(fragment) != std::string::npos) return i;
    return std::string::npos;
}

// The list is taken by value, so the argv pointers refer to strings that live until RunApp
// returns. The program name goes in before the pointers are collected, because inserting can move
// the strings. RunGame({"--what"}) reaches RunApp with an argc of 2.
int RunGame(std::vector<std::string> args) {
    args.insert(args.begin(), "wrackmoor");
    std::vector<char*> argv;
    for (std::string& a : args) argv.push_back(a.data());
    return RunApp(static_cast<int>(argv.size()), argv.data());
}

class AppTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The test's name in the path keeps tests of one run out of each other's files.
        dir = fs::temp_directory_path() / ("wm-app-" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) +
                                           "-" + ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(dir);
        fs::create_directories(dir);
        // Settings land in the XDG config folder: keep them inside the test's folder.
        setenv("XDG_CONFIG_HOME", (dir / "config").c_str(), 1);
        // Read before the test body, where a run may move the root.
        shipped = Assets::Root();
    }
    void TearDown() override {
        // A start with --assets points the process at a copy that is about to go.
        Assets::SetRoot(shipped);
        fs::remove_all(dir);
    }
    fs::path dir;
    std::string shipped;
};

TEST_F(AppTest, HeadlessFramesBootToTheMainSceneAndQuitWithTheFullSave) {
    const std::string save = (dir / "save.db").string();
    LogCapture log;
    EXPECT_EQ(RunGame({"--headless", "--frames", "200", "--seed", "3", "--save", save}), 0);
    const size_t start = LineOf(log, "scene: (none) -> Start");
    const size_t loading = LineOf(log, "scene: Start -> Loading");
    const size_t main = LineOf(log, "scene: Loading -> Wrackmoor");
    // All three must be found before their order means anything, as npos would pass as a late
    // line.
    ASSERT_NE(start, std::string::npos);
    ASSERT_NE(loading, std::string::npos);
    ASSERT_NE(main, std::string::npos);
    EXPECT_LT(start, loading);
    EXPECT_LT(loading, main);

    SaveStore store;
    ASSERT_TRUE(store.Open(save));
    EXPECT_EQ(store.GetInt("goldData"), 0);
    EXPECT_EQ(store.GetInt("diaData"), 0);
    EXPECT_EQ(store.GetInt("maxStage"), 0);
    // Written only by the full save on quit.
    EXPECT_TRUE(store.HasKey("UnlockCars"));
    EXPECT_TRUE(store.HasKey("SkillsLevel"));
}

// Each line is refused for a different reason: a word for a number, an unknown flag, a size
// without its height, an unknown screen and a folder that does not exist.
TEST_F(AppTest, BadFlagsExitWithTwo) {
    EXPECT_EQ(RunGame({"--frames", "zero"}), 2);
    EXPECT_EQ(RunGame({"--what"}), 2);
    EXPECT_EQ(RunGame({"--window", "12x"}), 2);
    // Only the screen case's message is checked, so the capture starts here and ends before the
    // next run.
    testing::internal::CaptureStderr();
    EXPECT_EQ(RunGame({"--screen", "NoSuchScreen", "--headless", "--frames", "1"}), 2);
    // The refusal lists the names there are.
    EXPECT_NE(testing::internal::GetCapturedStderr().find("Garage"), std::string::npos);
    EXPECT_EQ(RunGame({"--assets", (dir / "nothing-here").string(), "--headless", "--frames", "1"}), 2);
}

TEST_F(AppTest, ASampleScreenOpensWithoutTouchingThePlayersSave) {
    // No --save is given, so a save written at the default place would show up under this folder,
    // where the last check looks for it.
    setenv("XDG_DATA_HOME", (dir / "data").c_str(), 1);
    EXPECT_EQ(RunGame({"--screen", "GameResult", "--window", "1024x768", "--headless", "--frames", "20", "--seed", "1"}), 0);
    unsetenv("XDG_DATA_HOME");
    // The sample's rewards went to a store in memory, not to a save file.
    EXPECT_FALSE(fs::exists(dir / "data" / "wrackmoor" / "save.db"));
}

// One rule for every mistake on the command line: exit 2 and a line that says what was wanted, before any file
// is touched. A folder named by --assets or --check-data that holds no game content is such a mistake.
TEST_F(AppTest, CommandLineMistakesExitTwoAndSayWhatIsWanted) {
    const std::string save = (dir / "save.db").string();
    // One folder exists but is empty and the other is never created; both must be refused alike.
    fs::create_directories(dir / "empty");
    // Each row pairs arguments with a piece of the expected message. A row needs at least two
    // arguments, since the trace below reads args[0] and args[1]. Some numbers sit just outside
    // their range: 0 is below the lowest frame count, 1, and 100001 is one past the highest stage,
    // 100000.
    const std::vector<std::pair<std::vector<std::string>, std::string>> cases = {
        {{"--save", "", "--headless", "--frames", "1"}, "--save needs a file path (not an empty one)"},
        {{"--log", "", "--headless", "--frames", "1"}, "--log needs a file path"},
        {{"--assets", "", "--headless", "--frames", "1"}, "--assets needs a folder"},
        {{"--check-data", ""}, "--check-data takes a folder (not an empty one)"},
        {{"--frames", "1", "--screenshot", ""}, "--screenshot needs a PNG file path"},
        {{"--frames", "99999999999"}, "--frames needs a whole number from 1 to 2147483647"},
        {{"--frames", "0"}, "from 1 to 2147483647"},
        {{"--run", "--stage", "100001"}, "--stage needs a stage number from 1 to 100000"},
        {{"--assets", (dir / "missing").string(), "--headless", "--frames", "1", "--save", save}, "holds no game content"},
        {{"--assets", (dir / "empty").string(), "--headless", "--frames", "1", "--save", save}, "holds no game content"},
        {{"--check-data", (dir / "missing").string()}, "holds no game content"},
        {{"--check-data", (dir / "empty").string()}, "holds no game content"},
    };
    for (const auto& [args, message] : cases) {
        SCOPED_TRACE(args[0] + " " + args[1]);
        testing::internal::CaptureStderr();
        EXPECT_EQ(RunGame(args), 2);
        EXPECT_NE(testing::internal::GetCapturedStderr().find(message), std::string::npos) << message;
    }
    // Only the two --assets rows that name this path could have created it.
    EXPECT_FALSE(fs::exists(save)) << "a mistaken command line must not open or create a save";
}

TEST_F(AppTest, CheckDataOfABrokenCopyExitsOneAndNamesTheProblem) {
    // The shipped content passes; a copy with a broken table does not.
    testing::internal::CaptureStdout();
    EXPECT_EQ(RunGame({"--check-data"}), 0);
    EXPECT_NE(testing::internal::GetCapturedStdout().find("OK"), std::string::npos);

    const fs::path copy = dir / "assets";
    fs::copy(Assets::Root(), copy, fs::copy_options::recursive);
    const fs::path cars = copy / "DataTable" / "CarTable.json";
    std::stringstream text;
    text << std::ifstream(cars).rdbuf();
    std::string json = text.str();
    const std::string field = "\"hp\": 100,";
    // Without this stop, a missing field would pass npos to replace, which throws out_of_range
    // instead of naming the cause.
    ASSERT_NE(json.find(field), std::string::npos);
    json.replace(json.find(field), field.size(), "\"hp\": \"lots\",");
    // The temporary stream closes at the end of the statement, so the text is written out before
    // the check reads it.
    std::ofstream(cars) << json;

    testing::internal::CaptureStdout();
    EXPECT_EQ(RunGame({"--check-data", copy.string()}), 1);
    const std::string out = testing::internal::GetCapturedStdout();
    EXPECT_NE(out.find("CarTable.json"), std::string::npos) << out;
    EXPECT_NE(out.find("hp"), std::string::npos) << out;

    // The same copy refuses to start the game, with exit code 1 and no crash.
    EXPECT_EQ(RunGame({"--assets", copy.string(), "--headless", "--frames", "5", "--save", (dir / "s.db").string()}), 1);
}

// Content a designer can break, one edit of a shipped copy per case: --check-data exits 1 with a line naming
// the file, the row and the field; content the game cannot run on also refuses the start, never aborting.
TEST_F(AppTest, BrokenContentIsNamedByTheCheckAndNeverAborts) {
    // One edit and what it must lead to. The pattern is an ECMAScript regular expression and the
    // replacement a format string, in which a $ would be special. With stopsStart false only the
    // check is tested; the row says nothing about whether the game starts.
    struct Case {
        const char* what;
        const char* file;
        const char* pattern;  // the first match is replaced
        const char* replacement;
        const char* expected;
        bool stopsStart;
    };
    // A pattern such as [0-9]+ matches whatever whole number is shipped, so a changed value seldom
    // breaks a row. "enemynum" with its opening quote does not match "maxenemynum". [^]* matches
    // any character including line breaks, so those edits drop the rest of the file and leave it
    // cut short. 1e400 exceeds a double's largest value, about 1.8e308, and 99999999999 exceeds
    // the int32 limit of 2147483647.
    const std::vector<Case> cases = {
        {"a number no type holds", "DataTable/CarTable.json", "\"hp\": 100,", "\"hp\": 1e400,",
         "DataTable/CarTable.json: row 0: field hp: number overflow", true},
        {"an int beyond its type", "DataTable/CarTable.json", "\"price\": [0-9]+", "\"price\": 99999999999",
         "field price: 99999999999 is out of range for int32", true},
        {"no spawn budget", "DataTable/StageTable.json", "\"enemynum\": [0-9]+", "\"enemynum\": 0",
         "DataTable/StageTable.json: row 0 (id ST001): field enemynum: 0 is below 1", true},
        {"no room for a zombie", "DataTable/StageTable.json", "\"maxenemynum\": [0-9]+", "\"maxenemynum\": -1",
         "field maxenemynum: -1 is below 1", true},
        {"a budget used up before the boss", "DataTable/StageTable.json", "\"enemynum\": [0-9]+",
         "\"enemynum\": 100", "field enemynum: budget 100 is used up before the 100 kills", true},
        {"no boss", "DataTable/SpawnTable.json", "\"bossnum\": [0-9]+", "\"bossnum\": 0",
         "DataTable/SpawnTable.json: row 0 (id SP001): field bossnum: 0 is below 1", true},
        {"a reward at the int maximum", "DataTable/EnemyRewardTable.json", "\"gold\": [0-9]+",
         "\"gold\": 2147483647", "field gold: 2147483647 is outside 0..2000", true},
        {"a gold bonus no payout can hold", "DataTable/CarUpgradeTable.json", "\"gold\": [0-9.]+", "\"gold\": 1e30",
         "DataTable/CarUpgradeTable.json: row 0 (id U00): field gold: 1e+30 is outside the gold bonus range 0..5", true},
        {"a language file cut short", "Localization/ko.json", "\"Play\": \"[^\"]*\"[^]*", "\"Play\": \"출",
         "Localization/ko.json: key \"Play\": malformed JSON at line", true},
        {"a number in a language file", "Localization/ko.json", "\"Play\": \"[^\"]*\"", "\"Play\": 1e400",
         "Localization/ko.json: key \"Play\": a number too large", true},
        {"a text that is no text", "Localization/en.json", "\"Play\": \"[^\"]*\"", "\"Play\": [1]",
         "Localization/en.json: key \"Play\": the value is not a text", true},
        {"a sound table cut short", "DataTable/SoundTable.json", "\"volume\": 0.4[^]*", "\"volume\": 0.4",
         "DataTable/SoundTable.json: malformed JSON at line", false},
        {"a sound row of the wrong type", "DataTable/SoundTable.json", "\"volume\": 0.45", "\"volume\": \"loud\"",
         "DataTable/SoundTable.json: row 0: field volume: expected a number", false},
        {"a scene file cut short", "Scene/Camera.json", "\"ZoomInCamera\"[^]*", "\"ZoomInCamera\": {",
         "Scene/Camera.json: malformed JSON at line", false},
        {"a scene section that is no section", "Scene/Camera.json", "\"ZoomInCamera\": \\{[^}]*\\}",
         "\"ZoomInCamera\": 3", "Scene/Camera.json: section \"ZoomInCamera\" must be an object", false},
        {"a number no type holds in a scene file", "Scene/Camera.json", "\"zValue\": -10", "\"zValue\": -1e999",
         "Scene/Camera.json: malformed JSON at line 3", false},
        {"a car without its model", "Scene/Looks/Models.json", "\"Car\\.Hornet\":", "\"Car.Hornet2\":",
         "DataTable/CarTable.json: row 1 (id C002): field car: no model \"Car.Hornet\"", false},
        {"a model's formula naming nothing", "Scene/Looks/Models.json", "\"size\": \\[\"width\", 0.5",
         "\"size\": [\"widht\", 0.5",
         "Scene/Looks/Models.json: look \"Car\": field \"parts[1].size[0]\": formula \"widht\": unknown name", false},
        {"a store page that is no web page", "Scene/UI.json", "\"storeUrl\": \"[^\"]*\"",
         "\"storeUrl\": \"http://store.example/\"",
         "Scene/UI.json: Settings.storeUrl: \"http://store.example/\" is not an https:// address", false},
        {"an effect look of an unknown shape", "Scene/Looks/SkillEffects.json", "\"shape\": \"Circle\"",
         "\"shape\": \"Ring\"", "Scene/Looks/SkillEffects.json: look \"Nova.Ring\": field \"shape\": unknown name \"Ring\"",
         false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const fs::path copy = dir / "assets";
        ASSERT_TRUE(Assets::SetRoot(shipped));  // a start with --assets moved it to the copy
        // Every case starts from fresh files, so edits do not add up. The old copy has to go
        // first, because fs::copy without an overwrite option fails on files that exist.
        fs::remove_all(copy);
        fs::copy(shipped, copy, fs::copy_options::recursive);
        std::stringstream text;
        text << std::ifstream(copy / c.file).rdbuf();
        const std::string before = text.str();
        // Only the first match changes, so editing "enemynum" touches row 0 alone.
        const std::string after = std::regex_replace(before, std::regex(c.pattern), c.replacement,
                                                     std::regex_constants::format_first_only);
        // Fails if the pattern matches nothing or the replacement equals the shipped text; the
        // check would then run on unbroken content.
        ASSERT_NE(after, before) << "the case no longer matches the shipped " << c.file;
        std::ofstream(copy / c.file, std::ios::trunc) << after;

        // GoogleTest allows one stdout capture at a time, so each is read back before the next
        // begins.
        testing::internal::CaptureStdout();
        EXPECT_EQ(RunGame({"--check-data", copy.string()}), 1);
        const std::string out = testing::internal::GetCapturedStdout();
        EXPECT_NE(out.find(c.expected), std::string::npos) << out;
        if (c.stopsStart) {
            testing::internal::CaptureStderr();
            EXPECT_EQ(RunGame({"--assets", copy.string(), "--headless", "--frames", "2", "--save",
                               (dir / "s.db").string()}), 1);
            EXPECT_NE(testing::internal::GetCapturedStderr().find("cannot start"), std::string::npos);
        }
    }
    // After all the failed runs the shipped content must still pass in the same process, which
    // shows that no failure left state behind that spoils a later check.
    ASSERT_TRUE(Assets::SetRoot(shipped));
    testing::internal::CaptureStdout();
    EXPECT_EQ(RunGame({"--check-data"}), 0);
    testing::internal::GetCapturedStdout();
}

}  // namespace
}  // namespace wm
