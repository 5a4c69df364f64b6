/*
 * Keeps one agent's settings, position and destination, and mirrors them into a slot of the Detour
 * crowd while the agent is enabled and on the surface. Join takes a slot and Leave gives it back;
 * an index of -1 means there is none, and the crowd calls here depend on that check. Setters store
 * their value first and then push it, so changes made outside the crowd take effect on the next
 * Join. Destinations go through the crowd's own planner, while SetPath writes a finished path
 * straight into the agent's corridor. Steer brakes by setting the crowd's top speed to zero.
 */
#include "platform/nav/NavAgent.h"

#include <DetourCommon.h>

#include <algorithm>
#include <cmath>

#include "platform/engine/Log.h"
#include "platform/nav/NavInternal.h"

namespace wm {

namespace {

bool Finite(Vec3 v) { return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z); }
// NaN and infinity become 0, as do negative values, so no setting can carry a non-finite number
// into the crowd.
float NonNegative(float v) { return std::isfinite(v) ? std::max(0.0f, v) : 0.0f; }

// Can be null before a crowd exists. Join tests for that; the other callers rely on a valid index
// instead.
dtCrowd* CrowdOf(const Navigation& nav) { return nav.Internal().crowd; }

}  // namespace

// Does not join the crowd; the agent has no slot until Join runs. A NaN radius becomes 0 and is
// then raised to 0.05.
NavAgent::NavAgent(Navigation* nav, Vec3 position, const NavAgentSettings& settings)
    : m_nav(nav), m_settings(settings), m_position(position) {
    m_settings.radius = std::clamp(NonNegative(settings.radius), 0.05f, Navigation::kMaxAgentRadius);
    m_settings.height = std::max(0.1f, NonNegative(settings.height));
    m_settings.speed = NonNegative(settings.speed);
    m_settings.acceleration = NonNegative(settings.acceleration);
    m_settings.stoppingDistance = NonNegative(settings.stoppingDistance);
}

// Overwrites the index without freeing a slot, so the old one must already be gone, through Leave
// or along with its crowd. A destination still held is requested again, which is how it survives a
// move to a new surface.
void NavAgent::Join() {
    m_index = -1;
    dtCrowd* crowd = CrowdOf(*m_nav);
    const NavMesh* mesh = m_nav->Mesh();
    if (!m_enabled || !crowd || !mesh || !Finite(m_position)) return;
    float p[3], ext[3], on[3];
    ToDt(m_position, p);
    ToDt(mesh->PlacementExtents(), ext);
    // Off the surface: stay out of the crowd until warped, re-enabled or given a new surface.
    if (!mesh->Internal().Nearest(p, ext, on)) return;
    // From here on the agent's position is the snapped point, even if the crowd turns out to be
    // full.
    m_position = FromDt(on);
    // Only the radius is given here, because PushParams needs the new index before it can send the
    // full set.
    dtCrowdAgentParams params{};
    params.radius = m_settings.radius;
    m_index = crowd->addAgent(on, &params);
    if (m_index < 0) {
        Log::Warning("Navigation: the crowd is full, an agent stays still");
        return;
    }
    PushParams();
    if (m_hasDestination && !RequestTarget()) m_hasDestination = false;
}

// Keeps the position and the destination flag; a caller that wants the path forgotten clears the
// flag itself.
void NavAgent::Leave() {
    if (m_index >= 0) CrowdOf(*m_nav)->removeAgent(m_index);
    m_index = -1;
}

