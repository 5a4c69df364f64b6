// The scene components on the frame loop: transforms and bodies in step, contact hooks on
// components, activation and destruction, time scale.

#include <gtest/gtest.h>

#include "platform/engine/Time.h"
#include "platform/physics/PhysicsSceneSupport.h"
#include "platform/physics/PhysicsWorld.h"

namespace wm {
namespace {

using test::AddShotBody;
using test::AddSphere;
using test::AddWall;
using test::HookLog;
using test::Spawn;
using Lines = std::vector<std::string>;

// The log outlives the objects: tearing the scene down still sends exits to it.
class PhysicsScene : public EngineTest {
protected:
    // Each HookLog is handed the address of this vector and appends to it, so entries from all
    // objects share one list in the order the hooks ran. Tests clear it between phases to compare
    // only what the last action caused.
    Lines lines;
};

TEST_F(PhysicsScene, BodyWritesItsPoseBackAndGameCodeMovesTeleport) {
    GameObject* car = Spawn("car", {1, 0, 2});
    AddSphere(car, 0.5f, false, {0, 0.5f, 0});
    auto* rb = car->AddComponent<Rigidbody>();
    rb->SetVelocity({5, 0, 0});
    // One frame here is one step of 0.02 s, so ten frames at 5 units per second carry the car 1
    // unit, from x = 1 to x = 2.
    Engine::StepFrames(10);  // 0.2 s
    EXPECT_NEAR(car->transform().Position().x, 2.0f, 1e-3f);
    EXPECT_NEAR(car->transform().Position().z, 2.0f, 1e-3f);

    // Stopped before the teleport: left at 5 units per second, the step below would add 0.1 to x
    // and break the 1e-4 tolerance.
    rb->SetVelocity({});
    // Only the transform is written, not the body. The next step has to take this pose over into
    // the body instead of writing the body's old pose back on top of it.
    car->transform().SetPosition({-3, 0, 4});
    car->transform().SetRotation(Quat::Euler(0, 90, 0));
    Engine::StepVirtual();
    EXPECT_NEAR(rb->Position().x, -3, 1e-4f);
    EXPECT_NEAR(rb->Body()->Yaw(), 90, 1e-3f);
    EXPECT_NEAR(car->transform().Position().z, 4, 1e-4f);
}

TEST_F(PhysicsScene, BodyTurnKeepsTheModelsTilt) {
    GameObject* car = Spawn("car", {});
    car->transform().SetRotation(Quat::Euler(10, 0, 0));
    AddSphere(car, 0.5f);
    auto* rb = car->AddComponent<Rigidbody>();
    // The turn asked of the body is pure yaw. Writing it back whole would flatten the 10 degree
    // pitch set on the transform, so the checks want both angles: pitch kept, yaw replaced.
    rb->MoveRotation(Quat::Euler(0, 45, 0));
    Engine::StepVirtual();
    const Vec3 e = car->transform().Rotation().EulerAngles();
    EXPECT_NEAR(e.x, 10, 1e-2f);
    EXPECT_NEAR(e.y, 45, 1e-2f);
}

TEST_F(PhysicsScene, TimeScaleZeroStopsTheSteps) {
    GameObject* car = Spawn("car", {});
    AddSphere(car, 0.5f);
    auto* rb = car->AddComponent<Rigidbody>();
    rb->SetVelocity({5, 0, 0});
    Time::SetTimeScale(0);
    Engine::StepFrames(10);
    // Compared exactly, because even a single step would have left the car at x = 0.1.
    EXPECT_EQ(car->transform().Position(), Vec3(0, 0, 0));
    Time::SetTimeScale(1);
    Engine::StepFrames(1);
    // One frame gives one step's travel, 5 * 0.02 = 0.1. This also shows that the velocity
    // outlived the pause and that the ten stopped frames were not saved up and run now.
    EXPECT_NEAR(car->transform().Position().x, 0.1f, 1e-4f);
}

// A bullet trigger meeting a zombie: every component of both objects hears it, with the
// other side's object, tag and components reachable.
TEST_F(PhysicsScene, TriggerHooksReachEveryComponentOfBothObjects) {
    GameObject* zombie = Spawn("zombie", {3, 0, 0}, "Enemy");
    zombie->AddComponent<CapsuleCollider>()->SetCenter({0, 1, 0});
    zombie->AddComponent<Rigidbody>()->SetKinematic(true);
    zombie->AddComponent<HookLog>(&lines);
    // A second log on the same object makes each contact write two lines for the zombie, which is
    // how the test tells that the hook goes to every component and not just to the first one
    // found.
    zombie->AddComponent<HookLog>(&lines);

    GameObject* bullet = Spawn("bullet", {0, 0.5f, 0}, "Bullet");
    AddSphere(bullet, 0.2f, true);
    auto* rb = AddShotBody(bullet);
    auto* log = bullet->AddComponent<HookLog>(&lines);
    std::string seenTag;
    HookLog* seenComponent = nullptr;
    // The lambda holds references to the two locals above, so they must stay in scope while steps
    // can still deliver an enter. HookLog calls it from OnTriggerEnter alone, after writing its
    // line.
    log->onEnter = [&](Collider& other) {
        seenTag = other.Tag();
        seenComponent = other.GetComponent<HookLog>();
    };
    rb->SetVelocity({10, 0, 0});
    // Fifty frames are 1 s, or 10 units of flight: enough to reach the zombie at x = 3 and leave
    // it again, so both enters and exits are logged.
    Engine::StepFrames(50);
    // The zombie was spawned first and its side is expected first, both of its logs before the
    // bullet's one.
    const Lines expected = {"zombie enter bullet", "zombie enter bullet", "bullet enter zombie",
                            "zombie exit bullet",  "zombie exit bullet",  "bullet exit zombie"};
    EXPECT_EQ(lines, expected);
    EXPECT_EQ(seenTag, "Enemy");
    EXPECT_EQ(seenComponent, zombie->GetComponent<HookLog>());
}

TEST_F(PhysicsScene, SolidContactGivesCollisionEnterOnce) {
    GameObject* wall = Spawn("wall", {2, 0, 0}, "Map");
    AddWall(wall, {0.5f, 2, 6});
    wall->AddComponent<HookLog>(&lines);
    GameObject* car = Spawn("car", {0, 0, 0}, "Player");
    AddSphere(car, 0.5f, false, {0, 0.5f, 0});
    auto* rb = car->AddComponent<Rigidbody>();
    car->AddComponent<HookLog>(&lines);
    for (int i = 0; i < 30; ++i) {
        // Set again before each step so the car keeps pushing even if the contact takes its speed
        // away. Unhindered, 30 steps of 0.1 would bring it to x = 3, beyond the wall.
        rb->SetVelocity({5, 0, 0});
        Engine::StepVirtual();
    }
    EXPECT_EQ(lines, (Lines{"wall hit car", "car hit wall"}));
    // The wall's near face is at 2 - 0.25 = 1.75, and the sphere's radius of 0.5 stops the car at
    // 1.25. The limit leaves 0.01 of slack.
    EXPECT_LT(car->transform().Position().x, 1.26f) << "the wall holds the car";
}

// A child collider moves with the Rigidbody of its parent; its hooks reach both objects.
TEST_F(PhysicsScene, ChildColliderMovesWithTheParentsBody) {
    GameObject* pickup = Spawn("coin", {4, 0, 0});
    AddSphere(pickup, 0.5f, true, {0, 0.5f, 0});
    pickup->AddComponent<HookLog>(&lines);
    GameObject* car = Spawn("car", {0, 0, 0}, "Player");
    auto* rb = car->AddComponent<Rigidbody>();
    car->AddComponent<HookLog>(&lines);
    GameObject* body = Spawn("carBody", {0, 0, 1}, "Player", 0, &car->transform());
    AddSphere(body, 0.5f, false, {0, 0.5f, 0});
    body->AddComponent<HookLog>(&lines);
    ASSERT_EQ(body->GetComponent<SphereCollider>()->AttachedRigidbody(), rb);

    // Turned to face +x, the body sits one unit ahead of the car.
    car->transform().SetRotation(Quat::Euler(0, 90, 0));
    rb->SetVelocity({5, 0, 0});
    Engine::StepFrames(25);  // car at 2.5, its body at 3.5: within 0.5 + 0.5 of the coin
    EXPECT_NEAR(body->transform().Position().x, car->transform().Position().x + 1, 1e-3f);
    // The coin names the child, since hooks pass the collider that was touched and not the body
    // carrying it. On the car's side the collider's own object hears first, then the object with
    // the Rigidbody.
    EXPECT_EQ(lines, (Lines{"coin enter carBody", "carBody enter coin", "car enter coin"}));
}

TEST_F(PhysicsScene, ActivatedInsideATriggerEntersAndDeactivatedExitsOnTheLiveSide) {
    GameObject* zone = Spawn("zone", {});
    AddSphere(zone, 3, true);
    zone->AddComponent<HookLog>(&lines);
    GameObject* zombie = Spawn("zombie", {1, 0, 0});
    // Switched off before it gets its collider, so the components are added to an inactive object
    // and must stay out of the world until it is activated.
    zombie->SetActive(false);
    AddSphere(zombie, 0.5f, false, {0, 0.5f, 0});
    zombie->AddComponent<Rigidbody>();
    zombie->AddComponent<HookLog>(&lines);
    Engine::StepFrames(2);
    EXPECT_TRUE(lines.empty());

    zombie->SetActive(true);
    EXPECT_TRUE(lines.empty()) << "the enter waits for the step";
    Engine::StepVirtual();
    EXPECT_EQ(lines, (Lines{"zone enter zombie", "zombie enter zone"}));

    lines.clear();
    zombie->SetActive(false);
    EXPECT_EQ(lines, (Lines{"zone exit zombie"})) << "at once, and only to the side still there";
    Engine::StepFrames(2);
    // The exit was already given during SetActive; the two steps must not report it a second time.
    EXPECT_EQ(lines.size(), 1u);

    lines.clear();
    zombie->SetActive(true);  // back from the pool, still inside
    Engine::StepVirtual();
    EXPECT_EQ(lines, (Lines{"zone enter zombie", "zombie enter zone"}));
}

TEST_F(PhysicsScene, DisablingOneColliderLeavesTheOthersOfItsObject) {
    GameObject* zone = Spawn("zone", {});
    AddSphere(zone, 3, true);
    zone->AddComponent<HookLog>(&lines);
    GameObject* zombie = Spawn("zombie", {1, 0, 0});
    auto* head = AddSphere(zombie, 0.3f, false, {0, 1.5f, 0});
    AddSphere(zombie, 0.5f, false, {0, 0.5f, 0});
    zombie->AddComponent<Rigidbody>();
    zombie->AddComponent<HookLog>(&lines);
    Engine::StepVirtual();
    // Two colliders entered the zone, and each contact is told to both sides with one log apiece:
    // 2 * 2 = 4 lines.
    EXPECT_EQ(lines.size(), 4u);
    lines.clear();
    head->SetEnabled(false);
    EXPECT_EQ(lines, (Lines{"zone exit zombie"})) << "the zombie's own hooks stay quiet for its switched-off part";
}

// A bullet that destroys itself on its first hit: the zombie behind it in the same step
// hears nothing, the dead bullet hears nothing more, the zombie it hit hears it leave.
TEST_F(PhysicsScene, DestroyedInAHandlerGetsNoFurtherHooks) {
    for (int i = 0; i < 2; ++i) {
        GameObject* zombie = Spawn("zombie" + std::to_string(i), {2.0f + 0.3f * static_cast<float>(i), 0, 0}, "Enemy");
        AddSphere(zombie, 0.4f, false, {0, 0.5f, 0});
        zombie->AddComponent<Rigidbody>()->SetKinematic(true);
        zombie->AddComponent<HookLog>(&lines);
    }
    GameObject* bullet = Spawn("bullet", {0, 0.5f, 0});
    AddSphere(bullet, 0.2f, true);
    auto* rb = AddShotBody(bullet);
    auto* log = bullet->AddComponent<HookLog>(&lines);
    // Destroys the bullet from inside its own hook, while the step is still handing out contacts.
    // The bullet's line is still logged because HookLog writes before it calls onEnter.
    log->onEnter = [&](Collider&) { GameObject::Destroy(bullet); };
    rb->SetVelocity({120, 0, 0});  // 2.4 per step: both zombies are crossed in one step
    Engine::StepFrames(3);
    EXPECT_EQ(lines, (Lines{"zombie0 enter bullet", "bullet enter zombie0", "zombie0 exit bullet"}));
    EXPECT_EQ(GameObject::Find("bullet"), nullptr);
}

TEST_F(PhysicsScene, DestroyingAnObjectTellsTheLiveSideOnly) {
    GameObject* zone = Spawn("zone", {});
    AddSphere(zone, 3, true);
    zone->AddComponent<HookLog>(&lines);
    GameObject* zombie = Spawn("zombie", {1, 0, 0});
    AddSphere(zombie, 0.5f, false, {0, 0.5f, 0});
    zombie->AddComponent<Rigidbody>();
    zombie->AddComponent<HookLog>(&lines);
    Engine::StepVirtual();
    lines.clear();
    GameObject::Destroy(zombie);
    Engine::StepVirtual();
    EXPECT_EQ(lines, (Lines{"zone exit zombie"}));
}

// Car bullets at 30 u/s and more, radius 0.2 to 0.5, against a thin wall and a zombie.
TEST_F(PhysicsScene, FastBulletsDoNotTunnel) {
    struct Case {
        float speed;
        float radius;
        const char* target;
    };
    const Case cases[] = {
        {30, 0.2f, "wall"}, {60, 0.2f, "wall"}, {150, 0.5f, "wall"},
        {30, 0.2f, "zombie"}, {90, 0.2f, "zombie"}, {150, 0.3f, "zombie"},
    };
    for (const Case& c : cases) {
        // Reset comes before the clear: tearing down the previous case's scene can still send
        // exits to the log, and these would otherwise be the first lines of the new case.
        Engine::Reset();
        lines.clear();
        const bool wall = std::string(c.target) == "wall";
        GameObject* target = Spawn(c.target, {7.3f, 0, 0}, wall ? "Map" : "Enemy");
        if (wall) {
            // Only 0.1 thick, from 7.25 to 7.35. At 150 units per second the bullet stands at x =
            // 6 after two steps and x = 9 after three, and with radius 0.5 it touches the wall at
            // neither, so the hit must come from the path between them.
            AddWall(target, {0.1f, 2, 10});
        } else {
            auto* capsule = target->AddComponent<CapsuleCollider>();
            capsule->SetRadius(0.3f);
            capsule->SetCenter({0, 1, 0});
            target->AddComponent<Rigidbody>()->SetKinematic(true);
        }
        GameObject* bullet = Spawn("bullet", {0, 0.5f, 0});
        AddSphere(bullet, c.radius, true);
        AddShotBody(bullet)->SetVelocity({c.speed, 0, 0});
        bullet->AddComponent<HookLog>(&lines);
        Engine::StepFrames(20);  // 0.4 s: 12 units at the slowest
        // Has to be an ASSERT, as calling front() on an empty vector below would be undefined.
        ASSERT_FALSE(lines.empty()) << c.speed << " " << c.target;
        EXPECT_EQ(lines.front(), std::string("bullet enter ") + c.target) << c.speed;
    }
}

TEST_F(PhysicsScene, DeadRivalCarThrownUpFallsBackAndConstraintsComeBack) {
    GameObject* rival = Spawn("rival", {});
    AddSphere(rival, 1, false, {0, 1, 0});
    auto* rb = rival->AddComponent<Rigidbody>();
    rb->SetMass(100);
    const uint32_t templateConstraints = kFreezeRotationX | kFreezeRotationZ | kFreezePositionY;
    rb->SetConstraints(templateConstraints);
    const uint32_t saved = rb->Constraints();
    // The saved set freezes the y position, so it is lifted before the impulse; otherwise the
    // throw could not raise the car.
    rb->SetConstraints(kConstraintsNone);
    // An impulse changes speed by force over mass: 1000 / 100 = 10.
    rb->AddForce({0, 1000, 0}, ForceMode::Impulse);  // 10 u/s up
    Engine::StepFrames(25);
    EXPECT_TRUE(rb->IsAirborne());
    EXPECT_GT(rival->transform().Position().y, 3.0f);
    Engine::StepFrames(100);
    EXPECT_FALSE(rb->IsAirborne());
    // An exact compare: landing must put the car on the ground height itself, not merely close to
    // it.
    EXPECT_EQ(rival->transform().Position().y, 0.0f);
    rb->SetConstraints(saved);
    EXPECT_EQ(rb->Constraints(), templateConstraints);
}

TEST_F(PhysicsScene, RigidbodyAddedAfterItsCollidersTakesThemAndRemovedLeavesThem) {
    GameObject* crate = Spawn("crate", {});
    auto* box = AddWall(crate, {1, 1, 1});
    EXPECT_EQ(box->AttachedRigidbody(), nullptr);
    auto* rb = crate->AddComponent<Rigidbody>();
    EXPECT_EQ(box->AttachedRigidbody(), rb);
    rb->SetVelocity({1, 0, 0});
    Engine::StepFrames(5);
    // Five steps at 1 unit per second give about 0.1; half of that is enough to show that the body
    // now drives the crate.
    EXPECT_GT(crate->transform().Position().x, 0.05f);
    rb->SetEnabled(false);
    EXPECT_EQ(box->AttachedRigidbody(), nullptr);
    // A collider with no Rigidbody still has a shape on a body in the world, of static type, so
    // switching the Rigidbody off changes what the shape hangs on and does not remove it.
    EXPECT_EQ(box->Shape()->Body()->Type(), BodyType::Static);
    rb->SetEnabled(true);
    EXPECT_EQ(box->AttachedRigidbody(), rb);
    // Destroys the component, not the crate, so the box lives on. The checks follow without a step
    // between, so the collider must be released at once.
    GameObject::Destroy(rb);
    EXPECT_EQ(box->AttachedRigidbody(), nullptr);
    ASSERT_NE(box->Shape(), nullptr);
    EXPECT_EQ(box->Shape()->Body()->Type(), BodyType::Static);
}

}  // namespace
}  // namespace wm
