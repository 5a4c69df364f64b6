/*
 * Checks how Sequence, Selector and Parallel combine the answers of their children, and what Abort
 * does to the tasks below. The composites are ticked by hand without a tree or an engine, so one
 * Tick() call stands for one frame. ScriptTask children give the answers, and their counters show
 * which child was reached, started again or ended early. A table covers the first tick of the two
 * ordered composites, and separate tests cover what is remembered from one tick to the next.
 */
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "ScriptTask.h"
#include "platform/bt/Composites.h"

namespace wm {
namespace {

using test::F;
using test::R;
using test::S;
using test::ScriptTask;

// One row of the table: a fresh composite, one tick. The lists answers and updated must have the
// same length, as the test indexes updated by child.
struct OrderCase {
    const char* label;
    bool selector;
    std::vector<TaskStatus> answers;  // one per child
    TaskStatus expected;
    std::vector<int> updated;  // how often each child was updated in the one tick
};

class CompositeOrder : public ::testing::TestWithParam<OrderCase> {};

TEST_P(CompositeOrder, RunsChildrenUntilOneDecides) {
    const OrderCase& c = GetParam();
    std::unique_ptr<ParentTask> parent;
    if (c.selector) parent = std::make_unique<Selector>();
    else parent = std::make_unique<Sequence>();
    std::vector<ScriptTask*> kids;
    for (TaskStatus a : c.answers) kids.push_back(parent->Add<ScriptTask>(a));

    EXPECT_EQ(parent->Tick(), c.expected);
    for (size_t i = 0; i < kids.size(); ++i) EXPECT_EQ(kids[i]->updates, c.updated[i]) << "child " << i;
}

// With {S, F, S} a sequence passes the first child, ends at the second and never updates the
// third, hence {1, 1, 0}. The label becomes part of the test's name, so it must be unique and made
// of letters, digits or underscores.
INSTANTIATE_TEST_SUITE_P(Table, CompositeOrder,
    ::testing::Values(
        OrderCase{"SequenceAllSucceed", false, {S, S, S}, S, {1, 1, 1}},
        OrderCase{"SequenceStopsAtFailure", false, {S, F, S}, F, {1, 1, 0}},
        OrderCase{"SequenceWaitsOnRunning", false, {S, R, S}, R, {1, 1, 0}},
        OrderCase{"EmptySequenceSucceeds", false, {}, S, {}},
        OrderCase{"SelectorStopsAtSuccess", true, {F, S, F}, S, {1, 1, 0}},
        OrderCase{"SelectorAllFail", true, {F, F}, F, {1, 1}},
        OrderCase{"SelectorWaitsOnRunning", true, {F, R, S}, R, {1, 1, 0}},
        OrderCase{"EmptySelectorFails", true, {}, F, {}}),
    [](const auto& info) { return std::string(info.param.label); });

TEST(Sequence, ResumesAtTheRunningChildWithoutRecheckingEarlierOnes) {
    Sequence seq;
    auto* first = seq.Add<ScriptTask>(S);
    // The vector type is spelled out because a bare braced list cannot be deduced through a
    // forwarding template such as Add.
    auto* second = seq.Add<ScriptTask>(std::vector<TaskStatus>{R, R, S});
    auto* third = seq.Add<ScriptTask>(S);

    EXPECT_EQ(seq.Tick(), R);
    EXPECT_EQ(seq.Tick(), R);
    // The second child succeeds in this tick and the third runs in the same one, so no frame is
    // lost between children.
    EXPECT_EQ(seq.Tick(), S);
    EXPECT_EQ(first->updates, 1);
    EXPECT_EQ(second->starts, 1);
    EXPECT_EQ(second->updates, 3);
    EXPECT_EQ(third->updates, 1);
    // Started again from the top on the next activation.
    EXPECT_EQ(seq.Tick(), S);
    // The second child's script is used up by now and repeats its last answer, Success, which lets
    // the whole sequence finish in one tick.
    EXPECT_EQ(first->updates, 2);
}

TEST(Sequence, ReactiveOneAbortsTheRunningActionWhenItsConditionFails) {
    // True makes the sequence reactive: it asks the earlier children again at each tick instead of
    // resuming at the running one.
    Sequence seq(true);
    auto* guard = seq.Add<ScriptTask>(S, "guard");
    auto* action = seq.Add<ScriptTask>(R, "action");

    EXPECT_EQ(seq.Tick(), R);
    EXPECT_EQ(seq.Tick(), R);
    EXPECT_EQ(guard->updates, 2) << "checked at every tick";
    EXPECT_EQ(action->starts, 1) << "kept running, not restarted";

    guard->SetAnswer(F);
    EXPECT_EQ(seq.Tick(), F);
    EXPECT_FALSE(action->IsRunning());
    EXPECT_EQ(action->ends, 1) << "aborted";
}

// While the lower branch runs, the higher one is still asked first. Once flee answers Running it
// takes over, and wander gets its OnEnd within that same tick, so the two are not left running
// together.
TEST(Selector, ReactiveOneSwitchesToAHigherBranchAndAbortsTheLowerOne) {
    Selector sel(true);
    auto* flee = sel.Add<ScriptTask>(F, "flee");
    auto* wander = sel.Add<ScriptTask>(R, "wander");

    EXPECT_EQ(sel.Tick(), R);
    EXPECT_TRUE(wander->IsRunning());
    flee->SetAnswer(R);
    EXPECT_EQ(sel.Tick(), R);
    EXPECT_TRUE(flee->IsRunning());
    EXPECT_FALSE(wander->IsRunning());
    EXPECT_EQ(wander->ends, 1);
}

TEST(Parallel, RequireAllFailsAtTheFirstFailureAndAbortsTheOthers) {
    Parallel par(ParallelPolicy::RequireAll);
    auto* runner = par.Add<ScriptTask>(R);
    auto* failing = par.Add<ScriptTask>(std::vector<TaskStatus>{R, F});
    auto* done = par.Add<ScriptTask>(S);

    EXPECT_EQ(par.Tick(), R);
    // The runner was added before the failing child, so it still gets its second update in this
    // tick before the failure ends it.
    EXPECT_EQ(par.Tick(), F);
    EXPECT_EQ(runner->updates, 2);
    EXPECT_EQ(runner->ends, 1) << "aborted when the parallel failed";
    EXPECT_EQ(failing->ends, 1);
    EXPECT_EQ(done->updates, 1) << "a finished child is not ticked again in the same activation";
}

TEST(Parallel, RequireAllSucceedsOnceEveryChildHas) {
    // The default policy acts as RequireAll: the first child's success at tick 1 is kept until the
    // second child succeeds at tick 3.
    Parallel par;
    par.Add<ScriptTask>(S);
    par.Add<ScriptTask>(std::vector<TaskStatus>{R, R, S});
    EXPECT_EQ(par.Tick(), R);
    EXPECT_EQ(par.Tick(), R);
    EXPECT_EQ(par.Tick(), S);
}

TEST(Parallel, RequireOneSucceedsAtTheFirstSuccessAndFailsOnlyWhenAllFail) {
    Parallel one(ParallelPolicy::RequireOne);
    auto* slow = one.Add<ScriptTask>(R);
    one.Add<ScriptTask>(std::vector<TaskStatus>{F});
    one.Add<ScriptTask>(std::vector<TaskStatus>{R, S});
    // One child has already failed here, but that decides nothing while others may still succeed.
    EXPECT_EQ(one.Tick(), R);
    EXPECT_EQ(one.Tick(), S);
    EXPECT_EQ(slow->ends, 1);

    Parallel none(ParallelPolicy::RequireOne);
    none.Add<ScriptTask>(F);
    none.Add<ScriptTask>(std::vector<TaskStatus>{R, F});
    EXPECT_EQ(none.Tick(), R);
    // The first child failed a tick earlier and is not run again, but its failure still counts
    // towards all having failed.
    EXPECT_EQ(none.Tick(), F);
}

TEST(Task, AbortEndsEveryRunningTaskBelowAndLeavesIdleOnesAlone) {
    Sequence root;
    auto* inner = root.Add<Sequence>();
    auto* leaf = inner->Add<ScriptTask>(R);
    // The sequence never gets past inner, so this task is not started and must not receive an
    // OnEnd from the abort.
    auto* idle = root.Add<ScriptTask>(S);

    root.Tick();
    root.Abort();
    EXPECT_FALSE(root.IsRunning());
    EXPECT_FALSE(inner->IsRunning());
    EXPECT_EQ(leaf->ends, 1);
    EXPECT_EQ(idle->ends, 0);
    root.Abort();
    EXPECT_EQ(leaf->ends, 1) << "a second abort does nothing";
}

}  // namespace
}  // namespace wm
