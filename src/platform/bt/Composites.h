#pragma once
// The composites: a sequence runs its children in order until one fails, a selector until
// one succeeds, a parallel ticks all of them together. Children that finish at once let
// the next one run in the same tick.
//
// A reactive sequence or selector checks again from its first child at every tick, so a
// condition in front can cut off a running action behind it (which is aborted).

#include "platform/bt/Task.h"

namespace wm {

class Sequence : public ParentTask {
public:
    explicit Sequence(bool reactive = false) : m_reactive(reactive) {}
    bool IsReactive() const { return m_reactive; }

protected:
    void OnStart() override { m_current = 0; }
    TaskStatus OnUpdate() override;

private:
    bool m_reactive;
    size_t m_current = 0;
};

class Selector : public ParentTask {
public:
    explicit Selector(bool reactive = false) : m_reactive(reactive) {}
    bool IsReactive() const { return m_reactive; }

protected:
    void OnStart() override { m_current = 0; }
    TaskStatus OnUpdate() override;

private:
    bool m_reactive;
    size_t m_current = 0;
};

enum class ParallelPolicy {
    RequireAll,  // succeeds when every child has succeeded, fails at the first failure
    RequireOne,  // succeeds at the first success, fails when every child has failed
};

// Children still running when the parallel decides are aborted. Without children it succeeds.
class Parallel : public ParentTask {
public:
    explicit Parallel(ParallelPolicy policy = ParallelPolicy::RequireAll) : m_policy(policy) {}

protected:
    void OnStart() override;
    TaskStatus OnUpdate() override;

private:
    ParallelPolicy m_policy;
    std::vector<TaskStatus> m_results;  // per child, this activation
};

}  // namespace wm
