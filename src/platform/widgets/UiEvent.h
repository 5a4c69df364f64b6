#pragma once
// A list of listeners a widget calls when something happens to it (a click, a new
// value). A listener may add or remove listeners while being called; the change
// applies from the next call on.

#include <cstdint>
#include <functional>
#include <utility>
#include <vector>

namespace wm {

template <typename... Args>
class UiEvent {
public:
    using Listener = std::function<void(Args...)>;
    using ListenerId = uint32_t;

    ListenerId AddListener(Listener listener) {
        m_listeners.push_back({++m_nextId, std::move(listener)});
        return m_nextId;
    }
    void RemoveListener(ListenerId id) {
        std::erase_if(m_listeners, [id](const Entry& e) { return e.id == id; });
    }
    void RemoveAllListeners() { m_listeners.clear(); }
    size_t ListenerCount() const { return m_listeners.size(); }

    void Invoke(Args... args) const {
        const std::vector<Entry> snapshot = m_listeners;
        for (const Entry& e : snapshot) {
            if (e.call) e.call(args...);
        }
    }

private:
    struct Entry {
        ListenerId id;
        Listener call;
    };
    std::vector<Entry> m_listeners;
    ListenerId m_nextId = 0;
};

}  // namespace wm
