// Rendered frames at 1280x720. The null renderer measures the recording of a synthetic
// frame alone (150 meshes, 500 particle billboards); the OpenGL cases run when a display
// exists (xvfb-run gives llvmpipe) and are skipped otherwise:
//   EmptyFrameOpenGl      clear, vignette, copy to the window, swap: the floor of any frame,
//                         the reference the other cases print their ratio to;
//   FrameOpenGl           the synthetic frame;
//   RunSceneWithHudOpenGl a real run: the last stage's arena with the bot at the wheel, its
//                         zombies, rivals, bullets, coins and particles, and the in-run
//                         interface on top. The game steps between frames outside the timing.
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdio>
#include <memory>
#include <vector>

#include "app/CommandLine.h"
#include "app/RunMode.h"
#include "core/EventManager.h"
#include "core/GameManager.h"
#include "core/ModelLooks.h"
#include "data/TableManager.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Log.h"
#include "platform/engine/Random.h"
#include "platform/engine/Time.h"
#include "platform/input/Input.h"
#include "platform/nav/Navigation.h"
#include "platform/render/GlRenderer.h"
#include "platform/render/NullRenderer.h"
#include "platform/render/ProceduralMeshes.h"
#include "platform/render/RenderSystem.h"
#include "platform/render/Window.h"
#include "platform/tween/TweenManager.h"
#include "platform/widgets/UiSystem.h"
#include "profile/UserManager.h"
#include "world/JoyStick.h"

namespace wm {
namespace {

struct Scene {
    std::vector<MeshId> meshes;
    std::vector<Billboard> sparks;
    Camera camera;
};

Scene BuildScene(Renderer& r) {
    Scene s;
    const MeshId kinds[] = {
        r.CreateMesh(ModelLooks::Mesh("Car")),
        r.CreateMesh(ModelLooks::Mesh("Enemy.ZombieWalker")),
        r.CreateMesh(ModelLooks::Mesh("Enemy.ZombieBrute")),
        r.CreateMesh(ProceduralMeshes::Barrier(3, Color(0.6f, 0.6f, 0.6f))),
        r.CreateMesh(ModelLooks::Mesh("Drop.Coin")),
    };
    for (int i = 0; i < 150; ++i) s.meshes.push_back(kinds[i % 5]);
    for (int i = 0; i < 500; ++i)
        s.sparks.push_back({{float(i % 25) - 12.0f, 0.5f + float(i % 7) * 0.3f, float(i / 25) - 10.0f}, 0.3f,
                            Color(1, 0.6f, 0.2f, 0.8f)});
    s.camera.position = {0, 30, -28};
    s.camera.rotation = Quat::LookRotation(Vec3{0, 0, 0} - s.camera.position);
    return s;
}

void DrawScene(Renderer& r, const Scene& s) {
    r.BeginFrame(s.camera);
    for (size_t i = 0; i < s.meshes.size(); ++i) {
        const Vec3 at{float(i % 15) * 4.0f - 28.0f, 0, float(i / 15) * 4.0f - 18.0f};
        r.DrawMesh(s.meshes[i], at, Quat::Euler(0, float(i) * 17.0f, 0), Vec3::One(), Color::White(),
                   i % 10 == 0 ? 0.5f : 0.0f);
    }
    r.DrawBillboards({s.sparks.data(), 250}, BlendMode::Alpha);
    r.DrawBillboards({s.sparks.data() + 250, 250}, BlendMode::Additive);
    r.DrawText("Gold 12,345", 20, 20, 28, Color::White());
    r.EndFrame();
}

void BM_FrameNullRenderer(benchmark::State& state) {
    NullRenderer r;
    const Scene s = BuildScene(r);
    for (auto _ : state) {
        DrawScene(r, s);
        benchmark::DoNotOptimize(r.LastFrameStats());
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_FrameNullRenderer);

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

// The last stage, a bot playing it, and twenty seconds for the arena to fill.
void StartLastStage() {
    ResetProcessWorld();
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

// Seconds of the empty frame, measured first; the other cases print their ratio to it.
double g_emptyFrameSeconds = 0;

void Report(benchmark::State& state, double seconds) {
    const double perFrame = seconds / double(state.iterations());
    state.counters["fps"] = 1.0 / perFrame;
    if (g_emptyFrameSeconds <= 0) return;
    char label[80];
    std::snprintf(label, sizeof label, "%.2fx the empty frame (%.0f fps)", perFrame / g_emptyFrameSeconds,
                  1.0 / g_emptyFrameSeconds);
    state.SetLabel(label);
}

double Elapsed(std::chrono::steady_clock::time_point since) {
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - since).count();
}

void BM_EmptyFrameOpenGl(benchmark::State& state) {
    GlSetUp gl;
    if (!gl.Open()) {
        state.SkipWithError("no display (run under xvfb-run)");
        return;
    }
    Camera camera;
    double seconds = 0;
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        gl.renderer->BeginFrame(camera);
        gl.renderer->EndFrame();
        gl.window.SwapBuffers();
        const double e = Elapsed(start);
        state.SetIterationTime(e);
        seconds += e;
    }
    g_emptyFrameSeconds = seconds / double(state.iterations());
    Report(state, seconds);
}
BENCHMARK(BM_EmptyFrameOpenGl)->Unit(benchmark::kMillisecond)->UseManualTime();

void BM_FrameOpenGl(benchmark::State& state) {
    GlSetUp gl;
    if (!gl.Open()) {
        state.SkipWithError("no display (run under xvfb-run)");
        return;
    }
    const Scene s = BuildScene(*gl.renderer);
    double seconds = 0;
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        DrawScene(*gl.renderer, s);
        gl.window.SwapBuffers();
        const double e = Elapsed(start);
        state.SetIterationTime(e);
        seconds += e;
    }
    Report(state, seconds);
}
BENCHMARK(BM_FrameOpenGl)->Unit(benchmark::kMillisecond)->UseManualTime();

void BM_RunSceneWithHudOpenGl(benchmark::State& state) {
    GlSetUp gl;
    if (!gl.Open()) {
        state.SkipWithError("no display (run under xvfb-run)");
        return;
    }
    StartLastStage();
    FrameStats stats;
    double seconds = 0;
    for (auto _ : state) {
        // The game's step is not the drawing's cost.
        if (RunModeFinished()) StartLastStage();
        Engine::StepVirtual();
        const auto start = std::chrono::steady_clock::now();
        RenderSystem::RenderFrame();
        gl.window.SwapBuffers();
        const double e = Elapsed(start);
        state.SetIterationTime(e);
        seconds += e;
        stats = gl.renderer->LastFrameStats();
    }
    Report(state, seconds);
    state.counters["meshes"] = stats.meshes;
    state.counters["billboards"] = stats.billboards;
    state.counters["uiCalls"] = stats.rects + stats.circles + stats.texts + stats.sprites;
    ResetProcessWorld();
}
BENCHMARK(BM_RunSceneWithHudOpenGl)->Unit(benchmark::kMillisecond)->UseManualTime();

}  // namespace
}  // namespace wm

BENCHMARK_MAIN();
