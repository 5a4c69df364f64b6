#pragma once
// The component that runs a behaviour tree on its scene object. It ticks the root in the
// Update phase, in game time: while the time scale is 0 nothing is ticked and the tree's
// clock stands still. A finished tree starts over at the next tick unless told not to.
// Disabling the component (or its object) aborts the running tasks; enabling it again
// starts the tree from the root.

#include <memory>

#include "platform/bt/Blackboard.h"
#include "platform/bt/Task.h"
#include "platform/engine/Component.h"

namespace wm {

class BehaviorTree : public Component {
public:
    // Start over from the root after the tree has answered Success or Failure.
    bool restartWhenComplete = true;
    // Game seconds between ticks; 0 ticks every frame.
    float tickInterval = 0;

    // Takes the tree; a running old tree is aborted first.
    void SetRoot(std::unique_ptr<Task> root);
    template <typename T, typename... Args>
    T* MakeRoot(Args&&... args) {
        auto owned = std::make_unique<T>(std::forward<Args>(args)...);
        T* raw = owned.get();
        SetRoot(std::move(owned));
        return raw;
    }
    Task* Root() const { return m_root.get(); }

    Blackboard& blackboard() { return m_blackboard; }
    const Blackboard& blackboard() const { return m_blackboard; }

    // One tick now, whatever the interval; the tree must be enabled and not paused.
    TaskStatus Tick();
    // Paused trees keep their running tasks as they are and are not ticked.
    void Pause() { m_paused = true; }
    void Resume() { m_paused = false; }
    bool IsPaused() const { return m_paused; }
    // Aborts the running tasks; the next tick starts from the root.
    void Restart();
    // Every task's OnReset (their variables back to the defaults), after aborting them.
    void ResetValues();

    // The root's answer at the last tick (Inactive before the first).
    TaskStatus Status() const { return m_status; }
    // Times the root answered Success or Failure.
    int Completions() const { return m_completions; }
    // Game seconds this tree has been ticked for; cooldowns and waits read it.
    double GameTime() const { return m_time; }

protected:
    void Update() override;
    void OnDisable() override;

private:
    std::unique_ptr<Task> m_root;
    Blackboard m_blackboard;
    TaskStatus m_status = TaskStatus::Inactive;
    double m_time = 0;
    float m_sinceTick = 0;
    int m_completions = 0;
    bool m_paused = false;
    bool m_ticked = false;  // at least one tick since the last (re)start
};

}  // namespace wm
