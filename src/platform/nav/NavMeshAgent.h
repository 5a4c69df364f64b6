#pragma once
// The navigation agent of a scene object: a crowd member of Navigation::Main() that drives
// the object's Transform. Before Update, in the frames that owe the crowd a step (it steps at
// its own fixed rate, see Navigation), the agent's position is written into the Transform (on
// the ground, height 0); game code sees it as of the last step. When game code moves the
// Transform itself, the agent follows at the next step or order: a short move slides it along
// the surface keeping its path, a long one (more than kFarMove) warps it there and re-plans to
// the same destination. Disabling the component takes the agent out of the crowd and forgets
// its path. DrawPose tells the renderer where to show the object between two steps.
//
// Settings may be given before the object is first active; they are kept across surface swaps.

#include <vector>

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

    // Where to draw the object `fraction` (0..1) of the way from its pose before the last crowd
    // step to the one after it. False when the crowd does not place it now (off, off the
    // surface); where it is when game code has moved it since the step, and its current
    // rotation when game code turns it.
    bool DrawPose(float fraction, Vec3& position, Quat& rotation) const;
    // Every agent whose object is active and whose component is enabled, in enable order.
    static const std::vector<NavMeshAgent*>& Active();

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
    void ForgetDrawHistory();

    NavAgentSettings m_settings;
    NavAgent* m_agent = nullptr;
    Vec3 m_written;  // the Transform position the agent wrote last
    // The pose before and after the last step, for drawing between them.
    Vec3 m_drawFrom;
    Quat m_turnFrom, m_turnTo;
    float m_angularSpeed = 120.0f;
    bool m_updateRotation = true;
    bool m_stopped = false;
};

}  // namespace wm
