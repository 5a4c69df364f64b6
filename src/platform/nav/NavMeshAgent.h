#pragma once
// The navigation agent of a scene object: a crowd member of Navigation::Main() that drives
// the object's Transform. Each frame, before Update, the crowd steps in game time and the
// agent's position is written into the Transform (on the ground, height 0). When game code
// moves the Transform itself, the agent follows: a short move slides it along the surface
// keeping its path, a long one (more than kFarMove) warps it there and re-plans to the same
// destination. Disabling the component takes the agent out of the crowd and forgets its path.
//
// Settings may be given before the object is first active; they are kept across surface swaps.

#include "platform/engine/Component.h"
#include "platform/nav/NavAgent.h"
#include "platform/nav/NavPath.h"

namespace wm {

class NavMeshAgent : public Component, private NavAgentSync {
public:
    static constexpr float kFarMove = 1.0f;

    float Speed() const { return m_settings.speed; }
    void SetSpeed(float speed);
    float Acceleration() const { return m_settings.acceleration; }
    void SetAcceleration(float acceleration);
    // Degrees per second the object turns toward its velocity while UpdateRotation is on.
    float AngularSpeed() const { return m_angularSpeed; }
    void SetAngularSpeed(float degreesPerSecond);
    float StoppingDistance() const { return m_settings.stoppingDistance; }
    void SetStoppingDistance(float distance);
    float Radius() const { return m_settings.radius; }
    void SetRadius(float radius);
    float Height() const { return m_settings.height; }
    void SetHeight(float height);
    // Off when game code turns the object itself.
    bool UpdateRotation() const { return m_updateRotation; }
    void SetUpdateRotation(bool on) { m_updateRotation = on; }

    // Stopped keeps the path and the destination.
    bool IsStopped() const;
    void SetStopped(bool stopped);

    // Plans to the surface point nearest `target` over the next crowd steps (PathPending
    // meanwhile). False when the agent is disabled, off the surface or the target is not near it.
    bool SetDestination(Vec3 target);
    // A path from the agent's position, computed now; Complete, Partial or Invalid.
    bool CalculatePath(Vec3 target, NavPath& path);
    bool SetPath(const NavPath& path);
    void ResetPath();
    Vec3 Destination() const;

    bool PathPending() const;
    bool HasPath() const;
    NavPathStatus PathStatus() const;
    float RemainingDistance() const;
    Vec3 Velocity() const;
    bool IsOnNavMesh() const;

    // Teleports the agent and the object to the surface point nearest `position`; drops the path.
    bool Warp(Vec3 position);

    // The crowd member; null before the object was first active.
    NavAgent* Agent() const { return m_agent; }

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    void BeforeNavStep(NavAgent& agent) override;
    void AfterNavStep(NavAgent& agent, float dt) override;
    // Takes in a move of the Transform made by game code since the agent last wrote it.
    void PullTransform();
    void PushTransform(float dt);

    NavAgentSettings m_settings;
    NavAgent* m_agent = nullptr;
    Vec3 m_written;  // the Transform position the agent wrote last
    float m_angularSpeed = 120.0f;
    bool m_updateRotation = true;
    bool m_stopped = false;
};

}  // namespace wm
