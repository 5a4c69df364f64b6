#pragma once
// One agent of a Navigation's crowd. Made and owned by Navigation; the handle stays valid
// until Navigation::DestroyAgent, across surface swaps (the crowd member is re-made on the
// new surface at the agent's last position). The agent only moves a point; facing is the
// business of whoever mirrors it in the scene (NavMeshAgent).

#include <cstdint>

#include "platform/engine/Math.h"
#include "platform/nav/NavPath.h"

namespace wm {

class Navigation;
class NavAgent;

struct NavAgentSettings {
    float radius = 0.5f;
    float height = 2.0f;
    float speed = 3.5f;
    float acceleration = 8.0f;
    float stoppingDistance = 0.0f;  // brakes once the path's end is this close
    bool avoidance = true;  // steer around other agents (low-quality sampling)
};

// Hooks around each crowd step, for whoever mirrors the agent in a scene object.
class NavAgentSync {
public:
    virtual void BeforeNavStep(NavAgent& agent) = 0;
    virtual void AfterNavStep(NavAgent& agent, float dt) = 0;

protected:
    ~NavAgentSync() = default;
};

class NavAgent {
public:
    NavAgent(const NavAgent&) = delete;
    NavAgent& operator=(const NavAgent&) = delete;

    // A disabled agent leaves the crowd and forgets its path; it keeps its position and settings.
    bool Enabled() const { return m_enabled; }
    void SetEnabled(bool enabled);
    // Enabled and standing on the surface.
    bool IsOnNavMesh() const;

    float Speed() const { return m_settings.speed; }
    void SetSpeed(float speed);
    float Acceleration() const { return m_settings.acceleration; }
    void SetAcceleration(float acceleration);
    float Radius() const { return m_settings.radius; }
    void SetRadius(float radius);
    float Height() const { return m_settings.height; }
    void SetHeight(float height);
    float StoppingDistance() const { return m_settings.stoppingDistance; }
    void SetStoppingDistance(float distance);
    const NavAgentSettings& Settings() const { return m_settings; }

    // Stopped keeps the path and the destination; velocity drops to zero at once.
    bool IsStopped() const { return m_stopped; }
    void SetStopped(bool stopped);

    // Asks for a path to the surface point nearest `target`; it is planned during the next
    // crowd steps (PathPending meanwhile). False when the agent is off the surface or the
    // target is not near it.
    bool SetDestination(Vec3 target);
    // Takes a path planned with CalculatePath at once. False for an invalid path, one from
    // another surface, or one that does not start where the agent stands.
    bool SetPath(const NavPath& path);
    void ResetPath();
    // The requested end, or the position when there is none.
    Vec3 Destination() const { return m_hasDestination ? m_destination : m_position; }

    bool PathPending() const;
    bool HasPath() const;
    NavPathStatus PathStatus() const;
    // Along the path from the agent to its end; 0 without a path.
    float RemainingDistance() const;

    // Teleports to the surface point nearest `position` and drops the path. False (nothing
    // changes) when no surface point is near.
    bool Warp(Vec3 position);
    // Moves the agent without a surface check, keeping its destination: it joins the crowd at
    // the surface point nearest `position` when there is one, or when a surface comes.
    void Place(Vec3 position);
    // A short move along the surface toward `position` that keeps the path (it slides along
    // walls, never through them). False when the agent is not on the surface.
    bool MoveTo(Vec3 position);

    Vec3 Position() const { return m_position; }
    Vec3 Velocity() const;
    // The velocity the agent is steering for, avoidance included.
    Vec3 DesiredVelocity() const;

    void SetSync(NavAgentSync* sync) { m_sync = sync; }
    NavAgentSync* Sync() const { return m_sync; }
    Navigation& Owner() const { return *m_nav; }

private:
    friend class Navigation;
    NavAgent(Navigation* nav, Vec3 position, const NavAgentSettings& settings);

    void Join();
    void Leave();
    void PushParams();
    bool RequestTarget();
    // Before each crowd step: brake inside the stopping distance.
    void Steer();
    float CornerDistanceToEnd(bool& endSeen) const;

    Navigation* m_nav;
    NavAgentSettings m_settings;
    NavAgentSync* m_sync = nullptr;
    Vec3 m_position;
    Vec3 m_destination;
    int m_index = -1;  // crowd slot while in the crowd
    bool m_enabled = true;
    bool m_stopped = false;
    bool m_hasDestination = false;
    bool m_braking = false;  // inside the stopping distance
};

}  // namespace wm
