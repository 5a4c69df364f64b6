// One frame of a full fight: N zombies (100, 300, 1000) from the spawner's horde chasing a
// car that circles the arena, and M of the weapon's own bullets in flight from the centre,
// hitting zombies and flying out of their life. Reports the CPU time of one frame, the
// game's cost per simulated second beside the library floor's with the same zombie count
// (run before and after it in the same benchmark run; goal: at most 1.0x at 100 zombies,
// 1.5x at 300 and 1000), and the heap allocations per steady-state frame (goal: none).
// The floor times itself by the wall clock: the game's wall-clock ratio is printed too.

#include <benchmark/benchmark.h>

#include <atomic>
#include <cmath>
#include <cstdlib>
#include <memory>
#include <new>
#include <vector>

#include "core/EventManager.h"
#include "core/Layers.h"
#include "data/TableManager.h"
#include "enemies/EnemyModels.h"
#include "enemies/EnemySpawner.h"
#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Log.h"
#include "platform/engine/Random.h"
#include "platform/engine/Templates.h"
#include "platform/engine/Time.h"
#include "platform/nav/Navigation.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Rigidbody.h"
#include "platform/tween/TweenManager.h"
#include "skills/Bullet.h"
#include "vehicle/WeaponTemplates.h"
#include "world/CarBody.h"

#include "AllocCounter.h"
#include "Floor.h"
#include "HordeArena.h"

namespace wm {
namespace {

constexpr float kBulletLife = 1.5f;
constexpr double kFloorStep = 0.02;  // the floor's physics step, in seconds

// The weapon's pool, without the weapon: a bullet that comes back leaves again next frame.
struct Gun {
    std::vector<Bullet*> bullets;
    GameObject* muzzle = nullptr;
    float angle = 0;

    void Build(int count) {
        muzzle = GameObject::Create("Muzzle");
        for (int i = 0; i < count; ++i) {
            GameObject* obj = Templates::Instantiate(WeaponTemplates::kBulletPath);
            auto* bullet = obj->GetComponent<Bullet>();
            bullet->damage = 5;
            bullet->Init([](Bullet* b) { b->gameObject()->SetActive(false); }, nullptr);
            obj->SetActive(false);
            bullets.push_back(bullet);
        }
    }

    void Refill() {
        for (Bullet* bullet : bullets) {
            GameObject* obj = bullet->gameObject();
            if (obj->ActiveSelf()) continue;
            angle += 7.3f;
            muzzle->transform().SetRotation(Quat::Euler(0, angle, 0));
            obj->transform().SetPosition({0, 0.8f, 0});
            obj->SetActive(true);
            bullet->Fire(kBulletLife, &muzzle->transform(), "Player");
        }
    }
};

void BM_FightFrame(benchmark::State& state) {
    const int zombies = static_cast<int>(state.range(0));
    const int bullets = static_cast<int>(state.range(1));
    const double floorMs = bench::FloorMsPerStep(zombies);
    bench::ResetHordeArena();
    EnemyModels::RegisterTemplates();
    WeaponTemplates::RegisterBullet();
    GameObject* car = bench::MakeCirclingCar();
    auto* spawner = GameObject::Create("EnemySpawner")->AddComponent<EnemySpawner>();
    Engine::StepVirtual();
    StageTableData stage;
    stage.id = "BENCH";
    stage.enemynum = 30000;
    stage.maxenemynum = zombies;
    stage.spawnkey = "SP003";
    stage.hpfactor = 1000;  // they soak the fire and stay on the field
    stage.atkdmgfactor = 1;
    spawner->SetHorde(zombies);
    spawner->Init(std::make_shared<const StageInfo>(stage), {}, &car->transform());
    spawner->FillHorde();
    Gun gun;
    gun.Build(bullets);
    // Warm: paths, pools, contact buffers, tween and call slots reach their steady size
    // (the busiest moments of a fight take a while to come round).
    for (int i = 0; i < 800; ++i) {
        gun.Refill();
        spawner->FillHorde();
        Engine::StepVirtual();
    }

    bench::TraceAllocations(true);
    const long before = bench::Allocations();
    const double simBefore = Time::GameTime();
    long flying = 0;
    for (auto _ : state) {
        gun.Refill();
        spawner->FillHorde();
        Engine::StepVirtual();
        for (const Bullet* b : gun.bullets) flying += b->gameObject()->ActiveSelf() ? 1 : 0;
    }
    const long allocations = bench::Allocations() - before;
    bench::TraceAllocations(false);
    // Other work on the machine comes and goes: the floor runs again after the game's
    // frames, and the mean of the two stands beside them.
    const double floorAfter = floorMs > 0 ? bench::FloorMsPerStep(zombies) : -1;
    const double floorMean = floorAfter > 0 ? (floorMs + floorAfter) / 2 : floorMs;
    const double frames = static_cast<double>(std::max<int64_t>(state.iterations(), 1));
    const double simSeconds = std::max(Time::GameTime() - simBefore, 1e-9);
    state.counters["allocsPerFrame"] = static_cast<double>(allocations) / frames;
    state.counters["bulletsInFlight"] = static_cast<double>(flying) / frames;
    state.counters["zombies"] = spawner->activeEnemyCount();
    // The floor's milliseconds per simulated second; ours come from the CPU time (RATIO line).
    state.counters["simSecPerFrame"] = simSeconds / frames;
    if (floorMean > 0) state.counters["floorMsPerSimSec"] = floorMean / kFloorStep;
    Engine::Reset();
    Navigation::Main().SetNavMesh(nullptr);
    Log::SetMuted(false);
}

// Prints the ratio to the floor once each case has run (the counters cannot divide).
class RatioReporter : public benchmark::ConsoleReporter {
public:
    void ReportRuns(const std::vector<Run>& runs) override {
        ConsoleReporter::ReportRuns(runs);
        for (const Run& run : runs) {
            const auto floor = run.counters.find("floorMsPerSimSec");
            const auto sim = run.counters.find("simSecPerFrame");
            if (floor == run.counters.end() || sim == run.counters.end() || sim->second.value <= 0) continue;
            const double ours = run.GetAdjustedCPUTime() / sim->second.value;  // CPU ms per simulated second
            const double wall = run.GetAdjustedRealTime() / sim->second.value;
            std::printf("RATIO %s: game %.1f ms per simulated second, floor %.1f, %.2fx the floor (wall clock "
                        "%.1f, %.2fx), %.2f allocations per frame\n",
                        run.benchmark_name().c_str(), ours, floor->second.value, ours / floor->second.value, wall,
                        wall / floor->second.value, run.counters.at("allocsPerFrame").value);
        }
    }
};

// CPU time is what counts here (one core); the wall clock is shown beside it.
BENCHMARK(BM_FightFrame)
    ->ArgNames({"zombies", "bullets"})
    ->Args({100, 300})
    ->Args({300, 300})
    ->Args({1000, 300})
    ->Iterations(400)
    ->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace wm

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    wm::RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    return 0;
}
