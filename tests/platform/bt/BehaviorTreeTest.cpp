/*
 * Checks how a BehaviorTree component ticks its root task over engine frames, and how tasks share
 * values through its blackboard. Most tests put a ScriptTask with a fixed answer into a tree, step
 * frames of 0.02 s and compare the hook counters with the number of ticks expected. Other tests
 * bind the shared variables of a Probe to blackboard names and read them directly, with no tick
 * needed. The time scale is global, so the fixture restores it after each test.
 */
#include <gtest/gtest.h>

#include "ScriptTask.h"
#include "platform/bt/BasicTasks.h"
#include "platform/bt/BehaviorTree.h"
#include "platform/bt/Composites.h"
#include "platform/bt/SharedVariable.h"
#include "platform/engine/EngineFixture.h"
#include "platform/engine/Log.h"

namespace wm {
namespace {

using test::R;
using test::S;
using test::ScriptTask;

class BehaviorTreeTest : public EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        obj = GameObject::Create("Rival");
        tree = obj->AddComponent<BehaviorTree>();
    }
    void TearDown() override {
        Time::SetTimeScale(1);
        EngineTest::TearDown();
    }
    GameObject* obj = nullptr;
    BehaviorTree* tree = nullptr;
};

// The expected time is built from 0.02f widened to double, because that is not exactly 0.02. Ten
// frames at time scale 0 add neither ticks nor tree time.
TEST_F(BehaviorTreeTest, TicksOncePerFrameAndNotWhileTimeIsStopped) {
    auto* leaf = tree->MakeRoot<ScriptTask>(R);
    Engine::StepFrames(3);
    EXPECT_EQ(leaf->updates, 3);
    EXPECT_EQ(leaf->starts, 1);

    Time::SetTimeScale(0);
    Engine::StepFrames(10);
    EXPECT_EQ(leaf->updates, 3);
    EXPECT_DOUBLE_EQ(tree->GameTime(), 3 * static_cast<double>(0.02f));
}

TEST_F(BehaviorTreeTest, FinishedTreeStartsOverOrKeepsItsAnswer) {
    auto* leaf = tree->MakeRoot<ScriptTask>(S);
    Engine::StepFrames(3);
    EXPECT_EQ(leaf->starts, 3);
    EXPECT_EQ(tree->Completions(), 3);

    // The flag alone does not run a finished tree again, so Restart() arms one more run. Of the
    // three frames that follow, the first runs the leaf and the other two leave the Success
    // standing.
    tree->restartWhenComplete = false;
    tree->Restart();
    Engine::StepFrames(3);
    EXPECT_EQ(leaf->starts, 4) << "ran once more, then stayed done";
    EXPECT_EQ(tree->Status(), S);
}

TEST_F(BehaviorTreeTest, TickIntervalSpacesTheTicksInGameTime) {
    tree->tickInterval = 0.1f;
    auto* leaf = tree->MakeRoot<ScriptTask>(R);
    Engine::StepVirtual();
    EXPECT_EQ(leaf->updates, 1) << "a fresh tree ticks at once";
    // Frames 2 to 5 bring 0.08 s since the first tick, which is under the interval. The sixth
    // frame makes it 0.1 s and the tree ticks again.
    Engine::StepFrames(4);
    EXPECT_EQ(leaf->updates, 1);
    Engine::StepVirtual();
    EXPECT_EQ(leaf->updates, 2);
}

TEST_F(BehaviorTreeTest, DeactivatingTheObjectAbortsAndReactivatingStartsFromTheRoot) {
    auto* seq = tree->MakeRoot<Sequence>();
    auto* first = seq->Add<ScriptTask>(S);
    auto* running = seq->Add<ScriptTask>(R);
    // The first tick passes through the finished child to the running one, so two frames give the
    // running child two updates and the first child one.
    Engine::StepFrames(2);
    obj->SetActive(false);
    // No frame is stepped in between: OnEnd runs within SetActive(false) itself.
    EXPECT_EQ(running->ends, 1);
    Engine::StepFrames(2);
    EXPECT_EQ(running->updates, 2) << "not ticked while inactive";
    obj->SetActive(true);
    Engine::StepVirtual();
    EXPECT_EQ(first->updates, 2) << "started over";
    EXPECT_EQ(running->starts, 2);
}

// Unlike deactivation, a pause leaves the task running: OnEnd is not called, and after Resume()
// the same run goes on without a second OnStart.
TEST_F(BehaviorTreeTest, PauseHoldsTheRunningTaskWithoutEndingIt) {
    auto* leaf = tree->MakeRoot<ScriptTask>(R);
    Engine::StepVirtual();
    tree->Pause();
    Engine::StepFrames(5);
    EXPECT_EQ(leaf->updates, 1);
    EXPECT_TRUE(leaf->IsRunning());
    tree->Resume();
    Engine::StepVirtual();
    EXPECT_EQ(leaf->updates, 2);
    EXPECT_EQ(leaf->starts, 1);
}

