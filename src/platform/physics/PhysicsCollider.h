#pragma once
// One shape fixed to a body: a circle or a box on the plane, raised into a vertical prism
// by its height extent. Made and owned by the PhysicsWorld.

#include <cstdint>
#include <memory>
#include <string>

#include "platform/physics/PhysicsBody.h"
#include "platform/physics/PhysicsTypes.h"

class b2Fixture;
class b2Shape;

namespace wm {

class PhysicsBody;
class PhysicsWorld;

class PhysicsCollider {
public:
    PhysicsCollider(const PhysicsCollider&) = delete;
    PhysicsCollider& operator=(const PhysicsCollider&) = delete;
    ~PhysicsCollider();

    // Creation order; queries and contact events are sorted by it.
    uint32_t Id() const { return m_id; }
    PhysicsBody* Body() const { return m_body; }
    PhysicsWorld& World() const;

    ColliderShape Shape() const { return m_def.shape; }
    float Radius() const { return m_def.radius; }
    Vec2 HalfExtents() const { return m_def.halfExtents; }
    Vec2 Center() const { return m_def.center; }
    float LocalYaw() const { return m_def.yaw; }
    // Rebuilds the shape; contacts of the old shape end and start again as they are found.
    void SetShape(const ColliderDef& shapeOnly);

    bool IsTrigger() const { return m_def.isTrigger; }
    void SetTrigger(bool trigger);
    int Layer() const { return m_def.layer; }
    void SetLayer(int layer);
    const std::string& Tag() const { return m_def.tag; }
    void SetTag(std::string tag) { m_def.tag = std::move(tag); }
    void* UserData() const { return m_def.userData; }
    void SetUserData(void* data) { m_def.userData = data; }

    float YMin() const { return m_def.yMin; }
    float YMax() const { return m_def.yMax; }
    void SetVerticalExtent(float yMin, float yMax);
    // World heights of the prism's floor and top.
    float WorldBottom() const;
    float WorldTop() const;
    // World position of the shape's centre on the plane, at the body's height.
    Vec3 WorldCenter() const;

    // A disabled collider is invisible to queries and contacts; disabling one that is
    // touching others sends their exits at once.
    bool Enabled() const { return m_enabled; }
    void SetEnabled(bool enabled);
    // Enabled and on an enabled body.
    bool IsActive() const;
    bool IsDestroyed() const { return m_destroyed; }

private:
    friend class PhysicsWorld;
    friend class PhysicsBody;
    PhysicsCollider(PhysicsBody* body, uint32_t id, const ColliderDef& def);
    // The shape on the plane: the solver's fixture for a solid, the world's own for a trigger.
    const b2Shape* PlaneShape() const;

    PhysicsBody* m_body;
    uint32_t m_id;
    ColliderDef m_def;
    b2Fixture* m_fixture = nullptr;  // solids only
    // Triggers stay out of the solver, which pairs nothing with them: their shape and their
    // place in the world's own tree of triggers.
    std::unique_ptr<b2Shape> m_triggerShape;
    int32_t m_proxy = -1;
    int32_t m_proxyTree = 0;  // which of the world's trees of triggers holds it
    // Where its pairs of the last step sit in the world's index of trigger (0) and solid
    // (1) pairs; only valid while the stamp is that index's.
    struct PairSpan {
        uint64_t stamp = 0;
        uint32_t start = 0;
        uint32_t count = 0;
        uint32_t filled = 0;
    };
    PairSpan m_pairs[2];
    uint32_t m_layerSlot = 0;  // its place in the world's list of its layer
    // Where the world's count of active colliders holds it (kind, layer), if it does.
    bool m_counted = false;
    bool m_countedTrigger = false;
    int m_countedLayer = 0;
    bool m_enabled = true;
    bool m_destroyed = false;
};

// Asked for every candidate of every search: kept inline.
inline bool PhysicsCollider::IsActive() const { return m_enabled && !m_destroyed && m_body->m_enabled; }

}  // namespace wm
