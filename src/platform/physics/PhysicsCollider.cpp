#include "platform/physics/PhysicsCollider.h"

#include "platform/physics/PhysicsInternal.h"

namespace wm {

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
    if (m_fixture) m_body->m_body->DestroyFixture(m_fixture);
    m_fixture = nullptr;
    world.BuildFixture(this);
    m_body->ApplyMass();
}

void PhysicsCollider::SetTrigger(bool trigger) {
    if (m_destroyed || m_def.isTrigger == trigger) return;
    PhysicsWorld& world = World();
    // Contacts of the old kind end; the new kind is found by the next step.
    world.EndContactsOf(this);
    if (m_def.isTrigger) world.RemoveTrigger(this);
    m_def.isTrigger = trigger;
    if (trigger) world.AddTrigger(this);
    m_fixture->SetSensor(trigger);
    m_fixture->Refilter();
}

void PhysicsCollider::SetLayer(int layer) {
    if (m_destroyed || m_def.layer == layer) return;
    World().LeaveLayer(this);
    m_def.layer = layer;
    World().JoinLayer(this);
    m_fixture->Refilter();
}

void PhysicsCollider::SetVerticalExtent(float yMin, float yMax) {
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
    if (!enabled) World().EndContactsOf(this);
    m_fixture->Refilter();
}

bool PhysicsCollider::IsActive() const { return m_enabled && !m_destroyed && m_body->m_enabled; }

}  // namespace wm
