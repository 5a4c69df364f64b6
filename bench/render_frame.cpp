// One game-sized frame recorded and submitted: 150 meshes (cars, zombies, props) and
// 500 particle billboards. The null renderer measures the recording alone; the OpenGL
// case runs when a display exists (xvfb-run works) and is skipped otherwise.
#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

#include "platform/engine/Log.h"
#include "platform/render/GlRenderer.h"
#include "platform/render/NullRenderer.h"
#include "platform/render/ProceduralMeshes.h"
#include "platform/render/Window.h"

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
        r.CreateMesh(ProceduralMeshes::CarBody()),
        r.CreateMesh(ProceduralMeshes::Zombie(ZombieLook::Of(ZombieKind::Walker))),
        r.CreateMesh(ProceduralMeshes::Zombie(ZombieLook::Of(ZombieKind::Brute, 2))),
        r.CreateMesh(ProceduralMeshes::Barrier(3, Color(0.6f, 0.6f, 0.6f))),
        r.CreateMesh(ProceduralMeshes::Coin(0.4f, Color(1, 0.8f, 0.2f))),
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

void BM_FrameOpenGl(benchmark::State& state) {
    Log::SetMuted(true);
    Window window;
    WindowConfig config;
    config.hidden = true;
    config.allowOffscreen = true;
    if (!window.Open(config)) {
        Log::SetMuted(false);
        state.SkipWithError("no display (run under xvfb-run)");
        return;
    }
    std::unique_ptr<GlRenderer> r = GlRenderer::Create(window);
    Log::SetMuted(false);
    if (!r) {
        state.SkipWithError("OpenGL renderer unavailable");
        return;
    }
    const Scene s = BuildScene(*r);
    for (auto _ : state) {
        DrawScene(*r, s);
        window.SwapBuffers();
    }
    state.SetItemsProcessed(state.iterations());
    r.reset();
}
BENCHMARK(BM_FrameOpenGl)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace wm

BENCHMARK_MAIN();
