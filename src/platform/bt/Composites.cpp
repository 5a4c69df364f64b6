#include "platform/bt/Composites.h"

namespace wm {
namespace {

// Ticks the children from `from` on; each child answering `pass` hands over to the next.
// Returns the first other answer (Running included) and where it came from.
TaskStatus RunInOrder(std::vector<std::unique_ptr<Task>>& children, size_t from, TaskStatus pass, size_t& at) {
    for (at = from; at < children.size(); ++at) {
        const TaskStatus status = children[at]->Tick();
        if (status != pass) return status;
    }
    return pass;
}

// A reactive pass may have moved away from the child that was running: abort it.
void AbortOthers(std::vector<std::unique_ptr<Task>>& children, size_t keep) {
    for (size_t i = 0; i < children.size(); ++i) {
        if (i != keep) children[i]->Abort();
    }
}

}  // namespace

TaskStatus Sequence::OnUpdate() {
    size_t at = 0;
    const TaskStatus status = RunInOrder(m_children, m_reactive ? 0 : m_current, TaskStatus::Success, at);
    if (m_reactive) AbortOthers(m_children, at);
    m_current = at;
    return status;
}

TaskStatus Selector::OnUpdate() {
    size_t at = 0;
    const TaskStatus status = RunInOrder(m_children, m_reactive ? 0 : m_current, TaskStatus::Failure, at);
    if (m_reactive) AbortOthers(m_children, at);
    m_current = at;
    return status;
}

void Parallel::OnStart() { m_results.assign(m_children.size(), TaskStatus::Running); }

TaskStatus Parallel::OnUpdate() {
    // A child added while running joins this activation.
    m_results.resize(m_children.size(), TaskStatus::Running);
    size_t successes = 0;
    size_t failures = 0;
    for (size_t i = 0; i < m_children.size(); ++i) {
        if (m_results[i] == TaskStatus::Running) m_results[i] = m_children[i]->Tick();
        if (m_results[i] == TaskStatus::Success) ++successes;
        if (m_results[i] == TaskStatus::Failure) ++failures;
    }
    const size_t n = m_children.size();
    TaskStatus decided = TaskStatus::Running;
    if (m_policy == ParallelPolicy::RequireAll) {
        if (failures > 0) decided = TaskStatus::Failure;
        else if (successes == n) decided = TaskStatus::Success;
    } else {
        if (successes > 0 || n == 0) decided = TaskStatus::Success;
        else if (failures == n) decided = TaskStatus::Failure;
    }
    if (decided != TaskStatus::Running) AbortChildren();
    return decided;
}

}  // namespace wm
