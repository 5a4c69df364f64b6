/*
 * Takes a task through start, update and end, and passes joining, aborting and resetting down to
 * its children. m_running decides whether Tick calls OnStart first and whether Abort has anything
 * to do. Join hands every task below the same owner, and shared variables reach the blackboard
 * through that owner.
 */
#include "platform/bt/Task.h"

#include "platform/bt/BehaviorTree.h"
#include "platform/bt/SharedVariable.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Log.h"

namespace wm {

const char* TaskStatusName(TaskStatus status) {
    switch (status) {
    case TaskStatus::Inactive: return "Inactive";
    case TaskStatus::Failure: return "Failure";
    case TaskStatus::Success: return "Success";
    case TaskStatus::Running: return "Running";
    }
    return "?";
}

TaskStatus Task::Tick() {
    if (!m_running) {
        m_running = true;
        OnStart();
    }
    m_status = OnUpdate();
    if (m_status != TaskStatus::Running) {
        // Cleared before OnEnd, so an Abort called from that hook returns at once and OnEnd does
        // not run twice.
        m_running = false;
        OnEnd();
    }
    return m_status;
}

void Task::Abort() {
    if (!m_running) return;
    // Children end first, so a parent's OnEnd finds them already stopped. m_status is not touched:
    // LastStatus keeps the answer of the last update.
    AbortChildren();
    m_running = false;
    OnEnd();
}

void Task::Reset() {
    OnReset();
    for (size_t i = 0; i < ChildCount(); ++i) Child(i)->Reset();
}

GameObject* Task::gameObject() const { return m_owner ? m_owner->gameObject() : nullptr; }

// Needs a task that has joined a tree; gameObject and TreeTime have a fallback for the time
// before.
Transform& Task::transform() const { return m_owner->transform(); }

double Task::TreeTime() const { return m_owner ? m_owner->GameTime() : 0.0; }

const std::string& Task::DisplayName() const {
    static const std::string kUnnamed = "task";
    return name.empty() ? kUnnamed : name;
}

void Task::Adopt(Task& child) {
    // Without an owner nothing happens yet; this task's own Join reaches the child later.
    if (m_owner) child.Join(m_owner);
}

void Task::Join(BehaviorTree* owner) {
    const bool first = m_owner == nullptr;
    m_owner = owner;
    for (size_t i = 0; i < ChildCount(); ++i) Child(i)->Join(owner);
    // Runs after the children have joined, so their OnAwake comes before the parent's. Joining
    // again changes the owner without a second OnAwake.
    if (first) OnAwake();
}

Task* ParentTask::AddChild(std::unique_ptr<Task> child) {
    if (!child) return nullptr;
    if (m_children.size() >= MaxChildren()) {
        Log::Warning("BehaviorTree: " + DisplayName() + " takes " + std::to_string(MaxChildren()) +
                     " child(ren); \"" + child->DisplayName() + "\" ignored");
        // The refused child is freed on return, because this function owns it by now.
        return nullptr;
    }
    Task* raw = child.get();
    m_children.push_back(std::move(child));
    Adopt(*raw);
    return raw;
}

void ParentTask::AbortChildren() {
    for (const auto& child : m_children) child->Abort();
}

Blackboard* SharedVariableBase::Board() const {
    BehaviorTree* tree = m_owner ? m_owner->Owner() : nullptr;
    return tree ? &tree->blackboard() : nullptr;
}

void SharedVariableBase::WarnTypeOnce() const {
    if (m_warned) return;
    m_warned = true;
    const BehaviorTree* tree = m_owner ? m_owner->Owner() : nullptr;
    const std::string where = tree ? tree->gameObject()->Name() : std::string("?");
    Log::Warning("BehaviorTree " + where + ": variable \"" + m_name + "\" of " +
                 (m_owner ? m_owner->DisplayName() : std::string("task")) +
                 " holds another type; its own value is used");
}

}  // namespace wm
