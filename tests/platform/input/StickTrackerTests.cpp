/*
 * Drives the two on-screen sticks with injected pointers and checks the drag events that come out.
 * The half of the screen where a pointer goes down picks the stick, and the stick then belongs to
 * that pointer id until it lifts, vanishes or is released by a call. Tests inject pointer changes
 * first and then run a frame, which returns the events of that frame.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "platform/input/Input.h"
#include "platform/input/StickTracker.h"

namespace wm {
namespace {

using Type = StickEvent::Type;

class StickTrackerTest : public ::testing::Test {
protected:
    void SetUp() override { Input::Reset(); }
    void TearDown() override { Input::Reset(); }

    // Rolls the input frame and lets the tracker read it.
    const std::vector<StickEvent>& Frame() {
        Input::BeginFrame(1.0f / 60.0f);
        // Read between BeginFrame and EndFrame, while the frame's pointer changes are still there.
        // The result is passed on by reference, so tests that run another frame keep a copy.
        const auto& events = tracker.Update();
        Input::EndFrame();
        return events;
    }

    StickTracker tracker{Vec2{800, 600}};
};

TEST_F(StickTrackerTest, TwoPointersDriveBothSticksAtOnce) {
    InputInjector::PointerDown(0, {100, 100});  // left half: move stick
    InputInjector::PointerDown(1, {700, 100});  // right half: aim stick
    auto events = Frame();
    ASSERT_EQ(events.size(), 2u);
    EXPECT_EQ(events[0].type, Type::DragStart);
    EXPECT_EQ(events[0].stick, StickSide::Move);
    EXPECT_EQ(events[1].stick, StickSide::Aim);

    // Straight up by 100 gives direction (0, 1); the other pointer goes 100 to the left and gives
    // (-1, 0).
    InputInjector::PointerMove(0, {100, 200});
    InputInjector::PointerMove(1, {600, 100});
    events = Frame();
    ASSERT_EQ(events.size(), 2u);
    EXPECT_EQ(events[0].type, Type::Drag);
    EXPECT_EQ(tracker.Drag(StickSide::Move).Direction(), (Vec2{0, 1}));
    EXPECT_EQ(tracker.Drag(StickSide::Aim).Direction(), (Vec2{-1, 0}));

    // The aim finger wandering into the left half keeps aiming.
    InputInjector::PointerMove(1, {50, 100});
    Frame();
    EXPECT_EQ(tracker.Drag(StickSide::Aim).Direction(), (Vec2{-1, 0}));
    EXPECT_EQ(tracker.Drag(StickSide::Move).pointerId, 0);

    InputInjector::PointerUp(0);
    events = Frame();
    ASSERT_EQ(events.size(), 1u);
    EXPECT_EQ(events[0].type, Type::DragEnd);
    EXPECT_EQ(events[0].stick, StickSide::Move);
    EXPECT_FALSE(tracker.Drag(StickSide::Move).held);
    // Lifting one finger leaves the other stick's drag alone.
    EXPECT_TRUE(tracker.Drag(StickSide::Aim).held);
}

TEST_F(StickTrackerTest, SecondPointerInAHeldRegionIsIgnored) {
    InputInjector::PointerDown(0, {100, 100});
    Frame();
    // Also in the left half, where pointer 0 holds the stick. Neither this press nor the later
    // move may give an event or change the owner.
    InputInjector::PointerDown(1, {200, 100});
    EXPECT_TRUE(Frame().empty());
    InputInjector::PointerMove(1, {300, 300});
    EXPECT_TRUE(Frame().empty());
    EXPECT_EQ(tracker.Drag(StickSide::Move).pointerId, 0);
}

TEST_F(StickTrackerTest, ZeroLengthDragGivesZeroDirectionNotNaN) {
    InputInjector::PointerDown(kMousePointerId, {300, 300});
    Frame();
    const StickDrag& drag = tracker.Drag(StickSide::Move);
    EXPECT_EQ(drag.Direction(), (Vec2{}));
    // Dividing the offset by its length would be 0 / 0 here, so a drag of no length has to be
    // handled apart.
    EXPECT_FALSE(std::isnan(drag.KnobOffset(50).x));
    EXPECT_EQ(drag.KnobOffset(50), (Vec2{}));
}

TEST_F(StickTrackerTest, KnobStaysOnTheRingWhileDirectionFollowsTheFinger) {
    InputInjector::PointerDown(0, {100, 100});
    Frame();
    // An offset of (300, 400) has length 500 and direction (0.6, 0.8), so on a ring of 50 the knob
    // sits at (30, 40). On a ring of 1000 the finger is inside, and the knob stays right under it.
    InputInjector::PointerMove(0, {100 + 300, 100 + 400});  // 500 away
    Frame();
    const StickDrag& drag = tracker.Drag(StickSide::Move);
    EXPECT_FLOAT_EQ(drag.Distance(), 500.0f);
    EXPECT_NEAR(drag.KnobOffset(50).x, 30.0f, 1e-4f);
    EXPECT_NEAR(drag.KnobOffset(50).y, 40.0f, 1e-4f);
    EXPECT_NEAR(drag.KnobOffset(1000).Length(), 500.0f, 1e-3f);
}

TEST_F(StickTrackerTest, TapWithinOneFrameStartsAndThenEnds) {
    InputInjector::PointerDown(0, {700, 100});
    // Comes before the first frame is run. The start is reported in that frame and the end in the
    // next, so the two never share a frame.
    InputInjector::PointerUp(0);
    auto events = Frame();
    ASSERT_EQ(events.size(), 1u);
    EXPECT_EQ(events[0].type, Type::DragStart);
    events = Frame();
    ASSERT_EQ(events.size(), 1u);
    EXPECT_EQ(events[0].type, Type::DragEnd);
}

TEST_F(StickTrackerTest, ReleasedStickIsNotRetakenByTheSamePointer) {
    InputInjector::PointerDown(0, {100, 100});
    Frame();
    EXPECT_TRUE(tracker.Release(StickSide::Move));
    // The pointer is still down and moving, but that is not a new press, so the stick stays free.
    InputInjector::PointerMove(0, {150, 150});
    EXPECT_TRUE(Frame().empty());
    EXPECT_FALSE(tracker.Drag(StickSide::Move).held);
}

TEST_F(StickTrackerTest, PointerThatVanishesEndsItsDrag) {
    InputInjector::PointerDown(0, {100, 100});
    Frame();
    // Takes the pointer away with no release, while the tracker keeps its own state. It has to
    // notice the missing id and end the drag itself.
    Input::Reset();
    const auto& events = Frame();
    ASSERT_EQ(events.size(), 1u);
    EXPECT_EQ(events[0].type, Type::DragEnd);
}

}  // namespace
}  // namespace wm
