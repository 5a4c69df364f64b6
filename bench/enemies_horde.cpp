// One frame of the horde: 100 zombies from the spawner's pool chasing a car that circles
// the arena, re-planning every 0.2 s, searching and striking on their timers. Reports the
// frame time and heap allocations per steady-state frame.

#include <benchmark/benchmark.h>

#include <atomic>
#include <cmath>
#include <cstdlib>
#include <memory>
#include <new>

#include "core/EventManager.h"
#include "core/Layers.h"
#include "data/TableManager.h"
#include "enemies/EnemyController.h"
#include "enemies/EnemyModels.h"
#include "enemies/EnemySpawner.h"
#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Log.h"
#include "platform/engine/Random.h"
#include "platform/engine/Time.h"
#include "platform/nav/Navigation.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Rigidbody.h"
#include "platform/tween/TweenManager.h"
#include "world/CarBody.h"

#include "AllocCounter.h"
#include "HordeArena.h"

namespace wm {
namespace {

void BM_HordeFrame(benchmark::State& state) {
    bench::ResetHordeArena();
    EnemyModels::RegisterTemplates();
    GameObject* car = bench::MakeCirclingCar();
    auto* spawner = GameObject::Create("EnemySpawner")->AddComponent<EnemySpawner>();
    Engine::StepVirtual();
    StageTableData stage;
    stage.id = "BENCH";
    stage.enemynum = 10000;
    stage.maxenemynum = 100;
    stage.spawnkey = "SP003";
    stage.hpfactor = 1;
    stage.atkdmgfactor = 1;
    spawner->Init(std::make_shared<const StageInfo>(stage), {}, &car->transform());
    while (spawner->activeEnemyCount() < 100) spawner->SpawnStep();
    Engine::StepGameSeconds(3);  // warm: paths, buffers, call slots

    const long before = bench::Allocations();
    long frames = 0;
    for (auto _ : state) {
        Engine::StepVirtual();
        ++frames;
    }
    state.counters["allocsPerFrame"] =
        static_cast<double>(bench::Allocations() - before) / static_cast<double>(std::max(frames, 1L));
    state.counters["zombies"] = spawner->activeEnemyCount();
    Engine::Reset();
    Navigation::Main().SetNavMesh(nullptr);
    Log::SetMuted(false);
}

BENCHMARK(BM_HordeFrame)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace wm
BENCHMARK_MAIN();
