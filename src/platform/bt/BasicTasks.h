#pragma once
// Leaves made from a function, for trees put together in code, and a wait.

#include <functional>

#include "platform/bt/SharedVariable.h"
#include "platform/bt/Task.h"

namespace wm {

// Calls the function at every tick and answers what it returns.
class ActionFn : public Action {
public:
    using Fn = std::function<TaskStatus(Task& self)>;
    explicit ActionFn(Fn fn, std::string taskName = "action");

protected:
    TaskStatus OnUpdate() override;

private:
    Fn m_fn;
};

// Success when the predicate holds, else Failure.
class ConditionFn : public Conditional {
public:
    using Fn = std::function<bool(Task& self)>;
    explicit ConditionFn(Fn fn, std::string taskName = "condition");

protected:
    TaskStatus OnUpdate() override;

private:
    Fn m_fn;
};

// Running for `duration` game seconds of the tree's clock, then Success.
class WaitTask : public Action {
public:
    SharedFloat duration{this, 1.0f};

    explicit WaitTask(float seconds = 1.0f) { duration.ResetTo(seconds); }

protected:
    void OnStart() override { m_until = TreeTime() + duration.Get(); }
    TaskStatus OnUpdate() override;
    void OnReset() override { duration.ResetTo(1.0f); }

private:
    double m_until = 0;
};

}  // namespace wm
