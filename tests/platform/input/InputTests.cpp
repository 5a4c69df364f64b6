/*
 * Feeds made-up keyboard, mouse, touch and gamepad input into the input system and checks what it
 * reports. SdlEventFeed stands at the event side, with window coordinates and key repeats, while
 * InputInjector sets axes, sticks and buttons directly. Input keeps its state in static form, so
 * the fixture resets it before and after each test. Events take effect as they arrive; stepping a
 * frame ends one-frame edges, moves pointer phases on and eases the axes.
 */
#include <gtest/gtest.h>

#include "platform/input/Input.h"
#include "platform/input/SdlEventFeed.h"

namespace wm {
namespace {

class InputTest : public ::testing::Test {
protected:
    void SetUp() override {
        Input::Reset();
        // The pixel positions expected below are worked out from this size.
        Input::SetScreenSize(800, 600);
    }
    void TearDown() override { Input::Reset(); }

    // One frame of the app loop with no events of its own.
    static void Frame(float dt = 1.0f / 60.0f) {
        // Ending the old frame comes first, so edges such as GetKeyDown are gone before the new
        // frame starts. Events fed after this call belong to the new frame.
        Input::EndFrame();
        Input::BeginFrame(dt);
    }
};

TEST_F(InputTest, ArrowKeysAndWasdDriveTheSameAxesAndOppositeKeysCancel) {
    struct Case {
        std::vector<Key> held;
        float horizontal, vertical;
    };
    const Case cases[] = {
        {{Key::D}, 1, 0},
        {{Key::Right}, 1, 0},
        {{Key::A}, -1, 0},
        {{Key::Left}, -1, 0},
        {{Key::W}, 0, 1},
        {{Key::Up}, 0, 1},
        {{Key::S, Key::Down}, 0, -1},
        {{Key::A, Key::D}, 0, 0},
        {{Key::Left, Key::D}, 0, 0},
        {{Key::D, Key::Right}, 1, 0},  // two keys one way still give 1
        {{Key::W, Key::A}, -1, 1},
    };
    for (const Case& c : cases) {
        // Keys held by the row before would otherwise still count in this one.
        Input::Reset();
        for (Key k : c.held) SdlEventFeed::KeyEvent(true, k);
        // The raw axis answers before any frame has run; the eased one needs the frames below.
        EXPECT_EQ(Input::GetAxisRaw("Horizontal"), c.horizontal);
        EXPECT_EQ(Input::GetAxisRaw("Vertical"), c.vertical);
        for (int i = 0; i < 30; ++i) Frame();  // half a second: eased all the way
        EXPECT_FLOAT_EQ(Input::GetAxis("Horizontal"), c.horizontal);
        EXPECT_FLOAT_EQ(Input::GetAxis("Vertical"), c.vertical);
    }
    EXPECT_EQ(Input::GetAxis("Jump"), 0.0f);
}

TEST_F(InputTest, EasedAxisRisesSnapsThroughZeroAndFallsBack) {
    SdlEventFeed::KeyEvent(true, Key::D);
    Input::BeginFrame(0.1f);
    // The axis rises by 3 per second, so 0.1 s gives 0.3. At that rate full travel takes a third
    // of a second.
    EXPECT_NEAR(Input::GetAxis("Horizontal"), 0.3f, 1e-5f);
    SdlEventFeed::KeyEvent(false, Key::D);
    SdlEventFeed::KeyEvent(true, Key::A);
    Frame(0.1f);
    // Easing on from 0.3 would end at 0 here. The value drops to zero first and then moves 0.3 the
    // other way.
    EXPECT_NEAR(Input::GetAxis("Horizontal"), -0.3f, 1e-5f) << "reversing starts from zero";
    SdlEventFeed::KeyEvent(false, Key::A);
    Frame(0.05f);
    // With no key held it returns at the same rate: -0.3 + 3 * 0.05 = -0.15.
    EXPECT_NEAR(Input::GetAxis("Horizontal"), -0.15f, 1e-5f);
    // A whole second is far more than needed, so the fall has to stop at zero and not run past it.
    Frame(1.0f);
    EXPECT_EQ(Input::GetAxis("Horizontal"), 0.0f);
}

TEST_F(InputTest, KeyEdgesLastOneFrameAndRepeatsAreIgnored) {
    SdlEventFeed::KeyEvent(true, Key::Escape);
    Input::BeginFrame(0.016f);
    EXPECT_TRUE(Input::GetKeyDown(Key::Escape));
    EXPECT_TRUE(Input::GetKey(Key::Escape));
    Frame();
    // A repeat arrives while the key is already down and must not raise a second down edge.
    SdlEventFeed::KeyEvent(true, Key::Escape, /*repeat=*/true);
    EXPECT_FALSE(Input::GetKeyDown(Key::Escape));
    EXPECT_TRUE(Input::GetKey(Key::Escape));
    SdlEventFeed::KeyEvent(false, Key::Escape);
    EXPECT_TRUE(Input::GetKeyUp(Key::Escape));
    Frame();
    EXPECT_FALSE(Input::GetKeyUp(Key::Escape));

    // A tap inside one frame still shows both edges.
    SdlEventFeed::KeyEvent(true, Key::Space);
    SdlEventFeed::KeyEvent(false, Key::Space);
    EXPECT_TRUE(Input::GetKeyDown(Key::Space));
    // Both edges are kept apart from the held state, so a press shorter than a frame is still
    // noticed although GetKey is already false.
    EXPECT_TRUE(Input::GetKeyUp(Key::Space));
    EXPECT_FALSE(Input::GetKey(Key::Space));
}

TEST_F(InputTest, LosingFocusReleasesHeldKeysAndPointers) {
    SdlEventFeed::KeyEvent(true, Key::W);
    SdlEventFeed::MouseButton(true, 100, 100);
    Frame();
    // Counts as a release: the key and its axis drop at once, while the pointer stays listed as
    // Ended so that its user can see the drag finish.
    SdlEventFeed::FocusLost();
    EXPECT_FALSE(Input::GetKey(Key::W));
    EXPECT_EQ(Input::GetAxisRaw("Vertical"), 0.0f);
    ASSERT_EQ(Input::Pointers().size(), 1u);
    EXPECT_EQ(Input::Pointers()[0].phase, PointerPhase::Ended);
}

TEST_F(InputTest, TwoFingersAreTwoPointersInPixelsWithYUp) {
    // Finger positions are fractions of the window with y going down. On 800 x 600, (0.25, 0.5)
    // becomes (200, 300), and (0.75, 0.25) becomes (600, 450) because y is turned over: (1 - 0.25)
    // * 600. The feed's finger ids 100 and 101 become pointer ids 0 and 1.
    SdlEventFeed::Finger(SdlEventFeed::FingerAction::Down, 7, 100, 0.25f, 0.5f);
    SdlEventFeed::Finger(SdlEventFeed::FingerAction::Down, 7, 101, 0.75f, 0.25f);
    auto pointers = Input::Pointers();
    ASSERT_EQ(pointers.size(), 2u);
    EXPECT_EQ(pointers[0].id, 0);
    EXPECT_EQ(pointers[1].id, 1);
    EXPECT_EQ(pointers[0].position, (Vec2{200, 300}));
    EXPECT_EQ(pointers[1].position, (Vec2{600, 450}));
    EXPECT_EQ(pointers[1].phase, PointerPhase::Began);

    Frame();
    SdlEventFeed::Finger(SdlEventFeed::FingerAction::Motion, 7, 101, 0.5f, 0.25f);
    pointers = Input::Pointers();
    EXPECT_EQ(pointers[0].phase, PointerPhase::Stationary);
    EXPECT_EQ(pointers[1].phase, PointerPhase::Moved);
    // From 0.75 to 0.5 of 800 pixels is 200 to the left.
    EXPECT_EQ(pointers[1].delta, (Vec2{-200, 0}));

    SdlEventFeed::Finger(SdlEventFeed::FingerAction::Up, 7, 100, 0.25f, 0.5f);
    // A lifted finger stays listed as Ended for the rest of the frame and is gone after the next
    // one begins.
    EXPECT_EQ(Input::FindPointer(0)->phase, PointerPhase::Ended);
    Frame();
    EXPECT_EQ(Input::FindPointer(0), nullptr);
    // The next finger takes the free id while finger 1 keeps its own.
    SdlEventFeed::Finger(SdlEventFeed::FingerAction::Down, 7, 102, 0.1f, 0.1f);
    EXPECT_NE(Input::FindPointer(0), nullptr);
    EXPECT_EQ(Input::FindPointer(1)->position, (Vec2{400, 450}));
}

TEST_F(InputTest, MouseCopiesOfTouchesAreNotExtraPointers) {
    SdlEventFeed::Finger(SdlEventFeed::FingerAction::Down, 7, 1, 0.5f, 0.5f);
    // Same spot as the finger, since 0.5 of 800 x 600 is (400, 300). Without the fromTouch mark
    // being honoured, one touch would count as two pointers.
    SdlEventFeed::MouseButton(true, 400, 300, /*fromTouch=*/true);
    ASSERT_EQ(Input::Pointers().size(), 1u);
    EXPECT_FALSE(Input::Pointers()[0].isMouse);
}

TEST_F(InputTest, MouseIsAPointerOnlyWhileTheLeftButtonIsDown) {
    // Moving without a button updates the mouse position but makes no pointer. Window y 590 lies
    // 10 above the bottom of 600.
    SdlEventFeed::MouseMotion(10, 590);
    EXPECT_TRUE(Input::Pointers().empty());
    EXPECT_EQ(Input::MousePosition(), (Vec2{10, 10}));
    SdlEventFeed::MouseButton(true, 10, 590);
    ASSERT_EQ(Input::Pointers().size(), 1u);
    EXPECT_EQ(Input::Pointers()[0].id, kMousePointerId);
    // Down and up inside one frame: Began now, Ended on the next frame.
    SdlEventFeed::MouseButton(false, 10, 590);
    EXPECT_EQ(Input::Pointers()[0].phase, PointerPhase::Began);
    Frame();
    ASSERT_EQ(Input::Pointers().size(), 1u);
    EXPECT_EQ(Input::Pointers()[0].phase, PointerPhase::Ended);
    Frame();
    EXPECT_TRUE(Input::Pointers().empty());
}

TEST_F(InputTest, InjectorOverridesAxesAndDrivesTheStickPad) {
    // An injected value skips the easing, so GetAxis gives it with no frame run. The -3 on the
    // other axis comes back limited to -1.
    InputInjector::SetAxis("Horizontal", 0.4f);
    InputInjector::SetAxis("Vertical", -3.0f);
    EXPECT_EQ(Input::GetAxis("Horizontal"), 0.4f);
    EXPECT_EQ(Input::GetAxisRaw("Vertical"), -1.0f);
    InputInjector::ClearAxis("Horizontal");
    // With the override gone the axis follows the keys again, and none is held.
    EXPECT_EQ(Input::GetAxis("Horizontal"), 0.0f);

    EXPECT_FALSE(Input::GamepadConnected());
    // Setting the sticks also makes the pad count as connected. The left stick's length is about
    // 0.14, inside the dead zone of 0.2.
    InputInjector::SetGamepadSticks({0.1f, 0.1f}, {0.0f, 1.0f});
    EXPECT_TRUE(Input::GamepadConnected());
    EXPECT_EQ(Input::MoveStick(), (Vec2{})) << "inside the dead zone";
    EXPECT_TRUE(Input::AimStickHeld());
    EXPECT_NEAR(Input::AimStick().y, 1.0f, 1e-5f);

    // Just past the dead zone reads small, not a jump to 0.2.
    InputInjector::SetGamepadSticks({0.3f, 0.0f}, {0.15f, 0.0f});
    // The range past the dead zone is stretched back to 0..1: (0.3 - 0.2) / (1 - 0.2) = 0.125.
    EXPECT_NEAR(Input::MoveStick().x, 0.125f, 1e-5f);
    EXPECT_FALSE(Input::AimStickHeld());

    InputInjector::PressGamepadButton(GamepadButton::Start);
    EXPECT_TRUE(Input::GetGamepadButtonDown(GamepadButton::Start));
    Frame();
    EXPECT_FALSE(Input::GetGamepadButtonDown(GamepadButton::Start));
    // Only the edge ends with the frame; the button counts as held because nothing has released
    // it.
    EXPECT_TRUE(Input::GetGamepadButton(GamepadButton::Start));

    InputInjector::SetGamepadConnected(false);
    EXPECT_FALSE(Input::GamepadConnected());
    EXPECT_EQ(Input::AimStick(), (Vec2{}));
}

}  // namespace
}  // namespace wm
