#include <gtest/gtest.h>

#include <cmath>
#include <memory>

#include "NavTestArena.h"
#include "platform/engine/EngineFixture.h"
#include "platform/engine/Log.h"
#include "platform/engine/Transform.h"
#include "platform/nav/NavMeshAgent.h"
#include "platform/nav/Navigation.h"

// Agents made before their arena has a surface (a zombie built at load time, a test scene
// with no arena) must wait quietly and join the crowd once a surface comes.

namespace wm {
namespace {

float Flat(Vec3 a, Vec3 b) { return std::hypot(a.x - b.x, a.z - b.z); }

// Every order an agent can get while no surface exists: each fails cleanly or does nothing.
void ExpectRefusesWithoutSurface(NavAgent& agent) {
    EXPECT_FALSE(agent.IsOnNavMesh());
    EXPECT_FALSE(agent.SetDestination({5, 0, 5}));
    EXPECT_FALSE(agent.Warp({5, 0, 5}));
    EXPECT_FALSE(agent.MoveTo({1, 0, 1}));
    EXPECT_FALSE(agent.SetPath(NavPath{}));
    agent.ResetPath();
    agent.SetStopped(true);
    agent.SetStopped(false);
    agent.SetSpeed(4);
    agent.SetAcceleration(30);
    agent.SetRadius(0.6f);
    agent.SetHeight(1.8f);
    agent.SetStoppingDistance(1);
    EXPECT_FALSE(agent.PathPending());
    EXPECT_FALSE(agent.HasPath());
    EXPECT_EQ(agent.PathStatus(), NavPathStatus::Invalid);
    EXPECT_EQ(agent.RemainingDistance(), 0.0f);
    EXPECT_EQ(agent.Velocity(), Vec3{});
    EXPECT_EQ(agent.DesiredVelocity(), Vec3{});
}

// A facility of its own, so the case does not depend on what earlier tests left in Main().
TEST(NavWithoutMeshTest, AFacilityThatNeverHadASurfaceStepsAndLaterTakesOne) {
    Navigation nav;
    NavAgent* on = nav.CreateAgent({3, 0, 4});
    NavAgent* off = nav.CreateAgent({-3, 0, 4});
    ASSERT_NE(on, nullptr);
    ASSERT_NE(off, nullptr);
    off->SetEnabled(false);
    ExpectRefusesWithoutSurface(*on);
    ExpectRefusesWithoutSurface(*off);
    NavPath path;
    EXPECT_FALSE(nav.CalculatePath({0, 0, 0}, {5, 0, 0}, path));
    EXPECT_FALSE(nav.SamplePosition({0, 0, 0}, 5, nullptr));
    for (int i = 0; i < 5; ++i) nav.Update(0.02f);  // crashed here: a crowd that was never set up
    nav.Update(0);
    on->Place({2, 0, 2});
    EXPECT_EQ(on->Position(), (Vec3{2, 0, 2}));

    ASSERT_TRUE(nav.Bake(NavArenaGeometry::Disc(50)));
    EXPECT_TRUE(on->IsOnNavMesh()) << "joins where it was placed";
    EXPECT_LT(Flat(on->Position(), {2, 0, 2}), 0.01f);
    EXPECT_FALSE(off->IsOnNavMesh()) << "a disabled agent waits until it is enabled";
    EXPECT_EQ(on->Speed(), 4.0f) << "settings given before the surface are kept";
    ASSERT_TRUE(on->SetDestination({10, 0, 2}));
    for (int i = 0; i < 200; ++i) nav.Update(0.02f);
    EXPECT_LT(Flat(on->Position(), {10, 0, 2}), 1.1f) << "stops within its stopping distance";
    off->SetEnabled(true);
    EXPECT_TRUE(off->IsOnNavMesh());
    nav.DestroyAgent(off);
    EXPECT_EQ(nav.AgentCount(), 1u);
}

TEST(NavWithoutMeshTest, AgentsOutliveSwapsAndRemovalsOfTheSurface) {
    Navigation nav;
    ASSERT_TRUE(nav.Bake(NavArenaGeometry::Disc(50)));
    NavAgent* agent = nav.CreateAgent({0, 0, 0});
    ASSERT_TRUE(agent->SetDestination({20, 0, 0}));
    nav.Update(0.02f);

    std::unique_ptr<NavMesh> taken = nav.TakeNavMesh();
    ASSERT_NE(taken, nullptr);
    ExpectRefusesWithoutSurface(*agent);
    for (int i = 0; i < 3; ++i) nav.Update(0.02f);
    nav.SetNavMesh(nullptr);  // clearing again is harmless
    nav.Update(0.02f);
    NavAgent* late = nav.CreateAgent({-5, 0, 0});
    EXPECT_FALSE(late->IsOnNavMesh());

    nav.SetNavMesh(std::move(taken));
    EXPECT_TRUE(agent->IsOnNavMesh());
    EXPECT_TRUE(late->IsOnNavMesh());
    ASSERT_TRUE(agent->SetDestination({20, 0, 0}));
    // Swapped for a new bake while a plan is pending: the crowd is re-made under the agents.
    nav.SetNavMesh(NavMesh::Bake(NavArenaGeometry::Disc(60)));
    EXPECT_TRUE(agent->IsOnNavMesh());
    for (int i = 0; i < 400; ++i) nav.Update(0.02f);
    // The stopping distance given while there was no surface still holds.
    EXPECT_LT(Flat(agent->Position(), {20, 0, 0}), agent->StoppingDistance() + 0.05f)
        << "the destination survives the swap";
    EXPECT_TRUE(agent->HasPath());
}

// The scene-side agent on Main(), with the surface taken out for the case.
class NavMeshAgentWithoutMeshTest : public EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        // Only when there is one: taking from a facility that never had a surface would
        // hide the case of agents made before the first surface.
        if (Navigation::Main().Mesh()) m_lent = Navigation::Main().TakeNavMesh();
    }
    void TearDown() override {
        EngineTest::TearDown();  // destroys the agents first
        if (m_lent) Navigation::Main().SetNavMesh(std::move(m_lent));
        else Navigation::Main().TakeNavMesh();
    }

