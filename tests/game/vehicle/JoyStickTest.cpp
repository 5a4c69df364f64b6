#include "vehicle/JoyStick.h"

#include <cmath>

#include "VehicleFixture.h"
#include "platform/input/Input.h"
#include "vehicle/JoyStickUI.h"

namespace wm::test {
namespace {

class JoyStickTest : public VehicleTest {
protected:
    JoyStick* MakeStick(bool shooting, Transform* parent = nullptr) {
        GameObject* obj = GameObject::Create(shooting ? "Aim" : "Move", parent, false);
        JoyStick* stick = obj->AddComponent<JoyStick>();
        stick->isShooting = shooting;
        GameObject* base = GameObject::Create("Background", &obj->transform());
        stick->background = &base->transform();
        stick->Stick = &GameObject::Create("Stick", &base->transform())->transform();
        obj->SetActive(true);
        Engine::StepFrames(1);  // Start measures the ring
        return stick;
    }
};

TEST_F(JoyStickTest, PlacedInItsCornerWithARadiusOfHalfTheRing) {
    JoyStick* move = MakeStick(false);
    JoyStick* aim = MakeStick(true);
    EXPECT_EQ(move->background->LocalPosition(), Vec3(-200, -200, 0));
    EXPECT_EQ(aim->background->LocalPosition(), Vec3(200, -200, 0));
    EXPECT_EQ(move->originRect, Vec3(-200, -200, 0));
    EXPECT_FLOAT_EQ(move->Radius, 100);
}

TEST_F(JoyStickTest, KnobStaysOnTheRingWhileTheDirectionFollowsTheFinger) {
    JoyStick* move = MakeStick(false);
    recorder->Listen({EVENT_TYPE::JOY_MOVE});
    move->BeginDrag({300, 300});
    move->Drag({300 + 300, 300 + 400});
    EXPECT_NEAR(JoyStick::joyVec.x, 0.6f, 1e-5f);
    EXPECT_NEAR(JoyStick::joyVec.y, 0.8f, 1e-5f);
    EXPECT_TRUE(JoyStick::isMoveTouch);
    const Vec3 knob = move->Stick->Position();
    EXPECT_NEAR(knob.x, 300 + 60, 1e-3f);
    EXPECT_NEAR(knob.y, 300 + 80, 1e-3f);
    move->Drag({310, 300});
    EXPECT_NEAR(move->Stick->Position().x, 310, 1e-3f);  // inside the ring the knob is under the finger
    EXPECT_EQ(recorder->Count(EVENT_TYPE::JOY_MOVE), 2);
}

TEST_F(JoyStickTest, FirstDragOnTheStartPointGivesZeroNotNaN) {
    JoyStick* move = MakeStick(false);
    move->BeginDrag({50, 50});
    move->Drag({50, 50});
    EXPECT_EQ(JoyStick::joyVec, Vec3());
    EXPECT_FALSE(std::isnan(move->Stick->Position().x));
}

TEST_F(JoyStickTest, ReleaseResetsAndOnlyTheMoveStickReportsIt) {
    JoyStick* move = MakeStick(false);
    JoyStick* aim = MakeStick(true);
    recorder->Listen({EVENT_TYPE::JOY_MOVE});
    aim->BeginDrag({900, 100});
    aim->Drag({900, 200});
    EXPECT_TRUE(JoyStick::isShootTouch);
    EXPECT_EQ(JoyStick::shootVec, Vec3(0, 1, 0));
    aim->DragEnd();
    EXPECT_FALSE(JoyStick::isShootTouch);
    EXPECT_EQ(JoyStick::shootVec, Vec3());
    EXPECT_EQ(recorder->Count(EVENT_TYPE::JOY_MOVE), 0);

    move->BeginDrag({100, 100});
    move->Drag({200, 100});
    move->DragEnd();
    ASSERT_EQ(recorder->Count(EVENT_TYPE::JOY_MOVE), 2);
    EXPECT_FALSE(std::any_cast<bool>(recorder->events.back().param));
    EXPECT_EQ(move->background->LocalPosition(), move->originRect);
    EXPECT_EQ(move->Stick->LocalPosition(), Vec3());
}

TEST_F(JoyStickTest, HidingAStickReleasesIt) {
    JoyStick* move = MakeStick(false);
    move->BeginDrag({100, 100});
    move->Drag({100, 200});
    move->gameObject()->SetActive(false);
    EXPECT_FALSE(JoyStick::isMoveTouch);
    EXPECT_EQ(JoyStick::joyVec, Vec3());
}

class JoyStickUITest : public JoyStickTest {
protected:
    void SetUp() override {
        JoyStickTest::SetUp();
        Input::SetScreenSize(1280, 720);
        GameObject* obj = GameObject::Create("JoyStick");
        ui = obj->AddComponent<JoyStickUI>();
        ui->moveStick = MakeStick(false, &obj->transform());
        ui->aimStick = MakeStick(true, &obj->transform());
    }
    void TearDown() override {
        InputInjector::SetGamepadConnected(false);
        JoyStickTest::TearDown();
    }
    // One frame as the app loop runs it: input complete, engine step, edges roll over.
    static void Frame() {
        Input::BeginFrame(0.02f);
        Engine::StepFrames(1);
        Input::EndFrame();
    }
    JoyStickUI* ui = nullptr;
};

TEST_F(JoyStickUITest, TwoFingersDriveBothSticksAtOnce) {
    InputInjector::PointerDown(0, {200, 200});
    InputInjector::PointerDown(1, {1000, 200});
    Frame();
    InputInjector::PointerMove(0, {200, 300});
    InputInjector::PointerMove(1, {1100, 200});
    Frame();
    EXPECT_TRUE(JoyStick::isMoveTouch);
    EXPECT_TRUE(JoyStick::isShootTouch);
    EXPECT_NEAR(JoyStick::joyVec.y, 1, 1e-5f);
    EXPECT_NEAR(JoyStick::shootVec.x, 1, 1e-5f);
    InputInjector::PointerUp(0);
    InputInjector::PointerUp(1);
    Frame();
    Frame();
    EXPECT_FALSE(JoyStick::isMoveTouch);
    EXPECT_FALSE(JoyStick::isShootTouch);
}

TEST_F(JoyStickUITest, GamepadLeftMovesAndRightAimsWhileHeld) {
    InputInjector::SetGamepadSticks({0, 0.5f}, {0.9f, 0});
    Frame();
    EXPECT_TRUE(JoyStick::isMoveTouch);
    // A part push keeps its length past the dead zone: the car drives slower.
    EXPECT_NEAR(JoyStick::joyVec.y, Input::MoveStick().y, 1e-5f);
    EXPECT_GT(JoyStick::joyVec.y, 0.2f);
    EXPECT_LT(JoyStick::joyVec.y, 0.6f);
    EXPECT_TRUE(JoyStick::isShootTouch);
    EXPECT_NEAR(JoyStick::shootVec.x, 1, 1e-5f);
    InputInjector::SetGamepadSticks({}, {});
    Frame();
    EXPECT_FALSE(JoyStick::isMoveTouch);
    EXPECT_FALSE(JoyStick::isShootTouch);
}

}  // namespace
}  // namespace wm::test
