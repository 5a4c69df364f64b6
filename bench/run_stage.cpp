// A whole headless stage with the bot at the wheel, as `wrackmoor --headless --run
// --autopilot --seed N` plays it (the game's own start, in this process, on a fresh save
// in the temporary folder): simulated game seconds per wall
// second ("x real time" in the label; the goal is at least 100 on one core). Also reports
// the simulated length of the stage and, per seed, whether it was cleared.
//
// Every case starts from a fresh world and profile, and its RESULT line is checked against
// the game's own command line with the same stage and seed (and a fresh save), run beside
// it: a CHECK line says whether they are the same.

#include <benchmark/benchmark.h>

#include <array>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <iostream>
#include <sstream>
#include <cstdlib>
#include <string>
#include <vector>


#include "AppStdout.h"
#include "app/App.h"
#include "app/CommandLine.h"
#include "app/RunMode.h"
#include "core/EventManager.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Log.h"
#include "platform/engine/Random.h"
#include "platform/engine/Time.h"
#include "platform/nav/Navigation.h"
#include "platform/tween/TweenManager.h"
#include "world/JoyStick.h"

namespace wm {
namespace {

// The RESULT line of the game binary beside this benchmark, or why there is none.
std::string CommandLineResult(int stage, uint64_t seed) {
    std::error_code ec;
    const std::filesystem::path exe = std::filesystem::read_symlink("/proc/self/exe", ec);
    const std::filesystem::path game = exe.parent_path().parent_path() / "wrackmoor";
    if (ec || !std::filesystem::exists(game)) return "(no game binary at " + game.string() + ")";
    const std::filesystem::path save = std::filesystem::temp_directory_path() /
                                       ("wm-bench-check-" + std::to_string(stage) + "-" + std::to_string(seed) + ".db");
    std::filesystem::remove(save, ec);
    const std::string cmd = "'" + game.string() + "' --headless --run --autopilot --stage " + std::to_string(stage) +
                            " --seed " + std::to_string(seed) + " --save '" + save.string() + "' --log /dev/null 2>/dev/null";
    std::string result = "(no RESULT line)";
    if (FILE* pipe = popen(cmd.c_str(), "r")) {
        std::array<char, 1024> buf{};
        while (std::fgets(buf.data(), static_cast<int>(buf.size()), pipe)) {
            std::string line = buf.data();
            if (line.rfind("RESULT ", 0) == 0) result = line.substr(0, line.find_last_not_of("\r\n") + 1);
        }
        pclose(pipe);
    }
    std::filesystem::remove(save, ec);
    return result;
}

// The RESULT line `RunApp` prints.
std::string ResultOfApp(std::vector<char*>& argv) {
    std::istringstream out(StdoutOfApp(argv, "run-stage"));
    std::string result = "(no RESULT line)";
    for (std::string line; std::getline(out, line);) {
        if (line.rfind("RESULT ", 0) == 0) result = line;
    }
    return result;
}

double SimSecondsOf(const std::string& result) {
    const size_t at = result.find("\"simSeconds\":");
    return at == std::string::npos ? 0.0 : std::atof(result.c_str() + at + 13);
}

void BM_HeadlessStageWithBot(benchmark::State& state) {
    Log::SetMuted(true);
    const int stage = static_cast<int>(state.range(0));
    const uint64_t seed = static_cast<uint64_t>(state.range(1));
    double simSeconds = 0;
    double wallSeconds = 0;
    int clears = 0;
    std::string benchResult;
    for (auto _ : state) {
        state.PauseTiming();
        // A fresh world, profile and save: nothing of an earlier case may carry over.
        ResetToFreshGame();
        const std::filesystem::path save = std::filesystem::temp_directory_path() / "wm-bench-run-stage.db";
        std::error_code ec;
        std::filesystem::remove(save, ec);
        // The game's own start with the same flags as the command line it is checked against.
        std::vector<std::string> args{"wrackmoor", "--headless", "--run", "--autopilot", "--stage",
                                      std::to_string(stage), "--seed", std::to_string(seed), "--save", save.string(),
                                      "--log", "/dev/null"};
        std::vector<char*> argv;
        for (std::string& a : args) argv.push_back(a.data());
        state.ResumeTiming();

        const auto wallStart = std::chrono::steady_clock::now();
        benchResult = ResultOfApp(argv);
        wallSeconds += std::chrono::duration<double>(std::chrono::steady_clock::now() - wallStart).count();
        simSeconds += SimSecondsOf(benchResult);
        clears += benchResult.find("\"isClear\":true") != std::string::npos;
        state.PauseTiming();
        ResetProcessWorld();
        std::filesystem::remove(save, ec);
        state.ResumeTiming();
    }
    state.counters["simSecondsPerWallSecond"] = benchmark::Counter(simSeconds, benchmark::Counter::kIsRate);
    state.counters["simSeconds"] = simSeconds / static_cast<double>(state.iterations());
    state.counters["clearRate"] = static_cast<double>(clears) / static_cast<double>(state.iterations());
    char label[64];
    std::snprintf(label, sizeof label, "%.0fx real time", wallSeconds > 0 ? simSeconds / wallSeconds : 0.0);
    state.SetLabel(label);
    Log::SetMuted(false);
    const std::string cli = CommandLineResult(stage, seed);
    const bool same = cli == benchResult;
    state.counters["sameAsCommandLine"] = same ? 1 : 0;
    std::printf("CHECK stage %d seed %llu: %s\n  bench:        %s\n  command line: %s\n", stage,
                static_cast<unsigned long long>(seed), same ? "same as the command line" : "DIFFERS from the command line",
                benchResult.c_str(), cli.c_str());
}

BENCHMARK(BM_HeadlessStageWithBot)
    ->ArgsProduct({{1, 2, 3}, {1, 2, 3}})
    ->Iterations(1)
    ->Unit(benchmark::kSecond)
    ->UseRealTime();

}  // namespace
}  // namespace wm

BENCHMARK_MAIN();
