/*
 * Couples a scene object's Transform to its crowd agent in both directions. Before a crowd step,
 * and before an order that plans or sets a path, a move made by game code is pulled into the
 * agent; after the step the agent's position and facing are pushed back. The last position written
 * is the shared reference: a Transform that differs from it has been moved by someone else. The
 * poses before and after the step are kept as well, so that drawing can blend between them.
 */
#include "platform/nav/NavMeshAgent.h"

#include <algorithm>
#include <cmath>

#include "platform/engine/Transform.h"
#include "platform/nav/Navigation.h"

namespace wm {

namespace {

Vec3 Ground(Vec3 p) { return {p.x, 0, p.z}; }

float FlatDistance(Vec3 a, Vec3 b) { return std::hypot(a.x - b.x, a.z - b.z); }

// OnEnable appends and OnDisable erases in place, which keeps the enable order.
std::vector<NavMeshAgent*>& Registry() {
    static std::vector<NavMeshAgent*> all;
    return all;
}

}  // namespace

// The agent takes the value first and is then read back, so the stored setting is the one it
// really uses. With no agent yet the value waits here for Awake. The other agent settings work the
// same way.
void NavMeshAgent::SetSpeed(float speed) {
    if (m_agent) m_agent->SetSpeed(speed);
    m_settings.speed = m_agent ? m_agent->Speed() : std::max(0.0f, speed);
}

void NavMeshAgent::SetAcceleration(float acceleration) {
    if (m_agent) m_agent->SetAcceleration(acceleration);
    m_settings.acceleration = m_agent ? m_agent->Acceleration() : std::max(0.0f, acceleration);
}

void NavMeshAgent::SetAngularSpeed(float degreesPerSecond) {
    // NaN and infinity become 0, which stops turning altogether.
    m_angularSpeed = std::isfinite(degreesPerSecond) ? std::max(0.0f, degreesPerSecond) : 0.0f;
}

void NavMeshAgent::SetStoppingDistance(float distance) {
    if (m_agent) m_agent->SetStoppingDistance(distance);
    m_settings.stoppingDistance = m_agent ? m_agent->StoppingDistance() : std::max(0.0f, distance);
}

void NavMeshAgent::SetRadius(float radius) {
    if (m_agent) m_agent->SetRadius(radius);
    m_settings.radius = m_agent ? m_agent->Radius() : radius;
}

void NavMeshAgent::SetHeight(float height) {
    if (m_agent) m_agent->SetHeight(height);
    m_settings.height = m_agent ? m_agent->Height() : height;
}

bool NavMeshAgent::IsStopped() const { return m_stopped; }

void NavMeshAgent::SetStopped(bool stopped) {
    m_stopped = stopped;
    if (m_agent) m_agent->SetStopped(stopped);
}

bool NavMeshAgent::SetDestination(Vec3 target) {
    if (!m_agent || !IsActiveAndEnabled()) return false;
    // Planning must start from where game code last put the object, not from the last step's
    // position.
    PullTransform();
    return m_agent->SetDestination(target);
}

bool NavMeshAgent::CalculatePath(Vec3 target, NavPath& path) {
    if (!m_agent || !IsActiveAndEnabled() || !m_agent->IsOnNavMesh()) {
        path.Clear();
        return false;
    }
    PullTransform();
    return m_agent->Owner().CalculatePath(m_agent->Position(), target, path);
}

bool NavMeshAgent::SetPath(const NavPath& path) {
    if (!m_agent || !IsActiveAndEnabled()) return false;
    PullTransform();
    return m_agent->SetPath(path);
}

void NavMeshAgent::ResetPath() {
    if (m_agent) m_agent->ResetPath();
}

Vec3 NavMeshAgent::Destination() const { return m_agent ? m_agent->Destination() : transform().Position(); }
bool NavMeshAgent::PathPending() const { return m_agent && m_agent->PathPending(); }
bool NavMeshAgent::HasPath() const { return m_agent && m_agent->HasPath(); }
NavPathStatus NavMeshAgent::PathStatus() const { return m_agent ? m_agent->PathStatus() : NavPathStatus::Invalid; }
float NavMeshAgent::RemainingDistance() const { return m_agent ? m_agent->RemainingDistance() : 0.0f; }
Vec3 NavMeshAgent::Velocity() const { return m_agent ? m_agent->Velocity() : Vec3{}; }
bool NavMeshAgent::IsOnNavMesh() const { return m_agent && m_agent->IsOnNavMesh(); }

bool NavMeshAgent::Warp(Vec3 position) {
    if (!m_agent || !m_agent->Warp(position)) return false;
    // Must equal the position given to the Transform, or the next PullTransform would take this
    // warp for a move by game code.
    m_written = Ground(m_agent->Position());
    transform().SetPosition(m_written);
    ForgetDrawHistory();
    return true;
}

const std::vector<NavMeshAgent*>& NavMeshAgent::Active() { return Registry(); }

bool NavMeshAgent::DrawPose(float fraction, Vec3& position, Quat& rotation) const {
    if (!m_agent || !m_agent->Enabled() || !m_agent->IsOnNavMesh()) return false;
    const Transform& t = transform();
    position = t.Position();
    rotation = t.Rotation();
    // Moved by game code since the step: shown where it is; the next step glides from there.
    if (position != m_written) return true;
    // With x going from 2 to 3 in the step, a fraction of 0.25 draws at 2.25.
    position = Vec3::Lerp(m_drawFrom, m_written, fraction);
    // An exact match means nobody has turned the object since the step; otherwise its current
    // rotation stands.
    if (rotation == m_turnTo) rotation = Quat::Slerp(m_turnFrom, m_turnTo, fraction);
    return true;
}

void NavMeshAgent::ForgetDrawHistory() {
    m_drawFrom = m_written;
    m_turnFrom = m_turnTo = transform().Rotation();
}

void NavMeshAgent::Awake() {
    Navigation::AttachToEngine();
    m_agent = Navigation::Main().CreateAgent(transform().Position(), m_settings);
    if (!m_agent) return;
    // Read back, so that the getters report what the agent was created with.
    m_settings = m_agent->Settings();
    m_agent->SetEnabled(false);  // OnEnable, right after, puts it in the crowd
    m_agent->SetStopped(m_stopped);
    m_agent->SetSync(this);
}

void NavMeshAgent::OnEnable() {
    if (!m_agent) return;
    // Where the object stands now, which may have changed while the agent was off.
    m_agent->Place(transform().Position());
    m_agent->SetEnabled(true);
    m_written = Ground(m_agent->Position());
    if (m_agent->IsOnNavMesh()) transform().SetPosition(m_written);
    // Newly placed: no earlier step to glide from.
    ForgetDrawHistory();
    Registry().push_back(this);
}

void NavMeshAgent::OnDisable() {
    auto& all = Registry();
    const auto it = std::find(all.begin(), all.end(), this);
    // An object that never got an agent was not registered, so finding nothing is normal.
    if (it != all.end()) all.erase(it);
    if (m_agent) m_agent->SetEnabled(false);
}

void NavMeshAgent::OnDestroy() {
    if (!m_agent) return;
    // Detached first, so that the agent holds no pointer to this component while it is destroyed.
    m_agent->SetSync(nullptr);
    Navigation::Main().DestroyAgent(m_agent);
    m_agent = nullptr;
}

// Compares the Transform with the last written position on the ground plane; height is ignored. A
// shift of 0.4 is tried as a slide that keeps the path, one of 3 exceeds kFarMove and warps.
void NavMeshAgent::PullTransform() {
    if (!m_agent || !m_agent->Enabled()) return;
    const Vec3 now = transform().Position();
    const float moved = FlatDistance(now, m_written);
    if (!m_agent->IsOnNavMesh()) {
        // No surface here (yet): remember where the object is, so that it joins there.
        if (moved >= 1e-4f) m_agent->Place(now);
        m_written = Ground(now);
        m_drawFrom = m_written;
        return;
    }
    if (moved < 1e-4f) return;
    // A refused slide falls through to the warp below.
    if (moved <= kFarMove && m_agent->MoveTo(now)) {
        m_written = Ground(now);
        m_drawFrom = m_written;
        return;
    }
    // Path state and destination are read before the warp, because the re-plan needs them
    // afterwards.
    const bool replan = m_agent->HasPath() || m_agent->PathPending();
    const Vec3 destination = m_agent->Destination();
    if (m_agent->Warp(now) && replan) m_agent->SetDestination(destination);
    // Recorded even when the warp fails, so the same move is not taken in again at the next step.
    m_written = Ground(now);
    m_drawFrom = m_written;
}

void NavMeshAgent::BeforeNavStep(NavAgent&) {
    if (IsActiveAndEnabled()) PullTransform();
}

void NavMeshAgent::AfterNavStep(NavAgent& agent, float dt) {
    if (!IsActiveAndEnabled() || !agent.IsOnNavMesh()) return;
    PushTransform(dt);
}

void NavMeshAgent::PushTransform(float dt) {
    Transform& t = transform();
    // Where it stood before this step (game code's moves were pulled in just before it).
    m_drawFrom = m_written;
    // Both ends start equal, so the early returns below leave no turn to blend.
    m_turnFrom = m_turnTo = t.Rotation();
    m_written = Ground(m_agent->Position());
    t.SetPosition(m_written);
    if (!m_updateRotation || dt <= 0) return;
    const Vec3 v = m_agent->Velocity();
    // Below 0.01 units per second the direction means little, so the object keeps its facing.
    if (v.x * v.x + v.z * v.z < 1e-4f) return;
    const Quat facing = Quat::LookRotation({v.x, 0, v.z});
    // At 120 degrees per second and a step of 0.05 s the object turns by at most 6 degrees.
    t.SetRotation(Quat::RotateTowards(t.Rotation(), facing, m_angularSpeed * dt));
    // Read back from the Transform, because DrawPose compares for equality with what it returns.
    m_turnTo = t.Rotation();
}

}  // namespace wm
