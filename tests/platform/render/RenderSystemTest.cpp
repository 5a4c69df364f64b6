// Scene drawing through components, on the null renderer: what RenderFrame records.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/engine/Engine.h"
#include "platform/engine/EngineFixture.h"
#include "platform/engine/Log.h"
#include "platform/engine/Time.h"
#include "platform/particles/ParticleSystem.h"
#include "platform/render/CameraComponent.h"
#include "platform/render/MeshBuilder.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/NullRenderer.h"
#include "platform/render/RenderSystem.h"

namespace wm {
namespace {

// Each call makes separate geometry. Tests that want sharing must pass the same pointer to several
// renderers.
std::shared_ptr<const MeshData> BoxMesh() {
    MeshBuilder b;
    b.Box({1, 1, 1}, Color::White());
    return std::make_shared<const MeshData>(b.Take());
}

class RenderSystemTest : public EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        Renderer::SetCurrent(&renderer);
    }
    // Runs after the test body, when the locals that hooks captured by reference are gone, so the
    // hooks must not run again. Meshes are released while the renderer they were uploaded to is
    // still alive and current.
    void TearDown() override {
        RenderSystem::ClearHooks();
        RenderSystem::ReleaseMeshes();
        EngineTest::TearDown();
        Renderer::SetCurrent(nullptr);
    }

    MeshRenderer* Spawn(const std::string& name, Vec3 at, std::shared_ptr<const MeshData> mesh) {
        GameObject* obj = GameObject::Create(name);
        obj->transform().SetPosition(at);
        return obj->AddComponent<MeshRenderer>(std::move(mesh));
    }
    // The returned records belong to the renderer and every frame starts them afresh, so read what
    // you need before calling this again.
    const Renderer::FrameCommands& Frame() {
        RenderSystem::RenderFrame();
        return renderer.LastFrame();
    }

    NullRenderer renderer{640, 360};
};

TEST_F(RenderSystemTest, DrawsActiveVisibleMeshRenderersWithTheirLook) {
    const auto box = BoxMesh();
    MeshRenderer* car = Spawn("car", {5, 0, 2}, box);
    // The object stands at y = 0, so the drawn y of 1 below comes from this offset alone.
    car->offset = {0, 1, 0};
    car->tint = Color(1, 0, 0);
    car->flash = 3;  // clamped
    MeshRenderer* hidden = Spawn("hidden", {}, box);
    hidden->visible = false;
    Spawn("inactive", {}, box)->gameObject()->SetActive(false);
    Spawn("disabled", {}, box)->SetEnabled(false);
    // A tint with zero alpha leaves the mesh out of the frame altogether, just as visible = false
    // does.
    Spawn("faded out", {}, box)->tint.a = 0;
    GameObject::Create("no mesh")->AddComponent<MeshRenderer>();

    const auto& frame = Frame();
    ASSERT_EQ(frame.meshes.size(), 1u);
    const Vec3 at = frame.meshes[0].world.Translation();
    EXPECT_FLOAT_EQ(at.x, 5);
    EXPECT_FLOAT_EQ(at.y, 1);
    EXPECT_FLOAT_EQ(at.z, 2);
    EXPECT_TRUE(frame.meshes[0].tint == Color(1, 0, 0));
    EXPECT_FLOAT_EQ(frame.meshes[0].flash, 1);

    hidden->visible = true;
    EXPECT_EQ(Frame().meshes.size(), 2u);
}

TEST_F(RenderSystemTest, ChildMeshesFollowTheirParent) {
    const auto box = BoxMesh();
    MeshRenderer* body = Spawn("car", {0, 0, 10}, box);
    GameObject* head = GameObject::Create("turret", &body->transform());
    head->transform().SetLocalPosition({0, 2, 0});
    head->AddComponent<MeshRenderer>(box);
    // The turret sits on the car's vertical axis, so turning the car by 90 degrees leaves it at
    // height 2 and z = 10, the parent's own z.
    body->transform().SetRotation(Quat::Euler(0, 90, 0));
    const auto& frame = Frame();
    ASSERT_EQ(frame.meshes.size(), 2u);
    EXPECT_NEAR(frame.meshes[1].world.Translation().y, 2, 1e-5f);
    EXPECT_NEAR(frame.meshes[1].world.Translation().z, 10, 1e-5f);
    // Engine::Reset reads a destroyed child through its snapshot; spare it the hierarchy.
    Engine::DestroyImmediate(head);
}