// Sends the whole parameter block every time, since the update replaces all of it. Without a slot
// it does nothing and the settings wait for Join.
void NavAgent::PushParams() {
    if (m_index < 0) return;
    dtCrowd* crowd = CrowdOf(*m_nav);
    dtCrowdAgentParams p{};
    p.radius = m_settings.radius;
    p.height = m_settings.height;
    p.maxAcceleration = m_settings.acceleration;
    // Stopping and braking share this switch, so releasing one does not start the agent while the
    // other still holds.
    p.maxSpeed = m_stopped || m_braking ? 0.0f : m_settings.speed;
    // Both ranges scale with the agent: a radius of 0.5 gives 4 for neighbours and walls, and 15
    // for path shortcuts.
    p.collisionQueryRange = m_settings.radius * 8.0f;
    p.pathOptimizationRange = m_settings.radius * 30.0f;
    p.separationWeight = 2.0f;
    p.updateFlags = DT_CROWD_ANTICIPATE_TURNS | DT_CROWD_OPTIMIZE_VIS | DT_CROWD_OPTIMIZE_TOPO | DT_CROWD_SEPARATION;
    // Avoidance samples around the desired speed; with none there is nothing to sample.
    if (m_settings.avoidance && p.maxSpeed > 0) p.updateFlags |= DT_CROWD_OBSTACLE_AVOIDANCE;
    p.obstacleAvoidanceType = 0;
    p.queryFilterType = 0;
    // The crowd keeps this raw pointer, so the agent must stay at one address while it has a slot.
    p.userData = this;
    crowd->updateAgentParameters(m_index, &p);
}

// Needs a slot and a mesh. Snaps the destination to the surface only on success; on failure the
// caller decides, so SetDestination restores the old target and Join drops it.
bool NavAgent::RequestTarget() {
    const NavMesh* mesh = m_nav->Mesh();
    float p[3], ext[3], on[3];
    ToDt(m_destination, p);
    ToDt(mesh->PlacementExtents(), ext);
    const dtPolyRef ref = mesh->Internal().Nearest(p, ext, on);
    if (!ref || !CrowdOf(*m_nav)->requestMoveTarget(m_index, ref, on)) return false;
    m_destination = FromDt(on);
    return true;
}

void NavAgent::SetEnabled(bool enabled) {
    if (enabled == m_enabled) return;
    // Must be set before Join, which refuses a disabled agent.
    m_enabled = enabled;
    if (enabled) {
        Join();
    } else {
        Leave();
        m_hasDestination = false;
    }
}

bool NavAgent::IsOnNavMesh() const { return m_index >= 0; }

void NavAgent::SetSpeed(float speed) {
    m_settings.speed = NonNegative(speed);
    PushParams();
}

void NavAgent::SetAcceleration(float acceleration) {
    m_settings.acceleration = NonNegative(acceleration);
    PushParams();
}

void NavAgent::SetRadius(float radius) {
    m_settings.radius = std::clamp(NonNegative(radius), 0.05f, Navigation::kMaxAgentRadius);
    PushParams();
}

void NavAgent::SetHeight(float height) {
    m_settings.height = std::max(0.1f, NonNegative(height));
    PushParams();
}

// Nothing is pushed, because the crowd has no such parameter; Steer reads the value on its next
// run.
void NavAgent::SetStoppingDistance(float distance) {
    m_settings.stoppingDistance = NonNegative(distance);
}

// Adds up the legs from the agent through the crowd's cached corners. If the last corner is the
// path's end, the sum is the full remaining length; otherwise it is only a lower bound. With no
// corners it is 0 and the end is unseen.
float NavAgent::CornerDistanceToEnd(bool& endSeen) const {
    const dtCrowdAgent* ag = CrowdOf(*m_nav)->getAgent(m_index);
    float len = 0;
    const float* prev = ag->npos;
    for (int i = 0; i < ag->ncorners; ++i) {
        len += dtVdist(prev, &ag->cornerVerts[i * 3]);
        prev = &ag->cornerVerts[i * 3];
    }
    endSeen = ag->ncorners > 0 && (ag->cornerFlags[ag->ncorners - 1] & DT_STRAIGHTPATH_END);
    return len;
}

void NavAgent::Steer() {
    bool brake = false;
    if (m_index >= 0 && m_settings.stoppingDistance > 0 && HasPath()) {
        // The crowd's few corners usually reach the end; only long paths need the full walk.
        bool endSeen = false;
        const float near = CornerDistanceToEnd(endSeen);
        // With a stopping distance of 2, a sum of 5 rules braking out without a full walk. A sum
        // of 1.5 brakes if the end was seen; if not, RemainingDistance decides, and 6 means keep
        // going.
        if (near <= m_settings.stoppingDistance) {
            brake = (endSeen ? near : RemainingDistance()) <= m_settings.stoppingDistance;
        }
    }
    // Parameters are pushed only when the state flips. Losing the path also ends braking, so the
    // next destination starts at full speed.
    if (brake == m_braking) return;
    m_braking = brake;
    PushParams();
}

