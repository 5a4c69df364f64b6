/*
 * Checks what spatial queries on a physics world return: overlaps of a sphere or an upright box,
 * and raycasts, with layer masks, triggers, heights, yaw and buffers that are too small. Every
 * test builds its own world, places shapes in it and compares the answers with distances worked
 * out by hand. Queries write into an array owned by the caller and return how many entries they
 * wrote, while the full total and the truncation flag stay on the world until read. Apart from the
 * last test, nothing steps the world, so those answers must reflect setters as soon as they are
 * called.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "platform/physics/PhysicsTestSupport.h"

namespace wm {
namespace {

using test::Circle;
using test::Make;

TEST(OverlapSphere, ResultsAreInCreationOrderWithTriggersAndVisibleTruncation) {
    PhysicsWorld world;
    // Created far-to-near and mixed with triggers, so tree order and distance order differ from id order.
    std::vector<PhysicsCollider*> made;
    for (int i = 0; i < 5; ++i) {
        made.push_back(Make(world, BodyType::Dynamic, {4.0f - i, 0, 0}, Circle(0.4f, 0, 2, i % 2 == 1)).collider);
    }
    PhysicsCollider* buffer[10] = {};
    ASSERT_EQ(world.OverlapSphere({0, 1, 0}, 10, kAllLayers, buffer, 10), 5);
    for (int i = 0; i < 5; ++i) EXPECT_EQ(buffer[i], made[i]);
    EXPECT_EQ(world.LastQueryTotal(), 5);
    EXPECT_FALSE(world.LastQueryTruncated());

    // A short buffer keeps the first colliders created, not the nearest: these two stand at x = 4
    // and 3, the farthest of the five. The return value is the number written, so only
    // LastQueryTotal tells that five matched.
    PhysicsCollider* two[2] = {};
    EXPECT_EQ(world.OverlapSphere({0, 1, 0}, 10, kAllLayers, two, 2), 2);
    EXPECT_EQ(two[0], made[0]);
    EXPECT_EQ(two[1], made[1]);
    EXPECT_EQ(world.LastQueryTotal(), 5);
    EXPECT_TRUE(world.LastQueryTruncated());

    // A buffer filled to its last slot is not a truncated result, so callers cannot infer
    // truncation from the count equalling the capacity.
    PhysicsCollider* exact[5] = {};
    EXPECT_EQ(world.OverlapSphere({0, 1, 0}, 10, kAllLayers, exact, 5), 5);
    EXPECT_FALSE(world.LastQueryTruncated());
}

TEST(OverlapSphere, LayerMaskSelectsLayers) {
    PhysicsWorld world;
    PhysicsCollider* enemy = Make(world, BodyType::Dynamic, {1, 0, 0}, Circle(0.5f, 0, 2, false, 8)).collider;
    Make(world, BodyType::Dynamic, {-1, 0, 0}, Circle(0.5f, 0, 2, false, 3));
    PhysicsCollider* buffer[4] = {};
    // The sphere reaches both circles, one on each side of it, so the mask alone decides the count
    // here and in the two calls below. A mask of 0 matches nothing.
    ASSERT_EQ(world.OverlapSphere({0, 1, 0}, 3, LayerBit(8), buffer, 4), 1);
    EXPECT_EQ(buffer[0], enemy);
    EXPECT_EQ(world.OverlapSphere({0, 1, 0}, 3, LayerBit(8) | LayerBit(3), buffer, 4), 2);
    EXPECT_EQ(world.OverlapSphere({0, 1, 0}, 3, 0, buffer, 4), 0);
}

// A zombie-sized prism: circle of radius 0.5 at the origin, heights 0..2.
TEST(OverlapSphere, HeightExtentMakesItASphereAgainstAPrism) {
    struct Case {
        const char* what;
        Vec3 center;
        float radius;
        bool hit;
    };
    // The sphere is cut at the prism height nearest its centre, and that slice must reach the
    // circle. From y = 3 the gap to the top is 1: radius 1.1 leaves a slice of sqrt(1.21 - 1) =
    // 0.46, which with the circle's 0.5 covers the 0.9 offset, while radius 1.05 leaves 0.32 and
    // falls short at 0.82. Beside the prism the gap is 1.2 - 0.5 = 0.7, between the radii 0.75 and
    // 0.65.
    const Case cases[] = {
        {"above the top, short of it", {0, 2.5f, 0}, 0.4f, false},
        {"above the top, reaching it", {0, 2.5f, 0}, 0.6f, true},
        {"beside, mid-height", {1.2f, 1, 0}, 0.75f, true},
        {"beside, too far", {1.2f, 1, 0}, 0.65f, false},
        {"above and beside, slice wide enough", {0.9f, 3, 0}, 1.1f, true},
        {"above and beside, slice too narrow", {0.9f, 3, 0}, 1.05f, false},
        {"below the ground", {0, -0.5f, 0}, 0.4f, false},
        {"centre 2 units up, as the car search does", {0, 2, 1.4f}, 1.0f, true},
    };
    for (const Case& c : cases) {
        PhysicsWorld world;
        Make(world, BodyType::Dynamic, {}, Circle(0.5f, 0, 2));
        PhysicsCollider* buffer[1] = {};
        EXPECT_EQ(world.OverlapSphere(c.center, c.radius, kAllLayers, buffer, 1), c.hit ? 1 : 0) << c.what;
    }
}

TEST(OverlapSphere, SeesPositionsSetThisFrameAndSkipsDisabled) {
    PhysicsWorld world;
    test::Thing t = Make(world, BodyType::Kinematic, {50, 0, 0}, Circle(0.5f));
    PhysicsCollider* buffer[2] = {};
    // No step follows, so the query has to find the body at its new place straight away.
    t.body->SetPosition({1, 0, 0});
    ASSERT_EQ(world.OverlapSphere({0, 1, 0}, 1, kAllLayers, buffer, 2), 1);
    t.collider->SetEnabled(false);
    EXPECT_EQ(world.OverlapSphere({0, 1, 0}, 1, kAllLayers, buffer, 2), 0);
    // The collider is switched back on first, so that the next zero can come only from the
    // disabled body.
    t.collider->SetEnabled(true);
    t.body->SetEnabled(false);
    EXPECT_EQ(world.OverlapSphere({0, 1, 0}, 1, kAllLayers, buffer, 2), 0);
    t.body->SetEnabled(true);
    EXPECT_EQ(world.OverlapSphere({0, 1, 0}, 1, kAllLayers, buffer, 2), 1);
}

TEST(OverlapSphere, TurnedBoxFollowsYaw) {
    PhysicsWorld world;
    // A thin wall 4 long along local x; turned 90 degrees it runs along world z.
    PhysicsBody* wall = world.CreateBody(BodyType::Static, {}, 90);
    world.CreateCollider(wall, test::Box(2, 0.1f));
    PhysicsCollider* buffer[1] = {};
    // After the turn the wall covers z from -2 to 2 but x only to 0.1. If yaw were ignored, both
    // answers would swap.
    EXPECT_EQ(world.OverlapSphere({0, 1, 1.5f}, 0.2f, kAllLayers, buffer, 1), 1);
    EXPECT_EQ(world.OverlapSphere({1.5f, 1, 0}, 0.2f, kAllLayers, buffer, 1), 0);
}

TEST(PhysicsBody, YawTurnsLocalForwardTowardPlusX) {
    PhysicsWorld world;
    PhysicsBody* body = world.CreateBody(BodyType::Kinematic, {});
    ColliderDef def = Circle(0.2f);
    // The offset's second component is local z, which yaw 90 carries to world +x. The world centre
    // is read without a step in between.
    def.center = {0, 1};  // one unit ahead
    PhysicsCollider* nose = world.CreateCollider(body, def);
    body->SetYaw(90);
    EXPECT_NEAR(nose->WorldCenter().x, 1, 1e-5f);
    EXPECT_NEAR(nose->WorldCenter().z, 0, 1e-5f);
    EXPECT_NEAR(body->Yaw(), 90, 1e-4f);
}

TEST(OverlapBox, UprightBoxTestsHeightAndPlane) {
    PhysicsWorld world;
    PhysicsCollider* low = Make(world, BodyType::Static, {0, 0, 0}, Circle(0.3f, 0, 1)).collider;
    PhysicsCollider* high = Make(world, BodyType::Static, {0, 5, 0}, Circle(0.3f, 0, 1)).collider;
    PhysicsCollider* buffer[4] = {};
    // The box takes half sizes, so it spans z 0.2 to 0.8 and just overlaps the circle's edge at
    // 0.3. Its heights 0 to 1 keep it clear of the collider at 5 to 6.
    ASSERT_EQ(world.OverlapBox({0, 0.5f, 0.5f}, {1, 0.5f, 0.3f}, 0, kAllLayers, buffer, 4), 1);
    EXPECT_EQ(buffer[0], low);
    ASSERT_EQ(world.OverlapBox({0, 5.5f, 0}, {1, 0.5f, 1}, 0, kAllLayers, buffer, 4), 1);
    EXPECT_EQ(buffer[0], high);
    // Long along x and clear of the circle; turned 90 degrees it reaches along z to it.
    EXPECT_EQ(world.OverlapBox({0, 0.5f, 1.5f}, {2, 0.5f, 0.1f}, 0, kAllLayers, buffer, 4), 0);
    // Turned, the half length of 2 spans z from -0.5 to 3.5. Unturned, the box began at z = 1.4,
    // well past the circle's edge at 0.3.
    EXPECT_EQ(world.OverlapBox({0, 0.5f, 1.5f}, {2, 0.5f, 0.1f}, 90, kAllLayers, buffer, 4), 1);
}

TEST(Raycast, FindsNearestBlockerAtTheRayHeight) {
    PhysicsWorld world;
    PhysicsCollider* lowWall = Make(world, BodyType::Static, {5, 0, 0}, test::Box(0.1f, 3, 0, 1)).collider;
    PhysicsCollider* farWall = Make(world, BodyType::Static, {9, 0, 0}, test::Box(0.1f, 3, 0, 4)).collider;
    Make(world, BodyType::Static, {2, 0, 0}, Circle(0.5f, 0, 4, true));  // a trigger, not a blocker
    RaycastHit hit;
    // Without the trailing true, triggers are passed through: the one at x = 2 is nearer, yet the
    // hit is the wall's face at 5 - 0.1 = 4.9.
    ASSERT_TRUE(world.Raycast({0, 0.5f, 0}, {1, 0, 0}, 20, kAllLayers, &hit));
    EXPECT_EQ(hit.collider, lowWall);
    EXPECT_NEAR(hit.distance, 4.9f, 0.02f);
    EXPECT_NEAR(hit.normal.x, -1, 1e-3f);
    // Over the low wall.
    ASSERT_TRUE(world.Raycast({0, 2, 0}, {1, 0, 0}, 20, kAllLayers, &hit));
    EXPECT_EQ(hit.collider, farWall);
    // The same ray cut to length 5 ends before the far wall's face at 8.9.
    EXPECT_FALSE(world.Raycast({0, 2, 0}, {1, 0, 0}, 5, kAllLayers, &hit));
    EXPECT_FALSE(world.Raycast({0, 0.5f, 0}, {0, 1, 0}, 20, kAllLayers, &hit)) << "straight up has no plane direction";
    ASSERT_TRUE(world.Raycast({0, 0.5f, 0}, {1, 0, 0}, 20, kAllLayers, &hit, true));
    EXPECT_TRUE(hit.collider->IsTrigger());
    EXPECT_NEAR(hit.distance, 1.5f, 1e-3f);
    EXPECT_NEAR(hit.point.x, 1.5f, 1e-3f);
    EXPECT_NEAR(hit.normal.x, -1, 1e-3f);
    // A trigger behind the low wall: the wall is still the first thing met.
    Make(world, BodyType::Static, {7, 0, 0}, Circle(0.5f, 0, 4, true));
    // Starting at x = 3 puts the first trigger behind the ray. Ahead, the low wall at 4.9 comes
    // before the new trigger's edge at 6.5, so walls and triggers must be compared by distance
    // together.
    ASSERT_TRUE(world.Raycast({3, 0.5f, 0}, {1, 0, 0}, 20, kAllLayers, &hit, true));
    EXPECT_EQ(hit.collider, lowWall);
    ASSERT_TRUE(world.Raycast({3, 2, 0}, {1, 0, 0}, 20, kAllLayers, &hit, true)) << "over the wall";
    EXPECT_TRUE(hit.collider->IsTrigger());
    EXPECT_NEAR(hit.distance, 3.5f, 1e-3f);
}

TEST(Raycast, NearestTriggerWinsWhateverLayersTheyAreOn) {
    PhysicsWorld world;
    // The farther trigger is created first and sits on the lower layer, so picking by creation
    // order or by layer order would return the wrong one.
    PhysicsCollider* farLow = Make(world, BodyType::Static, {8, 0, 0}, Circle(0.5f, 0, 4, true, 5)).collider;
    PhysicsCollider* nearHigh = Make(world, BodyType::Static, {4, 0, 0}, Circle(0.5f, 0, 4, true, 6)).collider;
    RaycastHit hit;
    ASSERT_TRUE(world.Raycast({0, 0.5f, 0}, {1, 0, 0}, 20, kAllLayers, &hit, true));
    EXPECT_EQ(hit.collider, nearHigh);
    EXPECT_NEAR(hit.distance, 3.5f, 1e-3f);
    ASSERT_TRUE(world.Raycast({0, 0.5f, 0}, {1, 0, 0}, 20, LayerBit(5), &hit, true));
    EXPECT_EQ(hit.collider, farLow);
    // Moved to another layer, it is cast there.
    nearHigh->SetLayer(7);
    ASSERT_TRUE(world.Raycast({0, 0.5f, 0}, {1, 0, 0}, 20, LayerBit(7), &hit, true));
    EXPECT_EQ(hit.collider, nearHigh);
    // The old layer must no longer find it, or a layer change would leave a stale entry behind.
    EXPECT_FALSE(world.Raycast({0, 0.5f, 0}, {1, 0, 0}, 20, LayerBit(6), &hit, true));
}

// A trigger's box in the world's searches follows every way its body moves.
TEST(OverlapSphere, FindsATriggerWhereverItsBodyWent) {
    struct Case {
        const char* what;
        // Applied once before any stepping. With steps at 0 the query must see the move without a
        // step.
        std::function<void(PhysicsBody*)> move;
        int steps;
        Vec3 expected;  // a point only the moved trigger covers
    };
    const Case cases[] = {
        {"flown by its velocity", [](PhysicsBody* b) { b->SetVelocity({10, 0, 0}); }, 50, {10, 0.5f, 0}},
        {"moved to a target", [](PhysicsBody* b) { b->MovePosition({0, 0, 1.5f}); }, 1, {0, 0.5f, 1.5f}},
        {"spun a quarter turn", [](PhysicsBody* b) { b->SetAngularVelocity(90); }, 50, {0, 0.5f, 1.8f}},
        {"placed", [](PhysicsBody* b) { b->SetPosition({-4, 0, 3}); }, 0, {-4, 0.5f, 3}},
    };
    for (const Case& c : cases) {
        // With a step of 0.02, 50 steps make one second: 10 units at speed 10, or a quarter turn
        // at 90 degrees per second.
        PhysicsWorld world(0.02f);
        // A long thin bar along x: turned, it lies along z.
        test::Thing bar = Make(world, BodyType::Kinematic, {}, test::Box(2, 0.1f, 0, 1, true));
        // Enough others that searches walk the tree instead of testing each collider.
        for (int i = 0; i < 40; ++i) Make(world, BodyType::Static, {100.0f + i, 0, 100}, Circle(0.3f, 0, 1, true));
        c.move(bar.body);
        test::StepN(world, c.steps);
        PhysicsCollider* found[2] = {};
        EXPECT_EQ(world.OverlapSphere(c.expected, 0.05f, kAllLayers, found, 2), 1) << c.what;
        // The spinning bar turns about its own centre and so still covers the origin, while the
        // other moves leave it. The expectation is picked by the case's text, so rewording that
        // label means changing it here too.
        EXPECT_EQ(world.OverlapSphere({}, 0.05f, kAllLayers, found, 2) == 1, std::string(c.what) == "spun a quarter turn")
            << c.what << ": the old place";
    }
}

}  // namespace
}  // namespace wm