TEST_F(RenderSystemTest, SharedGeometryIsUploadedOnceAndFreedWhenNobodyHoldsIt) {
    auto box = BoxMesh();
    std::vector<MeshRenderer*> crowd;
    // All 20 components hold the same pointer, which is what makes 20 draws share one upload and
    // one mesh id.
    for (int i = 0; i < 20; ++i) crowd.push_back(Spawn("z" + std::to_string(i), {float(i), 0, 0}, box));
    EXPECT_EQ(Frame().meshes.size(), 20u);
    EXPECT_EQ(renderer.MeshCount(), 1u);
    EXPECT_EQ(RenderSystem::UploadedMeshCount(), 1u);
    const MeshId id = Frame().meshes[0].mesh;
    for (const auto& m : renderer.LastFrame().meshes) EXPECT_EQ(m.mesh, id);

    // The components and the local box are the only holders, so both have to let go. The counts
    // are read after one more frame has run.
    for (MeshRenderer* mr : crowd) mr->SetMesh(nullptr);
    box.reset();
    Frame();
    EXPECT_EQ(renderer.MeshCount(), 0u);
    EXPECT_EQ(RenderSystem::UploadedMeshCount(), 0u);
}

TEST_F(RenderSystemTest, BrokenGeometryIsSkippedAndReportedOnce) {
    auto broken = std::make_shared<MeshData>();
    broken->vertices.resize(2);
    // Index 7 lies beyond the two vertices, so the renderer refuses the mesh.
    broken->indices = {0, 1, 7};
    Spawn("bad", {}, broken);
    Spawn("good", {}, BoxMesh());
    LogCapture log;
    Log::SetMuted(true);
    Frame();
    Frame();
    Log::SetMuted(false);
    EXPECT_EQ(renderer.LastFrame().meshes.size(), 1u);
    EXPECT_EQ(log.Count(LogLevel::Error), 1u) << "not retried every frame";
    EXPECT_TRUE(log.Contains("mesh rejected"));
    // The renderer's error only says that a mesh was rejected; this warning adds the name of the
    // object that carries it.
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "'bad'"));
}

TEST_F(RenderSystemTest, DrawsFromTheMainCameraOrAViewOfTheArena) {
    Camera fallback = RenderSystem::FrameCamera(renderer);
    // Negative y points down, so this asks for a clear downward tilt.
    EXPECT_LT(fallback.Forward().y, -0.3f) << "no camera: look down at the arena";
    EXPECT_FLOAT_EQ(fallback.viewportWidth, 640);

    // Created first and left untagged, so the later camera can only win by its MainCamera tag.
    // Once that one is inactive, this one takes over.
    GameObject* other = GameObject::Create("minimap");
    other->AddComponent<CameraComponent>();
    GameObject* main = GameObject::Create("game camera");
    main->SetTag("MainCamera");
    main->transform().SetPosition({1, 20, -15});
    CameraComponent* cam = main->AddComponent<CameraComponent>();
    cam->fieldOfView = 40;
    cam->nearClip = 0;  // would make a singular projection
    EXPECT_EQ(CameraComponent::Main(), cam);
    Frame();
    EXPECT_FLOAT_EQ(renderer.FrameCamera().fieldOfView, 40);
    EXPECT_FLOAT_EQ(renderer.FrameCamera().position.y, 20);
    EXPECT_GT(renderer.FrameCamera().nearClip, 0);

    main->SetActive(false);
    EXPECT_EQ(CameraComponent::Main(), other->GetComponent<CameraComponent>());
    other->SetActive(false);
    EXPECT_EQ(CameraComponent::Main(), nullptr);
}

