/*
 * OnUpdate in these decorators ticks the one child at most once and turns its status into the
 * decorator's own answer. Answering Running after the child has finished is what repeats it: the
 * next tick finds the child not running and starts it afresh.
 */
#include "platform/bt/Decorators.h"

namespace wm {

TaskStatus Inverter::OnUpdate() {
    Task* child = Inner();
    if (!child) return TaskStatus::Failure;
    const TaskStatus status = child->Tick();
    if (status == TaskStatus::Success) return TaskStatus::Failure;
    if (status == TaskStatus::Failure) return TaskStatus::Success;
    return status;
}

TaskStatus Repeater::OnUpdate() {
    Task* child = Inner();
    if (!child) return TaskStatus::Failure;
    const TaskStatus status = child->Tick();
    if (status == TaskStatus::Running) return TaskStatus::Running;
    if (status == TaskStatus::Failure && endOnFailure.Get()) return TaskStatus::Failure;
    ++m_runs;
    const int times = count.Get();
    // With count 3, the third finished run brings m_runs to 3 and gives Success. A failed run is
    // counted too, unless endOnFailure is set.
    if (times > 0 && m_runs >= times) return TaskStatus::Success;
    return TaskStatus::Running;
}

void Repeater::OnReset() {
    count.ResetTo(0);
    endOnFailure.ResetTo(false);
}

TaskStatus UntilFailure::OnUpdate() {
    Task* child = Inner();
    if (!child) return TaskStatus::Failure;
    return child->Tick() == TaskStatus::Failure ? TaskStatus::Success : TaskStatus::Running;
}

bool Cooldown::IsCoolingDown() const { return m_readyAt >= 0 && TreeTime() + 1e-6 < m_readyAt; }

TaskStatus Cooldown::OnUpdate() {
    Task* child = Inner();
    if (!child) return TaskStatus::Failure;
    // The wait holds back a new start only; a child that is already running is ticked on.
    if (!child->IsRunning() && IsCoolingDown()) return TaskStatus::Failure;
    const TaskStatus status = child->Tick();
    if (status != TaskStatus::Running) m_readyAt = TreeTime() + duration.Get();
    return status;
}

void Cooldown::OnReset() {
    duration.ResetTo(1.0f);
    m_readyAt = -1;
}

}  // namespace wm
