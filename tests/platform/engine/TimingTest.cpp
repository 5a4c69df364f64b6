/*
 * Checks on which frame waiting routines and named delayed calls come due, at several time scales.
 * The routines of Waiter store the frame number when they resume, and callbacks raise its counter.
 * Each test starts some of them, steps a fixed number of 0.02 s frames and compares the result.
 * The first step counts as frame 1.
 */
#include <string>
#include <vector>

#include "EngineFixture.h"
#include "platform/engine/Routine.h"

using namespace wm;

namespace {

class Waiter : public Component {
public:
    std::vector<uint64_t> resumedAt;
    int calls = 0;

    Routine WaitGame(float seconds) {
        co_await Wait::Seconds(seconds);
        resumedAt.push_back(Time::FrameCount());
    }
    Routine WaitReal(float seconds) {
        co_await Wait::RealSeconds(seconds);
        resumedAt.push_back(Time::FrameCount());
    }
    Routine WaitFrames(int n) {
        for (int i = 0; i < n; ++i) co_await Wait::Frame();
        resumedAt.push_back(Time::FrameCount());
    }
    Routine Nested() {
        co_await WaitGame(0.05f);
        // The 1000 tells the parent's entry from the child's. A wait of 0.05 s is not over after
        // two frames (0.04 s) but is after three, and the parent goes on in that same frame: 3,
        // then 1003.
        resumedAt.push_back(1000 + Time::FrameCount());
    }
};

struct ScaleCase {
    float scale;
    float waitSeconds;
    // 0 stands for a wait that must not end within the 60 frames of the test.
    uint64_t expectedFrame;  // frames are 0.02 s of real time
};

class RoutineTiming : public EngineTest, public ::testing::WithParamInterface<ScaleCase> {};

}  // namespace

TEST_P(RoutineTiming, GameTimeWaitEndsOnFirstFrameReachingTheDuration) {
    const ScaleCase c = GetParam();
    Time::SetTimeScale(c.scale);
    auto* w = GameObject::Create("w")->AddComponent<Waiter>();
    w->StartRoutine(w->WaitGame(c.waitSeconds));
    Engine::StepFrames(60);
    if (c.expectedFrame == 0) {
        EXPECT_TRUE(w->resumedAt.empty());
    } else {
        ASSERT_EQ(w->resumedAt.size(), 1u);
        EXPECT_EQ(w->resumedAt[0], c.expectedFrame);
    }
}

// At scale 1 a wait of 0.1 s takes 0.1 / 0.02 = 5 frames, and a wait of zero still takes one. At
// scale 0.3 a frame is worth 0.006 s of game time, so 0.06 s takes 10. At scale 0 game time stands
// still.
INSTANTIATE_TEST_SUITE_P(Scales, RoutineTiming,
                         ::testing::Values(ScaleCase{1.0f, 0.1f, 5}, ScaleCase{1.0f, 0.0f, 1},
                                           ScaleCase{0.3f, 0.06f, 10}, ScaleCase{0.0f, 0.1f, 0}));

TEST_F(EngineTest, FrameAndRealTimeWaitsRunAtTimeScaleZero) {
    Time::SetTimeScale(0);
    auto* w = GameObject::Create("w")->AddComponent<Waiter>();
    w->StartRoutine(w->WaitFrames(3));
    w->StartRoutine(w->WaitReal(0.1f));
    Engine::StepFrames(10);
    // Three frames for the first routine and 0.1 / 0.02 = 5 frames of real time for the second.
    EXPECT_EQ(w->resumedAt, (std::vector<uint64_t>{3, 5}));
}

TEST_F(EngineTest, NestedRoutineRunsToItsEndBeforeTheParentGoesOn) {
    auto* w = GameObject::Create("w")->AddComponent<Waiter>();
    w->StartRoutine(w->Nested());
    Engine::StepFrames(5);
    EXPECT_EQ(w->resumedAt, (std::vector<uint64_t>{3, 1003}));
}