TEST_F(RenderSystemTest, HooksRunByStageThenInTheOrderAdded) {
    std::vector<std::string> calls;
    // Added first but drawn late: the stages run as Scene, Billboards, Overlay whatever the order
    // of adding. Within Overlay, "hud" comes before "popup" because it was added earlier.
    RenderSystem::AddHook(RenderStage::Overlay, [&](Renderer& r, const Camera&) {
        calls.push_back("hud");
        r.DrawText("Gold", 10, 10, 20, Color::White());
    });
    RenderSystem::AddHook(RenderStage::Billboards, [&](Renderer&, const Camera&) { calls.push_back("sparks"); });
    RenderSystem::AddHook(RenderStage::Scene, [&](Renderer&, const Camera& cam) {
        calls.push_back("lines");
        EXPECT_FLOAT_EQ(cam.viewportWidth, 640);
    });
    RenderSystem::AddHook(RenderStage::Overlay, [&](Renderer&, const Camera&) { calls.push_back("popup"); });
    const auto& frame = Frame();
    EXPECT_EQ(calls, (std::vector<std::string>{"lines", "sparks", "hud", "popup"}));
    EXPECT_EQ(frame.overlay.size(), 1u);
}

TEST_F(RenderSystemTest, HookChangesDuringAFrameAreSafe) {
    std::vector<std::string> calls;
    // Captured by reference because the id exists only after the second AddHook below. The
    // removing hook has to be added first so that it runs before its victim.
    int victim = 0;
    RenderSystem::AddHook(RenderStage::Scene, [&](Renderer&, const Camera&) {
        calls.push_back("first");
        // Whoever owned the victim is gone: it must not be called any more, even this frame.
        RenderSystem::RemoveHook(victim);
        // Added mid-frame: starts next frame.
        RenderSystem::AddHook(RenderStage::Overlay, [&](Renderer&, const Camera&) { calls.push_back("late"); });
    });
    victim = RenderSystem::AddHook(RenderStage::Scene, [&](Renderer&, const Camera&) { calls.push_back("victim"); });
    Frame();
    EXPECT_EQ(calls, (std::vector<std::string>{"first"}));
    calls.clear();
    // "late" appears once, from the hook added in the previous frame; the one added during this
    // frame waits for the next. Removing the victim's id a second time does nothing.
    Frame();
    EXPECT_EQ(calls, (std::vector<std::string>{"first", "late"}));
}

TEST_F(RenderSystemTest, LiveParticlesBecomeBillboards) {
    ParticleSettings settings;
    // No emission of its own, so the live particles are exactly those from Emit: 5 active ones,
    // none from idle, and 3 that the inactive system must not contribute.
    settings.emissionRate = 0;
    ParticleSystem sparks(settings);
    sparks.Emit(5);
    ParticleSystem idle(settings);
    ParticleSystem off(settings);
    off.Emit(3);
    off.SetActive(false);
    const auto& frame = Frame();
    EXPECT_EQ(frame.billboards.size(), 5u);
}

// Does not use the fixture, which would install its own renderer and hide the fallback.
TEST(RendererCurrent, FallsBackToANullRendererAndForgetsDestroyedOnes) {
    EXPECT_TRUE(Renderer::Current().IsHeadless());
    const uint64_t fallback = Renderer::Current().Serial();
    {
        NullRenderer mine(100, 50);
        Renderer::SetCurrent(&mine);
        EXPECT_EQ(&Renderer::Current(), &mine);
        EXPECT_NE(mine.Serial(), fallback);
    }
    // The local renderer went out of scope without a SetCurrent(nullptr), so its destruction must
    // have cleared the current pointer. The equal serial shows that the same fallback is back and
    // not a new one.
    EXPECT_EQ(Renderer::Current().Serial(), fallback);
}

TEST_F(RenderSystemTest, ANewRendererGetsItsOwnCopyOfSharedGeometry) {
    const auto box = BoxMesh();
    Spawn("crate", {}, box);
    Frame();
    NullRenderer second(320, 200);
    Renderer::SetCurrent(&second);
    // The box was already uploaded to the first renderer, and that id means nothing to this one. A
    // stale id would show up as a skipped draw instead of an uploaded mesh.
    RenderSystem::RenderFrame();
    EXPECT_EQ(second.MeshCount(), 1u);
    EXPECT_EQ(second.LastFrameStats().meshes, 1);
    EXPECT_EQ(second.LastFrameStats().skipped, 0);
    // The second renderer is a local that dies before TearDown, so its meshes are released while
    // it is still alive and current, and only then is the fixture's renderer put back.
    RenderSystem::ReleaseMeshes();
    Renderer::SetCurrent(&renderer);
}

}  // namespace
}  // namespace wm