void NavAgent::SetStopped(bool stopped) {
    if (stopped == m_stopped) return;
    m_stopped = stopped;
    PushParams();
    if (stopped && m_index >= 0) {
        dtCrowdAgent* ag = CrowdOf(*m_nav)->getEditableAgent(m_index);
        // A top speed of zero alone would let the agent coast down at its acceleration limit;
        // clearing the actual, adjusted and desired velocities stops it at once.
        dtVset(ag->vel, 0, 0, 0);
        dtVset(ag->nvel, 0, 0, 0);
        dtVset(ag->dvel, 0, 0, 0);
    }
}

bool NavAgent::SetDestination(Vec3 target) {
    if (m_index < 0 || !Finite(target)) return false;
    const Vec3 previous = m_destination;
    // RequestTarget reads the member, so the new target goes in first and is rolled back on
    // failure, leaving the current journey untouched.
    m_destination = target;
    if (!RequestTarget()) {
        m_destination = previous;
        return false;
    }
    m_hasDestination = true;
    return true;
}

bool NavAgent::SetPath(const NavPath& path) {
    const NavMesh* mesh = m_nav->Mesh();
    // Polygon references mean something only within the mesh that issued them, hence the id check.
    if (m_index < 0 || !mesh || path.m_meshId != mesh->Id() || path.m_status == NavPathStatus::Invalid ||
        path.m_polys.empty() || path.m_corners.empty()) {
        return false;
    }
    dtCrowdAgent* ag = CrowdOf(*m_nav)->getEditableAgent(m_index);
    // The corridor has to begin at the polygon the agent stands on, so earlier ones are cut: for a
    // path A, B, C, D and an agent on C, only C and D are handed over.
    const dtPolyRef here = ag->corridor.getFirstPoly();
    size_t first = 0;
    while (first < path.m_polys.size() && static_cast<dtPolyRef>(path.m_polys[first]) != here) ++first;
    if (first == path.m_polys.size()) {
        // The agent has left the path's polygons: plan to its end from where it stands.
        return SetDestination(path.m_corners.back());
    }
    const size_t count = std::min(path.m_polys.size() - first, static_cast<size_t>(kMaxPathPolys));
    dtPolyRef* polys = mesh->Internal().polys;
    for (size_t i = 0; i < count; ++i) polys[i] = static_cast<dtPolyRef>(path.m_polys[first + i]);
    float end[3];
    ToDt(path.m_corners.back(), end);
    // The path was cut to fit the buffer, so its real end lies outside the kept polygons. The
    // target moves to the nearest point of the last one, and the path is marked partial below.
    if (count < path.m_polys.size() - first) {
        mesh->Internal().query->closestPointOnPoly(polys[count - 1], end, end, nullptr);
    }
    ag->corridor.setCorridor(end, polys, static_cast<int>(count));
    // Forces the crowd to collect nearby walls again for the new corridor.
    ag->boundary.reset();
    ag->partial = path.m_status == NavPathStatus::Partial || count < path.m_polys.size() - first;
    // Marking the target valid skips the request and queue states, so HasPath is true and
    // PathPending false right after this call.
    ag->targetState = DT_CROWDAGENT_TARGET_VALID;
    ag->targetRef = polys[count - 1];
    dtVcopy(ag->targetPos, end);
    ag->targetPathqRef = DT_PATHQ_INVALID;
    ag->targetReplan = false;
    ag->targetReplanTime = 0;
    m_destination = FromDt(end);
    m_hasDestination = true;
    return true;
}

void NavAgent::ResetPath() {
    m_hasDestination = false;
    if (m_index >= 0) CrowdOf(*m_nav)->resetMoveTarget(m_index);
}