    // Built as the enemy models do: settings given while the object is still hidden.
    static NavMeshAgent* MakeHiddenZombie(Vec3 at) {
        GameObject* obj = GameObject::Create("Zombie", nullptr, false);
        obj->transform().SetPosition(at);
        NavMeshAgent* agent = obj->AddComponent<NavMeshAgent>();
        agent->SetSpeed(5);
        agent->SetAcceleration(40);
        agent->SetStoppingDistance(0.5f);
        agent->SetRadius(0.6f);
        agent->SetUpdateRotation(false);
        return agent;
    }

    std::unique_ptr<NavMesh> m_lent;
};

TEST_F(NavMeshAgentWithoutMeshTest, EveryOrderFailsCleanlyAndFramesRun) {
    LogCapture log;
    NavMeshAgent* enabled = MakeHiddenZombie({0, 0, 10});
    NavMeshAgent* disabled = MakeHiddenZombie({0, 0, -10});
    EXPECT_FALSE(enabled->SetDestination({5, 0, 5})) << "not yet awake";
    enabled->gameObject()->SetActive(true);
    disabled->gameObject()->SetActive(true);
    disabled->SetEnabled(false);
    Engine::StepFrames(3);

    for (NavMeshAgent* agent : {enabled, disabled}) {
        EXPECT_FALSE(agent->IsOnNavMesh());
        EXPECT_FALSE(agent->SetDestination({5, 0, 5}));
        EXPECT_FALSE(agent->Warp({5, 0, 5}));
        NavPath path;
        EXPECT_FALSE(agent->CalculatePath({5, 0, 5}, path));
        EXPECT_EQ(path.Status(), NavPathStatus::Invalid);
        EXPECT_FALSE(agent->SetPath(path));
        agent->ResetPath();
        agent->SetStopped(true);
        agent->SetStopped(false);
        agent->SetSpeed(6);
        agent->SetHeight(1.5f);
        EXPECT_EQ(agent->Speed(), 6.0f);
        EXPECT_FALSE(agent->PathPending());
        EXPECT_FALSE(agent->HasPath());
        EXPECT_EQ(agent->RemainingDistance(), 0.0f);
        EXPECT_EQ(agent->Velocity(), Vec3{});
        agent->SetEnabled(!agent->Enabled());
        agent->SetEnabled(!agent->Enabled());
    }
    // Game code keeps moving the object; the agent writes nothing while it has no surface.
    enabled->transform().SetPosition({3, 0, 12});
    Engine::StepFrames(5);
    EXPECT_EQ(enabled->transform().Position(), (Vec3{3, 0, 12}));
    EXPECT_FALSE(log.Contains(LogLevel::Error, ""));

    // The arena's surface arrives: the enabled agent joins where its object stands now.
    ASSERT_TRUE(Navigation::Main().Bake(test::TestArenaGeometry()));
    EXPECT_TRUE(enabled->IsOnNavMesh());
    EXPECT_FALSE(disabled->IsOnNavMesh());
    EXPECT_LT(Flat(enabled->Agent()->Position(), {3, 0, 12}), 0.01f);
    EXPECT_EQ(enabled->Agent()->Speed(), 6.0f);
    ASSERT_TRUE(enabled->SetDestination({20, 0, 12}));
    Engine::StepFrames(300);
    EXPECT_LT(Flat(enabled->transform().Position(), {20, 0, 12}), 0.6f);
    disabled->SetEnabled(true);
    EXPECT_TRUE(disabled->IsOnNavMesh());
    EXPECT_TRUE(disabled->Warp({-20, 0, 30}));
}

TEST_F(NavMeshAgentWithoutMeshTest, AgentsKeepWorkingAcrossSurfaceSwapsAndDestruction) {
    NavMeshAgent* a = MakeHiddenZombie({0, 0, 30});
    NavMeshAgent* b = MakeHiddenZombie({5, 0, 30});
    a->gameObject()->SetActive(true);
    b->gameObject()->SetActive(true);
    Engine::StepVirtual();
    ASSERT_TRUE(Navigation::Main().Bake(NavArenaGeometry::Disc(75)));
    ASSERT_TRUE(a->SetDestination({20, 0, 30}));
    Engine::StepFrames(10);

    std::unique_ptr<NavMesh> first = Navigation::Main().TakeNavMesh();
    Engine::StepFrames(3);
    EXPECT_FALSE(a->IsOnNavMesh());
    GameObject::Destroy(b->gameObject());  // let go without a surface
    Engine::StepFrames(2);
    NavMeshAgent* c = MakeHiddenZombie({-5, 0, 30});
    c->gameObject()->SetActive(true);
    Engine::StepFrames(2);

    Navigation::Main().SetNavMesh(NavMesh::Bake(test::TestArenaGeometry()));
    EXPECT_TRUE(a->IsOnNavMesh());
    EXPECT_TRUE(c->IsOnNavMesh());
    Engine::StepFrames(300);
    EXPECT_LT(Flat(a->transform().Position(), {20, 0, 30}), 0.6f) << "still heading where it was sent";
    Navigation::Main().SetNavMesh(std::move(first));
    EXPECT_TRUE(c->SetDestination({0, 0, 0}));
    Engine::StepFrames(2);
}

}  // namespace
}  // namespace wm
