/*
 * Checks how a car's rigidbody answers the shared stick, the keyboard axes, the stop flag and the
 * speed bonus. Each test writes its input straight into the shared state, steps whole frames and
 * reads the pose or velocity back from the body. A frame is one physics step of 0.02 s, so the
 * base speed of 10 gives 0.2 units a step.
 */
#include "vehicle/CarMovement.h"

#include <cmath>

#include "VehicleFixture.h"
#include "platform/input/Input.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Rigidbody.h"

namespace wm::test {
namespace {

class CarMovementTest : public VehicleTest {
protected:
    void SetUp() override {
        VehicleTest::SetUp();
        GameObject* obj = GameObject::Create("Car");
        rb = obj->AddComponent<Rigidbody>();
        rb->SetDrag(0);
        obj->AddComponent<BoxCollider>()->SetSize({2, 1.5f, 4});
        movement = obj->AddComponent<CarMovement>();
        movement->rigidbody = rb;
        movement->Init(10);
    }
    void TearDown() override {
        InputInjector::ClearAxis("Horizontal");
        InputInjector::ClearAxis("Vertical");
        VehicleTest::TearDown();
    }
    // Skips the stick widget and writes the shared values that it would publish. Stick x maps to
    // world x and stick y to world z.
    static void Stick(Vec3 v) {
        JoyStick::joyVec = v;
        JoyStick::isMoveTouch = true;
    }

    Rigidbody* rb = nullptr;
    CarMovement* movement = nullptr;
};

TEST_F(CarMovementTest, DiagonalStickTurnsAtOnceAndDrivesAtFullSpeed) {
    // The direction is about (0.707, 0.707), so the car should end near x = 0.141 and z = 0.341.
    const Vec3 dir = Vec3(1, 1, 0).Normalized();
    Stick(dir);
    Engine::StepFrames(2);  // the first step turns, the second drives along the new heading
    const Vec3 forward = rb->Rotation() * Vec3::Forward();
    EXPECT_NEAR(forward.x, dir.x, 1e-3f);
    EXPECT_NEAR(forward.z, dir.y, 1e-3f);
    const Vec3 p = rb->Position();
    EXPECT_EQ(p.y, 0);
    // Two steps of 0.2 units: the first along the old heading (+z), the second along the stick.
    EXPECT_NEAR(p.x, 0.2f * dir.x, 1e-3f);
    EXPECT_NEAR(p.z, 0.2f + 0.2f * dir.y, 1e-3f);
}

TEST_F(CarMovementTest, StickOnAnAxisMovesWithoutTurning) {
    struct Case {
        Vec3 stick;
    };
    for (const Case c : {Case{{1, 0, 0}}, Case{{0, 1, 0}}, Case{{-1, 0, 0}}, Case{{0, -1, 0}}}) {
        // One car serves all four cases, so its pose is reset before each. The stick's direction
        // plays no part on an axis: even a pull straight back drives the car forward.
        rb->SetPosition({});
        rb->SetRotation(Quat::Identity());
        Stick(c.stick);
        Engine::StepFrames(5);
        SCOPED_TRACE(testing::Message() << "stick " << c.stick.x << "," << c.stick.y);
        EXPECT_NEAR(rb->Rotation().Yaw(), 0, 1e-3f);
        EXPECT_NEAR(rb->Position().z, 1.0f, 1e-3f);  // forward, 5 x 0.2
        EXPECT_NEAR(rb->Position().x, 0, 1e-3f);
    }
}

TEST_F(CarMovementTest, ReleasedStickAndNoKeysLeaveTheCarAlone) {
    Engine::StepFrames(5);
    EXPECT_EQ(rb->Position(), Vec3());
}

TEST_F(CarMovementTest, KeyboardSetsVelocityAndHeading) {
    InputInjector::SetAxis("Horizontal", 1);
    Engine::StepFrames(1);
    // The keyboard path sets a velocity of the full base speed along x, and a yaw of 90 faces +x.
    EXPECT_NEAR(rb->Velocity().x, 10, 1e-3f);
    EXPECT_NEAR(rb->Rotation().Yaw(), 90, 1e-3f);
    EXPECT_GT(rb->Position().x, 0);
}

TEST_F(CarMovementTest, KeyboardFirstThenTheStickInTheSameStep) {
    InputInjector::SetAxis("Vertical", 1);
    const Vec3 dir = Vec3(-1, 1, 0).Normalized();
    Stick(dir);
    Engine::StepFrames(1);
    // The stick's turn is applied after the keyboard's heading, so it wins.
    const Vec3 forward = rb->Rotation() * Vec3::Forward();
    EXPECT_NEAR(forward.x, dir.x, 1e-3f);
    EXPECT_NEAR(forward.z, dir.y, 1e-3f);
}

TEST_F(CarMovementTest, StopIgnoresInputAndInitClearsIt) {
    movement->SetStop(true);
    Stick({0, 1, 0});
    Engine::StepFrames(3);
    EXPECT_EQ(rb->Position(), Vec3());
    movement->Init(10);
    EXPECT_FALSE(movement->Stop());
}

TEST_F(CarMovementTest, SpeedUpReplacesTheBonus) {
    movement->SpeedUp(0.5f);
    movement->SpeedUp(0.2f);
    // The bonus is a share of the base speed: 10 x 0.2 = 2. Had the earlier 10 x 0.5 = 5 been
    // kept, the current speed would be 17 and not 12.
    EXPECT_FLOAT_EQ(movement->m_addSpeed, 2);
    EXPECT_FLOAT_EQ(movement->curSpeed, 12);
    Stick({0, 1, 0});
    Engine::StepFrames(1);
    EXPECT_NEAR(rb->Position().z, 12 * 0.02f, 1e-4f);
    movement->SpeedUp(0);
    EXPECT_FLOAT_EQ(movement->m_addSpeed, 0);
}

}  // namespace
}  // namespace wm::test
