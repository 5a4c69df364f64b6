#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "platform/physics/PhysicsTestSupport.h"

namespace wm {
namespace {

using test::Circle;
using test::Make;
using test::RecordedEvent;
using Type = ContactEventType;

class ContactTest : public ::testing::Test {
protected:
    void SetUp() override { world.SetContactListener(&recorder); }
    PhysicsWorld world;
    test::EventRecorder recorder;
};

TEST_F(ContactTest, TriggerEntersOnceStaysQuietAndExitsOnLeaving) {
    test::Thing pickup = Make(world, BodyType::Static, {0, 0, 0}, Circle(1, 0, 1, true));
    test::Thing car = Make(world, BodyType::Dynamic, {3, 0, 0}, Circle(0.5f));
    car.body->SetVelocity({-10, 0, 0});
    test::StepN(world, 10);  // 2 units: touching from the 6th step
    ASSERT_EQ(recorder.Take(), (std::vector<RecordedEvent>{{Type::TriggerEnter, pickup.collider->Id(), car.collider->Id()}}));
    car.body->SetVelocity({});
    test::StepN(world, 5);
    EXPECT_TRUE(recorder.events.empty());
    car.body->SetPosition({5, 0, 0});
    world.Step();
    EXPECT_EQ(recorder.Take(), (std::vector<RecordedEvent>{{Type::TriggerExit, pickup.collider->Id(), car.collider->Id()}}));
}

TEST_F(ContactTest, EventsOfAStepComeExitsFirstThenByColliderId) {
    test::Thing zoneA = Make(world, BodyType::Static, {0, 0, 0}, Circle(1, 0, 2, true));
    test::Thing zoneB = Make(world, BodyType::Static, {10, 0, 0}, Circle(1, 0, 2, true));
    test::Thing second = Make(world, BodyType::Kinematic, {20, 0, 0}, Circle(0.5f));
    test::Thing first = Make(world, BodyType::Kinematic, {30, 0, 0}, Circle(0.5f));
    second.body->SetPosition({10, 0, 0});
    first.body->SetPosition({0, 0, 0});
    world.Step();
    EXPECT_EQ(recorder.Take(), (std::vector<RecordedEvent>{
                                   {Type::TriggerEnter, zoneA.collider->Id(), first.collider->Id()},
                                   {Type::TriggerEnter, zoneB.collider->Id(), second.collider->Id()},
                               }));
    // Swap places: both pairs end and two new ones begin in the same step.
    second.body->SetPosition({0, 0, 0});
    first.body->SetPosition({10, 0, 0});
    world.Step();
    EXPECT_EQ(recorder.Take(), (std::vector<RecordedEvent>{
                                   {Type::TriggerExit, zoneA.collider->Id(), first.collider->Id()},
                                   {Type::TriggerExit, zoneB.collider->Id(), second.collider->Id()},
                                   {Type::TriggerEnter, zoneA.collider->Id(), second.collider->Id()},
                                   {Type::TriggerEnter, zoneB.collider->Id(), first.collider->Id()},
                               }));
}

TEST_F(ContactTest, DisablingInsideExitsAtOnceAndEnablingInsideEntersNextStep) {
    test::Thing zone = Make(world, BodyType::Static, {}, Circle(2, 0, 2, true));
    test::Thing zombie = Make(world, BodyType::Dynamic, {0.5f, 0, 0}, Circle(0.5f));
    world.Step();
    ASSERT_EQ(recorder.Take().size(), 1u);

    zombie.collider->SetEnabled(false);  // the exit comes from inside this call
    EXPECT_EQ(recorder.Take(), (std::vector<RecordedEvent>{{Type::TriggerExit, zone.collider->Id(), zombie.collider->Id()}}));
    world.Step();
    EXPECT_TRUE(recorder.events.empty());

    zombie.collider->SetEnabled(true);
    EXPECT_TRUE(recorder.events.empty()) << "no enter until the next step";
    world.Step();
    EXPECT_EQ(recorder.Take(), (std::vector<RecordedEvent>{{Type::TriggerEnter, zone.collider->Id(), zombie.collider->Id()}}));

    // The same through the body (a pooled object switched off and on in place).
    zombie.body->SetEnabled(false);
    EXPECT_EQ(recorder.Count(Type::TriggerExit), 1u);
    recorder.Take();
    zombie.body->SetEnabled(true);
    world.Step();
    EXPECT_EQ(recorder.Count(Type::TriggerEnter), 1u);
}

TEST_F(ContactTest, DestroyingAColliderInContactExitsWhileItIsStillReadable) {
    Make(world, BodyType::Static, {}, Circle(2, 0, 2, true));
    test::Thing zombie = Make(world, BodyType::Dynamic, {0.5f, 0, 0}, Circle(0.5f));
    world.Step();
    recorder.Take();
    std::string seenTag;
    zombie.collider->SetTag("Enemy");
    recorder.onEvent = [&](const ContactEvent& e) { seenTag = e.b->Tag(); };
    world.DestroyBody(zombie.body);
    EXPECT_EQ(recorder.Count(Type::TriggerExit), 1u);
    EXPECT_EQ(seenTag, "Enemy");
    recorder.onEvent = nullptr;
    recorder.Take();
    world.Step();
    EXPECT_TRUE(recorder.events.empty());
}

TEST_F(ContactTest, HandlerSwitchingOffAnotherColliderDropsItsPendingEnter) {
    test::Thing zone = Make(world, BodyType::Static, {}, Circle(3, 0, 2, true));
    test::Thing a = Make(world, BodyType::Dynamic, {1, 0, 0}, Circle(0.5f));
    test::Thing b = Make(world, BodyType::Dynamic, {-1, 0, 0}, Circle(0.5f));
    recorder.onEvent = [&](const ContactEvent& e) {
        if (e.type == Type::TriggerEnter && e.b == a.collider) b.body->SetEnabled(false);
    };
    world.Step();
    // b's enter was queued behind a's; it is dropped rather than answered by an exit.
    EXPECT_EQ(recorder.Take(), (std::vector<RecordedEvent>{{Type::TriggerEnter, zone.collider->Id(), a.collider->Id()}}));
    recorder.onEvent = nullptr;
    b.body->SetEnabled(true);
    world.Step();
    EXPECT_EQ(recorder.Take(), (std::vector<RecordedEvent>{{Type::TriggerEnter, zone.collider->Id(), b.collider->Id()}}));
}

TEST_F(ContactTest, DestroyingTheOtherSideInsideAHandlerIsSafe) {
    test::Thing zone = Make(world, BodyType::Static, {}, Circle(3, 0, 2, true));
    test::Thing bullet = Make(world, BodyType::Dynamic, {1, 0, 0}, Circle(0.1f, 0, 1, true));
    Make(world, BodyType::Dynamic, {-1, 0, 0}, Circle(0.5f));
    recorder.onEvent = [&](const ContactEvent& e) {
        if (e.b == bullet.collider && e.type == Type::TriggerEnter) {
            world.DestroyBody(bullet.body);
            EXPECT_TRUE(e.b->IsDestroyed());  // still readable inside the dispatch
        }
    };
    world.Step();
    EXPECT_EQ(recorder.Count(Type::TriggerEnter), 2u);
    EXPECT_EQ(recorder.Count(Type::TriggerExit), 1u);
    (void)zone;
}

TEST_F(ContactTest, PairsThatCannotTouch) {
    struct Case {
        const char* what;
        BodyType otherType;
        float otherHeight;
        int otherLayer;
        bool sameBody;
        bool touches;
    };
    const Case cases[] = {
        {"dynamic inside", BodyType::Dynamic, 0, 0, false, true},
        {"kinematic inside", BodyType::Kinematic, 0, 0, false, true},
        {"two static bodies", BodyType::Static, 0, 0, false, false},
        {"flying above the trigger's top", BodyType::Kinematic, 2.5f, 0, false, false},
        {"standing exactly on its top", BodyType::Kinematic, 2.0f, 0, false, false},
        {"layers set apart", BodyType::Kinematic, 0, 5, false, false},
        {"same body", BodyType::Kinematic, 0, 0, true, false},
    };
    for (const Case& c : cases) {
        PhysicsWorld w;
        test::EventRecorder r;
        w.SetContactListener(&r);
        w.SetLayerCollision(4, 5, false);
        PhysicsBody* owner = w.CreateBody(BodyType::Static, {});
        w.CreateCollider(owner, Circle(1, 0, 2, true, 4));
        PhysicsBody* other = c.sameBody ? owner : w.CreateBody(c.otherType, {0.5f, c.otherHeight, 0});
        if (c.otherType == BodyType::Kinematic && c.sameBody) owner->SetType(BodyType::Kinematic);
        w.CreateCollider(other, Circle(0.5f, 0, 2, false, c.otherLayer));
        w.Step();
        EXPECT_EQ(r.Count(Type::TriggerEnter), c.touches ? 1u : 0u) << c.what;
    }
}

TEST_F(ContactTest, TriggerVersusTriggerCountsOnce) {
    test::Thing bullet = Make(world, BodyType::Dynamic, {0, 0, 0}, Circle(0.1f, 0, 1, true));
    test::Thing enemyTrigger = Make(world, BodyType::Dynamic, {0.3f, 0, 0}, Circle(0.5f, 0, 2, true));
    world.Step();
    EXPECT_EQ(recorder.Take(), (std::vector<RecordedEvent>{{Type::TriggerEnter, bullet.collider->Id(), enemyTrigger.collider->Id()}}));
}

TEST_F(ContactTest, SolidBodiesReportCollisionEnterUnlessOneFliesOver) {
    test::Thing car = Make(world, BodyType::Dynamic, {0, 0, 0}, Circle(0.5f, 0, 1.5f));
    test::Thing zombie = Make(world, BodyType::Dynamic, {2, 0, 0}, Circle(0.5f, 0, 2));
    car.body->SetVelocity({10, 0, 0});
    test::StepN(world, 10);
    EXPECT_EQ(recorder.Count(Type::CollisionEnter), 1u);
    EXPECT_EQ(recorder.Count(Type::TriggerEnter), 0u);
    EXPECT_GT(zombie.body->Position().x, 2.0f) << "the car pushed it";
    recorder.Take();

    PhysicsWorld air;
    test::EventRecorder r;
    air.SetContactListener(&r);
    test::Thing flying = Make(air, BodyType::Dynamic, {0, 5, 0}, Circle(0.5f, 0, 1.5f));
    flying.body->SetUseGravity(false);
    Make(air, BodyType::Dynamic, {2, 0, 0}, Circle(0.5f, 0, 2));
    flying.body->SetVelocity({10, 0, 0});
    test::StepN(air, 30);
    EXPECT_EQ(r.Count(Type::CollisionEnter), 0u);
    EXPECT_GT(flying.body->Position().x, 4.0f) << "passed over";
}

// A 0.2-thick wall at x = 5 and shots from x = 0 at bullet speeds.
TEST(Tunnelling, FastShotsStopAtAThinWall) {
    struct Case {
        const char* what;
        float speed;
        bool trigger;
        BodyType type;
    };
    const Case cases[] = {
        {"trigger bullet at 40", 40, true, BodyType::Dynamic},
        {"trigger bullet at 90", 90, true, BodyType::Dynamic},
        {"kinematic trigger at 40", 40, true, BodyType::Kinematic},
        {"solid bullet at 40", 40, false, BodyType::Dynamic},
    };
    for (const Case& c : cases) {
        PhysicsWorld world;
        test::EventRecorder r;
        world.SetContactListener(&r);
        test::Thing wall = Make(world, BodyType::Static, {5, 0, 0}, test::Box(0.1f, 5, -1, 3));
        // Offset so that no step ends with the shot inside the wall.
        test::Thing shot = Make(world, BodyType::Dynamic, {0.5f, 0.5f, 0}, Circle(0.1f, -0.2f, 0.2f, c.trigger));
        shot.body->SetType(c.type);
        shot.body->SetUseGravity(false);
        shot.body->SetContinuous(true);
        shot.body->SetVelocity({c.speed, 0, 0});
        bool hitWall = false;
        r.onEvent = [&](const ContactEvent& e) {
            if ((e.type == Type::TriggerEnter || e.type == Type::CollisionEnter) && e.a == wall.collider) hitWall = true;
        };
        test::StepN(world, 20);
        EXPECT_TRUE(hitWall) << c.what;
        if (!c.trigger) {
            EXPECT_LT(shot.body->Position().x, 5.0f) << c.what;
        }
    }
}

TEST(Tunnelling, FastTriggerHitsASmallEnemyBetweenSteps) {
    PhysicsWorld world;
    test::EventRecorder r;
    world.SetContactListener(&r);
    Make(world, BodyType::Dynamic, {5, 0, 0}, Circle(0.3f, 0, 2));
    test::Thing bullet = Make(world, BodyType::Dynamic, {0.6f, 0.5f, 0}, Circle(0.05f, -0.2f, 0.2f, true));
    bullet.body->SetUseGravity(false);
    bullet.body->SetVelocity({60, 0, 0});  // 1.2 per step, wider than the enemy
    test::StepN(world, 10);
    EXPECT_EQ(r.Count(Type::TriggerEnter), 1u);
    EXPECT_EQ(r.Count(Type::TriggerExit), 1u);
}

TEST(Tunnelling, TeleportIsNotSwept) {
    PhysicsWorld world;
    test::EventRecorder r;
    world.SetContactListener(&r);
    Make(world, BodyType::Static, {5, 0, 0}, test::Box(0.1f, 5));
    test::Thing bullet = Make(world, BodyType::Kinematic, {0, 0.5f, 0}, Circle(0.1f, -0.2f, 0.2f, true));
    world.Step();
    bullet.body->SetPosition({10, 0.5f, 0});  // back to the pool, then out of a fire point
    world.Step();
    EXPECT_TRUE(r.events.empty());
}


// A layer that ignores itself and holds many triggers (a packed horde) has its pairs found
// from the other side; one of its triggers must hear what it hears on its own.
TEST(PackedLayer, TriggerInACrowdHearsWhatALoneOneHears) {
    auto run = [](int crowd) {
        PhysicsWorld world;
        test::EventRecorder r;
        world.SetContactListener(&r);
        world.SetLayerCollision(5, 5, false);
        test::Thing zombie = Make(world, BodyType::Dynamic, {0, 0, 0}, Circle(0.3f, 0, 2, true, 5));
        zombie.body->SetUseGravity(false);
        Make(world, BodyType::Static, {0.5f, 0, 0}, test::Box(0.3f, 0.3f));                 // a crate it stands in
        test::Thing shot = Make(world, BodyType::Kinematic, {-0.2f, 0, 3}, Circle(0.05f));  // a fast solid
        shot.body->SetVelocity({0, 0, -60});  // 1.2 per step: over the zombie between two steps
        test::Thing bullet = Make(world, BodyType::Kinematic, {-0.6f, 0, 0}, Circle(0.05f, 0, 2, true, 6));
        bullet.body->SetVelocity({60, 0, 0});
        for (int i = 0; i < crowd; ++i) Make(world, BodyType::Dynamic, {50 + 0.2f * i, 0, 0}, Circle(0.3f, 0, 2, true, 5));
        test::StepN(world, 6);
        std::vector<RecordedEvent> heard;
        for (const RecordedEvent& e : r.events) {
            if (e.a == zombie.collider->Id() || e.b == zombie.collider->Id()) heard.push_back(e);
        }
        return heard;
    };
    const std::vector<RecordedEvent> alone = run(0);
    // The crate and the bullet from the first step, the bullet gone by the second; the solid
    // shot jumps over the zombie in the third step (swept) and is gone by the fourth.
    ASSERT_EQ(alone.size(), 5u);
    EXPECT_EQ(alone[0].type, Type::TriggerEnter);
    EXPECT_EQ(alone[1].type, Type::TriggerEnter);
    EXPECT_EQ(alone[2].type, Type::TriggerExit);
    EXPECT_EQ(alone[3].type, Type::TriggerEnter);
    EXPECT_EQ(alone[4].type, Type::TriggerExit);
    EXPECT_EQ(alone, run(40));
}


// A body placed a little further every frame (as a crowd places its agents) must be found
// where it stands after each placement, by queries and by pairs, whatever the size and
// direction of the steps, and when it turns back.
TEST(Teleports, SmallStepsMeetWhatTheShapeMeetsAtEachStep) {
    struct Case {
        float step;
        Vec3 dir;
    };
    const Case cases[] = {
        {0.02f, {1, 0, 0}}, {0.09f, {0, 0, -1}}, {0.15f, {0.6f, 0, 0.8f}},
        {0.45f, {-0.8f, 0, 0.6f}}, {1.3f, {1, 0, 0}}, {2.5f, {0, 0, 1}},  // the last is a real jump
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "step " << c.step << " along " << c.dir.x << ", " << c.dir.z);
        PhysicsWorld world;
        test::EventRecorder r;
        world.SetContactListener(&r);
        constexpr float kReach = 0.5f + 0.2f;  // the two radii
        const float distance = 12;
        Make(world, BodyType::Static, c.dir * distance, Circle(0.2f));  // a post on the way
        test::Thing walker = Make(world, BodyType::Kinematic, {}, Circle(0.5f, 0, 2, true));
        PhysicsCollider* found[4];
        bool touching = false;
        // Out past the post and back, one placement and one step at a time.
        const int out = static_cast<int>(2 * distance / c.step);
        for (int i = 1; i <= 2 * out; ++i) {
            const float along = c.step * static_cast<float>(i <= out ? i : 2 * out - i);
            walker.body->SetPosition(c.dir * along);
            // Just inside the leading edge, in both directions of travel.
            for (float side : {0.49f, -0.49f}) {
                const int n = world.OverlapSphere(c.dir * (along + side), 0.001f, kAllLayers, found, 4);
                ASSERT_EQ(std::count(found, found + n, walker.collider), 1) << "at " << along;
            }
            world.Step();
            const bool now = std::fabs(along - distance) < kReach - 1e-3f;
            if (std::fabs(std::fabs(along - distance) - kReach) < 2e-3f) {  // on the edge: either
                if (!r.events.empty()) touching = r.events[0].type == Type::TriggerEnter;
                r.events.clear();
                continue;
            }
            if (now != touching) {
                ASSERT_EQ(r.events.size(), 1u) << "at " << along;
                EXPECT_EQ(r.events[0].type, now ? Type::TriggerEnter : Type::TriggerExit);
                touching = now;
            } else {
                EXPECT_TRUE(r.events.empty()) << "at " << along;
            }
            r.events.clear();
        }
        EXPECT_FALSE(touching);
    }
}

// Triggers are searched by layer: one that changes layers, or two alike on one body with
// different layers or heights, still meet exactly what their own layer and height allow.
TEST_F(ContactTest, TriggersMeetWhatTheirCurrentLayerAndHeightMeet) {
    world.SetLayerCollision(4, 6, false);
    // Two triggers alike on the plane on one body: layers 4 and 5, and one more on 5 up high.
    PhysicsBody* zombie = world.CreateBody(BodyType::Kinematic, {});
    PhysicsCollider* ignoring = world.CreateCollider(zombie, Circle(0.5f, 0, 2, true, 4));
    PhysicsCollider* meeting = world.CreateCollider(zombie, Circle(0.5f, 0, 2, true, 5));
    PhysicsCollider* high = world.CreateCollider(zombie, Circle(0.5f, 5, 6, true, 5));
    // Created last, so the zombie's triggers are the ones searching for it.
    PhysicsCollider* shot = Make(world, BodyType::Kinematic, {0.3f, 0, 0}, Circle(0.1f, 0, 1, true, 6)).collider;
    world.Step();
    EXPECT_EQ(recorder.Take(), (std::vector<RecordedEvent>{{Type::TriggerEnter, meeting->Id(), shot->Id()}}));
    // The shot moves to a layer the first trigger meets and the second does not.
    shot->SetLayer(4);
    world.SetLayerCollision(4, 5, false);
    world.Step();
    EXPECT_EQ(recorder.Take(), (std::vector<RecordedEvent>{{Type::TriggerExit, meeting->Id(), shot->Id()},
                                                          {Type::TriggerEnter, ignoring->Id(), shot->Id()}}));
    // And the searching side changing layers is found there too.
    ignoring->SetLayer(6);
    world.Step();
    EXPECT_EQ(recorder.Take(), (std::vector<RecordedEvent>{{Type::TriggerExit, ignoring->Id(), shot->Id()}}));
    // Layer 6 meets 5: all three on the shot's new layer, the high one brought down.
    high->SetVerticalExtent(0, 1);
    shot->SetLayer(5);
    world.SetLayerCollision(4, 5, true);
    world.Step();
    EXPECT_EQ(recorder.Take(), (std::vector<RecordedEvent>{{Type::TriggerEnter, ignoring->Id(), shot->Id()},
                                                          {Type::TriggerEnter, meeting->Id(), shot->Id()},
                                                          {Type::TriggerEnter, high->Id(), shot->Id()}}));
}

TEST_F(ContactTest, ASolidMadeATriggerSearchesFromTheNextStep) {
    test::Thing zone = Make(world, BodyType::Static, {0, 0, 0}, Circle(1, 0, 2));
    test::Thing car = Make(world, BodyType::Kinematic, {0.5f, 0, 0}, Circle(0.5f));
    world.Step();
    EXPECT_EQ(recorder.Count(Type::TriggerEnter), 0u) << "static against kinematic: two solids never meet";
    recorder.Take();
    zone.collider->SetTrigger(true);
    world.Step();
    EXPECT_EQ(recorder.Take(), (std::vector<RecordedEvent>{{Type::TriggerEnter, zone.collider->Id(), car.collider->Id()}}));
    zone.collider->SetTrigger(false);
    EXPECT_EQ(recorder.Take(), (std::vector<RecordedEvent>{{Type::TriggerExit, zone.collider->Id(), car.collider->Id()}}));
    world.Step();
    EXPECT_TRUE(recorder.events.empty());
}

}  // namespace
}  // namespace wm
