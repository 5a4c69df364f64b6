#pragma once
// A leaf that answers from a script and counts its hooks: what the runtime tests watch.

#include <string>
#include <vector>

#include "platform/bt/Task.h"

namespace wm::test {

class ScriptTask : public Action {
public:
    // Answers in turn; the last one repeats.
    explicit ScriptTask(std::vector<TaskStatus> script, std::string taskName = "script")
        : m_script(std::move(script)) {
        name = std::move(taskName);
    }
    explicit ScriptTask(TaskStatus always, std::string taskName = "script")
        : ScriptTask(std::vector<TaskStatus>{always}, std::move(taskName)) {}

    void SetAnswer(TaskStatus status) {
        m_script = {status};
        m_next = 0;
    }

    int starts = 0, updates = 0, ends = 0, resets = 0, awakes = 0;

protected:
    void OnAwake() override { ++awakes; }
    void OnStart() override { ++starts; }
    TaskStatus OnUpdate() override {
        ++updates;
        const TaskStatus status = m_script[std::min(m_next, m_script.size() - 1)];
        ++m_next;
        return status;
    }
    void OnEnd() override { ++ends; }
    void OnReset() override { ++resets; }

private:
    std::vector<TaskStatus> m_script;
    size_t m_next = 0;
};

constexpr TaskStatus S = TaskStatus::Success;
constexpr TaskStatus F = TaskStatus::Failure;
constexpr TaskStatus R = TaskStatus::Running;

}  // namespace wm::test
