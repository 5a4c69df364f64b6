/*
 * Runs the functions held by code-built leaves, answering Failure when none was given, and ends
 * waits by the tree's clock.
 */
#include "platform/bt/BasicTasks.h"

#include <utility>

namespace wm {

ActionFn::ActionFn(Fn fn, std::string taskName) : m_fn(std::move(fn)) { name = std::move(taskName); }

TaskStatus ActionFn::OnUpdate() { return m_fn ? m_fn(*this) : TaskStatus::Failure; }

ConditionFn::ConditionFn(Fn fn, std::string taskName) : m_fn(std::move(fn)) { name = std::move(taskName); }

TaskStatus ConditionFn::OnUpdate() { return m_fn && m_fn(*this) ? TaskStatus::Success : TaskStatus::Failure; }

// The margin absorbs rounding in the summed frame times.
TaskStatus WaitTask::OnUpdate() { return TreeTime() + 1e-6 >= m_until ? TaskStatus::Success : TaskStatus::Running; }

}  // namespace wm
