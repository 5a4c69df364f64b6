#pragma once
// Shared by the physics module's own .cpp files only: conversions to the plane solver
// and the solver callbacks.

#include <box2d/b2_distance.h>
#include <box2d/box2d.h>

#include "platform/physics/PhysicsWorld.h"

namespace wm {

inline b2Vec2 ToPlane(Vec3 p) { return {p.x, p.z}; }
inline b2Vec2 ToPlane(Vec2 p) { return {p.x, p.y}; }
// Yaw turns +z toward +x, which is clockwise on the solver's plane.
inline float YawToAngle(float yawDegrees) { return -yawDegrees * kDeg2Rad; }
inline float AngleToYaw(float radians) { return -radians * kRad2Deg; }

inline PhysicsCollider* ColliderOf(b2Fixture* fixture) {
    return reinterpret_cast<PhysicsCollider*>(fixture->GetUserData().pointer);
}

// The fixture's place in the broad phase (circles and boxes have one child): its proxy
// starts with the box GetAABB hands out (b2FixtureProxy is a plain struct).
inline int32 ProxyOf(const b2Fixture& fixture) {
    return reinterpret_cast<const b2FixtureProxy*>(&fixture.GetAABB(0))->proxyId;
}

// Strict: prisms that only meet at a face (a body standing on the ground slab) do not touch.
inline bool HeightsOverlap(const PhysicsCollider& a, const PhysicsCollider& b) {
    return a.WorldBottom() < b.WorldTop() && b.WorldBottom() < a.WorldTop();
}

// Layer filtering and height separation for the solver's own contacts.
class PhysicsSolverHooks : public b2ContactFilter, public b2ContactListener {
public:
    explicit PhysicsSolverHooks(PhysicsWorld& world) : m_world(world) {}
    bool ShouldCollide(b2Fixture* fixtureA, b2Fixture* fixtureB) override;
    void PreSolve(b2Contact* contact, const b2Manifold* oldManifold) override;

private:
    PhysicsWorld& m_world;
};

}  // namespace wm
