#pragma once
// The game's one publish/subscribe bus. Delivery is synchronous, in registration
// order, on the publisher's stack. Subscribers register from their component's
// creation or enable hook and pair each `on` with an `off` in their tear-down:
//
//     EventManager::on(EVENT_TYPE::INGAME_ADDGOLD, OnEvent::Bind(this, &InGameController::AddGold));
//     EventManager::off(EVENT_TYPE::INGAME_ADDGOLD, OnEvent::Bind(this, &InGameController::AddGold));
//
// A handler reads its payload with `EventParam<T>(param)` (null when the payload
// is of another type) or std::any_cast.

#include <any>
#include <cstddef>
#include <map>
#include <memory>
#include <type_traits>
#include <utility>
#include <vector>

#include "core/EventPayloads.h"
#include "core/EventTypes.h"
#include "core/Singleton.h"

namespace wm {

class Component;

// A handler bound to one receiving object and one of its methods. Two handlers
// are equal when both are the same: a freshly bound one matches the registered one.
class OnEvent {
public:
    template <typename C>
    using Method = void (C::*)(EVENT_TYPE eventType, Component* sender, const std::any& param);

    // The null handler.
    OnEvent() = default;

    template <typename T, typename C>
    static OnEvent Bind(T* target, Method<C> method) {
        static_assert(std::is_base_of_v<C, T>, "the method must belong to the target's class");
        OnEvent handler;
        if (target && method) handler.m_binding = std::make_shared<MemberBinding<C>>(target, method);
        return handler;
    }

    void operator()(EVENT_TYPE eventType, Component* sender, const std::any& param) const {
        m_binding->Call(eventType, sender, param);
    }
    bool operator==(const OnEvent& other) const;
    explicit operator bool() const { return m_binding != nullptr; }
    // The receiving object, null for the null handler.
    const void* Target() const { return m_binding ? m_binding->Target() : nullptr; }

private:
    struct Binding {
        virtual ~Binding() = default;
        virtual void Call(EVENT_TYPE eventType, Component* sender, const std::any& param) const = 0;
        virtual bool Same(const Binding& other) const = 0;
        virtual const void* Target() const = 0;
    };

    template <typename C>
    struct MemberBinding final : Binding {
        MemberBinding(C* target_, Method<C> method_) : target(target_), method(method_) {}
        void Call(EVENT_TYPE eventType, Component* sender, const std::any& param) const override {
            (target->*method)(eventType, sender, param);
        }
        bool Same(const Binding& other) const override {
            const auto* o = dynamic_cast<const MemberBinding*>(&other);
            return o && o->target == target && o->method == method;
        }
        const void* Target() const override { return target; }

        C* target;
        Method<C> method;
    };

    std::shared_ptr<const Binding> m_binding;
};

// The payload as T, or null when it holds something else (or nothing).
template <typename T>
const T* EventParam(const std::any& param) {
    return std::any_cast<T>(&param);
}

class EventManager : public Singleton<EventManager> {
public:
    using ListenerList = std::vector<OnEvent>;

    // Appends; the same handler twice runs twice per publication.
    static void on(EVENT_TYPE eventType, const OnEvent& listener);
    // Walks the list by index, removing the first entry equal to `target` at each
    // step: a handler registered once always goes, [A, A] keeps one A. A null
    // target drops the whole list of the event.
    static void off(EVENT_TYPE eventType, const OnEvent& target);
    static void off(EVENT_TYPE eventType, std::nullptr_t);
    // Calls every handler of the event. The length is re-read at each step, so a
    // handler added meanwhile runs in this publication, and removing the current
    // or an earlier entry skips the next one. A throwing handler ends the
    // publication and the exception reaches the publisher.
    static void emit(EVENT_TYPE eventType, Component* sender, std::any param = {});
    // The same for a typed payload, boxed only when someone listens: most payloads are
    // too big for std::any's inline buffer, and hits emit several per frame.
    template <typename T, typename = std::enable_if_t<!std::is_same_v<std::decay_t<T>, std::any>>>
    static void emit(EVENT_TYPE eventType, Component* sender, T&& param) {
        if (ListenerCount(eventType) == 0) return;
        emit(eventType, sender, std::any(std::forward<T>(param)));
    }

    static void clear();
    // Drops the event types whose list is empty.
    static void RemoveRedundancies();
    static void OnLevelFinishedLoading();

    // Whether a list exists for the event (it may be empty).
    static bool HasList(EVENT_TYPE eventType);
    static int ListenerCount(EVENT_TYPE eventType);

private:
    friend class Singleton<EventManager>;
    EventManager() = default;

    // Lists are shared so a publication in progress keeps walking its list even
    // when a handler clears the map or drops the event's list.
    std::map<EVENT_TYPE, std::shared_ptr<ListenerList>> Listeners;
};

}  // namespace wm
