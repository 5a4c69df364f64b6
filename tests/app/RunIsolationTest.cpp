// Runs in one process repeat what fresh processes play: nothing of a run (physics, random
// draws, scene state) may carry over into the next one.

#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "app/App.h"
#include "app/CommandLine.h"
#include "app/MainScene.h"
#include "app/RunMode.h"
#include "core/EventManager.h"
#include "platform/engine/Assets.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Log.h"
#include "platform/engine/Random.h"
#include "platform/engine/Time.h"
#include "platform/nav/Navigation.h"
#include "platform/store/SaveStore.h"
#include "platform/tween/TweenManager.h"
#include "world/JoyStick.h"

namespace wm {
namespace {

namespace fs = std::filesystem;

std::string ResultLineOf(const std::string& out) {
    const size_t at = out.find("RESULT {");
    if (at == std::string::npos) return "";
    return out.substr(at, out.find('\n', at) - at);
}

class RunIsolationTest : public ::testing::Test {
protected:
    // A copy of the content with a short first stage: a few zombies, then a weak boss.
    static void SetUpTestSuite() {
        s_dir = fs::temp_directory_path() / ("wm-isolation-" + std::to_string(::getpid()));
        fs::remove_all(s_dir);
        fs::create_directories(s_dir);
        s_previousRoot = Assets::Root();
        fs::copy(WM_TEST_ASSETS, s_dir / "assets", fs::copy_options::recursive);
        Edit("StageTable", [](nlohmann::json& row) {
            if (row["id"] == "ST001") row["maxenemynum"] = 8;
        });
        Edit("SpawnTable", [](nlohmann::json& row) {
            if (row["id"] == "SP001") row["bossnum"] = 8;
        });
        Edit("EnemyStatTable", [](nlohmann::json& row) {
            if (row["id"] == "M1_Boss") row["hp"] = row["hp"].get<double>() * 0.2;
        });
        setenv("XDG_CONFIG_HOME", (s_dir / "config").c_str(), 1);
    }
    static void TearDownTestSuite() {
        if (!s_previousRoot.empty()) Assets::SetRoot(s_previousRoot);
        fs::remove_all(s_dir);
    }
    template <typename F>
    static void Edit(const std::string& table, F edit) {
        const fs::path file = s_dir / "assets" / "DataTable" / (table + ".json");
        nlohmann::json json = nlohmann::json::parse(std::ifstream(file));
        for (nlohmann::json& row : json["dataArray"]) edit(row);
        std::ofstream(file) << json.dump(1);
    }
    static std::vector<std::string> Args(uint64_t seed, const std::string& save) {
        return {"--assets", (s_dir / "assets").string(), "--headless", "--run", "--autopilot", "--seed",
                std::to_string(seed), "--save", (s_dir / save).string(), "--log", (s_dir / "game.log").string()};
    }

    // The game started as its own process, from a fresh save.
    static std::string FreshProcess(uint64_t seed) {
        fs::remove(s_dir / "fresh.db");
        std::string command = WM_TEST_GAME_BINARY;
        for (const std::string& arg : Args(seed, "fresh.db")) command += " '" + arg + "'";
        std::string out;
        if (FILE* pipe = popen(command.c_str(), "r")) {
            char buffer[4096];
            while (size_t n = fread(buffer, 1, sizeof buffer, pipe)) out.append(buffer, n);
            pclose(pipe);
        }
        return ResultLineOf(out);
    }
    // The same command line run inside this process, from a fresh save.
    static std::string InProcess(uint64_t seed) {
        fs::remove(s_dir / "inproc.db");
        std::vector<std::string> args = Args(seed, "inproc.db");
        args.insert(args.begin(), "wrackmoor");
        std::vector<char*> argv;
        for (std::string& a : args) argv.push_back(a.data());
        ::testing::internal::CaptureStdout();
        RunApp(static_cast<int>(argv.size()), argv.data());
        return ResultLineOf(::testing::internal::GetCapturedStdout());
    }

    // As the stage benchmark runs a case: the run scene straight after a cleared world.
    static std::string SceneOnly(uint64_t seed) {
        fs::remove(s_dir / "scene.db");
        EXPECT_TRUE(Assets::SetRoot((s_dir / "assets").string()));
        EXPECT_TRUE(SaveStore::Main().Open((s_dir / "scene.db").string()));
        ResetToFreshGame();
        AppOptions options;
        options.headless = true;
        options.run = true;
        options.autopilot = true;
        options.seed = seed;
        ::testing::internal::CaptureStdout();
        SetUpRunMode(options);
        // Torn down the moment the result is out, wrecks and all, as a benchmark case ends.
        for (int frame = 0; frame < 40 * 1800 && RunModeResultLine().empty(); ++frame) Engine::StepVirtual();
        ::testing::internal::GetCapturedStdout();
        const std::string line = RunModeResultLine();
        ResetProcessWorld();
        SaveStore::Main().Close();
        return line;
    }

    static fs::path s_dir;
    static std::string s_previousRoot;
};

fs::path RunIsolationTest::s_dir;
std::string RunIsolationTest::s_previousRoot;

TEST_F(RunIsolationTest, TwoRunsInOneProcessEqualTwoFreshProcesses) {
    const std::string fresh1 = FreshProcess(1);
    const std::string fresh2 = FreshProcess(2);
    ASSERT_FALSE(fresh1.empty()) << "the game printed no RESULT line";
    ASSERT_NE(fresh1, fresh2) << "two seeds should play two games";

    // The second game of the process plays as if it were the first.
    EXPECT_EQ(InProcess(2), fresh2);
    EXPECT_EQ(InProcess(1), fresh1);

    // The run scene alone, case after case as the stage benchmark plays them.
    EXPECT_EQ(SceneOnly(2), fresh2);
    EXPECT_EQ(SceneOnly(1), fresh1);
}

}  // namespace
}  // namespace wm
