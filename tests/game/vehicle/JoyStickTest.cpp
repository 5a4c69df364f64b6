/*
 * Checks the two on-screen sticks, from their resting place to the shared direction and touch
 * flags that other code reads. Some tests call BeginDrag, Drag and DragEnd directly, while others
 * inject pointers or gamepad tilt and run Frame, so that input travels through the UI to the
 * stick. Results are read both from the shared values and from where the ring and knob are drawn.
 * Drag positions are screen pixels with y down, whereas the published direction has y up.
 */
#include "world/JoyStick.h"

#include <cmath>

#include "VehicleFixture.h"
#include "platform/input/Input.h"
#include "platform/widgets/Canvas.h"
#include "platform/widgets/Image.h"
#include "platform/widgets/UiSystem.h"
#include "vehicle/JoyStickUI.h"

namespace wm::test {
namespace {

// The joystick screen on a 1280x720 screen (one pixel per reference unit), sticks
// made bare as the scene makes them, so they draw their own ring and knob.
class JoyStickTest : public VehicleTest {
protected:
    void SetUp() override {
        VehicleTest::SetUp();
        UiSystem::Reset();
        SetScreen(1280, 720);
        // Created inactive so that both sticks are assigned before the screen component first
        // becomes active.
        GameObject* obj = GameObject::Create(JoyStickUI::kName, nullptr, false);
        ui = obj->AddComponent<JoyStickUI>();
        ui->moveStick = MakeStick(false, &obj->transform());
        ui->aimStick = MakeStick(true, &obj->transform());
        obj->SetActive(true);
        Engine::StepFrames(1);  // Start measures the rings
        UiSystem::Layout();
    }
    void TearDown() override {
        InputInjector::SetGamepadConnected(false);
        UiSystem::Reset();
        VehicleTest::TearDown();
    }

    // Input and the UI each hold their own screen size. They must change together, because In
    // flips y with the first while the widgets are laid out with the second.
    static void SetScreen(int w, int h) {
        Input::SetScreenSize(w, h);
        UiSystem::SetScreenSize({float(w), float(h)});
    }
    // The kind of stick and its two transforms are set while the object is inactive, so they are
    // in place before the component wakes.
    static JoyStick* MakeStick(bool shooting, Transform* parent) {
        GameObject* obj = GameObject::Create(shooting ? "AimStick" : "MoveStick", parent, false);
        JoyStick* stick = obj->AddComponent<JoyStick>();
        stick->isShooting = shooting;
        GameObject* base = GameObject::Create("Background", &obj->transform());
        stick->background = &base->transform();
        stick->Stick = &GameObject::Create("Stick", &base->transform())->transform();
        obj->SetActive(true);
        return stick;
    }
    // Where the widgets are drawn now.
    static Vec2 KnobAt(const JoyStick* stick) {
        UiSystem::Layout();
        return stick->KnobWidget()->ScreenRect().Center();
    }
    static Vec2 BaseAt(const JoyStick* stick) {
        UiSystem::Layout();
        return stick->BaseWidget()->ScreenRect().Center();
    }
    // One frame as the app loop runs it: input complete, engine step, edges roll over.
    static void Frame() {
        Input::BeginFrame(0.02f);
        Engine::StepFrames(1);
        Input::EndFrame();
    }
    // Screen pixels (y down) to the input module's space (y up).
    static Vec2 In(Vec2 screen) { return {screen.x, Input::ScreenSize().y - screen.y}; }