namespace wm {
namespace {

// Moves its object one unit along x in every physics step, as a body does.
class StepMover : public Component {
protected:
    // One unit per step makes x equal to the number of steps taken, which the test below relies
    // on.
    void FixedUpdate() override { transform().Translate({1, 0, 0}); }
};

// Moves its object one unit along z every frame, as game code does.
class FrameMover : public Component {
protected:
    void Update() override { transform().Translate({0, 0, 1}); }
};

// Physics movement happens in steps that do not line up with frames, so drawing blends the last
// two step positions. Movement made in Update is already current for each frame and must not be
// blended. The camera follows the same rule as the body, or the body would jitter on screen.
TEST_F(RenderSystemTest, BodiesAreDrawnBetweenTheirLastTwoStepsAndFrameMoversWhereTheyAre) {
    Time::SetFixedDeltaTime(0.02f);
    MeshRenderer* body = Spawn("body", {}, BoxMesh());
    body->gameObject()->AddComponent<StepMover>();
    MeshRenderer* walker = Spawn("walker", {}, BoxMesh());
    walker->gameObject()->AddComponent<FrameMover>();
    // A camera rig that follows in the physics steps, as the game's does.
    GameObject* eye = GameObject::Create("Main Camera");
    eye->SetTag("MainCamera");
    eye->AddComponent<CameraComponent>();
    eye->AddComponent<StepMover>();
    Frame();  // the first frame starts watching the steps
    // Frames of 0.015 s against steps of 0.02 s: some frames have a step, some none.
    for (int frame = 1; frame <= 12; ++frame) {
        SCOPED_TRACE("frame " + std::to_string(frame));
        Engine::Step(0.015f);
        const auto& meshes = Frame().meshes;
        ASSERT_EQ(meshes.size(), 2u);
        const float steps = body->transform().Position().x;
        const float fraction = Engine::FixedStepFraction();
        // One step behind the simulation, part of the way to where it is now (from the
        // second step on: the first has no step before it).
        if (steps >= 2) {
            // With 3 steps done and a fraction of 0.25, the body is at x = 3 but drawn at 2.25, a
            // quarter of the way from step 2 to step 3.
            EXPECT_NEAR(meshes[0].world.Translation().x, steps - 1 + fraction, 1e-4f);
            EXPECT_NEAR(renderer.FrameCamera().position.x, steps - 1 + fraction, 1e-4f);
        }
        EXPECT_FLOAT_EQ(meshes[1].world.Translation().z, walker->transform().Position().z);
    }
    // A teleport between steps shows at once, not as a slide.
    body->transform().SetPosition({50, 0, 0});
    // No engine step runs between the move and this frame, so the new position has to be
    // recognised from the transform itself.
    EXPECT_FLOAT_EQ(Frame().meshes[0].world.Translation().x, 50);
}

}  // namespace
}  // namespace wm

#include "platform/nav/NavMeshAgent.h"
#include "platform/nav/Navigation.h"

