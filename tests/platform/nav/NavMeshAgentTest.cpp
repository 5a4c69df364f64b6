/*
 * Walks NavMeshAgent components over the shared arena and checks where their objects end up,
 * including when game code moves them or the surface beneath them is taken or swapped.
 * LentArenaTest puts the arena into Navigation::Main() before each case; a case then makes an
 * agent, gives it a goal and steps the engine, which moves the object. Whatever surface is in
 * place at the end is taken back for the next case, so a case that takes the arena out has to
 * return it.
 */
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "LentArenaTest.h"
#include "NavTestArena.h"
#include "platform/engine/EngineFixture.h"
#include "platform/engine/Log.h"
#include "platform/engine/Transform.h"
#include "platform/nav/NavMeshAgent.h"
#include "platform/nav/NavMeshSurface.h"
#include "platform/nav/Navigation.h"

namespace wm {
namespace {

// Distance over the ground only; a difference in height goes unnoticed and has to be checked
// apart.
float Flat(Vec3 a, Vec3 b) { return std::hypot(a.x - b.x, a.z - b.z); }

class NavMeshAgentTest : public test::LentArenaTest {
protected:
    // The object is placed before the component is added, so the agent starts there instead of
    // seeing a move by game code. At acceleration 40, speed 6 is reached in 6/40 = 0.15 s.
    static NavMeshAgent* MakeAgent(Vec3 at, float speed = 6) {
        GameObject* obj = GameObject::Create("Zombie");
        obj->transform().SetPosition(at);
        NavMeshAgent* agent = obj->AddComponent<NavMeshAgent>();
        agent->SetSpeed(speed);
        agent->SetAcceleration(40);
        return agent;
    }
    // Frames until the crowd has stepped at least once (it steps at its own rate).
    static void StepCrowd() { Engine::StepGameSeconds(Navigation::Main().StepSeconds()); }
    // Steps until the agent stands still near its end or `frames` have passed.
    static void StepUntilArrived(NavMeshAgent* agent, int frames = 600) {
        // All three conditions are needed: a goal still being planned is not yet reached, and an
        // agent passing its end at speed has not stopped. Running out of frames is not reported,
        // so callers check the position themselves.
        for (int i = 0; i < frames; ++i) {
            Engine::StepVirtual();
            if (!agent->PathPending() && agent->RemainingDistance() < 0.05f && agent->Velocity().Length() < 0.05f)
                return;
        }
    }

};

TEST_F(NavMeshAgentTest, DrivesItsObjectAroundTheBoxToTheDestination) {
    NavMeshAgent* agent = MakeAgent({0, 0, 0});
    ASSERT_TRUE(agent->IsOnNavMesh());
    ASSERT_TRUE(agent->SetDestination({20, 0, 0}));
    EXPECT_TRUE(agent->PathPending()) << "planned during the crowd steps";
    Transform& t = agent->transform();
    // The box lies on the straight line to the goal, so the position is checked on every frame;
    // the end position alone would not show a walk through it.
    for (int i = 0; i < 400 && Flat(t.Position(), {20, 0, 0}) > 0.1f; ++i) {
        Engine::StepVirtual();
        EXPECT_FALSE(test::InsideBox(t.Position())) << "frame " << i;
        EXPECT_EQ(t.Position().y, 0.0f);
    }
    EXPECT_LT(Flat(t.Position(), {20, 0, 0}), 0.1f);
    EXPECT_FALSE(agent->PathPending());
    EXPECT_NEAR(agent->RemainingDistance(), 0, 0.1f);
}

TEST_F(NavMeshAgentTest, FacesWhereItGoesOnlyWhileRotationUpdatesAreOn) {
    NavMeshAgent* turning = MakeAgent({0, 0, 30});
    NavMeshAgent* fixed = MakeAgent({0, 0, -30});
    // Both goals lie towards +x, which is yaw 90, so this agent has the same reason to turn and
    // must still keep its starting yaw of 0.
    fixed->SetUpdateRotation(false);
    turning->SetAngularSpeed(720);
    turning->SetDestination({20, 0, 30});
    fixed->SetDestination({20, 0, -30});
    Engine::StepFrames(40);
    EXPECT_NEAR(turning->transform().Rotation().Yaw(), 90, 2) << "facing +x";
    EXPECT_NEAR(fixed->transform().Rotation().Yaw(), 0, 0.01f);
}

TEST_F(NavMeshAgentTest, NothingMovesWhileGameTimeIsFrozen) {
    NavMeshAgent* agent = MakeAgent({0, 0, 30});
    agent->SetDestination({20, 0, 30});
    Engine::StepFrames(10);
    const Vec3 before = agent->transform().Position();
    Time::SetTimeScale(0);
    Engine::StepFrames(50);
    EXPECT_EQ(agent->transform().Position(), before);
    Time::SetTimeScale(1);
    Engine::StepFrames(5);
    EXPECT_GT(agent->transform().Position().x, before.x);
}

TEST_F(NavMeshAgentTest, StoppedKeepsThePathAndGoesOnWhenReleased) {
    NavMeshAgent* agent = MakeAgent({0, 0, 30});
    agent->SetDestination({20, 0, 30});
    Engine::StepFrames(20);
    agent->SetStopped(true);
    Engine::StepVirtual();
    const Vec3 held = agent->transform().Position();
    Engine::StepFrames(50);
    // Braking from speed 6 at 40 would take 36/80 = 0.45 units, far more than the 0.01 allowed
    // here, so a stop must hold the agent at once and not let it coast.
    EXPECT_LT(Flat(agent->transform().Position(), held), 0.01f);
    EXPECT_TRUE(agent->HasPath());
    EXPECT_EQ(agent->Destination().x, 20);
    agent->SetStopped(false);
    StepUntilArrived(agent);
    EXPECT_LT(Flat(agent->transform().Position(), {20, 0, 30}), 0.1f);
}

TEST_F(NavMeshAgentTest, BrakesAtTheStoppingDistance) {
    NavMeshAgent* agent = MakeAgent({0, 0, 30});
    agent->SetStoppingDistance(3);
    agent->SetDestination({20, 0, 30});
    Engine::StepFrames(300);
    const float left = Flat(agent->transform().Position(), {20, 0, 30});
    // The range lies around the stopping distance of 3: an agent that ignored it would end near 0,
    // while one that halted too early would be left with more than 3.2.
    EXPECT_GT(left, 1.5f);
    EXPECT_LT(left, 3.2f);
    EXPECT_LT(agent->Velocity().Length(), 0.01f);
    EXPECT_TRUE(agent->HasPath()) << "braking is not the end of the path";
}

TEST_F(NavMeshAgentTest, CalculatedPathsReportTheirStatusAndCanBeHandedOver) {
    NavMeshAgent* agent = MakeAgent({0, 0, 0});
    struct Case {
        Vec3 target;
        bool ok;
        NavPathStatus status;
    };
    // A partial path also counts as success, so the return value alone does not say that the
    // target can be reached; only the status does.
    for (const Case c : {Case{{20, 0, 0}, true, NavPathStatus::Complete},
                         Case{test::kPenCenter, true, NavPathStatus::Partial},
                         Case{{500, 0, 0}, false, NavPathStatus::Invalid}}) {
        NavPath path;
        EXPECT_EQ(agent->CalculatePath(c.target, path), c.ok) << c.target.x;
        EXPECT_EQ(path.Status(), c.status) << c.target.x;
    }
    NavPath path;
    ASSERT_TRUE(agent->CalculatePath({20, 0, 0}, path));
    // The planning was already done by CalculatePath, so unlike SetDestination this needs no crowd
    // step before the path and its remaining distance can be read.
    ASSERT_TRUE(agent->SetPath(path));
    EXPECT_FALSE(agent->PathPending()) << "a given path is taken at once";
    EXPECT_TRUE(agent->HasPath());
    EXPECT_NEAR(agent->RemainingDistance(), path.Length(), 0.05f);
    StepUntilArrived(agent);
    EXPECT_LT(Flat(agent->transform().Position(), {20, 0, 0}), 0.1f);
    EXPECT_FALSE(agent->SetPath(NavPath{})) << "an invalid path is refused";
}

TEST_F(NavMeshAgentTest, FollowsTheTransformWhenGameCodeMovesIt) {
    NavMeshAgent* agent = MakeAgent({0, 0, 30});
    agent->SetDestination({20, 0, 30});
    Engine::StepFrames(10);
    Transform& t = agent->transform();

    // A nudge is slid along the surface; the path stays.
    t.SetPosition(t.Position() + Vec3{0, 0, 0.5f});
    NavPath path;
    // No frame runs between the nudge and this plan, so the start has to come from the transform:
    // z 30 + 0.5 = 30.5.
    ASSERT_TRUE(agent->CalculatePath({20, 0, 30}, path));
    EXPECT_NEAR(path.Corners().front().z, 30.5f, 0.05f) << "planned from where the object is now";
    EXPECT_TRUE(agent->HasPath());

    // A long move warps, and the agent goes on to the same destination.
    t.SetPosition({-20, 0, 60});
    StepCrowd();
    // The agent keeps its goal and may already be walking again: one crowd step of 0.05 s at speed
    // 6 covers 0.3 units, which the 0.5 leaves room for.
    EXPECT_LT(Flat(t.Position(), {-20, 0, 60}), 0.5f);
    // The way back is 40 across and 30 down, 50 units or over 8 s at speed 6, hence more frames
    // than the default.
    StepUntilArrived(agent, 900);
    EXPECT_LT(Flat(t.Position(), {20, 0, 30}), 0.1f);

    // Dropped into the box, it is put on the surface just outside.
    t.SetPosition(test::kBoxCenter);
    StepCrowd();
    EXPECT_FALSE(test::InsideBox(t.Position()));
    EXPECT_LT(Flat(t.Position(), test::kBoxCenter), 4.0f);
}

TEST_F(NavMeshAgentTest, WarpTeleportsAndDropsThePath) {
    NavMeshAgent* agent = MakeAgent({0, 0, 30});
    agent->SetDestination({20, 0, 30});
    Engine::StepFrames(5);
    // Unlike a move through the transform, a warp gives up the goal, and it writes the new
    // position without waiting for a step.
    ASSERT_TRUE(agent->Warp({-30, 0, 40}));
    EXPECT_LT(Flat(agent->transform().Position(), {-30, 0, 40}), 0.01f);
    EXPECT_FALSE(agent->HasPath());
    Engine::StepFrames(20);
    EXPECT_LT(Flat(agent->transform().Position(), {-30, 0, 40}), 0.01f) << "no path, no move";

    EXPECT_FALSE(agent->Warp({900, 0, 0}));
    EXPECT_LT(Flat(agent->transform().Position(), {-30, 0, 40}), 0.01f) << "a failed warp changes nothing";
}

TEST_F(NavMeshAgentTest, ADisabledAgentRefusesOrdersAndRejoinsWhereTheObjectIs) {
    NavMeshAgent* agent = MakeAgent({0, 0, 30});
    agent->SetEnabled(false);
    EXPECT_FALSE(agent->SetDestination({20, 0, 30}));
    NavPath path;
    EXPECT_FALSE(agent->CalculatePath({20, 0, 30}, path));
    // Knocked about while off (the physics body moves it).
    agent->transform().SetPosition({5, 0.7f, 40});
    Engine::StepFrames(3);
    EXPECT_EQ(agent->transform().Position(), (Vec3{5, 0.7f, 40})) << "an agent that is off writes nothing";
    agent->SetEnabled(true);
    EXPECT_TRUE(agent->IsOnNavMesh());
    // The crowd's own agent is asked here, not the transform: it has to join below the object's
    // present place, not at {0, 30} where it was switched off.
    EXPECT_LT(Flat(agent->Agent()->Position(), {5, 0, 40}), 0.01f);
    EXPECT_TRUE(agent->SetDestination({20, 0, 30}));
}

TEST_F(NavMeshAgentTest, MoreAgentsThanTheCrowdHoldsAllWalkAndGrowingKeepsTheirGoals) {
    Navigation& nav = Navigation::Main();
    const int count = Navigation::kDefaultCapacity + 20;
    std::vector<NavMeshAgent*> agents;
    for (int i = 0; i < count; ++i) {
        const float a = static_cast<float>(i) * 0.37f;
        // Steps of 0.37 rad on a ring of 60 put one agent about 22 units from the next, but 17
        // steps make 6.29 rad, just over a full turn, so agent 17 starts only about 0.4 from agent
        // 0.
        agents.push_back(MakeAgent({std::sin(a) * 60, 0, std::cos(a) * 60 + 0.01f * static_cast<float>(i)}));
    }
    ASSERT_GE(nav.Capacity(), count);
    for (NavMeshAgent* agent : agents) {
        EXPECT_TRUE(agent->IsOnNavMesh());
        agent->SetDestination({0, 0, -60});
    }
    // No frame has run since the goals were given, so the new crowd has to take over goals as well
    // as positions; an agent that lost its goal would stand still and be missing from the count
    // below.
    nav.Reserve(nav.Capacity() + 50);  // re-makes the crowd under the walking agents
    // Twenty crowd steps: time for the packed crowd to sort itself out and get going.
    Engine::StepGameSeconds(20 * nav.StepSeconds());
    int walking = 0;
    for (NavMeshAgent* agent : agents) walking += agent->Velocity().Length() > 0.5f ? 1 : 0;
    EXPECT_EQ(walking, count) << "every agent is still on its way after the crowd grew";
    EXPECT_NEAR(agents.back()->Destination().z, -60, 0.5f);
}

TEST_F(NavMeshAgentTest, SwappingTheSurfaceKeepsEveryAgentAndRefusesOldPaths) {
    NavMeshAgent* agent = MakeAgent({0, 0, 30});
    NavPath oldPath;
    ASSERT_TRUE(agent->CalculatePath({20, 0, 30}, oldPath));
    agent->SetDestination({20, 0, 30});
    Engine::StepFrames(10);

    std::unique_ptr<NavMesh> lent = Navigation::Main().TakeNavMesh();
    EXPECT_FALSE(agent->IsOnNavMesh());
    EXPECT_FALSE(agent->SetDestination({20, 0, 30}));
    Engine::StepFrames(3);  // no surface: nothing to step, nothing breaks

    Navigation::Main().SetNavMesh(NavMesh::Bake(NavArenaGeometry::Disc(75)));
    EXPECT_TRUE(agent->IsOnNavMesh());
    // A path belongs to the surface it was planned on and is refused on another one, even where
    // its corners would still lie on open ground.
    EXPECT_FALSE(agent->SetPath(oldPath)) << "a path of the old surface";
    EXPECT_TRUE(agent->SetDestination({10, 0, 0})) << "the box is gone in this arena";
    StepUntilArrived(agent);
    EXPECT_LT(Flat(agent->transform().Position(), {10, 0, 0}), 0.1f);
    // TearDown takes back whatever surface is in place, so without this the later cases would run
    // on the plain disc.
    Navigation::Main().SetNavMesh(std::move(lent));
}

TEST_F(NavMeshAgentTest, ShowingAnArenaSwapsItsSurfaceIn) {
    // Created inactive, so that the geometry is filled in before SetActive shows the arena and its
    // surface is baked.
    auto makeArena = [](const char* name, NavArenaGeometry g) {
        GameObject* obj = GameObject::Create(name, nullptr, false);
        obj->AddComponent<NavMeshSurface>()->geometry = std::move(g);
        return obj;
    };
    NavArenaGeometry blocked = NavArenaGeometry::Disc(75);
    blocked.obstacles.push_back(NavObstacle::Box({0, 20}, {10, 10}, 3));
    std::unique_ptr<NavMesh> lent = Navigation::Main().TakeNavMesh();
    GameObject* open = makeArena("M001", NavArenaGeometry::Disc(75));
    GameObject* walled = makeArena("M002", blocked);
    NavMeshAgent* agent = MakeAgent({0, 0, 20});

    open->SetActive(true);
    EXPECT_TRUE(open->GetComponent<NavMeshSurface>()->IsCurrent());
    Vec3 out;
    EXPECT_TRUE(Navigation::Main().SamplePosition({0, 0, 20}, 0.5f, &out));

    open->SetActive(false);
    walled->SetActive(true);
    EXPECT_TRUE(walled->GetComponent<NavMeshSurface>()->IsCurrent());
    // The point is the centre of the walled arena's box, at least 5 units from its sides, so
    // nothing lies within 0.5. In the open arena the same query succeeds.
    EXPECT_FALSE(Navigation::Main().SamplePosition({0, 0, 20}, 0.5f, &out));
    EXPECT_TRUE(agent->IsOnNavMesh()) << "re-joined outside the new box";

    const uint32_t firstBake = open->GetComponent<NavMeshSurface>()->Baked()->Id();
    walled->SetActive(false);
    open->SetActive(true);
    // Every bake gets an id of its own, so an equal id means the very same surface came back, not
    // an equal one baked again.
    EXPECT_EQ(Navigation::Main().Mesh()->Id(), firstBake) << "shown again without a new bake";
    Navigation::Main().SetNavMesh(std::move(lent));
}

TEST_F(NavMeshAgentTest, AnArenaWithBadGroundReportsItAndBakesNothing) {
    // Muting keeps the expected errors out of the test output, while the capture still receives
    // them.
    Log::SetMuted(true);
    LogCapture log;
    GameObject* obj = GameObject::Create("M009", nullptr, false);
    obj->AddComponent<NavMeshSurface>()->geometry = NavArenaGeometry::Polygon({{0, 0}, {1, 1}});
    obj->SetActive(true);
    Log::SetMuted(false);
    EXPECT_TRUE(log.Contains(LogLevel::Error, "outline"));
    EXPECT_TRUE(log.Contains(LogLevel::Error, "M009"));
    EXPECT_FALSE(obj->GetComponent<NavMeshSurface>()->IsCurrent());
}

}  // namespace
}  // namespace wm