    JoyStickUI* ui = nullptr;
};

void ExpectAt(Vec2 actual, Vec2 expected, const char* what) {
    EXPECT_NEAR(actual.x, expected.x, 1e-2f) << what;
    EXPECT_NEAR(actual.y, expected.y, 1e-2f) << what;
}

TEST_F(JoyStickTest, RestsFadedLowInItsHalfWithARadiusOfHalfTheRing) {
    struct Case {
        JoyStick* stick;
        // Each half is 640 wide, with centres at x = 320 and x = 960. That gives 320 - 200 = 120,
        // 960 + 200 = 1160 and, for y, 360 + 200 = 560.
        Vec2 rest;  // pixels: 200 below and beside the centre of the stick's half
    } cases[] = {{ui->moveStick, {120, 560}}, {ui->aimStick, {1160, 560}}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.stick->Name());
        EXPECT_EQ(c.stick->originRect, Vec3(JoyStick::RestOffset(c.stick->isShooting).x, 200, 0));
        ExpectAt(BaseAt(c.stick), c.rest, "base");
        ExpectAt(KnobAt(c.stick), c.rest, "knob");
        EXPECT_FLOAT_EQ(c.stick->Radius, 100);
        EXPECT_LT(c.stick->Alpha(), 0.5f);
        EXPECT_GT(c.stick->Alpha(), 0.0f);
    }
}

TEST_F(JoyStickTest, KnobStaysOnTheRingWhileTheDirectionFollowsTheFinger) {
    JoyStick* move = ui->moveStick;
    recorder->Listen({EVENT_TYPE::JOY_MOVE});
    move->BeginDrag({300, 300});
    ExpectAt(BaseAt(move), {300, 300}, "base under the press");
    // 300 right and 400 up on screen.
    move->Drag({600, -100});
    EXPECT_NEAR(JoyStick::joyVec.x, 0.6f, 1e-5f);
    EXPECT_NEAR(JoyStick::joyVec.y, 0.8f, 1e-5f);
    EXPECT_TRUE(JoyStick::isMoveTouch);
    ExpectAt(KnobAt(move), {360, 220}, "knob on the ring");
    move->Drag({310, 300});
    ExpectAt(KnobAt(move), {310, 300}, "inside the ring the knob is under the finger");
    // One event for each Drag; BeginDrag raises none.
    EXPECT_EQ(recorder->Count(EVENT_TYPE::JOY_MOVE), 2);
}

TEST_F(JoyStickTest, OnABiggerScreenTheRingAndItsTravelGrow) {
    // Twice the reference size doubles the distances. The right half is centred at (1920, 720), so
    // the rest point is (1920 + 400, 720 + 400).
    SetScreen(2560, 1440);
    UiSystem::Layout();
    JoyStick* aim = ui->aimStick;
    ExpectAt(BaseAt(aim), {2320, 1120}, "rest");
    aim->BeginDrag({2000, 800});
    EXPECT_FLOAT_EQ(aim->Radius, 200);
    // The finger goes 500 pixels down but the knob stops after 200, at y = 1000.
    aim->Drag({2000, 1300});
    EXPECT_EQ(JoyStick::shootVec, Vec3(0, -1, 0));
    ExpectAt(KnobAt(aim), {2000, 1000}, "knob at the scaled ring");
}

TEST_F(JoyStickTest, FirstDragOnTheStartPointGivesZeroNotNaN) {
    JoyStick* move = ui->moveStick;
    move->BeginDrag({50, 50});
    // The offset has no length, so dividing by it to get a direction would give 0 / 0.
    move->Drag({50, 50});
    EXPECT_EQ(JoyStick::joyVec, Vec3());
    EXPECT_FALSE(std::isnan(KnobAt(move).x));
}

TEST_F(JoyStickTest, ReleaseResetsAndOnlyTheMoveStickReportsIt) {
    JoyStick* move = ui->moveStick;
    JoyStick* aim = ui->aimStick;
    recorder->Listen({EVENT_TYPE::JOY_MOVE});
    aim->BeginDrag({900, 300});
    aim->Drag({900, 200});
    EXPECT_TRUE(JoyStick::isShootTouch);
    EXPECT_EQ(JoyStick::shootVec, Vec3(0, 1, 0));
    aim->DragEnd();
    EXPECT_FALSE(JoyStick::isShootTouch);
    EXPECT_EQ(JoyStick::shootVec, Vec3());
    // The aim stick's whole drag and release must stay silent on this event, which concerns
    // movement only.
    EXPECT_EQ(recorder->Count(EVENT_TYPE::JOY_MOVE), 0);

    move->BeginDrag({100, 100});
    move->Drag({200, 100});
    move->DragEnd();
    // One event comes from the drag and one from the release, and the release carries false.
    ASSERT_EQ(recorder->Count(EVENT_TYPE::JOY_MOVE), 2);
    EXPECT_FALSE(std::any_cast<bool>(recorder->events.back().param));
    ExpectAt(BaseAt(move), {120, 560}, "base back at rest");
    ExpectAt(KnobAt(move), {120, 560}, "knob centred");
}

TEST_F(JoyStickTest, PressLightsTheStickAndReleaseFadesItAgain) {
    JoyStick* move = ui->moveStick;
    const float idle = move->Alpha();
    move->BeginDrag({300, 300});
    // Fifteen frames are 0.3 s, enough for the fade in either direction.
    Engine::StepFrames(15);
    EXPECT_GT(move->Alpha(), idle + 0.3f);
    move->DragEnd();
    Engine::StepFrames(15);
    EXPECT_FLOAT_EQ(move->Alpha(), idle);
}

TEST_F(JoyStickTest, HidingAStickReleasesIt) {
    JoyStick* move = ui->moveStick;
    move->BeginDrag({100, 100});
    move->Drag({100, 200});
    // The finger is still down at this point. The direction and flag are shared statics, so
    // without a release here the car would keep driving after the stick has gone.
    move->gameObject()->SetActive(false);
    EXPECT_FALSE(JoyStick::isMoveTouch);
    EXPECT_EQ(JoyStick::joyVec, Vec3());
    move->gameObject()->SetActive(true);
    ExpectAt(BaseAt(move), {120, 560}, "back at rest");
}

TEST_F(JoyStickTest, TwoFingersDriveBothSticksAtOnce) {
    // The presses fall in different halves of the screen, so each finger gets its own stick.
    InputInjector::PointerDown(0, In({200, 520}));
    InputInjector::PointerDown(1, In({1000, 520}));
    Frame();
    ExpectAt(BaseAt(ui->moveStick), {200, 520}, "move base under finger 0");
    ExpectAt(BaseAt(ui->aimStick), {1000, 520}, "aim base under finger 1");
    // Finger 0 moves exactly one ring radius up and stays under its knob. Finger 1 moves 300
    // pixels right, so that knob stops at 1000 + 100.
    InputInjector::PointerMove(0, In({200, 420}));
    InputInjector::PointerMove(1, In({1300, 520}));
    Frame();
    EXPECT_TRUE(JoyStick::isMoveTouch);
    EXPECT_TRUE(JoyStick::isShootTouch);
    EXPECT_NEAR(JoyStick::joyVec.y, 1, 1e-5f);
    EXPECT_NEAR(JoyStick::shootVec.x, 1, 1e-5f);
    ExpectAt(KnobAt(ui->moveStick), {200, 420}, "move knob follows");
    ExpectAt(KnobAt(ui->aimStick), {1100, 520}, "aim knob stops at the ring");
    InputInjector::PointerUp(0);
    InputInjector::PointerUp(1);
    Frame();
    Frame();
    EXPECT_FALSE(JoyStick::isMoveTouch);
    EXPECT_FALSE(JoyStick::isShootTouch);
    ExpectAt(KnobAt(ui->aimStick), {1160, 560}, "aim back at rest");
}

TEST_F(JoyStickTest, TheMouseDrivesAStickAndASecondFingerCannotTakeIt) {
    InputInjector::PointerDown(kMousePointerId, In({300, 400}));
    Frame();
    InputInjector::PointerDown(0, In({500, 200}));
    Frame();
    ExpectAt(BaseAt(ui->moveStick), {300, 400}, "the first press keeps the stick");
    // This finger pulls down while the mouse pulls right. A direction of x = 1 shows that only the
    // pointer that pressed first is steering.
    InputInjector::PointerMove(0, In({500, 600}));
    InputInjector::PointerMove(kMousePointerId, In({400, 400}));
    Frame();
    EXPECT_NEAR(JoyStick::joyVec.x, 1, 1e-5f);
    // Lifting the finger that never held the stick must not release it.
    InputInjector::PointerUp(0);
    Frame();
    EXPECT_TRUE(JoyStick::isMoveTouch);
    InputInjector::PointerUp(kMousePointerId);
    Frame();
    EXPECT_FALSE(JoyStick::isMoveTouch);
}

TEST_F(JoyStickTest, AButtonOfAScreenAboveTakesItsTap) {
    GameObject* hud = GameObject::Create("InGame");
    hud->AddComponent<Canvas>()->sortOrder = 0;
    Image* pause = GameObject::Create("Pause", &hud->transform())->AddComponent<Image>();
    // The button covers the corner from (0, 0) to (100, 100), so the press at (50, 50) lands on
    // it. Sliding off to y = 250 must not hand that press over to the stick beneath.
    pause->SetAnchor({0, 0});
    pause->pivot = {0, 0};
    pause->size = {100, 100};
    InputInjector::PointerDown(0, In({50, 50}));
    Frame();
    InputInjector::PointerMove(0, In({50, 250}));
    Frame();
    EXPECT_FALSE(JoyStick::isMoveTouch);
    ExpectAt(BaseAt(ui->moveStick), {120, 560}, "still at rest");
}

TEST_F(JoyStickTest, GamepadLeftMovesAndRightAimsWhileHeld) {
    InputInjector::SetGamepadSticks({0, 0.5f}, {0.9f, 0});
    Frame();
    EXPECT_TRUE(JoyStick::isMoveTouch);
    // A part push keeps its length past the dead zone: the car drives slower.
    EXPECT_NEAR(JoyStick::joyVec.y, Input::MoveStick().y, 1e-5f);
    EXPECT_GT(JoyStick::joyVec.y, 0.2f);
    EXPECT_LT(JoyStick::joyVec.y, 0.6f);
    EXPECT_TRUE(JoyStick::isShootTouch);
    // Aiming uses only the direction, so a tilt of 0.9 is published with length 1, unlike the move
    // stick, which keeps its partial length.
    EXPECT_NEAR(JoyStick::shootVec.x, 1, 1e-5f);
    // The knobs show the tilt at the resting rings.
    ExpectAt(KnobAt(ui->moveStick), {120, 560 - Input::MoveStick().y * 100}, "move knob tilted up");
    EXPECT_GT(KnobAt(ui->aimStick).x, 1160 + 50);
    // Centred gamepad sticks act as a release, clearing both flags and bringing the knob back.
    InputInjector::SetGamepadSticks({}, {});
    Frame();
    EXPECT_FALSE(JoyStick::isMoveTouch);
    EXPECT_FALSE(JoyStick::isShootTouch);
    ExpectAt(KnobAt(ui->moveStick), {120, 560}, "move knob centred");
}

}  // namespace
}  // namespace wm::test
