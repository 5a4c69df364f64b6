// Navigation costs of one arena: baking its surface on load (first and later visits), and
// stepping a full crowd.

#include <benchmark/benchmark.h>

#include <cmath>
#include <memory>
#include <vector>

#include "platform/nav/Navigation.h"

namespace {

using wm::NavArenaGeometry;
using wm::NavObstacle;
using wm::Vec2;
using wm::Vec3;

// A ground of radius 75 with 40 obstacles on three rings, the middle clear for the start.
NavArenaGeometry FortyObstacleArena() {
    NavArenaGeometry g = NavArenaGeometry::Disc(75);
    for (int i = 0; i < 40; ++i) {
        const float ring = 20.0f + 17.0f * static_cast<float>(i % 3);
        const float a = 2.0f * wm::kPi * static_cast<float>(i) / 40.0f;
        const Vec2 at{ring * std::cos(a), ring * std::sin(a)};
        if (i % 2 == 0) {
            g.obstacles.push_back(NavObstacle::Box(at, {4, 2.5f}, 3, static_cast<float>(i * 23)));
        } else {
            g.obstacles.push_back(NavObstacle::Cylinder(at, 1.5f, 2));
        }
    }
    return g;
}

void BM_BakeFortyObstacleArena(benchmark::State& state) {
    const NavArenaGeometry g = FortyObstacleArena();
    for (auto _ : state) {
        wm::NavMesh::ForgetBakes();  // the first visit of an arena
        std::unique_ptr<wm::NavMesh> mesh = wm::NavMesh::Bake(g);
        benchmark::DoNotOptimize(mesh.get());
    }
}
BENCHMARK(BM_BakeFortyObstacleArena)->Unit(benchmark::kMillisecond);

// The same arena again later in the process: the kept tiles are loaded into a new mesh.
void BM_BakeFortyObstacleArenaAgain(benchmark::State& state) {
    const NavArenaGeometry g = FortyObstacleArena();
    wm::NavMesh::ForgetBakes();
    benchmark::DoNotOptimize(wm::NavMesh::Bake(g).get());
    for (auto _ : state) {
        std::unique_ptr<wm::NavMesh> mesh = wm::NavMesh::Bake(g);
        benchmark::DoNotOptimize(mesh.get());
    }
}
BENCHMARK(BM_BakeFortyObstacleArenaAgain)->Unit(benchmark::kMillisecond);

// 100 zombies chase a car circling the arena; they re-plan every 0.2 s as the game does.
void BM_CrowdStepHundredChasers(benchmark::State& state) {
    wm::Navigation nav;
    nav.SetNavMesh(wm::NavMesh::Bake(FortyObstacleArena()));
    std::vector<wm::NavAgent*> agents;
    for (int i = 0; i < 100; ++i) {
        const float a = 2.0f * wm::kPi * static_cast<float>(i) / 100.0f;
        agents.push_back(nav.CreateAgent({68 * std::cos(a), 0, 68 * std::sin(a)}));
    }
    constexpr float kDt = 0.025f;  // the 40 fps cap
    int frame = 0;
    for (auto _ : state) {
        const float t = static_cast<float>(frame) * kDt;
        const Vec3 car{10 * std::cos(t * 0.3f), 0, 10 * std::sin(t * 0.3f)};
        if (frame % 8 == 0) {
            for (wm::NavAgent* agent : agents) agent->SetDestination(car);
        }
        nav.Update(kDt);
        ++frame;
    }
    int onSurface = 0;
    for (const wm::NavAgent* agent : agents) onSurface += agent->IsOnNavMesh() ? 1 : 0;
    state.counters["agents_on_surface"] = onSurface;
}
BENCHMARK(BM_CrowdStepHundredChasers)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
