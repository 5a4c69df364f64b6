/*
 * Makes bodies with one collider each, steps a world and keeps the contact events it reports, so
 * that a test can compare them with an expected list. A test sets the recorder as the world's
 * listener, makes its bodies from the collider shapes, steps, then takes the events.
 */
#pragma once
// Small helpers for the physics tests: a world with shortcuts and an event recorder.

#include <functional>
#include <string>
#include <vector>

#include "platform/physics/PhysicsWorld.h"

namespace wm::test {

struct RecordedEvent {
    ContactEventType type;
    uint32_t a;
    uint32_t b;
    bool operator==(const RecordedEvent&) const = default;
};

class EventRecorder : public PhysicsContactListener {
public:
    // Ids are copied out, so a record can still be compared after its collider is gone. The record
    // is stored before the callback runs, so a callback that reads the list finds its own event
    // there.
    void OnContact(const ContactEvent& e) override {
        events.push_back({e.type, e.a->Id(), e.b->Id()});
        if (onEvent) onEvent(e);
    }
    // Swapping with an empty vector clears the list, so each call returns only what came since the
    // last one.
    std::vector<RecordedEvent> Take() {
        std::vector<RecordedEvent> out;
        out.swap(events);
        return out;
    }
    size_t Count(ContactEventType type) const {
        size_t n = 0;
        for (const RecordedEvent& e : events) n += e.type == type ? 1 : 0;
        return n;
    }
    std::vector<RecordedEvent> events;
    std::function<void(const ContactEvent&)> onEvent;
};

inline ColliderDef Circle(float radius, float yMin = 0, float yMax = 2, bool trigger = false, int layer = 0) {
    ColliderDef d;
    d.shape = ColliderShape::Circle;
    d.radius = radius;
    d.yMin = yMin;
    d.yMax = yMax;
    d.isTrigger = trigger;
    d.layer = layer;
    return d;
}

inline ColliderDef Box(float halfX, float halfZ, float yMin = 0, float yMax = 2, bool trigger = false, int layer = 0) {
    ColliderDef d;
    d.shape = ColliderShape::Box;
    d.halfExtents = {halfX, halfZ};
    d.yMin = yMin;
    d.yMax = yMax;
    d.isTrigger = trigger;
    d.layer = layer;
    return d;
}

// A body carrying one collider.
struct Thing {
    PhysicsBody* body;
    PhysicsCollider* collider;
};

inline Thing Make(PhysicsWorld& world, BodyType type, Vec3 position, const ColliderDef& def) {
    PhysicsBody* body = world.CreateBody(type, position);
    return {body, world.CreateCollider(body, def)};
}

inline void StepN(PhysicsWorld& world, int steps) {
    for (int i = 0; i < steps; ++i) world.Step();
}

}  // namespace wm::test