TEST_F(EngineTest, DeactivationStopsRoutinesButNotNamedCalls) {
    GameObject* obj = GameObject::Create("w");
    auto* w = obj->AddComponent<Waiter>();
    const RoutineHandle h = w->StartRoutine(w->WaitGame(0.04f));
    // Both the routine and this call would come due on frame 2, so the five frames below show that
    // one was stopped and the other was not.
    w->Invoke("Call", 0.04f, [w] { ++w->calls; });
    obj->SetActive(false);
    Engine::StepFrames(5);
    EXPECT_FALSE(w->IsRoutineRunning(h));
    EXPECT_TRUE(w->resumedAt.empty());
    EXPECT_EQ(w->calls, 1) << "named calls keep firing on inactive objects";
    EXPECT_EQ(w->StartRoutine(w->WaitGame(0.1f)), 0u) << "no routine starts on an inactive object";
}

TEST_F(EngineTest, DestroyCancelsNamedCalls) {
    GameObject* obj = GameObject::Create("w");
    int calls = 0;
    // Would fire on frame 5 if destruction did not cancel it, well within the ten frames stepped.
    obj->AddComponent<Waiter>()->Invoke("Call", 0.1f, [&] { ++calls; });
    GameObject::Destroy(obj);
    Engine::StepFrames(10);
    EXPECT_EQ(calls, 0);
}

struct CallCase {
    float scale;
    float delay;
    // 0 asks for a single call through Invoke instead of a repeating one.
    float rate;
    int frames;
    int expectedCalls;
};

class NamedCallTiming : public EngineTest, public ::testing::WithParamInterface<CallCase> {};

TEST_P(NamedCallTiming, FiresByGameTime) {
    const CallCase c = GetParam();
    Time::SetTimeScale(c.scale);
    auto* w = GameObject::Create("w")->AddComponent<Waiter>();
    if (c.rate > 0) {
        w->InvokeRepeating("Tick", c.delay, c.rate, [w] { ++w->calls; });
    } else {
        w->Invoke("Tick", c.delay, [w] { ++w->calls; });
    }
    Engine::StepFrames(c.frames);
    EXPECT_EQ(w->calls, c.expectedCalls);
}

// Repeats include the one at the start: 50 frames are 1.0 s, so a rate of 0.1 gives 11 calls. At
// scale 0.3, 100 frames make 0.6 s of game time, with calls at 0, 0.3 and 0.6. A zero delay fires
// on the first frame even at scale 0.
INSTANTIATE_TEST_SUITE_P(Scales, NamedCallTiming,
                         ::testing::Values(CallCase{1.0f, 0.1f, 0, 4, 0}, CallCase{1.0f, 0.1f, 0, 5, 1},
                                           CallCase{1.0f, 0.0f, 0.1f, 50, 11}, CallCase{0.3f, 0.0f, 0.3f, 100, 3},
                                           CallCase{0.0f, 0.1f, 0, 100, 0}, CallCase{0.0f, 0.0f, 0, 1, 1}));

TEST_F(EngineTest, ZeroDelayCallRunsInTheCallPhaseNotInsideTheRequest) {
    auto* w = GameObject::Create("w")->AddComponent<Waiter>();
    w->Invoke("Now", 0, [w] { ++w->calls; });
    EXPECT_EQ(w->calls, 0);
    EXPECT_TRUE(w->IsInvoking("Now"));
    Engine::StepVirtual();
    EXPECT_EQ(w->calls, 1);
    EXPECT_FALSE(w->IsInvoking("Now"));
}

TEST_F(EngineTest, CancelByNameLeavesOtherCalls) {
    auto* w = GameObject::Create("w")->AddComponent<Waiter>();
    w->InvokeRepeating("A", 0, 0.02f, [w] { w->calls += 1; });
    // Adds 100 where A adds 1, so a stray call of A would show in the total. Two frames bring two
    // calls of B, hence 200.
    w->InvokeRepeating("B", 0, 0.02f, [w] { w->calls += 100; });
    w->CancelInvoke("A");
    Engine::StepFrames(2);
    EXPECT_EQ(w->calls, 200);
    w->CancelInvoke();
    EXPECT_FALSE(w->IsInvoking());
}
