#pragma once
// Follows a target object with the navigation agent: plans again only when the target
// has moved by moveDistance since the last plan, and stops once close to a target that
// keeps still. Runs until aborted; fails without a target.

#include "platform/bt/NavMeshMovement.h"

namespace wm {

class AgentFollowAction : public NavMeshMovement {
public:
    SharedGameObject target{this, nullptr};
    SharedFloat moveDistance{this, 2.0f};
    Vec3 lastTargetPosition;
    bool hasMoved = false;

    AgentFollowAction() { name = "AgentFollow"; }

protected:
    void OnStart() override;
    TaskStatus OnUpdate() override;
    void OnReset() override;
};

}  // namespace wm
