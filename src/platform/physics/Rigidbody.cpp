/*
 * Ties a transform to a physics body that is created on first use, with setters and getters
 * forwarding to that body. Two pairs of remembered poses drive the exchange: PullTransform
 * compares the transform with the synced pose and moves the body, while PushTransform compares the
 * body with its last pose and writes the transform. Each write refreshes the baselines it affects,
 * so a change going one way is not taken for a new one coming back. Enabling and disabling also
 * move colliders on and off the body, and Release ends the arrangement for good.
 */
#include "platform/physics/Rigidbody.h"

#include "platform/engine/GameObject.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Physics.h"
#include "platform/physics/PhysicsWorld.h"

namespace wm {
namespace {

// The model's lean with its heading taken out, so a new heading can be put back under it.
Quat TiltOf(const Quat& rotation) { return Quat::AngleAxis(-rotation.Yaw(), Vec3::Up()) * rotation; }

}  // namespace

Rigidbody::~Rigidbody() { Release(); }

PhysicsBody* Rigidbody::Body() {
    // After Release the flag stays set and m_body is null, so this returns null and no second body
    // is ever made.
    if (m_body || m_released) return m_body;
    const Transform& t = transform();
    m_syncedPosition = t.Position();
    m_syncedRotation = t.Rotation();
    m_body = Physics::World().CreateBody(m_isKinematic ? BodyType::Kinematic : BodyType::Dynamic, m_syncedPosition,
                                         m_syncedRotation.Yaw());
    m_body->SetOrderKey(gameObject()->Id());
    m_body->SetUserData(this);
    // Read back from the body, not copied from the transform, so PushTransform later compares the
    // body with its own values.
    m_lastBodyPosition = m_body->Position();
    m_lastBodyYaw = m_body->Yaw();
    // A body first asked for while the component is off still exists to hold settings, but stays
    // disabled until OnEnable.
    if (!IsActiveAndEnabled()) m_body->SetEnabled(false);
    return m_body;
}

void Rigidbody::SetKinematic(bool kinematic) {
    // Stored before Body() runs, because a body created by that call takes its type from this
    // field.
    m_isKinematic = kinematic;
    if (PhysicsBody* b = Body()) b->SetType(kinematic ? BodyType::Kinematic : BodyType::Dynamic);
}

Vec3 Rigidbody::Position() const {
    // Even a const getter can create the body, through the private const overload; the transform
    // answers only once the body is gone.
    const PhysicsBody* b = Body();
    return b ? b->Position() : transform().Position();
}

void Rigidbody::SetPosition(Vec3 position) {
    transform().SetPosition(position);
    if (PhysicsBody* b = Body()) {
        b->SetPosition(position);
        // Both baselines move along with the teleport, so neither the next pull nor the next push
        // sees it as a change.
        m_syncedPosition = transform().Position();
        m_lastBodyPosition = b->Position();
    }
}

Quat Rigidbody::Rotation() const {
    const Quat current = transform().Rotation();
    const PhysicsBody* b = Body();
    // The body knows only a heading, so the lean comes from the transform: a model leaning at
    // heading 30 whose body has turned to 50 reads as the same lean at heading 50.
    return b ? Quat::AngleAxis(b->Yaw(), Vec3::Up()) * TiltOf(current) : current;
}

void Rigidbody::SetRotation(Quat rotation) {
    transform().SetRotation(rotation);
    if (PhysicsBody* b = Body()) {
        // The body takes just the heading; any tilt lives on in the transform alone.
        b->SetYaw(rotation.Yaw());
        m_syncedRotation = transform().Rotation();
        m_lastBodyYaw = b->Yaw();
    }
}

void Rigidbody::MovePosition(Vec3 position) {
    // The transform is not touched here; it follows when PushTransform finds the body's position
    // changed.
    if (PhysicsBody* b = Body()) b->MovePosition(position);
}

void Rigidbody::MoveRotation(Quat rotation) {
    if (PhysicsBody* b = Body()) b->MoveRotation(rotation.Yaw());
}

Vec3 Rigidbody::Velocity() const {
    const PhysicsBody* b = Body();
    return b ? b->Velocity() : Vec3{};
}

void Rigidbody::SetVelocity(Vec3 velocity) {
    if (PhysicsBody* b = Body()) b->SetVelocity(velocity);
}

float Rigidbody::AngularVelocity() const {
    const PhysicsBody* b = Body();
    return b ? b->AngularVelocity() : 0.0f;
}

void Rigidbody::SetAngularVelocity(float degreesPerSecond) {
    if (PhysicsBody* b = Body()) b->SetAngularVelocity(degreesPerSecond);
}

void Rigidbody::AddForce(Vec3 force, ForceMode mode) {
    if (PhysicsBody* b = Body()) b->AddForce(force, mode);
}

void Rigidbody::AddExplosionForce(float force, Vec3 center, float radius, float upwards, ForceMode mode) {
    if (PhysicsBody* b = Body()) b->AddExplosionForce(force, center, radius, upwards, mode);
}

uint32_t Rigidbody::Constraints() const {
    const PhysicsBody* b = Body();
    return b ? b->Constraints() : kConstraintsNone;
}

void Rigidbody::SetConstraints(uint32_t constraints) {
    if (PhysicsBody* b = Body()) b->SetConstraints(constraints);
}

float Rigidbody::Mass() const {
    const PhysicsBody* b = Body();
    return b ? b->Mass() : 1.0f;
}

void Rigidbody::SetMass(float mass) {
    if (PhysicsBody* b = Body()) b->SetMass(mass);
}

float Rigidbody::Drag() const {
    const PhysicsBody* b = Body();
    return b ? b->Drag() : 0.0f;
}

void Rigidbody::SetDrag(float drag) {
    if (PhysicsBody* b = Body()) b->SetDrag(drag);
}

bool Rigidbody::UseGravity() const {
    const PhysicsBody* b = Body();
    return b ? b->UseGravity() : true;
}

void Rigidbody::SetUseGravity(bool use) {
    if (PhysicsBody* b = Body()) b->SetUseGravity(use);
}

void Rigidbody::SetContinuous(bool continuous) {
    if (PhysicsBody* b = Body()) b->SetContinuous(continuous);
}

bool Rigidbody::IsAirborne() const {
    const PhysicsBody* b = Body();
    return b && b->IsAirborne();
}

// Needs an existing body, which OnEnable checks before calling.
void Rigidbody::TeleportToTransform() {
    const Transform& t = transform();
    m_syncedPosition = t.Position();
    m_syncedRotation = t.Rotation();
    m_body->SetPosition(m_syncedPosition);
    m_body->SetYaw(m_syncedRotation.Yaw());
    m_lastBodyPosition = m_body->Position();
    m_lastBodyYaw = m_body->Yaw();
}

void Rigidbody::PullTransform(uint32_t layerMask) {
    if (!m_body || !m_body->Enabled()) return;
    const Transform& t = transform();
    if (t.Version() == m_pulledVersion) return;
    // Leaves before the version is recorded, so a later pull with a wider mask still notices the
    // move.
    if (layerMask != kAllLayers && OnlyTriggersOutside(layerMask)) return;
    m_pulledVersion = t.Version();
    const Vec3 p = t.Position();
    const Quat q = t.Rotation();
    const bool moved = p != m_syncedPosition;
    const bool turned = !(q == m_syncedRotation);
    // The version may also have risen from our own writes, so the pose itself decides. Only the
    // part that differs is sent, which leaves the body's other half as it is.
    if (moved && turned) {
        m_syncedPosition = p;
        m_syncedRotation = q;
        m_body->SetPose(p, q.Yaw());
        m_lastBodyPosition = m_body->Position();
        m_lastBodyYaw = m_body->Yaw();
        return;
    }
    if (moved) {
        m_syncedPosition = p;
        m_body->SetPosition(p);
        m_lastBodyPosition = m_body->Position();
    }
    if (turned) {
        m_syncedRotation = q;
        m_body->SetYaw(q.Yaw());
        m_lastBodyYaw = m_body->Yaw();
    }
}

bool Rigidbody::OnlyTriggersOutside(uint32_t layerMask) const {
    // One solid collider, or one trigger on a layer in the mask, is enough to answer false; an
    // empty list answers true.
    for (const Collider* c : m_colliders) {
        if (!c->IsTrigger() || (layerMask & LayerBit(c->gameObject()->Layer()))) return false;
    }
    return true;
}

void Rigidbody::PushTransform() {
    if (!m_body || !m_body->Enabled()) return;
    Transform& t = transform();
    const Vec3 p = m_body->Position();
    // A body that has not moved since the last push leaves the transform unwritten. With a move,
    // the synced value is read back from the transform so the next pull compares equal.
    if (p != m_lastBodyPosition) {
        m_lastBodyPosition = p;
        t.SetPosition(p);
        m_syncedPosition = t.Position();
    }
    const float yaw = m_body->Yaw();
    if (yaw != m_lastBodyYaw) {
        m_lastBodyYaw = yaw;
        t.SetRotation(Quat::AngleAxis(yaw, Vec3::Up()) * TiltOf(t.Rotation()));
        m_syncedRotation = t.Rotation();
    }
}

void Rigidbody::ClaimColliders(Transform& t) {
    // Plain loops: GetComponentsInChildren would build a vector on every activation.
    for (const auto& owned : t.gameObject()->Components()) {
        auto* c = dynamic_cast<Collider*>(owned.get());
        if (!c || c->IsDestroyed() || !c->IsActiveAndEnabled() || c->m_rigidbody == this) continue;
        // The collider's own search decides its owner, so one that resolves to another Rigidbody
        // is left there.
        if (c->FindRigidbody(nullptr) == this) c->Attach();
    }
    for (Transform* child : t.Children()) {
        if (child->gameObject()->ActiveInHierarchy()) ClaimColliders(*child);
    }
}

void Rigidbody::Awake() { Body(); }

void Rigidbody::OnEnable() {
    PhysicsBody* b = Body();
    if (!b) return;
    Physics::Register(this);
    // The pose is set and the motion stopped while the body is still disabled, so it enters the
    // world already in place. Colliders are claimed last, onto an enabled body.
    TeleportToTransform();
    b->Stop();
    b->SetEnabled(true);
    ClaimColliders(transform());
}

void Rigidbody::OnDisable() {
    Physics::Unregister(this);
    if (!m_body) return;
    m_body->SetEnabled(false);
    GameObject* obj = gameObject();
    // With the whole object off or destroyed, the colliders stay listed on this body and nothing
    // is attached anew.
    if (!obj->ActiveInHierarchy() || obj->IsDestroyed()) return;
    // Only this component was switched off: its colliders stay in the world on their own.
    std::vector<Collider*> colliders;
    // Swapped out first, so the loop walks a list of its own while m_colliders starts again empty.
    colliders.swap(m_colliders);
    for (Collider* c : colliders) {
        c->m_rigidbody = nullptr;
        c->Release();
        if (c->IsActiveAndEnabled()) c->Attach(this);
    }
}

void Rigidbody::OnDestroy() { Release(); }

void Rigidbody::Release() {
    if (m_released) return;
    // Set before any teardown, so the later call from the destructor returns at once and Body()
    // cannot create a replacement meanwhile.
    m_released = true;
    if (!m_body) return;  // never in the world
    Physics::Unregister(this);
    std::vector<Collider*> colliders;
    colliders.swap(m_colliders);
    for (Collider* c : colliders) c->m_rigidbody = nullptr;
    PhysicsBody* body = m_body;
    // Cleared before the body is destroyed, so code reached during that call gets null from Body()
    // and the forwarding methods fall back to their defaults.
    m_body = nullptr;
    // Its shapes go with it (their exits are sent from here).
    Physics::World().DestroyBody(body);
    for (Collider* c : colliders) {
        // The shape went with the body, so the pointer is dropped without a release; colliders
        // still active are then attached again.
        c->m_shape = nullptr;
        if (c->IsActiveAndEnabled() && !c->gameObject()->IsDestroyed()) c->Attach(this);
    }
}

}  // namespace wm
