#pragma once
// Collider components. A collider joins the Rigidbody on its object or the nearest parent;
// without one it gets a static body of its own. Layer and tag are the object's.
// Sizes are local and scaled by the object's scale. Heights: a sphere is a standing
// cylinder of its radius, centre.y +- radius; a box spans centre.y +- size.y / 2; a capsule
// is a circle of its radius spanning centre.y +- height / 2.
// It takes part while active and enabled; switching it off ends its contacts at once.

#include "platform/engine/Component.h"
#include "platform/engine/Math.h"
#include "platform/physics/PhysicsTypes.h"

namespace wm {

class PhysicsBody;
class PhysicsCollider;
class Rigidbody;

class Collider : public Component {
public:
    ~Collider() override;

    bool IsTrigger() const { return m_isTrigger; }
    void SetTrigger(bool trigger);
    Vec3 Center() const { return m_center; }
    void SetCenter(Vec3 center);
    // The Rigidbody this collider moves with (none for a static collider).
    Rigidbody* AttachedRigidbody() const { return m_rigidbody; }
    // The world's collider, while this one is active.
    PhysicsCollider* Shape() const { return m_shape; }

    // Called by the physics module when the object's pose, scale or layer may have changed.
    void SyncToWorld();
    // Rebinds to the body of `rigidbody` (or a static body of its own when null).
    void Rebind();

protected:
    // Shape on the plane and height range, in the collider's own (unscaled) space.
    virtual ColliderDef LocalShape() const = 0;
    void ShapeChanged();

    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    friend class Rigidbody;
    ColliderDef BuildDef() const;
    void Release();

    bool m_isTrigger = false;
    Vec3 m_center{};
    Rigidbody* m_rigidbody = nullptr;
    PhysicsBody* m_ownBody = nullptr;  // static body when no Rigidbody carries this collider
    PhysicsCollider* m_shape = nullptr;
    ColliderDef m_builtDef;
    int m_builtLayer = -1;
};

class SphereCollider : public Collider {
public:
    float Radius() const { return m_radius; }
    void SetRadius(float radius) { m_radius = radius; ShapeChanged(); }

protected:
    ColliderDef LocalShape() const override;

private:
    float m_radius = 0.5f;
};

class CapsuleCollider : public Collider {
public:
    float Radius() const { return m_radius; }
    void SetRadius(float radius) { m_radius = radius; ShapeChanged(); }
    float Height() const { return m_height; }
    void SetHeight(float height) { m_height = height; ShapeChanged(); }

protected:
    ColliderDef LocalShape() const override;

private:
    float m_radius = 0.5f;
    float m_height = 2;
};

class BoxCollider : public Collider {
public:
    Vec3 Size() const { return m_size; }
    void SetSize(Vec3 size) { m_size = size; ShapeChanged(); }

protected:
    ColliderDef LocalShape() const override;

private:
    Vec3 m_size{1, 1, 1};
};

}  // namespace wm
