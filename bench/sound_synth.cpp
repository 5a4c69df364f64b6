// Start-up cost of the sound set: every clip of the catalogue synthesised from its recipe.

#include <benchmark/benchmark.h>

#include "platform/audio/Synth.h"
#include "presentation/SoundRecipes.h"

namespace {

// The name list is fetched before the timed loop, so only Make and the summing are measured.
void BM_SynthesiseWholeSoundSet(benchmark::State& state) {
    const std::vector<std::string> names = wm::SoundRecipes::Names();
    size_t samples = 0;
    for (auto _ : state) {
        // Restarted in each iteration, so the counter reports the samples of one pass over the
        // set, however many iterations ran.
        samples = 0;
        for (const std::string& name : names) samples += wm::SoundRecipes::Make(name)->SampleCount();
        benchmark::DoNotOptimize(samples);
    }
    state.counters["clips"] = static_cast<double>(names.size());
    state.counters["samples"] = static_cast<double>(samples);
}
BENCHMARK(BM_SynthesiseWholeSoundSet)->Unit(benchmark::kMillisecond);

void BM_SynthesiseEffectsOnly(benchmark::State& state) {
    std::vector<std::string> names;
    for (const std::string& name : wm::SoundRecipes::Names()) {
        // Leaves out the two bgm clips by exact name; the filtering runs before the loop and stays
        // out of the timing.
        if (name != "out_main_bgm" && name != "in_main_bgm") names.push_back(name);
    }
    for (auto _ : state) {
        for (const std::string& name : names) benchmark::DoNotOptimize(wm::SoundRecipes::Make(name));
    }
}
BENCHMARK(BM_SynthesiseEffectsOnly)->Unit(benchmark::kMillisecond);

// Headless (no sound device): the same clips at their lengths, holding silence.
void BM_SilentSoundSetHeadless(benchmark::State& state) {
    const std::vector<std::string> names = wm::SoundRecipes::Names();
    // The switch is static, not tied to a clip, so it must be on before the first Make and off
    // again after the loop; otherwise benchmarks run later in this process would measure silent
    // clips too.
    wm::Synth::SetSilent(true);
    size_t samples = 0;
    for (auto _ : state) {
        samples = 0;
        for (const std::string& name : names) samples += wm::SoundRecipes::Make(name)->SampleCount();
        benchmark::DoNotOptimize(samples);
    }
    wm::Synth::SetSilent(false);
    state.counters["samples"] = static_cast<double>(samples);
}
BENCHMARK(BM_SilentSoundSetHeadless)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
