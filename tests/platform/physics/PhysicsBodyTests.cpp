#include <gtest/gtest.h>

#include "platform/physics/PhysicsTestSupport.h"

namespace wm {
namespace {

using test::Circle;
using test::Make;

TEST(MovePosition, LandsAtTheTargetInTheNextStepAndKeepsVelocity) {
    PhysicsWorld world;
    test::Thing car = Make(world, BodyType::Dynamic, {0, 0, 0}, Circle(0.5f));
    car.body->MovePosition({0.3f, 0, 0.4f});
    EXPECT_EQ(car.body->Position(), Vec3(0, 0, 0)) << "nothing moves before the step";
    world.Step();
    EXPECT_NEAR(car.body->Position().x, 0.3f, 1e-4f);
    EXPECT_NEAR(car.body->Position().z, 0.4f, 1e-4f);
    EXPECT_NEAR(car.body->Velocity().Length(), 0, 1e-5f);
    world.Step();
    EXPECT_NEAR(car.body->Position().x, 0.3f, 1e-4f) << "a move lasts one step";
}

TEST(MovePosition, IsStoppedByWallsAndPushesBodies) {
    PhysicsWorld world;
    test::Thing car = Make(world, BodyType::Dynamic, {0, 0, 0}, Circle(0.5f));
    Make(world, BodyType::Static, {2, 0, 0}, test::Box(0.1f, 5));
    test::Thing zombie = Make(world, BodyType::Dynamic, {1.3f, 0, 2.5f}, Circle(0.5f));
    for (int i = 0; i < 50; ++i) {
        const Vec3 p = car.body->Position();
        car.body->MovePosition({p.x + 0.2f, 0, p.z});
        world.Step();
    }
    EXPECT_LT(car.body->Position().x, 1.45f);
    for (int i = 0; i < 25; ++i) {
        const Vec3 p = car.body->Position();
        car.body->MovePosition({p.x, 0, p.z + 0.2f});
        world.Step();
    }
    EXPECT_GT(zombie.body->Position().z, 3.0f);
}

// Pools switch bodies off and on in any order: one back on takes its moves and its fall
// again, whatever happened to the others meanwhile.
TEST(MovePosition, BodiesSwitchedOffAndOnAgainStepAsBefore) {
    PhysicsWorld world;
    std::vector<PhysicsBody*> bodies;
    for (int i = 0; i < 4; ++i) bodies.push_back(Make(world, BodyType::Dynamic, {10.0f * i, 0, 0}, Circle(0.5f)).body);
    for (PhysicsBody* b : bodies) b->SetEnabled(false);
    bodies[2]->SetEnabled(true);
    bodies[0]->SetEnabled(true);
    world.DestroyBody(bodies[1]);
    for (PhysicsBody* b : {bodies[0], bodies[2], bodies[3]}) {
        b->MovePosition(b->Position() + Vec3(0, 0, 0.5f));
        b->SetVelocity({0, 2, 0});
    }
    world.Step();
    for (PhysicsBody* b : {bodies[0], bodies[2]}) {
        EXPECT_NEAR(b->Position().z, 0.5f, 1e-4f);
        EXPECT_GT(b->Position().y, 0);
    }
    EXPECT_EQ(bodies[3]->Position(), Vec3(30, 0, 0)) << "still off";
    bodies[3]->SetEnabled(true);
    world.Step();
    EXPECT_NEAR(bodies[3]->Position().z, 0.5f, 1e-4f);
}

TEST(MoveRotation, TurnsByTheNextStep) {
    for (bool frozen : {false, true}) {
        PhysicsWorld world;
        test::Thing car = Make(world, BodyType::Dynamic, {}, test::Box(0.5f, 1));
        if (frozen) car.body->SetConstraints(kFreezeRotationY);
        car.body->SetYaw(170);
        car.body->MoveRotation(-170);  // the short way round, through 180
        world.Step();
        EXPECT_NEAR(DeltaAngle(car.body->Yaw(), -170), 0, 0.01f) << frozen;
        EXPECT_NEAR(car.body->AngularVelocity(), 0, 1e-3f) << frozen;
    }
}

// Explosion of 10 (impulse) with radius 5 on bodies of mass 1 whose circle of radius 0.5
// sits at a distance from the centre; the nearest point decides the fall-off.
TEST(ExplosionForce, FallsOffLinearlyToTheRadius) {
    struct Case {
        float centreDistance;
        float radius;
        float expectedSpeed;
    };
    const Case cases[] = {
        {0.5f, 5, 10},     // touching the centre: full force
        {3.0f, 5, 5},      // nearest point 2.5 away: half
        {5.0f, 5, 1},      // 4.5 away: a tenth
        {5.6f, 5, 0},      // out of reach
        {20.0f, 0, 10},    // radius 0: no fall-off
    };
    for (const Case& c : cases) {
        PhysicsWorld world;
        test::Thing zombie = Make(world, BodyType::Dynamic, {0, 0, c.centreDistance}, Circle(0.5f));
        zombie.body->AddExplosionForce(10, {0, 0, 0}, c.radius, 0, ForceMode::Impulse);
        const Vec3 v = zombie.body->Velocity();
        EXPECT_NEAR(v.Length(), c.expectedSpeed, 1e-3f) << c.centreDistance;
        EXPECT_NEAR(v.x, 0, 1e-5f);
        EXPECT_GE(v.z, 0) << "pushed away from the centre";
    }
}

TEST(ExplosionForce, ForceModeSpreadsOverOneStepAndUpwardsLifts) {
    PhysicsWorld world(0.02f);
    test::Thing zombie = Make(world, BodyType::Dynamic, {3, 0, 0}, Circle(0.5f));
    zombie.body->SetMass(2);
    // A mine: force 1000 at 2.5 of 5 is 500 N on 2 kg over 0.02 s = 5 u/s.
    zombie.body->AddExplosionForce(1000, {0, 0, 0}, 5);
    world.Step();
    EXPECT_NEAR(zombie.body->Velocity().x, 5, 0.01f);

    test::Thing other = Make(world, BodyType::Dynamic, {-3, 0, 0}, Circle(0.5f));
    other.body->AddExplosionForce(10, {0, 0, 0}, 0, 3, ForceMode::Impulse);
    EXPECT_GT(other.body->Velocity().y, 0);
    EXPECT_LT(other.body->Velocity().x, 0);
    world.Step();
    EXPECT_TRUE(other.body->IsAirborne());
}

TEST(Constraints, SavedClearedAndRestored) {
    PhysicsWorld world;
    test::Thing car = Make(world, BodyType::Dynamic, {1, 0, 2}, test::Box(0.5f, 1));
    car.body->SetConstraints(kFreezePositionX | kFreezeRotation);
    car.body->AddForce({5, 0, 5}, ForceMode::VelocityChange);
    car.body->SetAngularVelocity(90);
    world.Step();
    EXPECT_FLOAT_EQ(car.body->Position().x, 1) << "x frozen";
    EXPECT_GT(car.body->Position().z, 2) << "z free";
    EXPECT_FLOAT_EQ(car.body->Yaw(), 0) << "rotation frozen";

    const uint32_t saved = car.body->Constraints();
    car.body->SetConstraints(kConstraintsNone);  // free to tumble after a death
    car.body->AddForce({5, 0, 0}, ForceMode::VelocityChange);
    car.body->SetAngularVelocity(90);
    world.Step();
    EXPECT_GT(car.body->Position().x, 1);
    EXPECT_NE(car.body->Yaw(), 0);

    car.body->SetPosition({0, 0, 0});
    car.body->SetYaw(0);
    car.body->SetConstraints(saved);
    EXPECT_EQ(car.body->Constraints(), kFreezePositionX | kFreezeRotation);
    car.body->AddForce({5, 0, 0}, ForceMode::VelocityChange);
    car.body->SetAngularVelocity(90);
    world.Step();
    EXPECT_FLOAT_EQ(car.body->Position().x, 0) << "holds the place it was restored at";
    EXPECT_FLOAT_EQ(car.body->Yaw(), 0);
}

TEST(VerticalMotion, ImpulseUpFollowsABallisticArcAndLands) {
    PhysicsWorld world(0.02f);
    test::Thing car = Make(world, BodyType::Dynamic, {}, Circle(1));
    car.body->SetMass(100);
    car.body->AddForce({0, 1000, 0}, ForceMode::Impulse);  // 10 u/s up
    EXPECT_TRUE(car.body->IsAirborne());
    float peak = 0;
    int steps = 0;
    while (car.body->IsAirborne() && steps < 500) {
        world.Step();
        peak = std::max(peak, car.body->Position().y);
        ++steps;
    }
    EXPECT_NEAR(peak, 100 / (2 * 9.81f), 0.15f);
    EXPECT_NEAR(steps * 0.02f, 2 * 10 / 9.81f, 0.05f);
    EXPECT_EQ(car.body->Position().y, 0);
    EXPECT_EQ(car.body->Velocity().y, 0);
}

TEST(VerticalMotion, DynamicBodiesSettleOnTheGroundKinematicOnesStayWhereSet) {
    PhysicsWorld world;
    test::Thing rival = Make(world, BodyType::Dynamic, {0, 0.1f, 0}, Circle(1));
    test::Thing shot = Make(world, BodyType::Kinematic, {5, 4, 0}, Circle(0.2f));
    test::StepN(world, 20);
    EXPECT_EQ(rival.body->Position().y, 0);
    EXPECT_EQ(shot.body->Position().y, 4);
}

TEST(PhysicsBody, MassDragAndForceModes) {
    PhysicsWorld world(0.02f);
    test::Thing box = Make(world, BodyType::Dynamic, {}, test::Box(1, 1));
    box.body->SetMass(4);
    box.body->AddForce({8, 0, 0}, ForceMode::Impulse);
    EXPECT_NEAR(box.body->Velocity().x, 2, 1e-5f);
    box.body->AddForce({0, 0, 100}, ForceMode::Acceleration);
    world.Step();
    EXPECT_NEAR(box.body->Velocity().z, 2, 1e-4f);
    box.body->SetDrag(5);
    const float before = box.body->Velocity().x;
    world.Step();
    EXPECT_NEAR(box.body->Velocity().x, before / (1 + 0.02f * 5), 1e-4f);

    test::Thing wall = Make(world, BodyType::Static, {9, 0, 9}, test::Box(1, 1));
    wall.body->AddForce({100, 0, 0}, ForceMode::Impulse);
    EXPECT_EQ(wall.body->Velocity(), Vec3());
}

// A trigger is part of its body's shape: it weighs in the centre of mass and the inertia
// as a solid of the same shape would, so a body turns the same whatever its shapes do.
TEST(PhysicsBody, TriggersWeighLikeSolids) {
    auto spin = [](bool trigger) {
        PhysicsWorld world(0.02f);
        PhysicsBody* body = world.CreateBody(BodyType::Dynamic, {});
        body->SetUseGravity(false);
        world.CreateCollider(body, Circle(0.5f));
        ColliderDef side = Circle(0.8f, 0, 2, trigger);
        side.center = {2, 0};  // off the origin: the centre of mass moves toward it
        world.CreateCollider(body, side);
        body->SetMass(3);
        body->AddForce({0, 0, 6}, ForceMode::Impulse);
        body->SetAngularVelocity(90);
        test::StepN(world, 50);
        return std::make_pair(body->Position(), body->Yaw());
    };
    const auto solid = spin(false);
    const auto trigger = spin(true);
    EXPECT_EQ(trigger.first, solid.first);
    EXPECT_EQ(trigger.second, solid.second);
    EXPECT_GT(Vec3::Distance(solid.first, {0, 0, 2}), 0.5f) << "the origin swings round the centre of mass";
}

// A turn no shape can show (triggers that are circles on the origin, rotation frozen) may
// wait for the body's next placement; whatever a body carries, once turned it must answer
// like a body made at that yaw, and a shape added or a rotation freed later must see the turn.
TEST(Turns, ATurnedBodyAnswersLikeOneMadeTurned) {
    struct Case {
        const char* name;
        ColliderDef shape;
        bool frozen;
    };
    ColliderDef offCentre = Circle(0.3f, 0, 2, true);
    offCentre.center = {1.5f, 0};
    const Case cases[] = {
        {"trigger circle on the origin", Circle(0.3f, 0, 2, true), true},
        {"trigger circle off the origin", offCentre, true},
        {"trigger box", test::Box(1.5f, 0.2f, 0, 2, true), true},
        {"solid circle", Circle(0.3f), true},
        {"free rotation", Circle(0.3f, 0, 2, true), false},
    };
    const ColliderDef added = test::Box(1.5f, 0.2f, 0, 2, true, 1);
    // Around the body at the reach of the shapes above, whichever way they point.
    const Vec3 probes[] = {{1.4f, 1, 0}, {0, 1, 1.4f}, {0, 1, -1.4f}, {-1.4f, 1, 0}, {1, 1, 1}, {-1, 1, -1}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        PhysicsWorld world;
        auto make = [&](float yaw, Vec3 at) {
            PhysicsBody* body = world.CreateBody(BodyType::Dynamic, at, yaw);
            body->SetUseGravity(false);
            if (c.frozen) body->SetConstraints(kFreezeRotation);
            world.CreateCollider(body, c.shape);
            return body;
        };
        // Far apart, so each probe meets one of them.
        const Vec3 apart{50, 0, 0};
        auto expectAlike = [&](PhysicsBody* turned, PhysicsBody* reference) {
            EXPECT_NEAR(turned->Yaw(), reference->Yaw(), 1e-4f);
            for (const Vec3& p : probes) {
                PhysicsCollider* a[4];
                PhysicsCollider* b[4];
                const int na = world.OverlapSphere(turned->Position() + p, 0.05f, kAllLayers, a, 4);
                const int nb = world.OverlapSphere(reference->Position() + p, 0.05f, kAllLayers, b, 4);
                ASSERT_EQ(na, nb) << "at " << p.x << ", " << p.z;
                for (int i = 0; i < na; ++i) EXPECT_EQ(a[i]->Layer(), b[i]->Layer());
            }
        };
        PhysicsBody* turned = make(0, {});
        PhysicsBody* reference = make(90, apart);
        turned->SetYaw(90);
        world.Step();
        expectAlike(turned, reference);
        // Turned again, then given a shape that shows the turn.
        turned->SetYaw(30);
        reference->SetYaw(30);
        world.CreateCollider(turned, added);
        world.CreateCollider(reference, added);
        expectAlike(turned, reference);
        if (!c.frozen) continue;
        // Freed after a turn, a body spins on from its turned yaw.
        PhysicsBody* spun = make(0, {0, 0, 20});
        PhysicsBody* spunReference = make(45, apart + Vec3(0, 0, 20));
        spun->SetYaw(45);
        for (PhysicsBody* body : {spun, spunReference}) {
            body->SetConstraints(kConstraintsNone);
            body->SetAngularVelocity(90);
        }
        world.Step();
        EXPECT_GT(spun->Yaw(), 45.5f);
        expectAlike(spun, spunReference);
    }
}

}  // namespace
}  // namespace wm