namespace wm {
namespace {

// A zombie-like hierarchy: the crowd moves the root, the meshes are its children, and game
// code turns the root every frame.
class Turner : public Component {
protected:
    void Update() override { transform().Rotate({0, 1, 0}); }
};

// The crowd moves in steps of its own, so agents are drawn at a blended pose, and child meshes
// have to follow that drawn root and not the real one. The zombie has only its position blended,
// while the car has its rotation blended as well.
TEST_F(RenderSystemTest, ChildrenOfACrowdAgentAreDrawnBetweenTheCrowdsLastTwoSteps) {
    Navigation& nav = Navigation::Main();
    nav.SetNavMesh(NavMesh::Bake(NavArenaGeometry::Disc(60)));
    Time::SetTargetFrameRate(144);
    GameObject* root = GameObject::Create("Zombie");
    root->transform().SetPosition({0, 0, 0});
    root->AddComponent<Turner>();
    NavMeshAgent* agent = root->AddComponent<NavMeshAgent>();
    // Leaves the turning to Turner alone, so the root's current rotation is the one to draw with.
    agent->SetUpdateRotation(false);
    agent->SetSpeed(6);
    agent->SetAcceleration(40);
    agent->SetDestination({40, 0, 0});
    GameObject* body = GameObject::Create("Body", &root->transform());
    // The offset forward matters: a child straight above the root would land in the same place
    // even if the wrong rotation were used.
    body->transform().SetLocalPosition({0, 1, 2});
    body->AddComponent<MeshRenderer>(BoxMesh());
    // A car the crowd turns as well as moves (facing +z, sent along +x).
    GameObject* car = GameObject::Create("Car");
    car->transform().SetPosition({0, 0, -20});
    NavMeshAgent* carAgent = car->AddComponent<NavMeshAgent>();
    carAgent->SetAngularSpeed(90);
    carAgent->SetSpeed(6);
    carAgent->SetAcceleration(40);
    carAgent->SetDestination({40, 0, -20});
    GameObject* tower = GameObject::Create("Tower", &car->transform());
    tower->transform().SetLocalPosition({0, 1, 2});
    tower->AddComponent<MeshRenderer>(BoxMesh());
    Frame();
    // Gives both agents time to get under way before the frames are compared.
    Engine::StepGameSeconds(0.2);
    int carMidTurn = 0;
    for (int frame = 0; frame < 30; ++frame) {
        SCOPED_TRACE("frame " + std::to_string(frame));
        Engine::StepVirtual();
        const auto& meshes = Frame().meshes;
        ASSERT_EQ(meshes.size(), 2u);
        // Ties an agent to the index of its child's mesh in the frame: the zombie's body was
        // created first and is 0, the car's tower is 1.
        struct Hung {
            NavMeshAgent* agent;
            size_t mesh;
        };
        for (const Hung& h : {Hung{agent, 0}, Hung{carAgent, 1}}) {
            Vec3 at;
            Quat turn;
            // The renderer and this check ask for the pose at the same step fraction. The call
            // must succeed while the agent is on the crowd, as at and turn are its outputs.
            ASSERT_TRUE(h.agent->DrawPose(nav.StepFraction(), at, turn));
            // The child hangs off the drawn root as it hangs off the real one: the zombie
            // turned as it is now, the car by its drawn turn.
            const Vec3 expected = at + turn * Vec3{0, 1, 2};
            // Counts the frames in which the drawn and the real rotation differ. If there were
            // none, the position checks would pass even with the car's turn left unblended.
            if (h.agent == carAgent && turn != car->transform().Rotation()) ++carMidTurn;
            const Vec3 drawn = meshes[h.mesh].world.Translation();
            EXPECT_NEAR(drawn.x, expected.x, 1e-4f) << h.agent->gameObject()->Name();
            EXPECT_NEAR(drawn.y, expected.y, 1e-4f) << h.agent->gameObject()->Name();
            EXPECT_NEAR(drawn.z, expected.z, 1e-4f) << h.agent->gameObject()->Name();
        }
    }
    EXPECT_GT(carMidTurn, 0) << "the car was drawn part of the way through its turns";
    // Off the crowd (a dead zombie flung by physics): drawn where it is.
    agent->SetEnabled(false);
    // With the agent disabled there is no crowd pose to follow, so the child must appear exactly
    // where its own transform puts it.
    root->transform().SetPosition({5, 0, 5});
    const Vec3 drawn = Frame().meshes[0].world.Translation();
    EXPECT_NEAR(drawn.x, body->transform().Position().x, 1e-4f);
    EXPECT_NEAR(drawn.z, body->transform().Position().z, 1e-4f);
    // Navigation::Main is shared between tests, so the mesh must not stay set. The engine is reset
    // first, while the mesh the agents walk on is still there.
    Engine::Reset();
    nav.SetNavMesh(nullptr);
}

}  // namespace
}  // namespace wm
