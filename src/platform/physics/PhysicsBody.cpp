#include "platform/physics/PhysicsBody.h"

#include <algorithm>
#include <cmath>

#include "platform/physics/PhysicsInternal.h"

namespace wm {
namespace {

b2BodyType ToSolver(BodyType type) {
    switch (type) {
        case BodyType::Static: return b2_staticBody;
        case BodyType::Kinematic: return b2_kinematicBody;
        case BodyType::Dynamic: break;
    }
    return b2_dynamicBody;
}

float WrapRadians(float a) {
    a = std::remainder(a, 2.0f * b2_pi);
    return a;
}

// A teleport gives the broad phase no motion to predict: each shape's box is rebuilt only
// b2_aabbExtension around it, so a body placed a little further every frame (a crowd agent)
// leaves its box, and is re-inserted and re-paired, on nearly every step. Handing the
// broad phase the step's travel first widens the box ahead of the motion, as it does for
// bodies the solver moves. The widening stays inside the largest box the teleport's own
// check keeps (5 x the extension around the shape), so the teleport that follows leaves it.
// Only the broad phase's boxes change: the shapes, and every pair found from them, do not.
void PredictTeleport(b2Body& body, b2Vec2 to, float angle) {
    if (!body.IsEnabled()) return;  // a disabled body has no proxies
    const b2Vec2 travel = to - body.GetPosition();
    // 4 x this ahead, plus the extension, stays just inside 5 x the extension.
    const float limit = 0.95f * b2_aabbExtension;
    const b2Vec2 r(b2_aabbExtension, b2_aabbExtension);
    // A jump across the arena is a real teleport: nothing to predict.
    if (std::fabs(travel.x) > b2_maxTranslation || std::fabs(travel.y) > b2_maxTranslation) return;
    const b2Vec2 ahead(std::clamp(travel.x, -limit, limit), std::clamp(travel.y, -limit, limit));
    if (ahead.x == 0 && ahead.y == 0) return;
    auto& broadPhase = const_cast<b2BroadPhase&>(body.GetWorld()->GetContactManager().m_broadPhase);
    b2Transform xf;
    xf.Set(to, angle);
    for (b2Fixture* f = body.GetFixtureList(); f; f = f->GetNext()) {
        const b2Shape* shape = f->GetShape();
        for (int32 child = 0; child < shape->GetChildCount(); ++child) {
            // The proxy starts with its box (b2FixtureProxy is a plain struct).
            const auto* proxy = reinterpret_cast<const b2FixtureProxy*>(&f->GetAABB(child));
            b2AABB box;
            shape->ComputeAABB(&box, xf, child);
            const b2AABB& fat = broadPhase.GetFatAABB(proxy->proxyId);
            // Still inside a box the teleport would keep (its own test): leave it as it is.
            b2AABB keep;
            keep.lowerBound = box.lowerBound - r - 4.0f * r;
            keep.upperBound = box.upperBound + r + 4.0f * r;
            if (fat.Contains(box) && keep.Contains(fat)) continue;
            broadPhase.MoveProxy(proxy->proxyId, box, ahead);
        }
    }
}

}  // namespace

PhysicsBody::PhysicsBody(PhysicsWorld* world, b2Body* body, BodyType type, float height)
    : m_world(world), m_body(body), m_type(type), m_height(height) {
    m_sweepFrom = {body->GetPosition().x, body->GetPosition().y};
    m_frozen = m_sweepFrom;
}

void PhysicsBody::SetType(BodyType type) {
    if (m_destroyed || m_type == type) return;
    m_type = type;
    m_body->SetType(ToSolver(type));
    m_world->NoteSolids(*this);
    if (type == BodyType::Static) m_vy = 0;
    ApplyMass();
}

void PhysicsBody::SetEnabled(bool enabled) {
    if (m_destroyed || m_enabled == enabled) return;
    if (!enabled) {
        for (PhysicsCollider* c : m_colliders) m_world->EndContactsOf(c);
    }
    m_enabled = enabled;
    m_world->BodyEnabledChanged(this);
    for (PhysicsCollider* c : m_colliders) m_world->NoteActivity(c);
    m_body->SetEnabled(enabled);
    m_world->NoteSolids(*this);
    const b2Vec2 p = m_body->GetPosition();
    m_sweepFrom = {p.x, p.y};
}

Vec3 PhysicsBody::Position() const {
    const b2Vec2 p = m_body->GetPosition();
    return {p.x, m_height, p.y};
}

void PhysicsBody::SetPosition(Vec3 position) {
    if (m_destroyed) return;
    m_sweepFrom = {position.x, position.z};
    Teleport(ToPlane(position), Angle());
    m_body->SetAwake(true);
    m_height = position.y;
    m_hasMove = false;
    RefreshFrozenCoordinates();
}

void PhysicsBody::Teleport(const b2Vec2& position, float angle) {
    const b2Vec2 travel = position - m_body->GetPosition();
    PredictTeleport(*m_body, position, angle);
    m_body->SetTransform(position, angle);
    m_turnHeld = false;
    // The moving solids' boxes are read where the broad phase keeps them; a static one's from the grid.
    if (m_type == BodyType::Static) m_world->NoteSolids(*this);
    m_world->PlaceTriggers(*this, travel);
}

void PhysicsBody::SetPose(Vec3 position, float degrees) {
    if (m_destroyed) return;
    m_sweepFrom = {position.x, position.z};
    Teleport(ToPlane(position), YawToAngle(degrees));
    m_body->SetAwake(true);
    m_height = position.y;
    m_hasMove = false;
    m_hasMoveRotation = false;
    RefreshFrozenCoordinates();
}

float PhysicsBody::Yaw() const { return AngleToYaw(Angle()); }

float PhysicsBody::Angle() const { return m_turnHeld ? m_heldAngle : m_body->GetAngle(); }

bool PhysicsBody::TurnUnseen() const {
    if (!m_body->IsFixedRotation() || m_body->GetFixtureList()) return false;
    for (const PhysicsCollider* c : m_colliders) {
        const ColliderDef& def = c->m_def;
        if (def.shape != ColliderShape::Circle || def.center.x != 0 || def.center.y != 0) return false;
    }
    return true;
}

void PhysicsBody::FlushTurn() {
    if (m_turnHeld) Teleport(m_body->GetPosition(), m_heldAngle);
}

void PhysicsBody::SetYaw(float degrees) {
    if (m_destroyed) return;
    if (TurnUnseen()) {
        // A zombie turns every frame: the solver learns the angle with its next placement.
        m_heldAngle = YawToAngle(degrees);
        m_turnHeld = true;
        m_world->NoteHeldTurn();
    } else {
        Teleport(m_body->GetPosition(), YawToAngle(degrees));
    }
    m_body->SetAwake(true);
    m_hasMoveRotation = false;
}

Vec3 PhysicsBody::Velocity() const {
    const b2Vec2 v = m_body->GetLinearVelocity();
    return {v.x, m_vy, v.y};
}

void PhysicsBody::SetVelocity(Vec3 velocity) {
    if (m_destroyed || m_type == BodyType::Static) return;
    m_body->SetLinearVelocity(ToPlane(velocity));
    m_body->SetAwake(true);
    m_vy = velocity.y;
}

float PhysicsBody::AngularVelocity() const { return AngleToYaw(m_body->GetAngularVelocity()); }

void PhysicsBody::SetAngularVelocity(float degreesPerSecond) {
    // The solver would still turn a fixed-rotation body by a stored spin.
    if (m_destroyed || m_type == BodyType::Static || m_body->IsFixedRotation()) return;
    m_body->SetAngularVelocity(YawToAngle(degreesPerSecond));
    m_body->SetAwake(true);
}

void PhysicsBody::Stop() {
    if (m_destroyed) return;
    m_body->SetLinearVelocity(b2Vec2_zero);
    m_body->SetAngularVelocity(0);
    m_vy = 0;
    m_pendingVy = 0;
    m_pendingForce = {};
    m_hasMove = false;
    m_hasMoveRotation = false;
}

void PhysicsBody::MovePosition(Vec3 target) {
    if (m_destroyed) return;
    m_hasMove = true;
    m_moveTarget = target;
}

void PhysicsBody::MoveRotation(float yawDegrees) {
    if (m_destroyed) return;
    m_hasMoveRotation = true;
    m_moveYaw = yawDegrees;
}

void PhysicsBody::AddForce(Vec3 force, ForceMode mode) {
    if (m_destroyed || !m_enabled || m_type != BodyType::Dynamic) return;
    const b2Vec2 f = ToPlane(force);
    const float dt = m_world->FixedStep();
    switch (mode) {
        case ForceMode::Force:
            m_pendingForce += Vec2{f.x, f.y};
            m_pendingVy += force.y / m_mass * dt;
            break;
        case ForceMode::Acceleration:
            m_pendingForce += Vec2{f.x, f.y} * m_mass;
            m_pendingVy += force.y * dt;
            break;
        case ForceMode::Impulse:
            m_body->ApplyLinearImpulseToCenter(f, true);
            m_vy += force.y / m_mass;
            break;
        case ForceMode::VelocityChange:
            m_body->SetLinearVelocity(m_body->GetLinearVelocity() + f);
            m_body->SetAwake(true);
            m_vy += force.y;
            break;
    }
}

float PhysicsBody::DistanceToColliders(Vec3 point) const {
    float best = -1;
    for (const PhysicsCollider* c : m_colliders) {
        if (!c->IsActive()) continue;
        const float dy = std::max({0.0f, c->WorldBottom() - point.y, point.y - c->WorldTop()});
        b2DistanceInput input;
        const b2Vec2 p = ToPlane(point);
        input.proxyA.Set(&p, 1, 0.0f);
        input.proxyB.Set(c->PlaneShape(), 0);
        input.transformA.SetIdentity();
        input.transformB = m_body->GetTransform();
        input.useRadii = true;
        b2SimplexCache cache;
        cache.count = 0;
        b2DistanceOutput out;
        b2Distance(&out, &cache, &input);
        const float d = std::sqrt(out.distance * out.distance + dy * dy);
        if (best < 0 || d < best) best = d;
    }
    return best >= 0 ? best : Vec3::Distance(point, Position());
}

void PhysicsBody::AddExplosionForce(float force, Vec3 center, float radius, float upwards, ForceMode mode) {
    if (m_destroyed || !m_enabled || m_type != BodyType::Dynamic) return;
    float scale = 1;
    if (radius > 0) {
        const float d = DistanceToColliders(center);
        if (d >= radius) return;
        scale = 1.0f - d / radius;
    }
    Vec3 dir = (Position() - (center - Vec3::Up() * upwards)).Normalized();
    if (dir.SqrLength() < kEpsilon) dir = Vec3::Up();
    AddForce(dir * (force * scale), mode);
}

void PhysicsBody::SetConstraints(uint32_t constraints) {
    if (m_destroyed) return;
    m_constraints = constraints;
    const bool fixed = (constraints & kFreezeRotationY) != 0;
    if (m_body->IsFixedRotation() != fixed) {
        FlushTurn();
        m_body->SetFixedRotation(fixed);
        ApplyMass();
    }
    if (constraints & kFreezePositionY) m_vy = 0;
    RefreshFrozenCoordinates();
}

void PhysicsBody::RefreshFrozenCoordinates() {
    const b2Vec2 p = m_body->GetPosition();
    m_frozen = {p.x, p.y};
}

void PhysicsBody::SetMass(float mass) {
    if (m_destroyed) return;
    m_mass = std::max(mass, 1e-4f);
    ApplyMass();
}

void PhysicsBody::ApplyMass() {
    if (m_destroyed || m_type != BodyType::Dynamic) return;
    // Shapes give the inertia's form; the body's mass is set, not derived from density.
    // Summed as the solver sums its fixtures (triggers included, newest first, unit density),
    // so the figures are the ones it would give.
    b2MassData md;
    md.mass = 0;
    md.I = 0;
    md.center.SetZero();
    for (const PhysicsCollider* c : m_shapeOrder) {
        b2MassData shape;
        c->PlaneShape()->ComputeMass(&shape, 1.0f);
        md.mass += shape.mass;
        md.center += shape.mass * shape.center;
        md.I += shape.I;
    }
    if (md.mass > 0) md.center *= 1.0f / md.mass;
    // The solver keeps the inertia about the centre of mass and hands it back about the origin.
    float centred = 0;
    if (md.I > 0 && !m_body->IsFixedRotation()) centred = md.I - md.mass * b2Dot(md.center, md.center);
    md.I = centred + md.mass * b2Dot(md.center, md.center);
    if (md.mass > 0) {
        md.I *= m_mass / md.mass;
    } else {
        md.center.SetZero();
        md.I = 0.125f * m_mass;
    }
    md.mass = m_mass;
    m_body->SetMassData(&md);
}

void PhysicsBody::SetDrag(float drag) {
    if (m_destroyed) return;
    m_drag = std::max(0.0f, drag);
    m_body->SetLinearDamping(m_drag);
}

void PhysicsBody::SetAngularDrag(float drag) {
    if (m_destroyed) return;
    m_angularDrag = std::max(0.0f, drag);
    m_body->SetAngularDamping(m_angularDrag);
}

bool PhysicsBody::IsContinuous() const { return m_body->IsBullet(); }
void PhysicsBody::SetContinuous(bool continuous) {
    if (!m_destroyed) m_body->SetBullet(continuous);
}

void PhysicsBody::BeginStep(float dt) {
    const b2Vec2 p = m_body->GetPosition();
    m_sweepFrom = {p.x, p.y};
    m_restoreVelocity = false;
    m_restoreAngular = false;
    if (m_pendingForce.x != 0 || m_pendingForce.y != 0) {
        if (m_type == BodyType::Dynamic) m_body->ApplyForceToCenter(ToPlane(m_pendingForce), true);
        m_pendingForce = {};
    }
    if (m_hasMove) {
        m_hasMove = false;
        const b2Vec2 target = ToPlane(m_moveTarget);
        const b2Vec2 d = target - p;
        m_height = m_moveTarget.y;
        m_frozen = {target.x, target.y};
        if (m_type == BodyType::Static || d.LengthSquared() > 0.9f * b2_maxTranslationSquared) {
            m_sweepFrom = {target.x, target.y};
            Teleport(target, Angle());
        } else {
            const b2Vec2 v = m_body->GetLinearVelocity();
            m_savedVelocity = {v.x, v.y};
            m_restoreVelocity = true;
            m_body->SetLinearVelocity((1.0f / dt) * d);
            m_body->SetLinearDamping(0);
            m_body->SetAwake(true);
        }
    } else if (m_type != BodyType::Static && (m_constraints & (kFreezePositionX | kFreezePositionZ))) {
        b2Vec2 v = m_body->GetLinearVelocity();
        if (m_constraints & kFreezePositionX) v.x = 0;
        if (m_constraints & kFreezePositionZ) v.y = 0;
        m_body->SetLinearVelocity(v);
    }
    if (m_hasMoveRotation) {
        m_hasMoveRotation = false;
        const float target = YawToAngle(m_moveYaw);
        if (m_type == BodyType::Static || m_body->IsFixedRotation()) {
            Teleport(m_body->GetPosition(), target);
        } else {
            m_savedAngular = m_body->GetAngularVelocity();
            m_restoreAngular = true;
            m_body->SetAngularVelocity(WrapRadians(target - m_body->GetAngle()) / dt);
            m_body->SetAngularDamping(0);
            m_body->SetAwake(true);
        }
    }
    const b2Vec2 start = m_body->GetPosition();
    m_stepStart = {start.x, start.y};
    m_stepStartAngle = m_body->GetAngle();
}

void PhysicsBody::EndStep(float dt) {
    if (m_type == BodyType::Static) return;
    if (m_restoreVelocity) {
        m_body->SetLinearVelocity(ToPlane(m_savedVelocity));
        m_body->SetLinearDamping(m_drag);
    }
    if (m_restoreAngular) {
        m_body->SetAngularVelocity(m_savedAngular);
        m_body->SetAngularDamping(m_angularDrag);
    }
    if (m_constraints & (kFreezePositionX | kFreezePositionZ)) {
        b2Vec2 p = m_body->GetPosition();
        b2Vec2 v = m_body->GetLinearVelocity();
        if (m_constraints & kFreezePositionX) { p.x = m_frozen.x; v.x = 0; }
        if (m_constraints & kFreezePositionZ) { p.y = m_frozen.y; v.y = 0; }
        const b2Vec2 now = m_body->GetPosition();
        if (p.x != now.x || p.y != now.y) Teleport(p, Angle());
        m_body->SetLinearVelocity(v);
    }
    if (m_type == BodyType::Kinematic) {
        m_height += m_vy * dt;
        return;
    }
    if (m_constraints & kFreezePositionY) {
        m_vy = 0;
        m_pendingVy = 0;
        return;
    }
    m_vy += m_pendingVy;
    m_pendingVy = 0;
    if (m_height > 0 || m_vy > 0) {
        if (m_useGravity) m_vy += m_world->Gravity() * dt;
        m_vy *= 1.0f / (1.0f + dt * m_drag);
        m_height += m_vy * dt;
    }
    // The ground holds every dynamic body at height 0.
    if (m_height <= 0) {
        m_height = 0;
        m_vy = std::max(0.0f, m_vy);
    }
}

}  // namespace wm
