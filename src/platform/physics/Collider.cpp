/*
 * Keeps scene collider components and the physics world's shapes in step. Enabling a collider
 * finds the body it belongs to and either switches its kept shape back on or builds a new one from
 * a definition measured in that body's frame. From then on the Physics syncs compare stored
 * version numbers with the transforms and the object, and only a collider whose numbers differ
 * sends its changes to the world. Size and centre setters take a shorter path that rebuilds the
 * definition and sends it when it differs. Disabling keeps shape and body, while destruction hands
 * them back.
 */
#include "platform/physics/Collider.h"

#include <algorithm>
#include <cmath>

#include "platform/engine/GameObject.h"
#include "platform/physics/Physics.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/Rigidbody.h"

namespace wm {
namespace {

// The tolerance is absolute, so rounding left by the rotation math in BuildDef does not pass for a
// new shape: 0.5 and 0.500004 count as equal.
bool Near(float a, float b) { return std::fabs(a - b) <= 1e-5f; }
bool Near(Vec2 a, Vec2 b) { return Near(a.x, b.x) && Near(a.y, b.y); }

}  // namespace

// After OnDestroy this finds nothing left to free, and Release returns early.
Collider::~Collider() { Release(); }

void Collider::SetTrigger(bool trigger) {
    if (m_isTrigger == trigger) return;
    m_isTrigger = trigger;
    // ShapeDiffers does not look at the trigger flag, so it has to be sent here. Before the first
    // enable there is no shape, and BuildDef picks the flag up later.
    if (m_shape) m_shape->SetTrigger(trigger);
}

void Collider::ForgetSync() {
    m_offsetKnown = false;
    m_syncedPose = 0;
    m_syncedBodyPose = 0;
    m_syncedObject = 0;
    // Without this Physics::SyncFor could return early, as it does while neither the scene
    // revision nor the change count has moved.
    Physics::NoteChange();
}

void Collider::SetCenter(Vec3 center) {
    m_center = center;
    ShapeChanged();
}

Rigidbody* Collider::FindRigidbody(const Rigidbody* skip) const {
    // The walk starts at the collider's own object, so a Rigidbody there wins over one on a
    // parent.
    for (const Transform* t = &transform(); t; t = t->Parent()) {
        for (const auto& owned : t->gameObject()->Components()) {
            auto* rb = dynamic_cast<Rigidbody*>(owned.get());
            if (rb && rb != skip && !rb->IsDestroyed() && !rb->m_released && rb->Enabled()) return rb;
        }
    }
    return nullptr;
}

ColliderDef Collider::BuildDef() const {
    ColliderDef def = LocalShape();
    const Transform& t = transform();
    const Vec3 scale = t.LossyScale();
    const float sx = std::fabs(scale.x);
    const float sy = std::fabs(scale.y);
    const float sz = std::fabs(scale.z);
    if (def.shape == ColliderShape::Circle) {
        // A circle cannot stretch into an ellipse, so the larger plane scale wins: radius 0.5
        // under scale (2, 3, 1) becomes 1, while a height range of +-0.5 becomes +-1.5.
        def.radius *= std::max(sx, sz);
    } else {
        def.halfExtents = {def.halfExtents.x * sx, def.halfExtents.y * sz};
    }
    def.yMin *= sy;
    def.yMax *= sy;
    // Offsets are measured in the body's frame: its object's origin, turned by its yaw.
    const Transform& bodyTransform = m_rigidbody ? m_rigidbody->transform() : t;
    const float bodyYaw = bodyTransform.Rotation().Yaw();
    // Only the body's yaw is undone. With the body at (10, 0, 5), yaw 0, and the collider's centre
    // at (12, 1, 5), the offset is (2, 1, 0): the plane centre becomes (2, 0) and the height range
    // rises by 1.
    const Vec3 offset = Quat::AngleAxis(-bodyYaw, Vec3::Up()) * (t.TransformPoint(m_center) - bodyTransform.Position());
    def.center = {offset.x, offset.z};
    def.yMin += offset.y;
    def.yMax += offset.y;
    def.yaw += DeltaAngle(bodyYaw, t.Rotation().Yaw());
    def.isTrigger = m_isTrigger;
    def.layer = gameObject()->Layer();
    // The way back from a world shape to its component: contact events and queries in Physics cast
    // this pointer to Collider.
    def.userData = const_cast<Collider*>(this);
    return def;
}

bool Collider::ShapeDiffers(const ColliderDef& def) const {
    const PhysicsCollider& s = *m_shape;
    if (def.shape != s.Shape() || !Near(def.center, s.Center())) return true;
    if (!Near(def.yMin, s.YMin()) || !Near(def.yMax, s.YMax())) return true;
    // Turning a circle changes nothing, so yaw is compared for boxes only.
    if (def.shape == ColliderShape::Circle) return !Near(def.radius, s.Radius());
    return !Near(def.halfExtents, s.HalfExtents()) || !Near(def.yaw, s.LocalYaw());
}

void Collider::ShapeChanged() {
    // A setter called before the first enable only stores its value; Attach builds the shape from
    // it.
    if (!m_shape) return;
    const ColliderDef def = BuildDef();
    if (!ShapeDiffers(def)) return;
    m_shape->SetShape(def);
    m_shape->SetVerticalExtent(def.yMin, def.yMax);
}

void Collider::Attach(const Rigidbody* skip) {
    ForgetSync();
    Rigidbody* rb = FindRigidbody(skip);
    const Transform& t = transform();
    // Two null pointers match as well, so a static collider that still has no Rigidbody reuses its
    // own body here.
    if (m_shape && rb == m_rigidbody) {
        // Same body as before (a pooled object coming back): switch the kept shape on.
        if (m_ownBody) {
            // The body is moved while still off, so the shape does not come back at the place
            // where it was switched off.
            m_syncedPosition = t.Position();
            m_syncedYaw = t.Rotation().Yaw();
            m_ownBody->SetPosition(m_syncedPosition);
            m_ownBody->SetYaw(m_syncedYaw);
            m_ownBody->SetEnabled(true);
        }
        // Must come before the sync, because SyncDue ignores a disabled shape.
        m_shape->SetEnabled(true);
        SyncToWorld();
        // The sync rebuilds only for a changed scale or child offset; this compares the whole
        // definition.
        ShapeChanged();
        return;
    }
    Release();
    PhysicsWorld& world = Physics::World();
    // Set before BuildDef runs, which measures the offset against this Rigidbody.
    m_rigidbody = rb;
    PhysicsBody* body = nullptr;
    if (rb) {
        body = rb->Body();
        rb->m_colliders.push_back(this);
    } else {
        m_syncedPosition = t.Position();
        m_syncedYaw = t.Rotation().Yaw();
        m_ownBody = world.CreateBody(BodyType::Static, m_syncedPosition, m_syncedYaw);
        m_ownBody->SetOrderKey(gameObject()->Id());
        body = m_ownBody;
    }
    // With no body to join, the collider stays in the Rigidbody's list without a shape, and syncs
    // pass over it.
    if (!body) return;
    ColliderDef def = BuildDef();
    def.tag = gameObject()->Tag();
    m_shape = world.CreateCollider(body, def);
    m_syncedScale = t.LossyScale();
}

void Collider::Release(bool shapeGone) {
    ForgetSync();
    if (!m_rigidbody && !m_shape && !m_ownBody) return;
    PhysicsWorld& world = Physics::World();
    if (m_rigidbody) {
        auto& list = m_rigidbody->m_colliders;
        list.erase(std::remove(list.begin(), list.end(), this), list.end());
        m_rigidbody = nullptr;
    }
    // Each pointer is cleared before the world call that frees its target, so code reached from
    // inside that call finds the collider already detached. The shape goes before the body that
    // carries it.
    PhysicsCollider* shape = m_shape;
    m_shape = nullptr;
    if (shape && !shapeGone) world.DestroyCollider(shape);
    if (m_ownBody) {
        PhysicsBody* body = m_ownBody;
        m_ownBody = nullptr;
        world.DestroyBody(body);
    }
}

inline bool Collider::SyncDue() const {
    if (!m_shape || !m_shape->Enabled()) return false;
    const GameObject* obj = gameObject();
    // Zero stands for no Rigidbody; SyncChanged stores the same value, so a static collider does
    // not look changed on this count.
    const uint64_t bodyPose = m_rigidbody ? m_rigidbody->gameObject()->transform().Version() : 0;
    // Queries sync every collider; most of them have not moved since the last time.
    return obj->transform().Version() != m_syncedPose || bodyPose != m_syncedBodyPose ||
           obj->Revision() != m_syncedObject;
}

void Collider::SyncEach(const std::vector<Collider*>& colliders) {
    for (size_t i = 0; i < colliders.size(); ++i) {
        if (colliders[i]->SyncDue()) colliders[i]->SyncChanged();
    }
}

void Collider::SyncToWorld() {
    if (SyncDue()) SyncChanged();
}

void Collider::SyncChanged() {
    GameObject* obj = gameObject();
    const Transform& t = obj->transform();
    const uint64_t bodyPose = m_rigidbody ? m_rigidbody->gameObject()->transform().Version() : 0;
    // Destroy() waits for the end of the frame; the world lets go at once.
    if (obj->IsDestroyed()) {
        // The stored versions stay old, which does no harm: a disabled shape is not due again.
        m_shape->SetEnabled(false);
        return;
    }
    // Layer and tag only change with the object's revision (most syncs follow a move).
    const bool objectChanged = obj->Revision() != m_syncedObject;
    // Read before the work below: a contact exit sent from it may move things again.
    m_syncedPose = t.Version();
    m_syncedBodyPose = bodyPose;
    m_syncedObject = obj->Revision();
    if (objectChanged && m_shape->Layer() != obj->Layer()) m_shape->SetLayer(obj->Layer());
    if (objectChanged && m_shape->Tag() != obj->Tag()) m_shape->SetTag(obj->Tag());
    // Only a static body takes its pose from here; a Rigidbody's body is moved through
    // PullTransform.
    if (m_ownBody) {
        const Vec3 p = t.Position();
        if (p != m_syncedPosition) {
            m_syncedPosition = p;
            m_ownBody->SetPosition(p);
        }
        const float yaw = t.Rotation().Yaw();
        if (yaw != m_syncedYaw) {
            m_syncedYaw = yaw;
            m_ownBody->SetYaw(yaw);
        }
    }
    const Vec3 scale = t.LossyScale();
    // A collider below its Rigidbody's object may be moved or turned against it.
    const bool offsetMayMove = m_rigidbody && m_rigidbody->gameObject() != obj && !OffsetUnchanged();
    // OffsetUnchanged has already run by now, even if the scale alone forces the rebuild, so what
    // it recorded matches the shape built here.
    if (scale != m_syncedScale || offsetMayMove) {
        m_syncedScale = scale;
        ShapeChanged();
    }
}

bool Collider::OffsetUnchanged() {
    // A direct child keeps its offset while its own local pose and its body's rotation stay
    // as they were (a flying shot: only the body moves); deeper ones are rebuilt each time.
    const Transform& t = transform();
    const Transform& body = m_rigidbody->transform();
    if (t.Parent() != &body) return false;
    const Vec3 position = t.LocalPosition();
    const Quat rotation = t.LocalRotation();
    const Vec3 scale = t.LocalScale();
    const Quat bodyRotation = body.Rotation();
    // The body's full rotation counts because BuildDef undoes only its yaw, so a pitch shifts the
    // offset too. The new values are stored whatever the answer, so a false is given once per
    // change and the caller must rebuild on it.
    const bool same = m_offsetKnown && position == m_offsetLocalPosition && rotation == m_offsetLocalRotation &&
                      scale == m_offsetLocalScale && bodyRotation == m_offsetBodyRotation;
    m_offsetKnown = true;
    m_offsetLocalPosition = position;
    m_offsetLocalRotation = rotation;
    m_offsetLocalScale = scale;
    m_offsetBodyRotation = bodyRotation;
    return same;
}

void Collider::OnEnable() {
    Physics::Register(this);
    Attach();
}

void Collider::OnDisable() {
    Physics::Unregister(this);
    // Kept for the next enable; switching it off ends its contacts now.
    if (m_shape) m_shape->SetEnabled(false);
    if (m_ownBody) m_ownBody->SetEnabled(false);
}

void Collider::OnDestroy() {
    Physics::Unregister(this);
    Release();
}

ColliderDef SphereCollider::LocalShape() const {
    ColliderDef def;
    def.shape = ColliderShape::Circle;
    // A negative radius counts as zero.
    def.radius = std::max(m_radius, 0.0f);
    def.yMin = -def.radius;
    def.yMax = def.radius;
    return def;
}

ColliderDef CapsuleCollider::LocalShape() const {
    ColliderDef def;
    def.shape = ColliderShape::Circle;
    def.radius = std::max(m_radius, 0.0f);
    // The caps count: a capsule is never shorter than its own width.
    const float half = std::max(m_height * 0.5f, def.radius);
    def.yMin = -half;
    def.yMax = half;
    return def;
}

ColliderDef BoxCollider::LocalShape() const {
    ColliderDef def;
    def.shape = ColliderShape::Box;
    // The second plane extent is z, not y: size (2, 3, 4) gives half extents (1, 2) and heights
    // from -1.5 to 1.5. Negative sizes count as positive.
    def.halfExtents = {std::fabs(m_size.x) * 0.5f, std::fabs(m_size.z) * 0.5f};
    def.yMin = -std::fabs(m_size.y) * 0.5f;
    def.yMax = std::fabs(m_size.y) * 0.5f;
    return def;
}

}  // namespace wm
