/*
 * Checks the tasks that wrap a single child: Inverter, Repeater, UntilFailure and Cooldown, and
 * WaitTask as well. The first three need no clock and are ticked by hand, one Tick() call at a
 * time. Cooldown and WaitTask measure tree time, so their tests run a real tree through engine
 * frames. In both groups the child is a ScriptTask whose counters tell a repeated run from a
 * continued one.
 */
#include <gtest/gtest.h>

#include "ScriptTask.h"
#include "platform/bt/BasicTasks.h"
#include "platform/bt/BehaviorTree.h"
#include "platform/bt/Composites.h"
#include "platform/bt/Decorators.h"
#include "platform/engine/EngineFixture.h"
#include "platform/engine/Log.h"

namespace wm {
namespace {

using test::F;
using test::R;
using test::S;
using test::ScriptTask;

struct InvertCase {
    TaskStatus child, expected;
};

TEST(Inverter, SwapsSuccessAndFailureAndPassesRunning) {
    const InvertCase cases[] = {{S, F}, {F, S}, {R, R}};
    for (const InvertCase& c : cases) {
        Inverter inv;
        inv.Add<ScriptTask>(c.child);
        EXPECT_EQ(inv.Tick(), c.expected) << TaskStatusName(c.child);
    }
}

TEST(Decorator, WithoutAChildFailsAndTakesNoSecondChild) {
    LogCapture log;
    Log::SetMuted(true);
    Inverter inv;
    // The failure for a missing child is not inverted, so an empty Inverter does not report
    // success.
    EXPECT_EQ(inv.Tick(), F);
    inv.Add<ScriptTask>(S);
    EXPECT_EQ(inv.Add<ScriptTask>(S), nullptr);
    EXPECT_EQ(inv.ChildCount(), 1u);
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "ignored"));
    Log::SetMuted(false);
}

// The child fails each time, yet the runs still count, because endOnFailure is off unless set. The
// third run completes the count and turns the answer from Running into Success.
TEST(Repeater, RunsTheChildCountTimesOnePerTickThenSucceeds) {
    Repeater rep;
    rep.count = 3;
    auto* child = rep.Add<ScriptTask>(F);
    EXPECT_EQ(rep.Tick(), R);
    EXPECT_EQ(rep.Tick(), R);
    EXPECT_EQ(rep.Tick(), S);
    EXPECT_EQ(child->starts, 3);
    EXPECT_EQ(rep.Runs(), 3);
}

TEST(Repeater, EndOnFailureStopsAtTheFirstFailedRun) {
    Repeater rep;
    rep.endOnFailure = true;  // count 0: for ever otherwise
    auto* child = rep.Add<ScriptTask>(std::vector<TaskStatus>{S, S, F});
    EXPECT_EQ(rep.Tick(), R);
    EXPECT_EQ(rep.Tick(), R);
    EXPECT_EQ(rep.Tick(), F);
    EXPECT_EQ(child->starts, 3);
}

TEST(UntilFailure, RepeatsASucceedingChildAndSucceedsWhenItFails) {
    UntilFailure until;
    // The script splits into three runs: S, then R and S, then F. A finished run still answers
    // Running, since the next one waits for the next tick.
    auto* child = until.Add<ScriptTask>(std::vector<TaskStatus>{S, R, S, F});
    EXPECT_EQ(until.Tick(), R);
    EXPECT_EQ(until.Tick(), R);
    EXPECT_EQ(until.Tick(), R);
    EXPECT_EQ(until.Tick(), S);
    EXPECT_EQ(child->starts, 3) << "the running answer kept the second run going";
}

class TreeTest : public EngineTest {
protected:
    BehaviorTree* MakeTree() {
        GameObject* obj = GameObject::Create("Rival");
        return obj->AddComponent<BehaviorTree>();
    }
    void TearDown() override {
        Time::SetTimeScale(1);
        EngineTest::TearDown();
    }
};

// The first attack comes in frame 1. The blocked frame, 0.9 s and 0.1 s then add up to 1.02 s of
// tree time, just past the duration of 1. The second attack starts a new cooldown, so the count
// stays at 2.
TEST_F(TreeTest, CooldownBlocksTheChildForItsDurationOfTreeTime) {
    BehaviorTree* tree = MakeTree();
    auto* cd = tree->MakeRoot<Cooldown>();
    cd->duration = 1.0f;
    auto* attack = cd->Add<ScriptTask>(S);

    Engine::StepVirtual();
    EXPECT_EQ(attack->updates, 1);
    EXPECT_EQ(tree->Status(), S);
    Engine::StepVirtual();
    EXPECT_EQ(tree->Status(), F) << "cooling down";
    EXPECT_TRUE(cd->IsCoolingDown());

    // The pause stops the tree's clock: the cooldown does not run out meanwhile.
    Time::SetTimeScale(0);
    Engine::StepFrames(100);
    EXPECT_TRUE(cd->IsCoolingDown());
    Time::SetTimeScale(1);

    Engine::StepGameSeconds(0.9);
    EXPECT_EQ(attack->updates, 1);
    Engine::StepGameSeconds(0.1);
    EXPECT_EQ(attack->updates, 2) << "free again after one second of ticks";
}

// The duration counts from the child's end, not its start. A child that is still Running is ticked
// on without asking the cooldown.
TEST_F(TreeTest, CooldownStartsAfterALongRunningChildFinishes) {
    BehaviorTree* tree = MakeTree();
    auto* cd = tree->MakeRoot<Cooldown>();
    cd->duration = 0.5f;
    auto* child = cd->Add<ScriptTask>(std::vector<TaskStatus>{R, R, R, S});
    Engine::StepFrames(4);
    EXPECT_EQ(child->updates, 4) << "never blocked while it ran";
    EXPECT_TRUE(cd->IsCoolingDown());
}

TEST_F(TreeTest, WaitRunsForItsDurationInGameTime) {
    BehaviorTree* tree = MakeTree();
    auto* seq = tree->MakeRoot<Sequence>();
    seq->Add<WaitTask>(1.0f);
    auto* after = seq->Add<ScriptTask>(S);
    // This stops one frame of 0.02 s short of the duration. The next frame ends the wait, and the
    // sequence goes on to the following child in the same tick.
    Engine::StepGameSeconds(0.98);
    EXPECT_EQ(after->updates, 0);
    Engine::StepVirtual();
    EXPECT_EQ(after->updates, 1);
}

}  // namespace
}  // namespace wm
