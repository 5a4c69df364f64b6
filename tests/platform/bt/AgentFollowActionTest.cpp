/*
 * Runs an AgentFollowAction as the root of a behavior tree on a car and checks when it plans a new
 * destination, when it stops the agent and when it fails. The fixture bakes one navigation mesh
 * for the suite and lends it to Navigation::Main() for the length of each test. A test sets the
 * target, steps virtual frames, then reads the outcome from the tree's status, the agent's
 * destination and stop flag, and the action's own fields.
 */
#include <gtest/gtest.h>

#include <memory>

#include "platform/bt/AgentFollowAction.h"
#include "platform/bt/BehaviorTree.h"
#include "platform/engine/EngineFixture.h"
#include "platform/engine/Log.h"
#include "platform/nav/NavMesh.h"
#include "platform/nav/NavMeshAgent.h"
#include "platform/nav/Navigation.h"

namespace wm {
namespace {

// Height is left out, so a planned point that lies above or below the target still counts as being
// at it.
float Flat(Vec3 a, Vec3 b) { return std::hypot(a.x - b.x, a.z - b.z); }

class AgentFollowTest : public EngineTest {
protected:
    static void SetUpTestSuite() { s_mesh = NavMesh::Bake(NavArenaGeometry::Disc(40)); }
    static void TearDownTestSuite() { s_mesh.reset(); }
    void SetUp() override {
        EngineTest::SetUp();
        ASSERT_NE(s_mesh, nullptr);
        // The move leaves s_mesh null while a test runs. TearDown has to take the mesh back, or
        // the assert above fails in the next test.
        Navigation::Main().SetNavMesh(std::move(s_mesh));
        car = GameObject::Create("Rival");
        agent = car->AddComponent<NavMeshAgent>();
        agent->SetSpeed(8);
        agent->SetAcceleration(40);
        tree = car->AddComponent<BehaviorTree>();
        follow = tree->MakeRoot<AgentFollowAction>();
        target = GameObject::Create("Target");
        target->transform().SetPosition({15, 0, 0});
    }
    void TearDown() override {
        // The scene is emptied first, so the agent is gone before the mesh it walks on is taken
        // out of Navigation.
        EngineTest::TearDown();
        s_mesh = Navigation::Main().TakeNavMesh();
    }

    static std::unique_ptr<NavMesh> s_mesh;
    GameObject* car = nullptr;
    NavMeshAgent* agent = nullptr;
    BehaviorTree* tree = nullptr;
    AgentFollowAction* follow = nullptr;
    GameObject* target = nullptr;
};
std::unique_ptr<NavMesh> AgentFollowTest::s_mesh;

TEST_F(AgentFollowTest, FailsWithoutATarget) {
    Engine::StepVirtual();
    EXPECT_EQ(tree->Status(), TaskStatus::Failure);
}

TEST_F(AgentFollowTest, PlansAtOnceThenOnlyWhenTheTargetMovedByMoveDistance) {
    follow->target = target;
    Engine::StepVirtual();
    EXPECT_EQ(tree->Status(), TaskStatus::Running);
    EXPECT_TRUE(follow->hasMoved);
    EXPECT_LT(Flat(agent->Destination(), {15, 0, 0}), 0.3f);

    target->transform().SetPosition({15, 0, 1.5f});
    Engine::StepVirtual();
    EXPECT_LT(Flat(agent->Destination(), {15, 0, 0}), 0.3f) << "moved less than 2: no new plan";

    // This is 1 unit from the last position but 2.5 from the last planned one, {15, 0, 0}. A new
    // plan here shows that the distance is measured from lastTargetPosition, so small steps add
    // up.
    target->transform().SetPosition({15, 0, 2.5f});
    Engine::StepVirtual();
    EXPECT_LT(Flat(agent->Destination(), {15, 0, 2.5f}), 0.3f);
    EXPECT_LT(Flat(follow->lastTargetPosition, {15, 0, 2.5f}), 1e-4f);
}

TEST_F(AgentFollowTest, StopsNextToATargetThatKeepsStillAndFollowsAgainWhenItMoves) {
    follow->target = target;
    // The loop ends as soon as the agent stops. 400 frames of 0.02 s give 8 s, while 15 units at
    // speed 8 take about 2 s.
    for (int i = 0; i < 400 && !agent->IsStopped(); ++i) Engine::StepVirtual();
    ASSERT_TRUE(agent->IsStopped());
    EXPECT_LT(Flat(car->transform().Position(), target->transform().Position()), 2.0f);
    EXPECT_FALSE(follow->hasMoved);

    target->transform().SetPosition({-10, 0, 0});
    Engine::StepVirtual();
    EXPECT_FALSE(agent->IsStopped()) << "setting a destination un-stops the agent";
    EXPECT_TRUE(follow->hasMoved);
}

TEST_F(AgentFollowTest, ResetClearsTheTargetAndRestoresMoveDistance) {
    follow->target = target;
    follow->moveDistance = 5.0f;
    Engine::StepVirtual();
    tree->ResetValues();
    EXPECT_EQ(follow->target.Get(), nullptr);
    EXPECT_FLOAT_EQ(follow->moveDistance.Get(), 2.0f);
    EXPECT_TRUE(agent->IsStopped()) << "the base stops the agent when the task is aborted";
}

TEST_F(AgentFollowTest, TargetFromTheBlackboardIsFollowedUntilItIsDestroyed) {
    follow->target.BindTo("target");
    tree->blackboard().Set<GameObject*>("target", target);
    Engine::StepVirtual();
    EXPECT_EQ(tree->Status(), TaskStatus::Running);
    GameObject::Destroy(target);
    Engine::StepFrames(2);
    EXPECT_EQ(tree->Status(), TaskStatus::Failure);
}

// The task keeps Running through three ticks yet warns once, naming both the object and the
// component it lacks. The fixture's own car has no target here and must add no warning. Muting is
// global state, so it is switched back at the end.
TEST_F(AgentFollowTest, WithoutAnAgentItWarnsOnceAndDoesNotMove) {
    LogCapture log;
    Log::SetMuted(true);
    GameObject* bare = GameObject::Create("Bare");
    auto* bareTree = bare->AddComponent<BehaviorTree>();
    auto* task = bareTree->MakeRoot<AgentFollowAction>();
    task->target = target;
    Engine::StepFrames(3);
    EXPECT_EQ(bareTree->Status(), TaskStatus::Running);
    EXPECT_EQ(log.Count(LogLevel::Warning), 1u);
    EXPECT_TRUE(log.Contains("Bare"));
    EXPECT_TRUE(log.Contains("NavMeshAgent"));
    Log::SetMuted(false);
}

}  // namespace
}  // namespace wm
