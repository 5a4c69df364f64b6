/*
 * Applies changes to a collider that is already in the world and keeps the solver's fixture, the
 * layer lists and the activity counts in step with it. The old contacts or the old layer list are
 * left before m_def is written; then the world rebuilds or relists from the new values. Heights
 * are worked out from the body on each call, so a new vertical extent needs no rebuild.
 */
#include "platform/physics/PhysicsCollider.h"

#include "platform/physics/PhysicsInternal.h"

namespace wm {

PhysicsCollider::PhysicsCollider(PhysicsBody* body, uint32_t id, const ColliderDef& def)
    : m_body(body), m_id(id), m_def(def) {}

PhysicsCollider::~PhysicsCollider() = default;

const b2Shape* PhysicsCollider::PlaneShape() const {
    return m_fixture ? m_fixture->GetShape() : m_triggerShape.get();
}

PhysicsWorld& PhysicsCollider::World() const { return m_body->World(); }

void PhysicsCollider::SetShape(const ColliderDef& shapeOnly) {
    if (m_destroyed) return;
    PhysicsWorld& world = World();
    world.EndContactsOf(this);
    m_def.shape = shapeOnly.shape;
    m_def.radius = shapeOnly.radius;
    m_def.halfExtents = shapeOnly.halfExtents;
    m_def.center = shapeOnly.center;
    m_def.yaw = shapeOnly.yaw;
    m_def.friction = shapeOnly.friction;
    m_def.restitution = shapeOnly.restitution;
    world.DropFixture(this);
    world.BuildFixture(this);
    // Creating or destroying a fixture makes Box2D work out the mass anew, so ApplyMass has to
    // follow both.
    m_body->ApplyMass();
}

void PhysicsCollider::SetTrigger(bool trigger) {
    if (m_destroyed || m_def.isTrigger == trigger) return;
    PhysicsWorld& world = World();
    // Contacts of the old kind end; the new kind is found by the next step.
    world.EndContactsOf(this);
    // A trigger's shape lives outside the solver: the shape moves between the two.
    world.DropFixture(this);
    m_def.isTrigger = trigger;
    world.NoteActivity(this);
    world.BuildFixture(this);
    m_body->ApplyMass();
}

void PhysicsCollider::SetLayer(int layer) {
    if (m_destroyed || m_def.layer == layer) return;
    // LeaveLayer finds the list by the current layer, so it must run before m_def.layer changes.
    World().LeaveLayer(this);
    m_def.layer = layer;
    World().NoteActivity(this);
    World().JoinLayer(this);
    if (m_proxy >= 0) World().ChangeTree(this);
    if (m_fixture) m_fixture->Refilter();
}

void PhysicsCollider::SetVerticalExtent(float yMin, float yMax) {
    // Swapped arguments are put in order: (2, -1) is kept as -1 to 2.
    m_def.yMin = std::min(yMin, yMax);
    m_def.yMax = std::max(yMin, yMax);
}

float PhysicsCollider::WorldBottom() const { return m_body->m_height + m_def.yMin; }
float PhysicsCollider::WorldTop() const { return m_body->m_height + m_def.yMax; }

Vec3 PhysicsCollider::WorldCenter() const {
    const b2Vec2 p = b2Mul(m_body->m_body->GetTransform(), ToPlane(m_def.center));
    return {p.x, m_body->m_height, p.y};
}

void PhysicsCollider::SetEnabled(bool enabled) {
    if (m_destroyed || m_enabled == enabled) return;
    m_enabled = enabled;
    World().NoteActivity(this);
    if (!enabled) World().EndContactsOf(this);
    if (m_fixture) m_fixture->Refilter();
}


}  // namespace wm
