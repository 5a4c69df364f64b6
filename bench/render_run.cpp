// The rendered frame of a real run: the last stage's arena with the bot at the wheel, its
// zombies, rivals, bullets, coins and particles, and the whole in-run interface on top, at
// 1280x720 in OpenGL (xvfb-run gives llvmpipe). The game steps between frames outside the
// timing; what is timed is recording, drawing and the swap. Beside it, in the same run,
// the empty-scene frame (clear, vignette, copy to the window, swap): the floor of any frame.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <memory>

#include "app/CommandLine.h"
#include "app/RunMode.h"
#include "core/EventManager.h"
#include "core/GameManager.h"
#include "data/TableManager.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Log.h"
#include "platform/engine/Random.h"
#include "platform/engine/Time.h"
#include "platform/input/Input.h"
#include "platform/nav/Navigation.h"
#include "platform/render/GlRenderer.h"
#include "platform/render/RenderSystem.h"
#include "platform/render/Window.h"
#include "platform/tween/TweenManager.h"
#include "platform/widgets/UiSystem.h"
#include "profile/UserManager.h"
#include "vehicle/JoyStick.h"

namespace wm {
namespace {

struct GlSetUp {
    Window window;
    std::unique_ptr<GlRenderer> renderer;
    int uiHook = 0;

    bool Open() {
        Log::SetMuted(true);
        WindowConfig config;
        config.hidden = true;
        config.allowOffscreen = true;
        if (!window.Open(config)) return false;
        renderer = GlRenderer::Create(window);
        if (!renderer) return false;
        Renderer::SetCurrent(renderer.get());
        Input::SetScreenSize(window.Width(), window.Height());
        uiHook = RenderSystem::AddHook(RenderStage::Overlay, [](Renderer& r, const Camera&) { UiSystem::Draw(r); });
        return true;
    }
    ~GlSetUp() {
        RenderSystem::RemoveHook(uiHook);
        RenderSystem::ReleaseMeshes();
        Renderer::SetCurrent(nullptr);
        renderer.reset();
        Log::SetMuted(false);
    }
};

void CleanWorld() {
    Engine::Reset();
    EventManager::clear();
    TweenManager::Reset();
    JoyStick::ResetShared();
    Navigation::Main().SetNavMesh(nullptr);
    Time::SetTimeScale(1);
    ResetRunMode();
}

// The last stage, a bot playing it, and twenty seconds for the arena to fill.
void StartLastStage() {
    CleanWorld();
    Random::Seed(1);
    TableManager::DataReset();
    UserManager::ResetForTests();
    GameManager::DataReset();
    AppOptions options;
    options.headless = true;
    options.run = true;
    options.autopilot = true;
    options.stage = TableManager::StageInfoTable().GetLength();
    SetUpRunMode(options);
    Engine::StepGameSeconds(20);
}

void BM_EmptySceneOpenGl(benchmark::State& state) {
    GlSetUp gl;
    if (!gl.Open()) {
        state.SkipWithError("no display (run under xvfb-run)");
        return;
    }
    Camera camera;
    for (auto _ : state) {
        gl.renderer->BeginFrame(camera);
        gl.renderer->EndFrame();
        gl.window.SwapBuffers();
    }
    state.counters["fps"] = benchmark::Counter(double(state.iterations()), benchmark::Counter::kIsRate);
}
BENCHMARK(BM_EmptySceneOpenGl)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_RunSceneWithHudOpenGl(benchmark::State& state) {
    GlSetUp gl;
    if (!gl.Open()) {
        state.SkipWithError("no display (run under xvfb-run)");
        return;
    }
    StartLastStage();
    FrameStats stats;
    for (auto _ : state) {
        state.PauseTiming();
        if (RunModeFinished()) StartLastStage();
        Engine::StepVirtual();
        state.ResumeTiming();
        RenderSystem::RenderFrame();
        gl.window.SwapBuffers();
        stats = gl.renderer->LastFrameStats();
    }
    state.counters["fps"] = benchmark::Counter(double(state.iterations()), benchmark::Counter::kIsRate);
    state.counters["meshes"] = stats.meshes;
    state.counters["billboards"] = stats.billboards;
    state.counters["uiCalls"] = stats.rects + stats.circles + stats.texts + stats.sprites;
    CleanWorld();
}
BENCHMARK(BM_RunSceneWithHudOpenGl)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace
}  // namespace wm

BENCHMARK_MAIN();
