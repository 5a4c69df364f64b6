// A whole headless stage with the bot at the wheel, as `wrackmoor --headless --run
// --autopilot --seed N` plays it (without the save): simulated game seconds per wall
// second. Also reports, per seed, whether the stage was cleared and the kills.

#include <benchmark/benchmark.h>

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

        SetUpRunMode(options);
        const double start = Time::GameTime();
        while (!RunModeFinished()) Engine::StepVirtual();
        simSeconds += Time::GameTime() - start;
        clears += RunModeResultLine().find("\"isClear\":true") != std::string::npos;
        state.PauseTiming();
        CleanWorld();
        state.ResumeTiming();
    }
    state.counters["simSecondsPerWallSecond"] = benchmark::Counter(simSeconds, benchmark::Counter::kIsRate);
    state.counters["clearRate"] = static_cast<double>(clears) / static_cast<double>(state.iterations());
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
