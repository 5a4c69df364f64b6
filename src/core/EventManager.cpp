/*
 * Keeps one shared handler list per event type in the singleton's map and runs it in order when
 * the event is emitted. `on` creates the list at first use. Removing the last handler leaves an
 * empty list behind, which stays in the map until a null `off`, `clear` or RemoveRedundancies
 * drops it.
 */
#include "core/EventManager.h"

#include <algorithm>
#include <utility>

#include "platform/engine/Log.h"

namespace wm {

// Two null handlers are equal, a null and a bound one are not; past this line both bindings can be
// dereferenced.
bool OnEvent::operator==(const OnEvent& other) const {
    if (!m_binding || !other.m_binding) return m_binding == other.m_binding;
    return m_binding->Same(*other.m_binding);
}

void EventManager::on(EVENT_TYPE eventType, const OnEvent& listener) {
    if (!listener) {
        // A null entry would fail at the next publication, far from the mistake.
        Log::Error("EventManager.on: null handler for " + EventTypeName(eventType) + " ignored");
        return;
    }
    std::shared_ptr<ListenerList>& list = Instance().Listeners[eventType];
    if (!list) list = std::make_shared<ListenerList>();
    list->push_back(listener);
}

void EventManager::off(EVENT_TYPE eventType, const OnEvent& target) {
    auto& listeners = Instance().Listeners;
    if (!target) {
        listeners.erase(eventType);
        return;
    }
    const auto found = listeners.find(eventType);
    if (found == listeners.end()) return;
    ListenerList& list = *found->second;
    // The list shrinks while i grows, so four equal entries lose one at i = 0 and one at i = 1,
    // and two remain.
    for (size_t i = 0; i < list.size(); ++i) {
        const auto entry = std::find(list.begin(), list.end(), target);
        if (entry != list.end()) list.erase(entry);
    }
}

void EventManager::off(EVENT_TYPE eventType, std::nullptr_t) { off(eventType, OnEvent()); }

void EventManager::emit(EVENT_TYPE eventType, Component* sender, std::any param) {
    const auto& listeners = Instance().Listeners;
    const auto found = listeners.find(eventType);
    if (found == listeners.end()) return;
    const std::shared_ptr<ListenerList> list = found->second;
    // An index stays usable when a handler adds or removes entries; an iterator could be
    // invalidated.
    for (size_t i = 0; i < list->size(); ++i) {
        // A copy: the handler may add to the list and move its storage.
        const OnEvent handler = (*list)[i];
        handler(eventType, sender, param);
    }
}

void EventManager::clear() { Instance().Listeners.clear(); }

void EventManager::RemoveRedundancies() {
    auto& listeners = Instance().Listeners;
    std::map<EVENT_TYPE, std::shared_ptr<ListenerList>> kept;
    for (const auto& [eventType, list] : listeners) {
        // Copies the pointer, not the list, so a running emit still sees handlers added later to a
        // list that is kept.
        if (!list->empty()) kept.emplace(eventType, list);
    }
    listeners = std::move(kept);
}

void EventManager::OnLevelFinishedLoading() { RemoveRedundancies(); }

bool EventManager::HasList(EVENT_TYPE eventType) { return Instance().Listeners.count(eventType) != 0; }

int EventManager::ListenerCount(EVENT_TYPE eventType) {
    const auto& listeners = Instance().Listeners;
    const auto found = listeners.find(eventType);
    // A missing and an empty list both give 0, which lets the typed emit skip the boxing.
    return found == listeners.end() ? 0 : static_cast<int>(found->second->size());
}

}  // namespace wm
