// Rendered frames at 1280x720. The null renderer measures the recording of a synthetic
// frame alone (150 meshes, 500 particle billboards); the OpenGL cases run when a display
// exists (xvfb-run gives llvmpipe) and are skipped otherwise:
//   EmptyFrameOpenGl      clear, vignette, swap: the floor of any frame, the reference the
//                         other cases print their ratio to;
//   FrameOpenGl           the synthetic frame;
//   RunSceneWithHudOpenGl a real run with the bot at the wheel and the in-run interface on
//                         top: horde:0 is the last stage's arena with its zombies, rivals,
//                         bullets, coins and particles; horde:1000 the same arena holding a
//                         thousand zombies; msaa:1 forces anti-aliasing on, as a graphics
//                         card has it. The game steps between frames outside the timing.
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdlib>
#include <string>
#include <ctime>
#include <cstdio>
#include <memory>
#include <vector>

#include "app/CommandLine.h"
#include "app/RunMode.h"
#include "core/EventManager.h"
#include "core/ModelLooks.h"
#include "data/TableManager.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Log.h"
#include "platform/engine/Random.h"
#include "platform/engine/Time.h"
#include "platform/input/Input.h"
#include "platform/nav/Navigation.h"
#include "platform/render/Antialiasing.h"
#include "platform/render/GlRenderer.h"
#include "platform/render/NullRenderer.h"
#include "platform/render/ProceduralMeshes.h"
#include "platform/render/RenderSystem.h"
#include "platform/render/Window.h"
#include "platform/tween/TweenManager.h"
#include "platform/widgets/UiSystem.h"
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

// A run with a bot at the wheel: the last stage after twenty seconds for the arena to fill,
// or a horde of `horde` zombies (all there at once) after a second and a half.
void StartRun(int horde) {
    ResetToFreshGame();
    Random::Seed(1);
    AppOptions options;
    options.headless = true;
    options.run = true;
    options.autopilot = true;
    options.stage = TableManager::StageInfoTable().GetLength();
    if (horde > 0) options.horde = horde;
    SetUpRunMode(options);
    Engine::StepGameSeconds(horde > 0 ? 1.5f : 20);
}

// The empty frame, measured first; the other cases print their ratio to it.
double g_emptyFrameSeconds = 0;

double CpuSeconds(clockid_t clock) {
    timespec t{};
    clock_gettime(clock, &t);
    return double(t.tv_sec) + double(t.tv_nsec) * 1e-9;
}

double Elapsed(std::chrono::steady_clock::time_point since) {
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - since).count();
}

// Times `draw` plus the swap, after a few frames that build the driver's shader variants and
// the text textures. Besides frames per second it counts the processor time per frame of
// the whole process (cpu_ms, llvmpipe's threads included) and of the drawing thread alone
// (main_ms), which the machine's other load disturbs less than the clock.
template <typename Step, typename Draw>
double TimeFrames(benchmark::State& state, GlSetUp& gl, const std::string& shotName, Step step, Draw draw) {
    for (int i = 0; i < 10; ++i) {
        step();
        draw();
        // WM_RENDER_SHOTS=DIR keeps a picture of the same frame of each case, to compare looks.
        const char* dir = std::getenv("WM_RENDER_SHOTS");
        if (dir && i == 9) gl.renderer->SavePng(std::string(dir) + "/" + shotName + ".png");
        gl.window.SwapBuffers();
    }
    double seconds = 0, cpu = 0, mainCpu = 0;
    for (auto _ : state) {
        step();  // the game's step is not the drawing's cost
        const double cpuStart = CpuSeconds(CLOCK_PROCESS_CPUTIME_ID);
        const double mainStart = CpuSeconds(CLOCK_THREAD_CPUTIME_ID);
        const auto start = std::chrono::steady_clock::now();
        draw();
        gl.window.SwapBuffers();
        const double e = Elapsed(start);
        cpu += CpuSeconds(CLOCK_PROCESS_CPUTIME_ID) - cpuStart;
        mainCpu += CpuSeconds(CLOCK_THREAD_CPUTIME_ID) - mainStart;
        state.SetIterationTime(e);
        seconds += e;
    }
    const double frames = double(state.iterations());
    const double perFrame = seconds / frames;
    state.counters["fps"] = 1.0 / perFrame;
    state.counters["cpu_ms"] = cpu / frames * 1000.0;
    state.counters["main_ms"] = mainCpu / frames * 1000.0;
    if (g_emptyFrameSeconds > 0) {
        char label[80];
        std::snprintf(label, sizeof label, "%.2fx the empty frame (%.0f fps)", perFrame / g_emptyFrameSeconds,
                      1.0 / g_emptyFrameSeconds);
        state.SetLabel(label);
    }
    return perFrame;
}

void NoStep() {}

void BM_EmptyFrameOpenGl(benchmark::State& state) {
    GlSetUp gl;
    if (!gl.Open()) {
        state.SkipWithError("no display (run under xvfb-run)");
        return;
    }
    Camera camera;
    g_emptyFrameSeconds = 0;
    g_emptyFrameSeconds = TimeFrames(state, gl, "empty", NoStep, [&] {
        gl.renderer->BeginFrame(camera);
        gl.renderer->EndFrame();
    });
    state.SetLabel("the reference");
}
BENCHMARK(BM_EmptyFrameOpenGl)->Unit(benchmark::kMillisecond)->UseManualTime();

void BM_FrameOpenGl(benchmark::State& state) {
    GlSetUp gl;
    if (!gl.Open()) {
        state.SkipWithError("no display (run under xvfb-run)");
        return;
    }
    const Scene s = BuildScene(*gl.renderer);
    TimeFrames(state, gl, "synthetic", NoStep, [&] { DrawScene(*gl.renderer, s); });
}
BENCHMARK(BM_FrameOpenGl)->Unit(benchmark::kMillisecond)->UseManualTime();

// Arguments: 0 for the last stage as it plays, or the size of a horde; then 1 to force
// anti-aliasing on (4x multisampling, what a graphics card gets by default).
void BM_RunSceneWithHudOpenGl(benchmark::State& state) {
    const int horde = int(state.range(0));
    const bool msaa = state.range(1) != 0;
    Antialiasing::SetChoice(msaa ? AntialiasingChoice::On : AntialiasingChoice::Auto);
    GlSetUp gl;
    if (!gl.Open()) {
        state.SkipWithError("no display (run under xvfb-run)");
        return;
    }
    StartRun(horde);
    const auto step = [horde] {
        if (RunModeFinished()) StartRun(horde);
        Engine::StepVirtual();
    };
    TimeFrames(state, gl, "run_horde" + std::to_string(horde) + (msaa ? "_msaa" : ""), step, [] { RenderSystem::RenderFrame(); });
    const FrameStats stats = gl.renderer->LastFrameStats();
    state.counters["meshes"] = stats.meshes;
    state.counters["triangles"] = stats.triangles;
    state.counters["billboards"] = stats.billboards;
    state.counters["uiCalls"] = stats.rects + stats.circles + stats.texts + stats.sprites;
    ResetProcessWorld();
    Antialiasing::SetChoice(AntialiasingChoice::Auto);
}
BENCHMARK(BM_RunSceneWithHudOpenGl)
    ->ArgNames({"horde", "msaa"})
    ->Args({0, 0})
    ->Args({1000, 0})
    ->Args({0, 1})
    ->Unit(benchmark::kMillisecond)
    ->UseManualTime();

}  // namespace
}  // namespace wm

BENCHMARK_MAIN();