// The sequence is already the root when the children are added, so Add itself must hand them the
// owner and call OnAwake. No frame is stepped before the checks.
TEST_F(BehaviorTreeTest, TasksJoinTheTreeOnceEvenWhenAddedLater) {
    auto* seq = tree->MakeRoot<Sequence>();
    auto* early = seq->Add<ScriptTask>(S);
    auto* late = seq->Add<ScriptTask>(S);
    EXPECT_EQ(early->awakes, 1);
    EXPECT_EQ(late->awakes, 1);
    EXPECT_EQ(late->Owner(), tree);
    EXPECT_EQ(late->gameObject(), obj);
}

TEST_F(BehaviorTreeTest, ResetValuesAbortsAndResetsEveryTask) {
    auto* seq = tree->MakeRoot<Sequence>();
    auto* a = seq->Add<ScriptTask>(R);
    Engine::StepVirtual();
    tree->ResetValues();
    EXPECT_EQ(a->ends, 1);
    EXPECT_EQ(a->resets, 1);
}

// A task with one shared variable of each kind the rivals use.
class Probe : public Action {
public:
    // The first argument ties the variable to its task. BindTo takes just a name, so the way to
    // the tree's blackboard leads through that task.
    SharedFloat range{this, 20.0f};
    SharedGameObject target{this, nullptr};

protected:
    TaskStatus OnUpdate() override { return TaskStatus::Success; }
};

TEST_F(BehaviorTreeTest, SharedVariablesReadAndWriteTheBlackboardOnceBound) {
    auto* seq = tree->MakeRoot<Sequence>();
    auto* a = seq->Add<Probe>();
    auto* b = seq->Add<Probe>();
    EXPECT_FLOAT_EQ(a->range.Get(), 20.0f) << "own value while unbound";

    a->range.BindTo("range");
    b->range.BindTo("range");
    EXPECT_FLOAT_EQ(a->range.Get(), 20.0f) << "the blackboard has no such variable yet";
    // Writing through a bound variable creates the blackboard entry, which is why b sees 35
    // although nothing was assigned to it.
    a->range = 35.0f;
    EXPECT_FLOAT_EQ(b->range.Get(), 35.0f);
    EXPECT_FLOAT_EQ(tree->blackboard().Get<float>("range"), 35.0f);

    // ResetTo also cuts the binding: b answers with its own 20 while the entry was last set to 35.
    b->range.ResetTo(20.0f);
    EXPECT_FALSE(b->range.IsShared());
    EXPECT_FLOAT_EQ(b->range.Get(), 20.0f);
}

TEST_F(BehaviorTreeTest, SharedObjectReadsNullOnceTheObjectIsDestroyed) {
    auto* probe = tree->MakeRoot<Probe>();
    probe->target.BindTo("target");
    GameObject* zombie = GameObject::Create("Zombie");
    tree->blackboard().Set<GameObject*>("target", zombie);
    EXPECT_EQ(probe->target.Get(), zombie);
    GameObject::Destroy(zombie);
    // The step gives the destruction time to take effect. The blackboard entry itself is not
    // touched by the test, so the null comes from the read.
    Engine::StepVirtual();
    EXPECT_EQ(probe->target.Get(), nullptr);
}

TEST_F(BehaviorTreeTest, VariableOfAnotherTypeFallsBackToTheOwnValueAndWarnsOnce) {
    LogCapture log;
    Log::SetMuted(true);
    auto* probe = tree->MakeRoot<Probe>();
    probe->range.BindTo("range");
    tree->blackboard().Set<std::string>("range", "far");
    EXPECT_FLOAT_EQ(probe->range.Get(), 20.0f);
    // The second read repeats the mismatch on purpose, to show that the warning is not given per
    // read.
    EXPECT_FLOAT_EQ(probe->range.Get(), 20.0f);
    EXPECT_EQ(log.Count(LogLevel::Warning), 1u);
    EXPECT_TRUE(log.Contains("\"range\""));
    Log::SetMuted(false);
}

// A value is read back just as the type it was stored with, and an int is not converted to float.
// Setting the name again replaces the type as well as the value, so after 1.5f the int read fails.
TEST(Blackboard, KeepsTheTypeLastSet) {
    Blackboard board;
    board.Set("n", 3);
    int n = 0;
    float f = 0;
    EXPECT_TRUE(board.TryGet("n", n));
    EXPECT_EQ(n, 3);
    EXPECT_FALSE(board.TryGet("n", f));
    board.Set("n", 1.5f);
    EXPECT_TRUE(board.TryGet("n", f));
    EXPECT_FALSE(board.TryGet("n", n));
    EXPECT_EQ(board.Get<Vec3>("missing", Vec3{1, 2, 3}).y, 2);
    board.Remove("n");
    EXPECT_FALSE(board.Has("n"));
}

}  // namespace
}  // namespace wm
