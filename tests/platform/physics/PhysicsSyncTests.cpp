// Queries skip colliders whose transform and object did not change since the last sync:
// a change anywhere above a collider, or to its object, must still reach the world.

#include <gtest/gtest.h>

#include <array>

#include "platform/physics/PhysicsSceneSupport.h"
#include "platform/physics/PhysicsWorld.h"

namespace wm {
namespace {

using test::AddSphere;
using test::Spawn;

class PhysicsSync : public EngineTest {};

int CountAt(Vec3 at, uint32_t mask = kAllLayers) {
    std::array<Collider*, 4> cols{};
    return Physics::OverlapSphere(at, 0.5f, cols, mask);
}

TEST_F(PhysicsSync, MovesAboveAColliderReachTheWorldBetweenQueries) {
    // A static hit-box two levels below the object that moves.
    GameObject* root = Spawn("root", {0, 0, 0});
    GameObject* mid = Spawn("mid", {0, 0, 0}, "Untagged", 0, &root->transform());
    GameObject* leaf = Spawn("leaf", {0, 0, 2}, "Untagged", 0, &mid->transform());
    AddSphere(leaf, 0.3f, true, {0, 0.5f, 0});
    EXPECT_EQ(CountAt({0, 0.5f, 2}), 1);

    struct Case {
        const char* what;
        std::function<void()> change;
        Vec3 expected;
    };
    const Case cases[] = {
        {"root moves", [&] { root->transform().SetPosition({10, 0, 0}); }, {10, 0.5f, 2}},
        {"middle turns", [&] { mid->transform().SetLocalRotation(Quat::Euler(0, 90, 0)); }, {12, 0.5f, 0}},
        {"root scales", [&] { root->transform().SetLocalScale({2, 1, 2}); }, {14, 0.5f, 0}},
        {"leaf reparented to the root", [&] { leaf->transform().SetParent(&root->transform(), false); },
         {10, 0.5f, 4}},
        {"leaf off the hierarchy", [&] { leaf->transform().SetParent(nullptr, false); }, {0, 0.5f, 2}},
    };
    for (const Case& c : cases) {
        c.change();
        EXPECT_EQ(CountAt(c.expected), 1) << c.what;
    }
}

TEST_F(PhysicsSync, AColliderBelowItsRigidbodyFollowsBothTransforms) {
    GameObject* car = Spawn("car", {0, 0, 0});
    car->AddComponent<Rigidbody>()->SetKinematic(true);
    GameObject* turret = Spawn("turret", {0, 0, 0}, "Untagged", 0, &car->transform());
    GameObject* barrel = Spawn("barrel", {0, 0, 3}, "Untagged", 0, &turret->transform());
    AddSphere(barrel, 0.3f, false, {0, 0.5f, 0});
    EXPECT_EQ(CountAt({0, 0.5f, 3}), 1);
    turret->transform().SetLocalRotation(Quat::Euler(0, 90, 0));
    EXPECT_EQ(CountAt({3, 0.5f, 0}), 1) << "turned against its body";
    car->transform().SetPosition({5, 0, 0});
    EXPECT_EQ(CountAt({8, 0.5f, 0}), 1) << "carried by its body";
}

// A shot's hit-box sits on a child of its body: the body flies, and the offset is kept
// until the child or the body's turn changes it.
TEST_F(PhysicsSync, AChildsOffsetFollowsEachOfItsInputs) {
    GameObject* shot = Spawn("shot", {0, 0, 0});
    shot->AddComponent<Rigidbody>()->SetKinematic(true);
    GameObject* body = Spawn("body", {0, 0, 2}, "Untagged", 0, &shot->transform());
    AddSphere(body, 0.3f, true, {0, 0.5f, 1});  // off the child's origin, so its turn counts
    struct Case {
        const char* what;
        std::function<void()> change;
        Vec3 expected;
    };
    const Case cases[] = {
        {"body flies", [&] { shot->transform().SetPosition({5, 0, 0}); }, {5, 0.5f, 3}},
        {"flies on", [&] { shot->transform().SetPosition({7, 0, 0}); }, {7, 0.5f, 3}},
        {"child moves", [&] { body->transform().SetLocalPosition({0, 0, 4}); }, {7, 0.5f, 5}},
        {"child turns", [&] { body->transform().SetLocalRotation(Quat::Euler(0, 90, 0)); }, {8, 0.5f, 4}},
        {"body turns", [&] { shot->transform().SetRotation(Quat::Euler(0, 90, 0)); }, {11, 0.5f, -1}},
        {"child grows", [&] { body->transform().SetLocalScale({3, 3, 3}); }, {11, 1.5f, -4}},
    };
    Vec3 before{0, 0.5f, 3};
    EXPECT_EQ(CountAt(before), 1);
    for (const Case& c : cases) {
        c.change();
        EXPECT_EQ(CountAt(c.expected), 1) << c.what;
        EXPECT_EQ(CountAt(before), 0) << c.what << ": still where it was";
        before = c.expected;
    }
}

// A search on some layers may leave a body of triggers on others where the step will find
// it; every later search that can see it, and the step, must find it where it was moved.
TEST_F(PhysicsSync, SearchesOnOtherLayersDoNotHideAMoveFromTheNextOne) {
    constexpr int kCars = 3;
    constexpr int kHorde = 4;
    GameObject* car = Spawn("car", {0, 0, 0}, "Untagged", kCars);
    car->AddComponent<Rigidbody>()->SetKinematic(true);
    AddSphere(car, 0.5f, false, {0, 0.5f, 0});
    GameObject* zombie = Spawn("zombie", {5, 0, 0}, "Untagged", kHorde);
    zombie->AddComponent<Rigidbody>()->SetKinematic(true);
    AddSphere(zombie, 0.5f, true, {0, 0.5f, 0});
    const uint32_t cars = LayerBit(kCars);
    const uint32_t horde = LayerBit(kHorde);
    struct Case {
        const char* what;
        uint32_t firstSearch;
    };
    const Case cases[] = {{"after a search for cars", cars}, {"after a search for both", cars | horde},
                          {"after a search for the horde", horde}, {"with no search before", 0}};
    float x = 5;
    for (const Case& c : cases) {
        x += 3;
        zombie->transform().SetPosition({x, 0, 0});
        car->transform().SetPosition({x, 0, 10});
        if (c.firstSearch) CountAt({0, 0.5f, 0}, c.firstSearch);
        EXPECT_EQ(CountAt({x, 0.5f, 10}, cars), 1) << c.what << ": the car";
        EXPECT_EQ(CountAt({x, 0.5f, 0}, horde), 1) << c.what << ": the zombie";
        EXPECT_EQ(CountAt({x - 3, 0.5f, 0}), 0) << c.what << ": nothing where the zombie was";
    }
    // Left out of a search for cars, it is in place once the step has run.
    zombie->transform().SetPosition({30, 0, 0});
    CountAt({0, 0.5f, 0}, cars);
    Physics::Step(0.02f);
    PhysicsCollider* found[2] = {};
    EXPECT_EQ(Physics::World().OverlapSphere({30, 0.5f, 0}, 0.1f, horde, found, 2), 1);
}

TEST_F(PhysicsSync, LayerAndTagChangesReachTheWorldWithoutAMove) {
    GameObject* obj = Spawn("z", {0, 0, 0}, "Enemy", 9);
    SphereCollider* c = AddSphere(obj, 0.5f, false, {0, 0.5f, 0});
    EXPECT_EQ(CountAt({0, 0.5f, 0}, LayerBit(9)), 1);
    obj->SetLayer(4);
    EXPECT_EQ(CountAt({0, 0.5f, 0}, LayerBit(9)), 0);
    obj->SetTag("Map");
    CountAt({0, 0.5f, 0});
    EXPECT_EQ(c->Shape()->Tag(), "Map");
}

}  // namespace
}  // namespace wm
