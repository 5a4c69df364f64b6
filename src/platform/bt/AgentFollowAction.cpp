#include "platform/bt/AgentFollowAction.h"

#include "platform/engine/GameObject.h"

namespace wm {

void AgentFollowAction::OnStart() {
    NavMeshMovement::OnStart();
    if (GameObject* t = target.Get()) {
        // Far enough from where the target is that the first update always plans.
        lastTargetPosition = t->transform().Position() + Vec3::One() * (moveDistance.Get() + 1);
    }
    hasMoved = false;
}

TaskStatus AgentFollowAction::OnUpdate() {
    GameObject* t = target.Get();
    // Outside a tree there is no car to move.
    if (!t || !Owner()) return TaskStatus::Failure;
    const Vec3 targetPos = t->transform().Position();
    const float step = moveDistance.Get();
    if (Vec3::Distance(targetPos, lastTargetPosition) >= step) {
        SetDestination(targetPos);
        lastTargetPosition = targetPos;
        hasMoved = true;
    } else if (hasMoved && Vec3::Distance(targetPos, transform().Position()) < step) {
        Stop();
        hasMoved = false;
        lastTargetPosition = targetPos;
    }
    return TaskStatus::Running;
}

void AgentFollowAction::OnReset() {
    NavMeshMovement::OnReset();
    target.ResetTo(nullptr);
    moveDistance.ResetTo(2.0f);
}

}  // namespace wm
