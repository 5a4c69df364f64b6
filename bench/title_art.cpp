// The title picture of a windowed start (the loading screen's full-window art at
// 1280x720): drawn by librsvg, which a first start pays, against the drawing read back
// from the disk cache, which later starts pay. The first case is the reference.

#include <benchmark/benchmark.h>
#include <unistd.h>

#include <filesystem>
#include <string>

#include "platform/render/PixelImage.h"
#include "platform/render/RasterCache.h"
#include "platform/render/SvgImage.h"

namespace {

constexpr int kWidth = 1280, kHeight = 720;

std::shared_ptr<wm::SvgImage> TitleArt() {
    static const auto art = wm::SvgImage::Load(std::string(WM_BENCH_SOURCE_DIR) + "/assets/Art/Screens/Loading.svg");
    return art;
}

void BM_DrawTitleArt(benchmark::State& state) {
    const auto art = TitleArt();
    if (!art) return state.SkipWithError("the title art does not load");
    wm::PixelImage pixels;
    for (auto _ : state) benchmark::DoNotOptimize(art->Rasterise(kWidth, kHeight, pixels));
}
BENCHMARK(BM_DrawTitleArt)->Unit(benchmark::kMillisecond);

void BM_ReadTitleArtFromCache(benchmark::State& state) {
    const auto art = TitleArt();
    if (!art) return state.SkipWithError("the title art does not load");
    const std::filesystem::path dir =
        std::filesystem::temp_directory_path() / ("wm-bench-art-" + std::to_string(::getpid()));
    const wm::RasterCache cache(dir.string());
    wm::PixelImage pixels;
    art->Rasterise(kWidth, kHeight, pixels);
    if (!cache.Store("UI/Loading", art->SourceHash(), pixels)) return state.SkipWithError("cannot write the cache");
    for (auto _ : state) {
        wm::PixelImage out;
        benchmark::DoNotOptimize(cache.Load("UI/Loading", art->SourceHash(), kWidth, kHeight, out));
    }
    std::filesystem::remove_all(dir);
}
BENCHMARK(BM_ReadTitleArtFromCache)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
