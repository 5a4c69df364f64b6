// A whole headless stage with the bot at the wheel, as `wrackmoor --headless --run
// --autopilot --seed N` plays it (without the save): simulated game seconds per wall
// second ("x real time" in the label; the goal is at least 100 on one core). Also reports
// the simulated length of the stage and, per seed, whether it was cleared.

#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdio>
#include <string>

#include "app/CommandLine.h"
#include "app/RunMode.h"
#include "core/EventManager.h"
#include "core/GameManager.h"
#include "data/TableManager.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Log.h"
#include "platform/engine/Random.h"
#include "platform/engine/Time.h"
#include "platform/nav/Navigation.h"
#include "platform/tween/TweenManager.h"
#include "profile/UserManager.h"
#include "vehicle/JoyStick.h"

namespace wm {
namespace {

void CleanWorld() {
    Engine::Reset();
    EventManager::clear();
    TweenManager::Reset();
    JoyStick::ResetShared();
    Navigation::Main().SetNavMesh(nullptr);
    Time::SetTimeScale(1);
    ResetRunMode();
}

void BM_HeadlessStageWithBot(benchmark::State& state) {
    Log::SetMuted(true);
    const int stage = static_cast<int>(state.range(0));
    const uint64_t seed = static_cast<uint64_t>(state.range(1));
    double simSeconds = 0;
    double wallSeconds = 0;
    int clears = 0;
    for (auto _ : state) {
        state.PauseTiming();
        CleanWorld();
        Random::Seed(seed);
        TableManager::DataReset();
        UserManager::ResetForTests();
        GameManager::DataReset();
        AppOptions options;
        options.headless = true;
        options.run = true;
        options.autopilot = true;
        options.stage = stage;
        state.ResumeTiming();

        const auto wallStart = std::chrono::steady_clock::now();
        SetUpRunMode(options);
        const double start = Time::GameTime();
        while (!RunModeFinished()) Engine::StepVirtual();
        simSeconds += Time::GameTime() - start;
        wallSeconds += std::chrono::duration<double>(std::chrono::steady_clock::now() - wallStart).count();
        clears += RunModeResultLine().find("\"isClear\":true") != std::string::npos;
        state.PauseTiming();
        CleanWorld();
        state.ResumeTiming();
    }
    state.counters["simSecondsPerWallSecond"] = benchmark::Counter(simSeconds, benchmark::Counter::kIsRate);
    state.counters["simSeconds"] = simSeconds / static_cast<double>(state.iterations());
    state.counters["clearRate"] = static_cast<double>(clears) / static_cast<double>(state.iterations());
    char label[64];
    std::snprintf(label, sizeof label, "%.0fx real time", wallSeconds > 0 ? simSeconds / wallSeconds : 0.0);
    state.SetLabel(label);
    Log::SetMuted(false);
}

BENCHMARK(BM_HeadlessStageWithBot)
    ->ArgsProduct({{1, 2, 3}, {1, 2, 3}})
    ->Iterations(1)
    ->Unit(benchmark::kSecond)
    ->UseRealTime();

}  // namespace
}  // namespace wm

BENCHMARK_MAIN();
