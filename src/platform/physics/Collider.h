#pragma once
// Collider components. A collider joins the enabled Rigidbody on its object or the nearest
// parent (one added or enabled later takes it over); without one it gets a static body of
// its own. A collider moved under another parent keeps its body until it is switched off
// and on again. Layer and tag are the object's, read again before every step and query.
// Sizes are local and scaled by the object's scale. Heights: a sphere is a standing
// cylinder of its radius, centre.y +- radius; a box spans centre.y +- size.y / 2; a capsule
// is a circle of its radius spanning centre.y +- height / 2 (at least +- radius).
// It takes part while active and enabled; switching it off ends its contacts at once (see
// Physics.h for who hears the exits). Its world shape is kept while it is off, so pooled
// objects go in and out of the world without allocating.
// Contacts need a Rigidbody on at least one side: two collider-only objects never touch.

#include <vector>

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
    // The world's collider once this one has been active (switched off while it is not).
    PhysicsCollider* Shape() const { return m_shape; }

    // Physics module only: brings pose, scale, offset, layer and tag into the world.
    void SyncToWorld();
    // SyncToWorld for each, by index (a contact exit sent from one may change the list).
    static void SyncEach(const std::vector<Collider*>& colliders);

protected:
    // The shape around the collider's centre in its own unscaled space: plane size (radius
    // or half extents) and the height range relative to the centre.
    virtual ColliderDef LocalShape() const = 0;
    void ShapeChanged();

    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    friend class Rigidbody;
    // The nearest enabled Rigidbody on this object or above it, other than `skip`.
    Rigidbody* FindRigidbody(const Rigidbody* skip) const;
    // Joins the right body (making the shape when needed) and switches the shape on.
    void Attach(const Rigidbody* skip = nullptr);
    // Forgets the shape and any body of its own; the world shape goes too unless `shapeGone`.
    void Release(bool shapeGone = false);
    // Whether the transforms or the object changed since the last sync: most syncs of a
    // query find nothing to do, so this part stays small enough to inline.
    bool SyncDue() const;
    void SyncChanged();
    ColliderDef BuildDef() const;
    // Whether the plane shape or height range of `def` differs from the shape in the world.
    bool ShapeDiffers(const ColliderDef& def) const;
    // The next sync reads everything again (the shape or its body changed hands).
    void ForgetSync();

    bool m_isTrigger = false;
    Vec3 m_center{};
    Rigidbody* m_rigidbody = nullptr;
    PhysicsBody* m_ownBody = nullptr;  // static body when no Rigidbody carries this collider
    PhysicsCollider* m_shape = nullptr;
    Vec3 m_syncedPosition{};
    float m_syncedYaw = 0;
    Vec3 m_syncedScale{1, 1, 1};
    // Versions of what the last sync read (transform, body transform, object): unchanged, it has nothing to do.
    uint64_t m_syncedPose = 0;
    uint64_t m_syncedBodyPose = 0;
    uint64_t m_syncedObject = 0;
    // For a collider on a child of its Rigidbody's object: what its offset was built from.
    bool OffsetUnchanged();
    bool m_offsetKnown = false;
    Vec3 m_offsetLocalPosition{};
    Quat m_offsetLocalRotation{};
    Vec3 m_offsetLocalScale{};
    Quat m_offsetBodyRotation{};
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
