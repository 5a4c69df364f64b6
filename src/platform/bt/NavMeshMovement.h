#pragma once
// Base of the tasks that drive their object's navigation agent. It finds the NavMeshAgent
// on the tree's object when it joins the tree; without one every move is refused (logged
// once) and HasArrived never holds. Derived tasks chain to OnStart, OnEnd and OnReset.

#include "platform/bt/SharedVariable.h"
#include "platform/bt/Task.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Math.h"
#include "platform/nav/NavMeshAgent.h"

namespace wm {

class NavMeshMovement : public Action {
public:
    // Agent speed while the task runs; 0 leaves the agent's own speed.
    SharedFloat speed{this, 0.0f};
    // How close to the destination counts as there.
    SharedFloat arriveDistance{this, 0.2f};
    // Stop the agent when the task ends or is aborted.
    SharedBool stopOnTaskEnd{this, true};

    NavMeshAgent* Agent() const;

protected:
    void OnAwake() override;
    void OnStart() override;
    void OnEnd() override;
    void OnReset() override;

    // Un-stops the agent and plans to `destination`; false when it cannot.
    bool SetDestination(Vec3 destination);
    // Holds the agent where it is; its destination is kept.
    void Stop();
    bool HasPath() const;
    // No path being planned and the rest of the way within arriveDistance.
    bool HasArrived() const;
    Vec3 Velocity() const;
    // The surface point within `range` of `position`, if any.
    bool SamplePosition(Vec3 position, float range, Vec3* out = nullptr) const;

private:
    bool Usable() const;
    // Looked up again when missing, so an agent added after the tree still counts.
    mutable Ref<NavMeshAgent> m_agent;
    mutable bool m_warned = false;
};

}  // namespace wm
