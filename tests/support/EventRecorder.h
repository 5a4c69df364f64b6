/*
 * Subscribes one handler to the event types a test names and appends what arrives to a public
 * list, which the test then reads by count, by order of types or by payload. The subscribed types
 * are remembered so that OnDestroy can remove the same handler from each of them.
 */
#pragma once
// A component that keeps every publication of the events it listens to, in order, and
// unsubscribes when its object goes.

#include <any>
#include <initializer_list>
#include <vector>

#include "core/EventManager.h"
#include "platform/engine/Component.h"

namespace wm::test {

struct Recorded {
    EVENT_TYPE type;
    // A copy of the payload, so it can still be read after the publisher has finished.
    std::any param;
};

class EventRecorder : public Component {
public:
    std::vector<Recorded> events;

    void Listen(std::initializer_list<EVENT_TYPE> types) {
        for (EVENT_TYPE t : types) {
            EventManager::on(t, OnEvent::Bind(this, &EventRecorder::Record));
            m_types.push_back(t);
        }
    }
    void Record(EVENT_TYPE type, Component*, const std::any& param) { events.push_back({type, param}); }
    int Count(EVENT_TYPE type) const {
        int n = 0;
        for (const Recorded& r : events) n += r.type == type;
        return n;
    }
    std::vector<EVENT_TYPE> Types() const {
        std::vector<EVENT_TYPE> out;
        for (const Recorded& r : events) out.push_back(r.type);
        return out;
    }
    // T must be the exact type that was published; any_cast throws std::bad_any_cast on a
    // mismatch, which fails the test.
    template <typename T>
    std::vector<T> Payloads(EVENT_TYPE type) const {
        std::vector<T> out;
        for (const Recorded& r : events)
            if (r.type == type) out.push_back(std::any_cast<T>(r.param));
        return out;
    }

protected:
    void OnDestroy() override {
        for (EVENT_TYPE t : m_types) EventManager::off(t, OnEvent::Bind(this, &EventRecorder::Record));
    }

private:
    std::vector<EVENT_TYPE> m_types;
};

}  // namespace wm::test
