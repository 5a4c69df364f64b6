#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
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

size_t LineOf(const LogCapture& log, const std::string& fragment) {
    const auto& lines = log.Lines();
    for (size_t i = 0; i < lines.size(); ++i)
        if (lines[i].text.find(fragment) != std::string::npos) return i;
    return std::string::npos;
}

int RunGame(std::vector<std::string> args) {
    args.insert(args.begin(), "wrackmoor");
    std::vector<char*> argv;
    for (std::string& a : args) argv.push_back(a.data());
    return RunApp(static_cast<int>(argv.size()), argv.data());
}

class AppTest : public ::testing::Test {
protected:
    void SetUp() override {
        dir = fs::temp_directory_path() / ("wm-app-" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) +
                                           "-" + ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(dir);
        fs::create_directories(dir);
        // Settings land in the XDG config folder: keep them inside the test's folder.
        setenv("XDG_CONFIG_HOME", (dir / "config").c_str(), 1);
    }
    void TearDown() override { fs::remove_all(dir); }
    fs::path dir;
};

TEST_F(AppTest, HeadlessFramesBootToTheMainSceneAndQuitWithTheFullSave) {
    const std::string save = (dir / "save.db").string();
    LogCapture log;
    EXPECT_EQ(RunGame({"--headless", "--frames", "200", "--seed", "3", "--save", save}), 0);
    const size_t start = LineOf(log, "scene: (none) -> Start");
    const size_t loading = LineOf(log, "scene: Start -> Loading");
    const size_t main = LineOf(log, "scene: Loading -> Wrackmoor");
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

TEST_F(AppTest, BadFlagsExitWithTwo) {
    EXPECT_EQ(RunGame({"--frames", "zero"}), 2);
    EXPECT_EQ(RunGame({"--what"}), 2);
    EXPECT_EQ(RunGame({"--window", "12x"}), 2);
    testing::internal::CaptureStderr();
    EXPECT_EQ(RunGame({"--screen", "NoSuchScreen", "--headless", "--frames", "1"}), 2);
    // The refusal lists the names there are.
    EXPECT_NE(testing::internal::GetCapturedStderr().find("Garage"), std::string::npos);
    EXPECT_EQ(RunGame({"--assets", (dir / "nothing-here").string(), "--headless", "--frames", "1"}), 2);
}

TEST_F(AppTest, ASampleScreenOpensWithoutTouchingThePlayersSave) {
    setenv("XDG_DATA_HOME", (dir / "data").c_str(), 1);
    EXPECT_EQ(RunGame({"--screen", "GameResult", "--window", "1024x768", "--headless", "--frames", "20", "--seed", "1"}), 0);
    unsetenv("XDG_DATA_HOME");
    // The sample's rewards went to a store in memory, not to a save file.
    EXPECT_FALSE(fs::exists(dir / "data" / "wrackmoor" / "save.db"));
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
    ASSERT_NE(json.find(field), std::string::npos);
    json.replace(json.find(field), field.size(), "\"hp\": \"lots\",");
    std::ofstream(cars) << json;

    testing::internal::CaptureStdout();
    EXPECT_EQ(RunGame({"--check-data", copy.string()}), 1);
    const std::string out = testing::internal::GetCapturedStdout();
    EXPECT_NE(out.find("CarTable.json"), std::string::npos) << out;
    EXPECT_NE(out.find("hp"), std::string::npos) << out;

    // The same copy refuses to start the game, with exit code 1 and no crash.
    EXPECT_EQ(RunGame({"--assets", copy.string(), "--headless", "--frames", "5", "--save", (dir / "s.db").string()}), 1);
}

}  // namespace
}  // namespace wm
