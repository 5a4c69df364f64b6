#pragma once
// Small types shared by the physics world and its scene components.
// The simulation runs on the ground plane: the 2D solver's (x, y) is the world's (x, z),
// and height (world y) is handled by the world itself (vertical extents, ballistic arcs).

#include <cstdint>
#include <string>

#include "platform/engine/Math.h"

namespace wm {

class PhysicsCollider;

constexpr int kPhysicsLayerCount = 32;
constexpr uint32_t kAllLayers = 0xFFFFFFFFu;

inline uint32_t LayerBit(int layer) { return (layer >= 0 && layer < kPhysicsLayerCount) ? (1u << layer) : 0u; }

enum class BodyType { Static, Kinematic, Dynamic };

// How AddForce turns its vector into a change of velocity.
enum class ForceMode {
    Force,           // mass-scaled, spread over one step
    Acceleration,    // mass-free, spread over one step
    Impulse,         // mass-scaled, at once
    VelocityChange,  // mass-free, at once
};

// Bit flags; combine with |. Rotation about x and z does not exist on the plane, so
// those bits are accepted and kept (for save/restore) but have no effect.
enum RigidbodyConstraints : uint32_t {
    kConstraintsNone = 0,
    kFreezePositionX = 1u << 1,
    kFreezePositionY = 1u << 2,
    kFreezePositionZ = 1u << 3,
    kFreezeRotationX = 1u << 4,
    kFreezeRotationY = 1u << 5,
    kFreezeRotationZ = 1u << 6,
    kFreezePosition = kFreezePositionX | kFreezePositionY | kFreezePositionZ,
    kFreezeRotation = kFreezeRotationX | kFreezeRotationY | kFreezeRotationZ,
    kFreezeAll = kFreezePosition | kFreezeRotation,
};

enum class ColliderShape { Circle, Box };

// Everything needed to make one collider. Offsets and extents are relative to the body:
// `center` and `halfExtents` on the plane (x, z), `yMin`..`yMax` in height.
struct ColliderDef {
    ColliderShape shape = ColliderShape::Circle;
    float radius = 0.5f;             // Circle
    Vec2 halfExtents{0.5f, 0.5f};    // Box: half size along local x and z
    Vec2 center{};                   // local (x, z) offset from the body origin
    float yaw = 0;                   // Box: local turn in degrees
    float yMin = 0;
    float yMax = 1;
    bool isTrigger = false;
    int layer = 0;
    std::string tag;
    void* userData = nullptr;
    float friction = 0.2f;
    float restitution = 0;
};

enum class ContactEventType { TriggerEnter, TriggerExit, CollisionEnter, CollisionExit };

// One begin or end of contact between two colliders; `a` has the lower creation id.
struct ContactEvent {
    ContactEventType type;
    PhysicsCollider* a;
    PhysicsCollider* b;
};

class PhysicsContactListener {
public:
    virtual ~PhysicsContactListener() = default;
    virtual void OnContact(const ContactEvent& event) = 0;
};

struct RaycastHit {
    PhysicsCollider* collider = nullptr;
    Vec3 point{};
    Vec3 normal{};
    float distance = 0;
};

}  // namespace wm
