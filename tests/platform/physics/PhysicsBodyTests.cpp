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

}  // namespace
}  // namespace wm
