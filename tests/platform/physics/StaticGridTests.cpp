#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <vector>

#include "platform/physics/PhysicsTestSupport.h"
#include "platform/physics/StaticGrid.h"

namespace wm {
namespace {

using test::Circle;
using test::Make;
using Type = ContactEventType;

b2AABB Box(float x0, float y0, float x1, float y1) {
    b2AABB b;
    b.lowerBound.Set(x0, y0);
    b.upperBound.Set(x1, y1);
    return b;
}

// The grid stands in for the solver's tree: a search must meet exactly the boxes the tree's
// own overlap test meets, each once, wherever the searched box falls on the cells.
TEST(StaticGrid, MeetsWhatTheOverlapTestMeetsEachOnce) {
    // An arena: a ground slab under everything, a ring of walls, crates inside, two boxes
    // that touch, one on a cell border, a speck.
    std::vector<b2AABB> boxes = {Box(-42, -42, 42, 42)};
    for (int i = 0; i < 48; ++i) {
        const float a = 2 * kPi * static_cast<float>(i) / 48;
        const float x = 40 * std::sin(a);
        const float y = 40 * std::cos(a);
        boxes.push_back(Box(x - 1.8f, y - 1.8f, x + 1.8f, y + 1.8f));
    }
    for (const b2AABB& b : {Box(3, 3, 5, 5), Box(5, 3, 7, 5), Box(-10, 0, 2, 1), Box(-0.01f, -0.01f, 0, 0),
                            Box(-20, -20, -9, -8)}) {
        boxes.push_back(b);
    }
    // Stand-ins for colliders: only their addresses are compared.
    std::vector<char> ids(boxes.size());
    auto idOf = [&](size_t i) { return reinterpret_cast<PhysicsCollider*>(&ids[i]); };
    StaticGrid grid;
    grid.Clear();
    for (size_t i = 0; i < boxes.size(); ++i) grid.Add(idOf(i), boxes[i]);
    grid.Build();

    const float nan = std::numeric_limits<float>::quiet_NaN();
    const float inf = std::numeric_limits<float>::infinity();
    const b2AABB searches[] = {
        Box(0.2f, 0.2f, 1.4f, 1.4f),    // the middle: slab only, and the long crate
        Box(38.5f, -1, 40.5f, 1),       // a wall of the ring
        Box(5, 4, 5, 4),                // a point where two crates touch
        Box(7, 5, 8, 6),                // touching a crate's corner
        Box(-0.5f, -0.5f, -0.01f, -0.01f),  // touching the speck
        Box(-60, -60, -50, -50),        // outside everything
        Box(-100, -1, 100, 1),          // across the whole arena
        Box(-inf, -inf, inf, inf),      // endless
        Box(nan, 0, nan, 1),            // no place at all
        Box(41.9f, 41.9f, 45, 45),      // on the far corner of the slab
    };
    for (const b2AABB& s : searches) {
        SCOPED_TRACE(testing::Message() << "search " << s.lowerBound.x << ", " << s.lowerBound.y << " .. "
                                        << s.upperBound.x << ", " << s.upperBound.y);
        std::vector<PhysicsCollider*> met;
        grid.Visit(s, [&](PhysicsCollider* c) { met.push_back(c); });
        std::vector<PhysicsCollider*> expected;
        for (size_t i = 0; i < boxes.size(); ++i) {
            if (b2TestOverlap(boxes[i], s)) expected.push_back(idOf(i));
        }
        std::sort(met.begin(), met.end());
        std::sort(expected.begin(), expected.end());
        EXPECT_EQ(met, expected);
    }
}

// Static solids the game moves, switches off and on, changes into moving ones or takes
// away: a trigger meets each where it stands now and only while it is on.
TEST(StaticGrid, TriggerMeetsStaticSolidsWhereverTheyAreNow) {
    PhysicsWorld world;
    test::EventRecorder r;
    world.SetContactListener(&r);
    // A ring of walls, so the search has a grid to walk.
    std::vector<PhysicsBody*> walls;
    for (int i = 0; i < 24; ++i) {
        const float a = 2 * kPi * static_cast<float>(i) / 24;
        walls.push_back(Make(world, BodyType::Static, {30 * std::sin(a), 0, 30 * std::cos(a)}, test::Box(1, 1)).body);
    }
    test::Thing zombie = Make(world, BodyType::Dynamic, {}, Circle(0.5f, 0, 2, true));
    zombie.body->SetUseGravity(false);
    test::Thing crate = Make(world, BodyType::Static, {12, 0, 0}, test::Box(0.5f, 0.5f));
    const test::RecordedEvent enter{Type::TriggerEnter, zombie.collider->Id(), crate.collider->Id()};
    const test::RecordedEvent exit{Type::TriggerExit, zombie.collider->Id(), crate.collider->Id()};
    using Events = std::vector<test::RecordedEvent>;

    world.Step();
    EXPECT_TRUE(r.Take().empty());
    crate.body->SetPosition({0.8f, 0, 0});
    world.Step();
    EXPECT_EQ(r.Take(), Events{enter});
    // Off: its exit comes at once; on again where it was (after another static one moved), it enters again.
    crate.body->SetEnabled(false);
    EXPECT_EQ(r.Take(), Events{exit});
    walls[0]->SetPosition({0, 0, 31});
    world.Step();
    crate.body->SetEnabled(true);
    world.Step();
    EXPECT_EQ(r.Take(), Events{enter});
    // Moved away while off and back on, it meets nothing.
    crate.body->SetEnabled(false);
    EXPECT_EQ(r.Take(), Events{exit});
    crate.body->SetPosition({-12, 0, 0});
    crate.body->SetEnabled(true);
    world.Step();
    EXPECT_TRUE(r.Take().empty());
    // A moving body for a while, placed on the zombie, then static again where it stands.
    crate.body->SetType(BodyType::Kinematic);
    crate.body->SetPosition({0, 0, 0.8f});
    world.Step();
    EXPECT_EQ(r.Take(), Events{enter});
    crate.body->SetType(BodyType::Static);
    world.Step();
    EXPECT_TRUE(r.Take().empty());
    crate.body->SetPosition({0, 0, 12});
    world.Step();
    EXPECT_EQ(r.Take(), Events{exit});
    // A new one on the zombie, then taken away.
    test::Thing post = Make(world, BodyType::Static, {0.3f, 0, 0.3f}, Circle(0.2f));
    const uint32_t postId = post.collider->Id();
    world.Step();
    EXPECT_EQ(r.Take(), (Events{{Type::TriggerEnter, zombie.collider->Id(), postId}}));
    world.DestroyBody(post.body);
    EXPECT_EQ(r.Take(), (Events{{Type::TriggerExit, zombie.collider->Id(), postId}}));
    world.Step();
    EXPECT_TRUE(r.Take().empty());
}

}  // namespace
}  // namespace wm
