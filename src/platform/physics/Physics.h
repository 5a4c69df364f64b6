#pragma once
// The process-wide physics world behind the scene components, and the queries game code
// uses. The world steps once per fixed step of the frame loop (EnginePhase::FixedStep),
// after every component's FixedUpdate, so a time scale of 0 stops it.
//
// Contact hooks. Trigger enters and exits and collision enters found in a step are queued
// and sent right after it: exits first, then enters, each in (lower collider id, higher id)
// order. Each goes to every enabled component of the collider's object and, when the
// collider moves with a Rigidbody on another object, of that object too; both sides hear
// it, the lower id first. The argument is the other side's Collider: its object, tag and
// components are reachable from it.
//  - A collider that becomes active inside a trigger gets its enter after the next step.
//  - Deactivating an object, disabling a collider or its Rigidbody ends its contacts at
//    once: the side still in the world hears OnTriggerExit right then (from inside the
//    call that switched the other off); the side switched off hears nothing.
//  - Destroying works the same way: the live side hears the exit, the object being
//    destroyed hears nothing more, from the moment Destroy is asked for. Events of a step
//    that involve an object switched off or destroyed by an earlier handler are dropped.
//
// Queries first bring every moved transform they can meet into the world, so they see
// positions written earlier in the same frame; that costs nothing while the scene stands
// still between them. They allocate nothing once warm.

#include <cstdint>
#include <span>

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

    // Colliders on `layerMask` meeting the sphere (their height range counts), triggers
    // included, written into `results`; returns how many were written. Order: by object
    // (the creation order of the object carrying the Rigidbody, or of the collider's own
    // object when it has none), then by collider creation, so the colliders of one object
    // are next to each other. When more matched than fit, the first ones in that order are
    // kept and LastQueryTruncated() tells.
    static int OverlapSphere(Vec3 center, float radius, std::span<Collider*> results, uint32_t layerMask = kAllLayers);
    // An upright box: `halfExtents` (x, y, z) around `center`, turned by `yaw` degrees.
    static int OverlapBox(Vec3 center, Vec3 halfExtents, float yaw, std::span<Collider*> results,
                          uint32_t layerMask = kAllLayers);
    // How many matched the last overlap query, stored or not.
    static int LastQueryTotal();
    static bool LastQueryTruncated();
    static bool Raycast(Vec3 origin, Vec3 direction, float maxDistance, uint32_t layerMask, ColliderHit* hit,
                        bool hitTriggers = false);
    static void IgnoreLayerCollision(int layerA, int layerB, bool ignore = true);

    // Brings transforms moved by game code into the world (queries do it themselves).
    static void SyncTransforms();
    // The same for what a query on `layerMask` can meet; bodies that carry only triggers on
    // other layers follow at the next full sync (at the latest, the step's).
    static void SyncFor(uint32_t layerMask);
    // One fixed step: sync, simulate, write poses back, deliver contact hooks.
    static void Step(float dt);

    // Physics components only.
    // Something the scene revision does not cover changed (a shape or body came or went):
    // the next sync must visit everything.
    static void NoteChange();
    static void Register(Rigidbody* rigidbody);
    static void Unregister(Rigidbody* rigidbody);
    static void Register(Collider* collider);
    static void Unregister(Collider* collider);
};

}  // namespace wm
