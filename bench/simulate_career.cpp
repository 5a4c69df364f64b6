// The career simulator as `wrackmoor --simulate 40 --seed 1` runs it (the game's own start,
// in this process, from a fresh temporary save): the CPU seconds the whole career takes on
// the main thread and all others (the goal is well under a minute on one core), the runs it
// played and the wall clock. Load on the machine raises both times; compare builds in one go.

#include <benchmark/benchmark.h>

#include <chrono>
#include <ctime>
#include <sstream>
#include <string>
#include <vector>

#include "AppStdout.h"
#include "app/RunMode.h"
#include "platform/engine/Log.h"

namespace wm {
namespace {

// "career of 40 runs, seed 1": the first line of the table.
int RunsOf(const std::string& table) {
    const size_t at = table.find("career of ");
    return at == std::string::npos ? 0 : std::atoi(table.c_str() + at + 10);
}

void BM_SimulateCareer(benchmark::State& state) {
    Log::SetMuted(true);
    const int runs = static_cast<int>(state.range(0));
    double cpuSeconds = 0;
    int played = 0;
    for (auto _ : state) {
        state.PauseTiming();
        ResetToFreshGame();
        std::vector<std::string> args{"wrackmoor", "--simulate", std::to_string(runs), "--seed", "1", "--log", "/dev/null"};
        std::vector<char*> argv;
        for (std::string& a : args) argv.push_back(a.data());
        state.ResumeTiming();

        const std::clock_t cpuStart = std::clock();
        const std::string table = StdoutOfApp(argv, "simulate-career");
        cpuSeconds += static_cast<double>(std::clock() - cpuStart) / CLOCKS_PER_SEC;
        played += RunsOf(table);
        state.PauseTiming();
        ResetProcessWorld();
        state.ResumeTiming();
    }
    const double iterations = static_cast<double>(state.iterations());
    state.counters["cpuSeconds"] = cpuSeconds / iterations;
    state.counters["runs"] = played / iterations;
    char label[64];
    std::snprintf(label, sizeof label, "%.1f s CPU for the career", cpuSeconds / iterations);
    state.SetLabel(label);
    Log::SetMuted(false);
}

BENCHMARK(BM_SimulateCareer)->Arg(40)->Iterations(1)->Unit(benchmark::kSecond)->UseRealTime();

}  // namespace
}  // namespace wm

BENCHMARK_MAIN();
