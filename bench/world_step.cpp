// One frame of a busy arena: 100 zombies walking the crowd, 300 bullets in flight against a
// ground and 40 obstacles, and the overlap searches weapons and skills make every frame.
// Reports heap allocations per frame; the physics side must not allocate once warm.

#include <benchmark/benchmark.h>

#include <array>
#include <atomic>
#include <cstdlib>
#include <new>
#include <vector>

#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Random.h"
#include "platform/engine/Time.h"
#include "platform/nav/Navigation.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Physics.h"
#include "platform/physics/Rigidbody.h"

#include "AllocCounter.h"

namespace wm {
namespace {

constexpr int kMapLayer = 3;
constexpr int kEnemyLayer = 9;
constexpr int kBulletLayer = 10;
constexpr int kZombies = 100;
constexpr int kBullets = 300;
constexpr int kObstacles = 40;
constexpr float kArenaRadius = 70;
constexpr float kBulletSpeed = 40;

// A pooled shot: back to the pool on hitting the map or a zombie, or when far out.
class Shot : public Component {
public:
    void OnTriggerEnter(Collider& other) override {
        if (other.CompareTag("Map") || other.CompareTag("Enemy")) gameObject()->SetActive(false);
    }
    void FixedUpdate() override {
        if (transform().Position().Flat().SqrLength() > kArenaRadius * kArenaRadius) gameObject()->SetActive(false);
    }
};

// Keeps the zombie object on its crowd agent and gives it a new goal when it arrives.
class Walker : public Component {
public:
    explicit Walker(NavAgent* agent) : m_agent(agent) {}
    void Update() override {
        transform().SetPosition(m_agent->Position());
        if (!m_agent->PathPending() && m_agent->RemainingDistance() < 1.0f) PickGoal();
    }
    void PickGoal() {
        const Vec2 p = Random::InsideUnitCircle() * 40.0f;
        m_agent->SetDestination({p.x, 0, p.y});
    }

private:
    NavAgent* m_agent;
};

struct Arena {
    std::vector<NavAgent*> agents;
    std::vector<GameObject*> shots;
    std::vector<GameObject*> zombies;
    size_t nextShot = 0;
    float fireAngle = 0;
};

NavObstacle ObstacleAt(int i) {
    const float angle = static_cast<float>(i) * (360.0f / kObstacles) * kDeg2Rad;
    const float radius = 15.0f + static_cast<float>(i % 4) * 12.0f;
    return NavObstacle::Box({std::sin(angle) * radius, std::cos(angle) * radius}, {2, 2}, 2,
                            static_cast<float>(i) * 17.0f);
}

GameObject* MakeMapPiece(const char* name, Vec3 at, Vec3 size, float yaw) {
    GameObject* obj = GameObject::Create(name);
    obj->SetTag("Map");
    obj->SetLayer(kMapLayer);
    obj->transform().SetPosition(at);
    obj->transform().SetRotation(Quat::Euler(0, yaw, 0));
    auto* box = obj->AddComponent<BoxCollider>();
    box->SetSize(size);
    box->SetCenter({0, size.y * 0.5f, 0});
    return obj;
}

Arena BuildArena() {
    Engine::Reset();
    Random::Seed(7);
    Time::SetTargetFrameRate(50);  // one physics step per frame
    Arena arena;
    NavArenaGeometry geometry = NavArenaGeometry::Disc(75);
    for (int i = 0; i < kObstacles; ++i) geometry.obstacles.push_back(ObstacleAt(i));
    Navigation::Main().Bake(geometry);
    Navigation::AttachToEngine();

    GameObject* ground = MakeMapPiece("Ground", {0, -1, 0}, {160, 1, 160}, 0);
    (void)ground;
    for (int i = 0; i < kObstacles; ++i) {
        const NavObstacle o = ObstacleAt(i);
        MakeMapPiece("Obstacle", {o.center.x, 0, o.center.y}, {o.halfSize.x * 2, o.height, o.halfSize.y * 2}, o.yaw);
    }
    for (int i = 0; i < kZombies; ++i) {
        Vec3 at;
        const Vec2 p = Random::InsideUnitCircle() * 50.0f;
        Navigation::Main().SamplePosition({p.x, 0, p.y}, 5, &at);
        NavAgent* agent = Navigation::Main().CreateAgent(at);
        arena.agents.push_back(agent);
        GameObject* zombie = GameObject::Create("Zombie");
        zombie->SetTag("Enemy");
        zombie->SetLayer(kEnemyLayer);
        zombie->transform().SetPosition(at);
        auto* body = zombie->AddComponent<CapsuleCollider>();
        body->SetCenter({0, 1, 0});
        auto* hitBox = zombie->AddComponent<SphereCollider>();
        hitBox->SetTrigger(true);
        hitBox->SetRadius(0.8f);
        hitBox->SetCenter({0, 1, 0});
        zombie->AddComponent<Rigidbody>()->SetKinematic(true);
        zombie->AddComponent<Walker>(agent)->PickGoal();
        arena.zombies.push_back(zombie);
    }
    for (int i = 0; i < kBullets; ++i) {
        GameObject* shot = GameObject::Create("Shot");
        shot->SetLayer(kBulletLayer);
        auto* sphere = shot->AddComponent<SphereCollider>();
        sphere->SetTrigger(true);
        sphere->SetRadius(0.3f);
        auto* rb = shot->AddComponent<Rigidbody>();
        rb->SetUseGravity(false);
        rb->SetContinuous(true);
        shot->AddComponent<Shot>();
        shot->SetActive(false);
        arena.shots.push_back(shot);
    }
    Physics::IgnoreLayerCollision(kBulletLayer, kBulletLayer);
    return arena;
}

void TearDown(Arena& arena) {
    Engine::Reset();
    for (NavAgent* agent : arena.agents) Navigation::Main().DestroyAgent(agent);
}

// Refills the air: every shot back in the pool leaves the centre again, fanned out.
void Fire(Arena& arena) {
    for (GameObject* shot : arena.shots) {
        if (shot->ActiveSelf()) continue;
        arena.fireAngle += 7.3f;
        const Quat turn = Quat::Euler(0, arena.fireAngle, 0);
        shot->transform().SetPosition({0, 0.5f, 0});
        shot->transform().SetRotation(turn);
        shot->SetActive(true);
        shot->GetComponent<Rigidbody>()->SetVelocity(turn * Vec3::Forward() * kBulletSpeed);
    }
}

// Weapon target searches (buffers of 10 and 20), a mine blast and a nova (100).
int Searches(const Arena& arena) {
    static std::array<Collider*, 10> weapon{};
    static std::array<Collider*, 20> rival{};
    static std::array<Collider*, 100> nova{};
    int found = 0;
    for (int i = 0; i < 10; ++i) {
        const Vec3 at = arena.zombies[static_cast<size_t>(i * 7)]->transform().Position();
        found += Physics::OverlapSphere(at, 12, weapon, LayerBit(kEnemyLayer));
        found += Physics::OverlapSphere(at, 20, rival, LayerBit(kEnemyLayer));
    }
    found += Physics::OverlapSphere({0, 0, 0}, 10, nova, LayerBit(kEnemyLayer));
    return found;
}

void WarmUp(Arena& arena, int frames) {
    for (int i = 0; i < frames; ++i) {
        Fire(arena);
        Engine::StepVirtual();
        Searches(arena);
    }
}

// A full frame: FixedUpdate, the physics step and its trigger hooks, the crowd, the searches.
void BM_WorldStep(benchmark::State& state) {
    Arena arena = BuildArena();
    WarmUp(arena, 300);
    const long before = bench::Allocations();
    long found = 0;
    long returned = 0;
    for (auto _ : state) {
        Fire(arena);
        Engine::StepVirtual();
        found += Searches(arena);
        for (const GameObject* shot : arena.shots) returned += shot->ActiveSelf() ? 0 : 1;
    }
    const double frames = static_cast<double>(state.iterations());
    state.counters["allocs_per_step"] = static_cast<double>(bench::Allocations() - before) / frames;
    state.counters["found_per_step"] = static_cast<double>(found) / frames;
    // Shots that hit something or flew out this frame, to show the hooks are busy.
    state.counters["shots_back_per_step"] = static_cast<double>(returned) / frames;
    TearDown(arena);
}
BENCHMARK(BM_WorldStep)->Unit(benchmark::kMicrosecond);

// The physics side on its own: the step with its hooks, then the searches.
void BM_PhysicsStep(benchmark::State& state) {
    Arena arena = BuildArena();
    WarmUp(arena, 300);
    const long before = bench::Allocations();
    for (auto _ : state) {
        Fire(arena);
        Physics::Step(Time::FixedDeltaTime());
        benchmark::DoNotOptimize(Searches(arena));
    }
    state.counters["allocs_per_step"] =
        static_cast<double>(bench::Allocations() - before) / static_cast<double>(state.iterations());
    TearDown(arena);
}
BENCHMARK(BM_PhysicsStep)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace wm

BENCHMARK_MAIN();
