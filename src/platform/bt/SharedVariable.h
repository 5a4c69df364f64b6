#pragma once
// A task's variable that is either its own value or, once bound to a name, a variable of
// the tree's blackboard shared with the other tasks. A bound variable that the blackboard
// does not hold yet reads as the task's own value; setting it creates it.

#include <string>
#include <utility>

#include "platform/bt/Blackboard.h"
#include "platform/bt/Task.h"

namespace wm {

class SharedVariableBase {
public:
    explicit SharedVariableBase(Task* owner) : m_owner(owner) {
        if (owner) owner->m_shared.push_back(this);
    }
    virtual ~SharedVariableBase() = default;
    SharedVariableBase(const SharedVariableBase&) = delete;
    SharedVariableBase& operator=(const SharedVariableBase&) = delete;

    // Shares the blackboard variable `name`; the empty name makes it the task's own again.
    void BindTo(std::string name) { m_name = std::move(name); }
    const std::string& BoundName() const { return m_name; }
    bool IsShared() const { return !m_name.empty(); }

protected:
    Blackboard* Board() const;
    // Logs once that the blackboard holds this variable with another type.
    void WarnTypeOnce() const;

private:
    Task* m_owner;
    std::string m_name;
    mutable bool m_warned = false;
};

template <typename T>
class SharedVariable : public SharedVariableBase {
public:
    using Storage = BlackboardStorage<T>;

    explicit SharedVariable(Task* owner, T initial = T{}) : SharedVariableBase(owner), m_value(std::move(initial)) {}

    T Get() const {
        if (Blackboard* board = Shared()) {
            T out{};
            if (board->TryGet(BoundName(), out)) return out;
            if (board->template HoldsOther<T>(BoundName())) WarnTypeOnce();
        }
        return Storage::Load(m_value);
    }
    void Set(T value) {
        if (Blackboard* board = Shared()) {
            board->Set(BoundName(), value);
            return;
        }
        m_value = typename Storage::Type(std::move(value));
    }
    // Unbinds and takes `value` as the task's own (what OnReset hooks use).
    void ResetTo(T value) {
        BindTo({});
        m_value = typename Storage::Type(std::move(value));
    }

    SharedVariable& operator=(T value) {
        Set(std::move(value));
        return *this;
    }
    operator T() const { return Get(); }  // NOLINT: reads like the value it shares

private:
    Blackboard* Shared() const { return IsShared() ? Board() : nullptr; }
    typename Storage::Type m_value;
};

using SharedBool = SharedVariable<bool>;
using SharedInt = SharedVariable<int>;
using SharedFloat = SharedVariable<float>;
using SharedString = SharedVariable<std::string>;
using SharedVector3 = SharedVariable<Vec3>;
using SharedGameObject = SharedVariable<GameObject*>;

}  // namespace wm
