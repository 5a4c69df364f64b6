#pragma once
// Decorators change what their one child answers or how often it runs. A decorator
// without a child fails. Repeating decorators start the child again at the next tick,
// never twice in one tick, so a child that finishes at once cannot lock up the frame.

#include "platform/bt/SharedVariable.h"
#include "platform/bt/Task.h"

namespace wm {

// Success and Failure swapped; Running stays.
class Inverter : public Decorator {
protected:
    TaskStatus OnUpdate() override;
};

// Runs the child `count` times (0 or less: for ever) and then succeeds; with endOnFailure a
// failed run ends it at once with Failure.
class Repeater : public Decorator {
public:
    SharedInt count{this, 0};
    SharedBool endOnFailure{this, false};

    int Runs() const { return m_runs; }

protected:
    void OnStart() override { m_runs = 0; }
    TaskStatus OnUpdate() override;
    void OnReset() override;

private:
    int m_runs = 0;
};

// Runs the child again and again until it fails; then succeeds.
class UntilFailure : public Decorator {
protected:
    TaskStatus OnUpdate() override;
};

// After the child has finished it may not run again for `duration` game seconds of the
// tree's clock: meanwhile the cooldown fails at once. The child's own answer is passed on.
class Cooldown : public Decorator {
public:
    SharedFloat duration{this, 1.0f};

    bool IsCoolingDown() const;

protected:
    TaskStatus OnUpdate() override;
    void OnReset() override;

private:
    double m_readyAt = -1;
};

}  // namespace wm
