#pragma once
// The process-wide physics world behind the scene components, and the queries game code
// uses. The world steps once per fixed step of the frame loop, after every component's
// FixedUpdate; trigger and collision hooks of the components run right after the step.
// Queries first bring every moved transform into the world, so they see positions
// written earlier in the same frame.

#include <cstdint>

#include "platform/engine/Math.h"
#include "platform/physics/PhysicsTypes.h"

namespace wm {

class Collider;
class PhysicsWorld;
class Rigidbody;

struct ColliderHit {
    Collider* collider = nullptr;
    Vec3 point{};
    Vec3 normal{};
    float distance = 0;
};

class Physics {
public:
    // Made on first use; it also registers the fixed-step system with the frame loop.
    static PhysicsWorld& World();

    // Fills `buffer` in collider creation order; see PhysicsWorld::OverlapSphere.
    static int OverlapSphere(Vec3 center, float radius, uint32_t layerMask, Collider** buffer, int capacity);
    static int OverlapBox(Vec3 center, Vec3 halfExtents, float yaw, uint32_t layerMask, Collider** buffer,
                          int capacity);
    // How many matched the last overlap query, stored or not.
    static int LastQueryTotal();
    static bool LastQueryTruncated();
    static bool Raycast(Vec3 origin, Vec3 direction, float maxDistance, uint32_t layerMask, ColliderHit* hit,
                        bool hitTriggers = false);
    static void IgnoreLayerCollision(int layerA, int layerB, bool ignore = true);

    // Brings transforms moved by game code into the world (queries do it themselves).
    static void SyncTransforms();
    // One fixed step: sync, simulate, write poses back, deliver contact hooks.
    static void Step(float dt);

    // Physics components only.
    static void Register(Rigidbody* rigidbody);
    static void Unregister(Rigidbody* rigidbody);
    static void Register(Collider* collider);
    static void Unregister(Collider* collider);
};

}  // namespace wm
