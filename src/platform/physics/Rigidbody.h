#pragma once
// Rigid body component: makes its object (and the colliders on it and below it) move
// under physics. Dynamic by default; kinematic bodies move only when told to.
// The object's transform and the body stay in step: a transform written by game code
// teleports the body before the next step or query; after each step the body's pose is
// written back (position, and yaw with any tilt of the model kept).
// Height: a dynamic body rests at height 0 (put the object's origin on the ground); lifted
// or thrown up it follows a ballistic arc and lands back at 0.
// Switched off (object deactivated or the component disabled) the body leaves the world
// and comes back at rest where its transform is; a disabled Rigidbody leaves its colliders
// standing as static ones. Settings may be made before the object is first active.

#include <vector>

#include "platform/engine/Component.h"
#include "platform/engine/Math.h"
#include "platform/physics/PhysicsTypes.h"

namespace wm {

class Collider;
class PhysicsBody;

class Rigidbody : public Component {
public:
    ~Rigidbody() override;

    bool IsKinematic() const { return m_isKinematic; }
    void SetKinematic(bool kinematic);

    Vec3 Position() const;
    // Teleport, transform included.
    void SetPosition(Vec3 position);
    Quat Rotation() const;
    void SetRotation(Quat rotation);
    void MovePosition(Vec3 position);
    void MoveRotation(Quat rotation);

    Vec3 Velocity() const;
    void SetVelocity(Vec3 velocity);
    // Degrees per second about y.
    float AngularVelocity() const;
    void SetAngularVelocity(float degreesPerSecond);

    void AddForce(Vec3 force, ForceMode mode = ForceMode::Force);
    // See PhysicsBody::AddExplosionForce for the fall-off.
    void AddExplosionForce(float force, Vec3 center, float radius, float upwards = 0,
                           ForceMode mode = ForceMode::Force);

    uint32_t Constraints() const;
    void SetConstraints(uint32_t constraints);
    float Mass() const;
    void SetMass(float mass);
    float Drag() const;
    void SetDrag(float drag);
    bool UseGravity() const;
    void SetUseGravity(bool use);
    void SetContinuous(bool continuous);
    bool IsAirborne() const;

    // The world's body (made on first use); null once the component is destroyed.
    PhysicsBody* Body();

    // Physics module only: pose exchange with the transform.
    // Bodies that only carry triggers off `layerMask` are left for a later pull.
    void PullTransform(uint32_t layerMask = kAllLayers);
    // Nothing a query on `layerMask` can find or be stopped by moves with it: only triggers
    // on other layers (or no collider at all).
    bool OnlyTriggersOutside(uint32_t layerMask) const;
    void PushTransform();

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    friend class Collider;
    void Release();
    PhysicsBody* Body() const { return const_cast<Rigidbody*>(this)->Body(); }
    // Colliders on this object and below that should move with it take their place on it.
    void ClaimColliders(Transform& t);
    // The transform's pose becomes the body's (and the baseline for change checks).
    void TeleportToTransform();

    bool m_isKinematic = false;
    bool m_released = false;
    PhysicsBody* m_body = nullptr;
    std::vector<Collider*> m_colliders;
    // What the transform held when last read or written, to notice game code moving it.
    Vec3 m_syncedPosition{};
    Quat m_syncedRotation{};
    // The body's pose when last written to the transform.
    Vec3 m_lastBodyPosition{};
    float m_lastBodyYaw = 0;
    // Transform version when last pulled; unchanged, the transform has not been moved since.
    uint64_t m_pulledVersion = 0;
};

}  // namespace wm
