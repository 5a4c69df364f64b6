// One frame of a full fight: 100 zombies from the spawner's pool chasing a car that circles
// the arena, and 300 of the weapon's own bullets in flight from the centre, hitting
// zombies and flying out of their life. Reports the CPU time of one frame and the heap
// allocations per steady-state frame (goal: none).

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
#include "run/EnemySpawner.h"
#include "vehicle/Bullet.h"
#include "vehicle/CarBody.h"
#include "vehicle/WeaponTemplates.h"

#include "AllocCounter.h"
#include "HordeArena.h"

namespace wm {
namespace {

constexpr int kZombies = 100;
constexpr int kBullets = 300;
constexpr float kBulletLife = 1.5f;

// The weapon's pool, without the weapon: a bullet that comes back leaves again next frame.
struct Gun {
    std::vector<Bullet*> bullets;
    GameObject* muzzle = nullptr;
    float angle = 0;

    void Build() {
        muzzle = GameObject::Create("Muzzle");
        for (int i = 0; i < kBullets; ++i) {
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
    bench::ResetHordeArena();
    EnemyModels::RegisterTemplates();
    WeaponTemplates::RegisterBullet();
    GameObject* car = bench::MakeCirclingCar();
    auto* spawner = GameObject::Create("EnemySpawner")->AddComponent<EnemySpawner>();
    Engine::StepVirtual();
    StageTableData stage;
    stage.id = "BENCH";
    stage.enemynum = 30000;
    stage.maxenemynum = kZombies;
    stage.spawnkey = "SP003";
    stage.hpfactor = 1000;  // they soak the fire and stay on the field
    stage.atkdmgfactor = 1;
    spawner->Init(std::make_shared<const StageInfo>(stage), {}, &car->transform());
    while (spawner->activeEnemyCount() < kZombies) spawner->SpawnStep();
    Gun gun;
    gun.Build();
    // Warm: paths, pools, contact buffers and call slots reach their steady size.
    for (int i = 0; i < 200; ++i) {
        gun.Refill();
        Engine::StepVirtual();
    }

    const long before = bench::Allocations();
    long flying = 0;
    for (auto _ : state) {
        gun.Refill();
        Engine::StepVirtual();
        for (const Bullet* b : gun.bullets) flying += b->gameObject()->ActiveSelf() ? 1 : 0;
    }
    const double frames = static_cast<double>(std::max<int64_t>(state.iterations(), 1));
    state.counters["allocsPerFrame"] = static_cast<double>(bench::Allocations() - before) / frames;
    state.counters["bulletsInFlight"] = static_cast<double>(flying) / frames;
    state.counters["zombies"] = spawner->activeEnemyCount();
    Engine::Reset();
    Navigation::Main().SetNavMesh(nullptr);
    Log::SetMuted(false);
}

// CPU time is what counts here (one core); the wall clock is shown beside it.
BENCHMARK(BM_FightFrame)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace wm
BENCHMARK_MAIN();
