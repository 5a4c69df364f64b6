#pragma once
// The named, typed variables a behaviour tree's tasks share. A variable keeps the type it
// was last set with; reading it as another type finds nothing. Scene objects are held by
// reference, so a variable naming a destroyed object reads as null.

#include <functional>
#include <map>
#include <string>
#include <string_view>
#include <variant>

#include "platform/engine/GameObject.h"
#include "platform/engine/Math.h"

namespace wm {

using BlackboardValue = std::variant<std::monostate, bool, int, float, std::string, Vec3, Ref<GameObject>>;

// The stored form of a variable type: scene objects become references.
template <typename T>
struct BlackboardStorage {
    using Type = T;
    static T Load(const Type& v) { return v; }
};
template <>
struct BlackboardStorage<GameObject*> {
    using Type = Ref<GameObject>;
    static GameObject* Load(const Type& v) { return v.Get(); }
};

class Blackboard {
public:
    template <typename T>
    void Set(std::string_view name, T value) {
        using S = typename BlackboardStorage<T>::Type;
        auto it = m_values.find(name);
        if (it == m_values.end()) it = m_values.emplace(std::string(name), BlackboardValue{}).first;
        it->second = S(std::move(value));
    }
    // False (and `out` untouched) when there is no such variable or it holds another type.
    template <typename T>
    bool TryGet(std::string_view name, T& out) const {
        using S = typename BlackboardStorage<T>::Type;
        const auto it = m_values.find(name);
        if (it == m_values.end()) return false;
        const S* stored = std::get_if<S>(&it->second);
        if (!stored) return false;
        out = BlackboardStorage<T>::Load(*stored);
        return true;
    }
    template <typename T>
    T Get(std::string_view name, T fallback = T{}) const {
        TryGet(name, fallback);
        return fallback;
    }

    bool Has(std::string_view name) const { return m_values.find(name) != m_values.end(); }
    // Whether the variable exists with a type other than T's.
    template <typename T>
    bool HoldsOther(std::string_view name) const {
        using S = typename BlackboardStorage<T>::Type;
        const auto it = m_values.find(name);
        return it != m_values.end() && !std::holds_alternative<S>(it->second);
    }
    void Remove(std::string_view name);
    void Clear() { m_values.clear(); }
    size_t Size() const { return m_values.size(); }

private:
    std::map<std::string, BlackboardValue, std::less<>> m_values;
};

}  // namespace wm