bool NavAgent::PathPending() const {
    if (m_index < 0) return false;
    const unsigned char st = CrowdOf(*m_nav)->getAgent(m_index)->targetState;
    return st == DT_CROWDAGENT_TARGET_REQUESTING || st == DT_CROWDAGENT_TARGET_WAITING_FOR_QUEUE ||
           st == DT_CROWDAGENT_TARGET_WAITING_FOR_PATH;
}

// False while a new request is still being planned, so RemainingDistance reports 0 then too; check
// PathPending before reading 0 as arrival.
bool NavAgent::HasPath() const {
    if (m_index < 0) return false;
    const dtCrowdAgent* ag = CrowdOf(*m_nav)->getAgent(m_index);
    return ag->targetState == DT_CROWDAGENT_TARGET_VALID && ag->corridor.getPathCount() > 0;
}

NavPathStatus NavAgent::PathStatus() const {
    if (!HasPath()) return NavPathStatus::Invalid;
    return CrowdOf(*m_nav)->getAgent(m_index)->partial ? NavPathStatus::Partial : NavPathStatus::Complete;
}

float NavAgent::RemainingDistance() const {
    if (!HasPath()) return 0;
    const dtCrowdAgent* ag = CrowdOf(*m_nav)->getAgent(m_index);
    const NavMesh::Impl& mesh = m_nav->Mesh()->Internal();
    const float* target = ag->corridor.getTarget();
    // Writes the corners into scratch space shared through the mesh, so they must be used before
    // the next straight-path query.
    const int n = mesh.StraightPath(ag->npos, target, ag->corridor.getPath(), ag->corridor.getPathCount());
    float len = 0;
    const float* prev = ag->npos;
    for (int i = 0; i < n; ++i) {
        len += dtVdist(prev, &mesh.corners[i * 3]);
        prev = &mesh.corners[i * 3];
    }
    // A path with more corners than the scratch holds: count the rest as a straight line.
    return len + dtVdist(prev, target);
}

bool NavAgent::Warp(Vec3 position) {
    const NavMesh* mesh = m_nav->Mesh();
    if (!mesh || !Finite(position)) return false;
    float p[3], ext[3], on[3];
    ToDt(position, p);
    ToDt(mesh->PlacementExtents(), ext);
    // The surface test comes before Leave, so a failed warp changes nothing.
    if (!mesh->Internal().Nearest(p, ext, on)) return false;
    Leave();
    // Cleared before Join, which would otherwise request the old destination again from the new
    // spot.
    m_hasDestination = false;
    m_position = FromDt(on);
    Join();
    return true;
}

void NavAgent::Place(Vec3 position) {
    if (!Finite(position)) return;
    Leave();
    // Stored unsnapped, so if Join finds no surface nearby the agent still reports exactly this
    // position.
    m_position = position;
    Join();
}

bool NavAgent::MoveTo(Vec3 position) {
    if (m_index < 0 || !Finite(position)) return false;
    const NavMesh::Impl& mesh = m_nav->Mesh()->Internal();
    dtCrowdAgent* ag = CrowdOf(*m_nav)->getEditableAgent(m_index);
    float p[3];
    ToDt(position, p);
    if (!ag->corridor.movePosition(p, mesh.query, &mesh.filter)) return false;
    // The corridor may have stopped short at a wall, so the agent takes the corridor's point
    // rather than the requested one; the two must agree for later steps.
    dtVcopy(ag->npos, ag->corridor.getPos());
    // The corners were found from the old spot; the next step finds them again.
    ag->ncorners = 0;
    m_position = FromDt(ag->npos);
    return true;
}

Vec3 NavAgent::Velocity() const {
    if (m_index < 0) return {};
    return FromDt(CrowdOf(*m_nav)->getAgent(m_index)->vel);
}

Vec3 NavAgent::DesiredVelocity() const {
    if (m_index < 0) return {};
    return FromDt(CrowdOf(*m_nav)->getAgent(m_index)->nvel);
}

}  // namespace wm
