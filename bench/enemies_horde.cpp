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
#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Log.h"
#include "platform/engine/Random.h"
#include "platform/engine/Time.h"
#include "platform/nav/Navigation.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Rigidbody.h"
#include "platform/tween/TweenManager.h"
#include "run/EnemySpawner.h"
#include "vehicle/CarBody.h"

#include "AllocCounter.h"

namespace wm {
namespace {

// Drives round a circle so that the horde keeps re-planning and turning.
class Circler : public Component {
protected:
    void Update() override {
        m_angle += Time::DeltaTime() * 0.25f;
        transform().SetPosition({std::sin(m_angle) * 25, 0, std::cos(m_angle) * 25});
    }

private:
    float m_angle = 0;
};

GameObject* MakeCar() {
    GameObject* root = GameObject::Create("Car");
    root->SetTag(Tags::Player);
    root->SetLayer(Layers::Car);
    root->AddComponent<Rigidbody>()->SetKinematic(true);
    root->AddComponent<Circler>();
    GameObject* body = GameObject::Create("Body", &root->transform());
    body->SetTag(Tags::Player);
    body->SetLayer(Layers::Car);
    auto* box = body->AddComponent<BoxCollider>();
    box->SetSize({2, 1.8f, 4});
    box->SetCenter({0, 0.9f, 0});
    body->AddComponent<CarBody>()->Init([](float) {});
    return root;
}

void BM_HordeFrame(benchmark::State& state) {
    Log::SetMuted(true);
    Engine::Reset();
    EventManager::clear();
    TweenManager::Reset();
    Time::SetTargetFrameRate(40);
    Random::Seed(1);
    NavArenaGeometry arena = NavArenaGeometry::Disc(75);
    for (int i = 0; i < 12; ++i) {
        const float a = static_cast<float>(i) / 12 * 2 * kPi;
        arena.obstacles.push_back(NavObstacle::Box({std::sin(a) * 45, std::cos(a) * 45}, {4, 4}, 3));
    }
    Navigation::Main().Bake(arena);
    EnemyModels::RegisterTemplates();
    GameObject* car = MakeCar();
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
