#pragma once
// One node of a behaviour tree. The tree ticks its root; a task that is not running is
// started first, then updated; once it answers anything but Running it is ended. A parent
// that gives up on a running child (a failed parallel branch, a reactive re-check, the
// tree stopping) aborts it, which ends it and every running task below it.
//
// Hooks, in order: OnAwake once when the task joins a tree; OnStart each time it starts;
// OnUpdate each tick while it runs; OnEnd when it finishes or is aborted; OnReset when the
// tree's values are reset to their defaults.

#include <memory>
#include <string>
#include <vector>

#include "platform/bt/TaskStatus.h"

namespace wm {

class BehaviorTree;
class Blackboard;
class GameObject;
class SharedVariableBase;
class Transform;

class Task {
public:
    Task() = default;
    virtual ~Task() = default;
    Task(const Task&) = delete;
    Task& operator=(const Task&) = delete;

    // Shown in diagnostics; the class's role when empty.
    std::string name;

    TaskStatus Tick();
    // Ends a running task without a result; nothing happens when it is not running.
    void Abort();
    // Back to the defaults: OnReset of this task and every task below it.
    void Reset();

    bool IsRunning() const { return m_running; }
    TaskStatus LastStatus() const { return m_status; }
    // The tree this task belongs to, and its scene object; null before it joins one.
    BehaviorTree* Owner() const { return m_owner; }
    GameObject* gameObject() const;
    Transform& transform() const;
    // Game seconds the owning tree has been ticked for (0 without a tree).
    double TreeTime() const;
    const std::string& DisplayName() const;

    virtual size_t ChildCount() const { return 0; }
    virtual Task* Child(size_t /*index*/) const { return nullptr; }

protected:
    virtual void OnAwake() {}
    virtual void OnStart() {}
    virtual TaskStatus OnUpdate() = 0;
    virtual void OnEnd() {}
    virtual void OnReset() {}
    // Aborts every running child; parents override.
    virtual void AbortChildren() {}

    // Joins `child` to this task's tree when this task is already in one.
    void Adopt(Task& child);

private:
    friend class BehaviorTree;
    friend class SharedVariableBase;
    void Join(BehaviorTree* owner);

    BehaviorTree* m_owner = nullptr;
    std::vector<SharedVariableBase*> m_shared;
    TaskStatus m_status = TaskStatus::Inactive;
    bool m_running = false;
};

// A leaf that does something; may run over several ticks.
class Action : public Task {};

// A leaf that checks something and answers at once.
class Conditional : public Task {};

// A task with children, kept in order and owned by it.
class ParentTask : public Task {
public:
    size_t ChildCount() const override { return m_children.size(); }
    Task* Child(size_t index) const override { return index < m_children.size() ? m_children[index].get() : nullptr; }

    // Null (and a warning) when this task takes no more children.
    Task* AddChild(std::unique_ptr<Task> child);
    template <typename T, typename... Args>
    T* Add(Args&&... args) {
        auto owned = std::make_unique<T>(std::forward<Args>(args)...);
        T* raw = owned.get();
        return AddChild(std::move(owned)) ? raw : nullptr;
    }

protected:
    virtual size_t MaxChildren() const { return static_cast<size_t>(-1); }
    void AbortChildren() override;

    std::vector<std::unique_ptr<Task>> m_children;
};

// A parent with exactly one child; with none it fails.
class Decorator : public ParentTask {
protected:
    size_t MaxChildren() const override { return 1; }
    Task* Inner() const { return m_children.empty() ? nullptr : m_children.front().get(); }
};

}  // namespace wm
