/*
 * Drives the root task from the frame update, counting game time and holding ticks back to the
 * interval. Replacing, restarting or disabling aborts running tasks before the state is cleared.
 */
#include "platform/bt/BehaviorTree.h"

#include "platform/engine/Time.h"

namespace wm {

void BehaviorTree::SetRoot(std::unique_ptr<Task> root) {
    if (m_root) m_root->Abort();
    m_root = std::move(root);
    m_status = TaskStatus::Inactive;
    m_ticked = false;
    if (m_root) m_root->Join(this);
}

TaskStatus BehaviorTree::Tick() {
    if (!m_root || m_paused || !IsActiveAndEnabled()) return m_status;
    // A finished tree that does not restart keeps its answer.
    if (m_ticked && m_status != TaskStatus::Running && !restartWhenComplete) return m_status;
    m_ticked = true;
    m_status = m_root->Tick();
    if (m_status != TaskStatus::Running) ++m_completions;
    return m_status;
}

void BehaviorTree::Restart() {
    if (m_root) m_root->Abort();
    m_status = TaskStatus::Inactive;
    m_ticked = false;
    m_sinceTick = 0;
}

void BehaviorTree::ResetValues() {
    Restart();
    if (m_root) m_root->Reset();
}

void BehaviorTree::Update() {
    const float dt = Time::DeltaTime();
    if (dt <= 0 || m_paused || !m_root) return;
    // The clock also moves in frames that do not tick, so waits see the full time.
    m_time += dt;
    // A fresh tree ticks at once; after that every interval.
    if (tickInterval > 0 && m_ticked) {
        m_sinceTick += dt;
        if (m_sinceTick + 1e-6f < tickInterval) return;
    }
    // The excess is dropped: with an interval of 0.1 and frames of 0.06, ticks come every 0.12.
    m_sinceTick = 0;
    Tick();
}

void BehaviorTree::OnDisable() { Restart(); }

}  // namespace wm
