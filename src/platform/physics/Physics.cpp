#include "platform/physics/Physics.h"

#include <algorithm>
#include <cstdint>
#include <vector>

#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Time.h"
#include "platform/physics/Collider.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/Rigidbody.h"

namespace wm {
namespace {

bool Hears(const GameObject* obj) { return !obj->IsDestroyed() && obj->ActiveInHierarchy(); }

bool InWorld(const Collider* c) { return !c->IsDestroyed() && !c->gameObject()->IsDestroyed(); }

void DeliverTo(GameObject* obj, Collider& other, ContactEventType type) {
    // Index loop: a hook may add components.
    for (size_t i = 0; i < obj->Components().size(); ++i) {
        if (!Hears(obj)) return;
        Component* c = obj->Components()[i].get();
        if (c->IsDestroyed() || !c->Enabled()) continue;
        switch (type) {
            case ContactEventType::TriggerEnter: c->OnTriggerEnter(other); break;
            case ContactEventType::TriggerExit: c->OnTriggerExit(other); break;
            case ContactEventType::CollisionEnter: c->OnCollisionEnter(other); break;
            case ContactEventType::CollisionExit: break;
        }
    }
}

// The collider's own object hears it, and the object of the Rigidbody it moves with.
void Deliver(Collider* self, Collider* other, ContactEventType type) {
    // The side that was switched off or is being destroyed hears nothing.
    if (!self->IsActiveAndEnabled() || !InWorld(self) || other->IsDestroyed()) return;
    // Only an exit may name a collider that has just left; an enter needs both still there.
    if (type != ContactEventType::TriggerExit && !InWorld(other)) return;
    GameObject* obj = self->gameObject();
    Rigidbody* rb = self->AttachedRigidbody();
    DeliverTo(obj, *other, type);
    if (rb && rb == self->AttachedRigidbody() && !rb->IsDestroyed() && rb->gameObject() != obj &&
        self->IsActiveAndEnabled() && InWorld(self)) {
        DeliverTo(rb->gameObject(), *other, type);
    }
}

class SceneContactRouter : public PhysicsContactListener {
public:
    void OnContact(const ContactEvent& e) override {
        auto* a = static_cast<Collider*>(e.a->UserData());
        auto* b = static_cast<Collider*>(e.b->UserData());
        if (!a || !b) return;
        const bool enter = e.type == ContactEventType::TriggerEnter || e.type == ContactEventType::CollisionEnter;
        Deliver(a, b, e.type);
        // A first handler may have switched either side off; an enter then goes no further.
        if (!enter || (e.a->IsActive() && e.b->IsActive())) Deliver(b, a, e.type);
        LetGoIfDestroyed(a);
        LetGoIfDestroyed(b);
    }

private:
    // Destroy() only marks the object until the end of the frame. Leaving the world now
    // drops its enters still queued in this dispatch and sends the exits of those already
    // heard, so no side hears an exit without its enter.
    static void LetGoIfDestroyed(Collider* c) {
        PhysicsCollider* shape = c->Shape();
        if (shape && shape->Enabled() && c->gameObject()->IsDestroyed()) shape->SetEnabled(false);
    }
};

struct PhysicsState {
    PhysicsWorld world{Time::FixedDeltaTime()};
    SceneContactRouter router;
    std::vector<Rigidbody*> rigidbodies;
    std::vector<Collider*> colliders;
    std::vector<PhysicsCollider*> scratch;
    int systemId = 0;
    // Bumped by NoteChange; with the scene revision it tells whether a sync has work.
    uint64_t changes = 1;
    uint64_t syncedChanges = 0;
    uint64_t syncedScene = 0;
    // A query's sync leaves out bodies of triggers it cannot see (a horde the crowd moved,
    // searched for cars): the layers synced since the scene last changed.
    uint32_t partialMask = 0;
    uint64_t partialChanges = 0;
    uint64_t partialScene = 0;
};

PhysicsState& S() {
    // Never destroyed: components torn down during process exit may still reach it.
    static PhysicsState* state = [] {
        auto* s = new PhysicsState();
        s->world.SetContactListener(&s->router);
        s->scratch.reserve(128);
        s->systemId = Engine::AddSystem(EnginePhase::FixedStep, [](float dt) { Physics::Step(dt); });
        return s;
    }();
    return *state;
}

template <typename T>
void EraseFrom(std::vector<T*>& list, T* item) {
    const auto it = std::find(list.begin(), list.end(), item);
    if (it != list.end()) list.erase(it);
}

int MapToComponents(int stored, std::span<Collider*> results) {
    int out = 0;
    for (int i = 0; i < stored; ++i) {
        if (auto* c = static_cast<Collider*>(S().scratch[static_cast<size_t>(i)]->UserData())) results[out++] = c;
    }
    return out;
}

int Capacity(std::span<Collider*> results) {
    return static_cast<int>(std::min<size_t>(results.size(), static_cast<size_t>(INT32_MAX)));
}

// Grows only when a caller brings a larger buffer than any before.
PhysicsCollider** Scratch(int capacity) {
    auto& scratch = S().scratch;
    if (scratch.size() < static_cast<size_t>(capacity)) scratch.resize(static_cast<size_t>(capacity));
    return scratch.data();
}

}  // namespace

PhysicsWorld& Physics::World() { return S().world; }

void Physics::NoteChange() { ++S().changes; }

void Physics::Register(Rigidbody* rigidbody) {
    NoteChange();
    auto& list = S().rigidbodies;
    if (std::find(list.begin(), list.end(), rigidbody) == list.end()) list.push_back(rigidbody);
}
void Physics::Unregister(Rigidbody* rigidbody) {
    NoteChange();
    EraseFrom(S().rigidbodies, rigidbody);
}
void Physics::Register(Collider* collider) {
    NoteChange();
    auto& list = S().colliders;
    if (std::find(list.begin(), list.end(), collider) == list.end()) list.push_back(collider);
}
void Physics::Unregister(Collider* collider) {
    NoteChange();
    EraseFrom(S().colliders, collider);
}

void Physics::SyncTransforms() { SyncFor(kAllLayers); }

void Physics::SyncFor(uint32_t layerMask) {
    PhysicsState& s = S();
    // A ray fan or a run of searches in one frame finds the scene as the first one left it.
    const uint64_t scene = GameObject::SceneRevision();
    if (scene == s.syncedScene && s.changes == s.syncedChanges) return;
    const bool all = layerMask == kAllLayers;
    const bool sameScene = scene == s.partialScene && s.changes == s.partialChanges;
    if (!all && sameScene && (layerMask & ~s.partialMask) == 0) return;
    // Taken before the pass: hooks run from inside it may move things again.
    if (all) {
        s.syncedScene = scene;
        s.syncedChanges = s.changes;
    } else {
        s.partialMask = sameScene ? s.partialMask | layerMask : layerMask;
        s.partialScene = scene;
        s.partialChanges = s.changes;
    }
    // Bodies of triggers only have no effect on the solver, nor on contacts until the step
    // (which syncs everything): leaving them to it changes no result.
    for (size_t i = 0; i < s.rigidbodies.size(); ++i) s.rigidbodies[i]->PullTransform(layerMask);
    Collider::SyncEach(s.colliders);
}

void Physics::Step(float dt) {
    PhysicsState& s = S();
    SyncTransforms();
    s.world.SetFixedStep(dt);
    s.world.Simulate();
    for (size_t i = 0; i < s.rigidbodies.size(); ++i) s.rigidbodies[i]->PushTransform();
    s.world.DispatchEvents();
}

int Physics::OverlapSphere(Vec3 center, float radius, std::span<Collider*> results, uint32_t layerMask) {
    SyncFor(layerMask);
    const int capacity = Capacity(results);
    const int stored = S().world.OverlapSphere(center, radius, layerMask, Scratch(capacity), capacity);
    return MapToComponents(stored, results);
}

int Physics::OverlapBox(Vec3 center, Vec3 halfExtents, float yaw, std::span<Collider*> results,
                        uint32_t layerMask) {
    SyncFor(layerMask);
    const int capacity = Capacity(results);
    const int stored = S().world.OverlapBox(center, halfExtents, yaw, layerMask, Scratch(capacity), capacity);
    return MapToComponents(stored, results);
}

int Physics::LastQueryTotal() { return S().world.LastQueryTotal(); }
bool Physics::LastQueryTruncated() { return S().world.LastQueryTruncated(); }

bool Physics::Raycast(Vec3 origin, Vec3 direction, float maxDistance, uint32_t layerMask, ColliderHit* hit,
                      bool hitTriggers) {
    SyncFor(layerMask);
    RaycastHit raw;
    if (!S().world.Raycast(origin, direction, maxDistance, layerMask, &raw, hitTriggers)) return false;
    if (hit) *hit = {static_cast<Collider*>(raw.collider->UserData()), raw.point, raw.normal, raw.distance};
    return true;
}

void Physics::IgnoreLayerCollision(int layerA, int layerB, bool ignore) {
    S().world.SetLayerCollision(layerA, layerB, !ignore);
}

}  // namespace wm
