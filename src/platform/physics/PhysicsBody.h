#pragma once
// A rigid body on the ground plane with a simple vertical motion on top.
// Positions are world (x, height, z); yaw is in degrees about y (+z turning toward +x).
// Setters act at once (queries see them); Move* and forces act in the next step.

#include <cstdint>
#include <vector>

#include "platform/physics/PhysicsTypes.h"

class b2Body;
struct b2Vec2;

namespace wm {

class PhysicsWorld;

class PhysicsBody {
public:
    PhysicsBody(const PhysicsBody&) = delete;
    PhysicsBody& operator=(const PhysicsBody&) = delete;

    PhysicsWorld& World() const { return *m_world; }
    const std::vector<PhysicsCollider*>& Colliders() const { return m_colliders; }
    void* UserData() const { return m_userData; }
    void SetUserData(void* data) { m_userData = data; }
    // Queries list colliders by this key first, then by collider id, so the colliders of
    // one body (or of one scene object) come out next to each other. Creation order by default.
    uint64_t OrderKey() const { return m_orderKey; }
    void SetOrderKey(uint64_t key) { m_orderKey = key; }

    BodyType Type() const { return m_type; }
    void SetType(BodyType type);

    // A disabled body leaves the simulation and every query; its contacts exit at once.
    bool Enabled() const { return m_enabled; }
    void SetEnabled(bool enabled);
    bool IsDestroyed() const { return m_destroyed; }

    // Teleports: no sweep, no contact response on the way.
    Vec3 Position() const;
    void SetPosition(Vec3 position);
    float Yaw() const;
    void SetYaw(float degrees);
    // Both at once: the solver moves the body's shapes once instead of twice.
    void SetPose(Vec3 position, float degrees);

    // y is the vertical speed: positive lifts a dynamic body off the ground.
    Vec3 Velocity() const;
    void SetVelocity(Vec3 velocity);
    // Degrees per second about y; positive increases yaw.
    float AngularVelocity() const;
    void SetAngularVelocity(float degreesPerSecond);

    // Drops every motion: velocities, pending forces and moves.
    void Stop();

    // Reached at the end of the next step, moving through contacts on the way; the body's
    // own velocity is kept. Moves longer than the solver allows per step teleport instead.
    void MovePosition(Vec3 target);
    void MoveRotation(float yawDegrees);

    // Dynamic bodies only (others ignore forces).
    void AddForce(Vec3 force, ForceMode mode = ForceMode::Force);
    // Push away from `center`: magnitude = force x (1 - d / radius), d the distance from the
    // centre to the nearest point of the body's colliders (to its origin when it has none);
    // nothing at d >= radius; radius <= 0 means no fall-off. Direction from the centre lowered
    // by `upwards` to the body's origin (straight up when they coincide); no spin is added.
    void AddExplosionForce(float force, Vec3 center, float radius, float upwards = 0,
                           ForceMode mode = ForceMode::Force);

    uint32_t Constraints() const { return m_constraints; }
    // Frozen axes hold the coordinate the body has now (or is next placed at).
    void SetConstraints(uint32_t constraints);

    float Mass() const { return m_mass; }
    void SetMass(float mass);
    // Linear damping per second: v *= 1 / (1 + dt x drag) each step.
    float Drag() const { return m_drag; }
    void SetDrag(float drag);
    float AngularDrag() const { return m_angularDrag; }
    void SetAngularDrag(float drag);
    bool UseGravity() const { return m_useGravity; }
    void SetUseGravity(bool use) { m_useGravity = use; }
    // Continuous collision against other moving bodies (walls are always continuous).
    bool IsContinuous() const;
    void SetContinuous(bool continuous);

    // Dynamic body above the ground (in a ballistic arc).
    bool IsAirborne() const { return m_height > 0 || m_vy > 0; }

private:
    friend class PhysicsWorld;
    friend class PhysicsCollider;
    PhysicsBody(PhysicsWorld* world, b2Body* body, BodyType type, float height);

    void ApplyMass();
    void BeginStep(float dt);
    void EndStep(float dt);
    void RefreshFrozenCoordinates();
    // Every placement by hand goes through here: the broad phase and the tree of triggers
    // learn the move (and a turn kept back goes with it).
    void Teleport(const b2Vec2& position, float angle);
    // The body's angle: the solver's, or a turn kept back from it.
    float Angle() const;
    // No shape shows the body's turn and the solver never turns it: triggers only (the
    // solver holds no shape of it), each a circle on the origin, rotation frozen.
    bool TurnUnseen() const;
    // Hands a turn kept back to the solver (before a shape or a constraint makes it count).
    void FlushTurn();
    float DistanceToColliders(Vec3 point) const;

    PhysicsWorld* m_world;
    b2Body* m_body;
    std::vector<PhysicsCollider*> m_colliders;
    // Its shapes newest first, the order in which the solver summed their mass when every
    // shape was its fixture; the mass is still summed in that order.
    std::vector<PhysicsCollider*> m_shapeOrder;
    // A turn that no shape can show waits here instead of going to the solver on every frame.
    float m_heldAngle = 0;
    bool m_turnHeld = false;
    Vec2 m_stepStart{};  // plane pose after BeginStep: did the solver move it?
    float m_stepStartAngle = 0;
    void* m_userData = nullptr;
    uint64_t m_orderKey = 0;
    uint64_t m_seq = 0;  // creation order in the world, never changed
    BodyType m_type;
    bool m_enabled = true;
    bool m_destroyed = false;
    float m_height = 0;
    float m_vy = 0;
    Vec2 m_pendingForce{};  // plane part of step forces, handed to the solver at the step
    float m_pendingVy = 0;  // vertical part of step forces, applied in the next step
    float m_mass = 1;
    float m_drag = 0;
    float m_angularDrag = 0.05f;
    bool m_useGravity = true;
    uint32_t m_constraints = kConstraintsNone;
    Vec2 m_frozen{};  // plane coordinates held by position constraints
    Vec2 m_sweepFrom{};  // plane position at the start of the step (trigger sweeps)
    bool m_hasMove = false;
    Vec3 m_moveTarget{};
    bool m_hasMoveRotation = false;
    float m_moveYaw = 0;
    // Saved around a move step so that the move does not become the body's velocity.
    Vec2 m_savedVelocity{};
    float m_savedAngular = 0;
    bool m_restoreVelocity = false;
    bool m_restoreAngular = false;
};

}  // namespace wm
