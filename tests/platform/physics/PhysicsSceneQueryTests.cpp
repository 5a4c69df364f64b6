// Physics::OverlapSphere as game code calls it: a fixed buffer of the caller's, a layer
// mask, objects that carry two colliders, transforms moved this frame.

#include <gtest/gtest.h>

#include <array>
#include <atomic>
#include <cstdlib>
#include <new>

#include "platform/physics/PhysicsSceneSupport.h"

namespace {
// Counts heap allocations while switched on, to show the query path allocates nothing.
std::atomic<bool> g_counting{false};
std::atomic<int> g_allocations{0};
}  // namespace

// Out of line: inlined, the compiler sees malloc() and free() meet operator new and delete
// and warns of a mismatch that is not there.
[[gnu::noinline]] void* operator new(std::size_t size) {
    if (g_counting.load(std::memory_order_relaxed)) g_allocations.fetch_add(1, std::memory_order_relaxed);
    if (void* p = std::malloc(size ? size : 1)) return p;
    throw std::bad_alloc();
}
[[gnu::noinline]] void operator delete(void* p) noexcept { std::free(p); }
[[gnu::noinline]] void operator delete(void* p, std::size_t) noexcept { std::free(p); }

namespace wm {
namespace {

using test::AddSphere;
using test::Spawn;

constexpr int kEnemyLayer = 9;
constexpr int kCarLayer = 8;

class PhysicsSceneQuery : public EngineTest {};

// A zombie as the game builds it: a body collider and a child hit-box on the enemy layer.
GameObject* SpawnZombie(const std::string& name, Vec3 at) {
    GameObject* zombie = Spawn(name, at, "Enemy", kEnemyLayer);
    AddSphere(zombie, 0.5f, false, {0, 0.5f, 0});
    zombie->AddComponent<Rigidbody>()->SetKinematic(true);
    return zombie;
}

void AddHitBox(GameObject* zombie) {
    GameObject* box = Spawn(zombie->Name() + "Box", zombie->transform().Position(), "Enemy", kEnemyLayer,
                            &zombie->transform());
    AddSphere(box, 0.6f, true, {0, 1, 0});
}

const std::string& OwnerName(const Collider* c) {
    return c->AttachedRigidbody() ? c->AttachedRigidbody()->gameObject()->Name() : c->gameObject()->Name();
}

TEST_F(PhysicsSceneQuery, CollidersOfOneObjectComeTogetherInObjectOrder) {
    // Hit-boxes made after all bodies: creation ids interleave, the order must not.
    GameObject* a = SpawnZombie("a", {1, 0, 0});
    GameObject* b = SpawnZombie("b", {-1, 0, 0});
    GameObject* c = SpawnZombie("c", {0, 0, 1});
    AddHitBox(c);
    AddHitBox(a);
    AddHitBox(b);
    // Pooled objects coming back keep their place.
    b->SetActive(false);
    b->SetActive(true);

    std::array<Collider*, 10> cols{};
    const int n = Physics::OverlapSphere({0, 0.5f, 0}, 5, cols, LayerBit(kEnemyLayer));
    ASSERT_EQ(n, 6);
    const char* expected[] = {"a", "a", "b", "b", "c", "c"};
    for (int i = 0; i < n; ++i) EXPECT_EQ(OwnerName(cols[static_cast<size_t>(i)]), expected[i]) << i;
    // The game takes every second entry to see each zombie once.
    EXPECT_EQ(cols[1]->gameObject()->Name(), "aBox");
}

TEST_F(PhysicsSceneQuery, SmallBuffersKeepTheFirstAndTellTheyWereShort) {
    for (int i = 0; i < 4; ++i) SpawnZombie("z" + std::to_string(i), {static_cast<float>(i), 0, 0});
    struct Case {
        size_t capacity;
        int written;
    };
    for (const Case& c : {Case{1, 1}, Case{2, 2}, Case{4, 4}, Case{6, 4}}) {
        std::array<Collider*, 6> cols{};
        const int n = Physics::OverlapSphere({0, 0.5f, 0}, 10, std::span(cols.data(), c.capacity), kAllLayers);
        EXPECT_EQ(n, c.written) << c.capacity;
        EXPECT_EQ(Physics::LastQueryTotal(), 4) << c.capacity;
        EXPECT_EQ(Physics::LastQueryTruncated(), c.capacity < 4) << c.capacity;
        EXPECT_EQ(cols[0]->gameObject()->Name(), "z0") << c.capacity;
        for (size_t k = c.capacity; k < cols.size(); ++k) EXPECT_EQ(cols[k], nullptr) << "nothing past the span";
    }
    EXPECT_EQ(Physics::OverlapSphere({0, 0.5f, 0}, 10, {}, kAllLayers), 0);
    EXPECT_TRUE(Physics::LastQueryTruncated());
}

TEST_F(PhysicsSceneQuery, SeesThisFramesTransformsLayersAndActivation) {
    GameObject* zombie = SpawnZombie("z", {20, 0, 0});
    GameObject* car = Spawn("car", {0, 0, 0}, "Player", kCarLayer);
    AddSphere(car, 1, false, {0, 0.5f, 0});  // a static collider, moved by hand
    std::array<Collider*, 2> cols{};
    EXPECT_EQ(Physics::OverlapSphere({0, 0.5f, 0}, 2, cols, LayerBit(kEnemyLayer)), 0);

    zombie->transform().SetPosition({1, 0, 0});  // written by the navigation this frame
    EXPECT_EQ(Physics::OverlapSphere({0, 0.5f, 0}, 2, cols, LayerBit(kEnemyLayer)), 1);
    car->transform().SetPosition({30, 0, 0});
    EXPECT_EQ(Physics::OverlapSphere({30, 0.5f, 0}, 2, cols, LayerBit(kCarLayer)), 1);

    zombie->SetLayer(kCarLayer);
    EXPECT_EQ(Physics::OverlapSphere({0, 0.5f, 0}, 2, cols, LayerBit(kEnemyLayer)), 0);
    zombie->SetLayer(kEnemyLayer);
    zombie->SetActive(false);
    EXPECT_EQ(Physics::OverlapSphere({0, 0.5f, 0}, 2, cols, LayerBit(kEnemyLayer)), 0);
    zombie->SetActive(true);
    GameObject::Destroy(zombie);
    EXPECT_EQ(Physics::OverlapSphere({0, 0.5f, 0}, 2, cols, LayerBit(kEnemyLayer)), 0)
        << "an object asked to be destroyed is gone for queries at once";
}

TEST_F(PhysicsSceneQuery, QueriesAllocateNothingOnceWarm) {
    for (int i = 0; i < 30; ++i) {
        GameObject* z = SpawnZombie("z" + std::to_string(i), {static_cast<float>(i % 6), 0, static_cast<float>(i / 6)});
        AddHitBox(z);
    }
    std::array<Collider*, 100> big{};
    std::array<Collider*, 20> cols{};
    Physics::OverlapSphere({0, 0, 0}, 50, big, kAllLayers);  // warm-up: scratch grows to the largest buffer
    Engine::StepVirtual();

    GameObject* walker = GameObject::Find("z3");
    g_allocations = 0;
    g_counting = true;
    int found = 0;
    for (int i = 0; i < 200; ++i) {
        walker->transform().SetPosition({static_cast<float>(i % 7), 0, 2});
        found += Physics::OverlapSphere({2, 0.5f, 2}, 3, cols, LayerBit(kEnemyLayer));
        found += Physics::OverlapSphere({2, 0.5f, 2}, 50, big, kAllLayers);
    }
    g_counting = false;
    EXPECT_GT(found, 0);
    EXPECT_EQ(g_allocations.load(), 0);
}

}  // namespace
}  // namespace wm
