// The crowd's own step clock: whole steps of game time, whatever the frame rate, and agents
// drawn between their last two steps.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <vector>

#include "LentArenaTest.h"
#include "NavTestArena.h"
#include "platform/engine/EngineFixture.h"
#include "platform/engine/Transform.h"
#include "platform/nav/NavMeshAgent.h"
#include "platform/nav/Navigation.h"

namespace wm {
namespace {

TEST(CrowdStepClock, OwedTimeRunsWholeStepsAndKeepsTheRemainder) {
    Navigation nav;
    nav.SetStepSeconds(0.05);
    struct Frame {
        double seconds;
        int steps;
        float fraction;
    };
    // A sequence: each row follows the one before.
    const std::vector<Frame> frames = {
        {0.03, 0, 0.6f},   // not yet a step
        {0.03, 1, 0.2f},   // one, with 0.01 carried over
        {0.0, 0, 0.2f},    // a paused frame changes nothing
        {-0.5, 0, 0.2f},   // nor does nonsense
        {0.14, 3, 0.0f},   // 0.15 owed: three whole steps
        {0.25, 5, 0.0f},   // the longest frame the clock allows
        {1.0, 8, 0.0f},    // past the cap the debt is dropped, not carried into later frames
        {0.02, 0, 0.4f},
    };
    for (size_t i = 0; i < frames.size(); ++i) {
        SCOPED_TRACE("frame " + std::to_string(i));
        EXPECT_EQ(nav.Advance(frames[i].seconds), frames[i].steps);
        EXPECT_NEAR(nav.StepFraction(), frames[i].fraction, 1e-5f);
    }
    EXPECT_EQ(nav.Advance(std::nan("")), 0);
}

TEST(CrowdStepClock, ANewSurfaceOrAnEngineResetStartsTheClockAtZero) {
    Navigation nav;
    nav.Advance(0.04);
    nav.SetNavMesh(NavMesh::Bake(NavArenaGeometry::Disc(20)));
    EXPECT_EQ(nav.StepFraction(), 0.0f);
    EXPECT_EQ(nav.Advance(0.04), 0) << "a whole step from the swap";
    EXPECT_EQ(nav.Advance(0.01), 1);
    nav.Advance(0.03);
    std::unique_ptr<NavMesh> taken = nav.TakeNavMesh();
    EXPECT_EQ(nav.StepFraction(), 0.0f);

    Navigation::AttachToEngine();
    Navigation::Main().Advance(0.04);
    Engine::Reset();
    EXPECT_EQ(Navigation::Main().StepFraction(), 0.0f) << "a fresh run owes the crowd nothing";
}

class CrowdStepTest : public test::LentArenaTest {
protected:
    void TearDown() override {
        LentArenaTest::TearDown();
        Time::SetTargetFrameRate(50);
    }
    static NavMeshAgent* Walker(Vec3 from, Vec3 to) {
        GameObject* obj = GameObject::Create("Zombie");
        obj->transform().SetPosition(from);
        NavMeshAgent* agent = obj->AddComponent<NavMeshAgent>();
        agent->SetSpeed(6);
        agent->SetAcceleration(40);
        agent->SetDestination(to);
        return agent;
    }
};

TEST_F(CrowdStepTest, AgentsMoveTheSameAtAnyFrameRate) {
    std::vector<Vec3> ends;
    for (int fps : {40, 60, 144}) {
        SCOPED_TRACE(std::to_string(fps) + " fps");
        Engine::Reset();
        Navigation::Main().SetNavMesh(Navigation::Main().TakeNavMesh());
        Time::SetTargetFrameRate(fps);
        NavMeshAgent* agent = Walker({0, 0, 30}, {20, 0, 40});
        const uint64_t before = Navigation::Main().StepsTaken();
        Engine::StepGameSeconds(3);
        EXPECT_EQ(Navigation::Main().StepsTaken() - before, 60u) << "20 steps per game second";
        ends.push_back(agent->transform().Position());
    }
    EXPECT_EQ(ends[1], ends[0]);
    EXPECT_EQ(ends[2], ends[0]);
}

TEST_F(CrowdStepTest, APausedGameStepsNothing) {
    Walker({0, 0, 30}, {20, 0, 30});
    Engine::StepFrames(10);
    const uint64_t before = Navigation::Main().StepsTaken();
    Time::SetTimeScale(0);
    Engine::StepFrames(50);
    EXPECT_EQ(Navigation::Main().StepsTaken(), before);
}

// What a 144 Hz display shows of a walker: every frame's drawn position.
TEST_F(CrowdStepTest, DrawnBetweenTheLastTwoStepsAndGlidingFrameByFrame) {
    Time::SetTargetFrameRate(144);
    NavMeshAgent* agent = Walker({0, 0, 30}, {40, 0, 30});
    Navigation& nav = Navigation::Main();
    Engine::StepGameSeconds(1);  // up to speed
    Vec3 lastStep = agent->transform().Position(), stepBefore = lastStep, lastDrawn{};
    uint64_t steps = nav.StepsTaken();
    float longest = 0;
    bool seenStep = false;  // the step before the first one seen here is not known
    for (int frame = 0; frame < 144; ++frame) {
        SCOPED_TRACE("frame " + std::to_string(frame));
        Engine::StepVirtual();
        if (nav.StepsTaken() != steps) {
            ASSERT_EQ(nav.StepsTaken(), steps + 1) << "one step at most in a 144 Hz frame";
            steps = nav.StepsTaken();
            stepBefore = lastStep;
            lastStep = agent->transform().Position();
            seenStep = true;
        }
        Vec3 drawn;
        Quat turn;
        ASSERT_TRUE(agent->DrawPose(nav.StepFraction(), drawn, turn));
        // On the segment between the last two steps, by the clock's fraction.
        const Vec3 expected = Vec3::Lerp(stepBefore, lastStep, nav.StepFraction());
        if (seenStep) {
            EXPECT_NEAR(drawn.x, expected.x, 1e-4f);
            EXPECT_NEAR(drawn.z, expected.z, 1e-4f);
        }
        if (frame > 0) {
            EXPECT_GT(drawn.x, lastDrawn.x) << "never still, never back";
            longest = std::max(longest, drawn.x - lastDrawn.x);
        }
        lastDrawn = drawn;
    }
    // 6 m/s over a 1/144 s frame: no frame jumps by a crowd step's worth.
    EXPECT_LT(longest, 6.0f / 144 * 1.5f);
}

TEST_F(CrowdStepTest, GameCodeMovesAndTurnsShowAtOnce) {
    NavMeshAgent* turning = Walker({0, 0, 30}, {40, 0, 30});
    turning->SetAngularSpeed(90);
    NavMeshAgent* turned = Walker({0, 0, -30}, {40, 0, -30});
    turned->SetUpdateRotation(false);
    Time::SetTargetFrameRate(144);
    Engine::StepGameSeconds(0.5);
    // Between steps, by the crowd's own turn: part of the way.
    const Quat from = turning->transform().Rotation();
    Navigation& nav = Navigation::Main();
    const uint64_t steps = nav.StepsTaken();
    while (nav.StepsTaken() == steps) Engine::StepVirtual();
    Engine::StepVirtual();
    Vec3 at;
    Quat turn;
    ASSERT_TRUE(turning->DrawPose(nav.StepFraction(), at, turn));
    const float drawnYaw = turn.Yaw(), stepYaw = turning->transform().Rotation().Yaw();
    EXPECT_NE(drawnYaw, stepYaw);
    EXPECT_GE(drawnYaw, std::min(from.Yaw(), stepYaw) - 1e-3f);
    EXPECT_LE(drawnYaw, std::max(from.Yaw(), stepYaw) + 1e-3f);

    // Turned by game code each frame (as zombies are): drawn as turned, never lagging a step.
    turned->transform().SetRotation(Quat::Euler({0, 33, 0}));
    ASSERT_TRUE(turned->DrawPose(nav.StepFraction(), at, turn));
    EXPECT_EQ(turn, turned->transform().Rotation());
    // Knocked back by game code: drawn where it is, until the next step glides on from there.
    const Vec3 knocked = turned->transform().Position() + Vec3{0, 0, 0.5f};
    turned->transform().SetPosition(knocked);
    ASSERT_TRUE(turned->DrawPose(nav.StepFraction(), at, turn));
    EXPECT_EQ(at, knocked);

    turned->SetEnabled(false);
    EXPECT_FALSE(turned->DrawPose(nav.StepFraction(), at, turn)) << "off: not the crowd's to place";
}

}  // namespace
}  // namespace wm
