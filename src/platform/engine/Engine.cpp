#include "platform/engine/Engine.h"

#include <algorithm>

#include "platform/engine/EngineState.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Time.h"

namespace wm {

EngineState& Eng() {
    static EngineState state;
    return state;
}

namespace {

// At most this many physics steps per frame, so one slow frame cannot snowball.
constexpr int kMaxFixedStepsPerFrame = 8;
// Frame lengths summed in floats fall a hair short of round durations.
constexpr double kTimeTolerance = 1e-5;

bool Runs(const Component* c) { return c && c->IsEnabledInScene(); }

void RunSystems(EnginePhase phase, float dt) {
    EngineState& s = Eng();
    for (size_t i = 0; i < s.systems.size(); ++i) {
        if (s.systems[i].phase == phase) {
            // Copy: a system may add or remove systems while it runs.
            auto run = s.systems[i].run;
            run(dt);
        }
    }
}

template <typename Hook>
void ForEachRunning(uint8_t flag, Hook hook) {
    EngineState& s = Eng();
    const size_t n = s.components.size();
    // The list is not compacted while this runs (see Compact), so indices hold.
    struct PassGuard {
        int& passes;
        explicit PassGuard(int& p) : passes(p) { ++passes; }
        ~PassGuard() { --passes; }
    } guard(s.componentPasses);
    // The flag sets spare a visit to every pooled or switched-off component, and to every
    // one whose hook is the base no-op: most of a scene. Asked afresh after each hook, which
    // may switch later components on or off.
    const int f = __builtin_ctz(flag);
    for (size_t i = s.running.Next(f, 0, n); i < n; i = s.running.Next(f, i + 1, n)) {
        Component* c = s.components[i];
        if (Runs(c)) hook(c);
    }
}

void RunCallPhase() {
    EngineState& s = Eng();
    s.inCallPhase = true;
    const uint64_t frame = Time::FrameCount();
    const double dt = Time::DeltaTime();
    const size_t n = s.invokes.size();
    for (size_t i = 0; i < n; ++i) {
        if (s.invokes[i].cancelled) continue;
        // A call asked for during this frame has waited no time yet.
        if (s.invokes[i].requestFrame != frame) s.invokes[i].remaining -= dt;
        if (s.invokes[i].remaining > kTimeTolerance) continue;
        auto call = s.invokes[i].call;  // the vector may grow while it runs
        if (s.invokes[i].rate <= 0) {
            s.invokes[i].cancelled = true;
        } else {
            // Keep the rhythm, but never fire twice in one frame.
            s.invokes[i].remaining = std::max(0.0, s.invokes[i].remaining + s.invokes[i].rate);
            if (s.invokes[i].remaining <= kTimeTolerance) s.invokes[i].remaining = s.invokes[i].rate;
        }
        call();
    }
    s.invokes.erase(std::remove_if(s.invokes.begin(), s.invokes.end(), [](const InvokeSlot& x) { return x.cancelled; }),
                    s.invokes.end());
    s.inCallPhase = false;
}

void RunRoutinePhase() {
    EngineState& s = Eng();
    const float gameDt = Time::DeltaTime();
    const float realDt = Time::UnscaledDeltaTime();
    const size_t n = s.routines.size();
    for (size_t i = 0; i < n; ++i) {
        if (s.routines[i].stopped || !s.routines[i].handle) continue;
        Component* owner = s.routines[i].owner;
        if (!owner->gameObject()->ActiveInHierarchy()) continue;
        s.routines[i].running = true;
        const bool alive = TickRoutine(s.routines[i].handle, gameDt, realDt);
        RoutineSlot& slot = s.routines[i];
        slot.running = false;
        if (!alive || slot.stopped) {
            if (slot.handle) slot.handle.destroy();
            slot.handle = {};
            slot.stopped = true;
        }
    }
    s.routines.erase(
        std::remove_if(s.routines.begin(), s.routines.end(), [](const RoutineSlot& r) { return r.stopped && !r.handle; }),
        s.routines.end());
}

void RunDelayedDestroys() {
    EngineState& s = Eng();
    const double dt = Time::DeltaTime();
    for (size_t i = 0; i < s.delayedDestroys.size();) {
        DelayedDestroy& d = s.delayedDestroys[i];
        d.remaining -= dt;
        if (d.remaining > kTimeTolerance) {
            ++i;
            continue;
        }
        GameObject* obj = GameObject::FromId(d.objectId);
        s.delayedDestroys.erase(s.delayedDestroys.begin() + static_cast<long>(i));
        if (obj) GameObject::Destroy(obj);
    }
}

void RunDestroys() {
    EngineState& s = Eng();
    // OnDestroy may ask for more destruction; keep going until none is left.
    while (!s.pendingDestroys.empty()) {
        std::vector<uint64_t> batch;
        batch.swap(s.pendingDestroys);
        for (uint64_t id : batch) {
            if (GameObject* obj = GameObject::FromId(id)) DestroyObjectNow(obj);
        }
    }
}

}  // namespace

void ReindexObjects() {
    EngineState& s = Eng();
    for (size_t i = 0; i < s.objects.size(); ++i) s.objects[i]->m_objectSlot = i;
}

namespace {

void Compact() {
    EngineState& s = Eng();
    if (s.objectsDirty) {
        s.objects.erase(std::remove(s.objects.begin(), s.objects.end(), nullptr), s.objects.end());
        ReindexObjects();
        s.objectsDirty = false;
    }
    // A destroy made at once from inside a hook must not shift the list under the loop.
    if (s.componentsDirty && s.componentPasses == 0) {
        s.components.erase(std::remove_if(s.components.begin(), s.components.end(),
                                          [](Component* c) { return c == nullptr || c->IsDestroyed(); }),
                           s.components.end());
        ReindexComponents();
        s.startQueue.erase(std::remove_if(s.startQueue.begin(), s.startQueue.end(),
                                          [](Component* c) { return c == nullptr || c->IsDestroyed(); }),
                           s.startQueue.end());
        // Free components destroyed on their own while their object lives on; an object
        // freed since took its components along.
        for (uint64_t id : s.lostComponents) {
            if (GameObject* obj = GameObject::FromId(id)) FreeDestroyedComponents(obj);
        }
        s.lostComponents.clear();
        s.componentsDirty = false;
    }
}

}  // namespace

void ReindexComponents() {
    EngineState& s = Eng();
    s.running.Resize(s.components.size());
    for (size_t i = 0; i < s.components.size(); ++i) {
        Component* c = s.components[i];
        c->m_slot = i;
        s.running.Set(i, c->RunningBits());
    }
}

void RunStartQueue() {
    EngineState& s = Eng();
    // Index loop: Start may enable more components, which start in the same pass.
    for (size_t i = 0; i < s.startQueue.size(); ++i) {
        Component* c = s.startQueue[i];
        if (!c || c->IsDestroyed()) continue;
        c->m_startQueued = false;
        if (c->m_started || !c->m_enabledState) continue;
        c->m_started = true;
        c->Start();
    }
    s.startQueue.clear();
}

void FreeDestroyedComponents(GameObject* obj) {
    auto& comps = obj->m_components;
    comps.erase(std::remove_if(comps.begin(), comps.end(), [](const auto& c) { return c->m_destroyed; }), comps.end());
}

void DestroyObjectNow(GameObject* obj) {
    EngineState& s = Eng();
    // The whole tree hears OnDisable before anything is freed: a parent's OnDisable may
    // still touch its children.
    auto disable = [](auto& self, GameObject* o) -> void {
        o->m_destroyed = true;
        GameObject::BumpSceneRevision();
        o->m_revision = GameObject::SceneRevision();
        for (auto& owned : o->m_components) {
            Component* c = owned.get();
            if (c->m_destroyed) continue;
            StopRoutinesOf(c);
            CancelInvokesOf(c);
            if (c->m_enabledState) {
                c->SetEnabledState(false);
                c->OnDisable();
            }
        }
        const std::vector<Transform*> children = o->transform().Children();
        for (Transform* child : children) self(self, child->gameObject());
    };
    // Then children first, so a parent's OnDestroy sees its own components still whole.
    auto free = [&s](auto& self, GameObject* o) -> void {
        const std::vector<Transform*> children = o->transform().Children();
        for (Transform* child : children) self(self, child->gameObject());
        for (auto& owned : o->m_components) {
            Component* c = owned.get();
            if (c->m_destroyed) continue;
            StopRoutinesOf(c);
            CancelInvokesOf(c);
            if (c->m_awoken) c->OnDestroy();
            c->MarkComponentDestroyed();
        }
        // Each component knows its place in the list: no scan of the whole scene per object.
        for (auto& owned : o->m_components) {
            Component* c = owned.get();
            if (c->m_slot < s.components.size() && s.components[c->m_slot] == c) {
                s.components[c->m_slot] = nullptr;
                s.running.Set(c->m_slot, 0);
            }
        }
        for (Component*& c : s.startQueue) {
            if (c && c->m_gameObject == o) c = nullptr;
        }
        for (RoutineSlot& r : s.routines) {
            if (r.owner && r.owner->m_gameObject == o) r.owner = nullptr;
        }
        o->transform().DetachFromParent();
        s.byId.erase(o->Id());
        // Each object knows its place too: tearing a scene down is no scan per object.
        if (o->m_objectSlot < s.objects.size() && s.objects[o->m_objectSlot] == o) {
            s.objects[o->m_objectSlot] = nullptr;
        } else {
            auto it = std::find(s.objects.begin(), s.objects.end(), o);
            if (it != s.objects.end()) *it = nullptr;
        }
        s.objectsDirty = true;
        s.componentsDirty = true;
        delete o;
    };
    disable(disable, obj);
    free(free, obj);
}

void Engine::Step(float realFrameSeconds) {
    EngineState& s = Eng();
    Time::BeginFrame(realFrameSeconds);
    RunStartQueue();

    s.fixedAccumulator += Time::DeltaTime();
    const double fixed = Time::FixedDeltaTime();
    int steps = 0;
    while (s.fixedAccumulator + 1e-9 >= fixed && steps < kMaxFixedStepsPerFrame) {
        ForEachRunning(Component::kFixedUpdateHook, [](Component* c) { c->FixedUpdate(); });
        RunSystems(EnginePhase::FixedStep, static_cast<float>(fixed));
        RunSystems(EnginePhase::AfterFixedStep, static_cast<float>(fixed));
        s.fixedAccumulator -= fixed;
        ++steps;
    }
    if (steps == kMaxFixedStepsPerFrame) s.fixedAccumulator = 0;
    RunStartQueue();

    RunSystems(EnginePhase::BeforeUpdate, Time::DeltaTime());
    ForEachRunning(Component::kUpdateHook, [](Component* c) {
        if (c->m_started) c->Update();
    });
    RunCallPhase();
    RunRoutinePhase();
    ForEachRunning(Component::kLateUpdateHook, [](Component* c) {
        if (c->m_started) c->LateUpdate();
    });
    RunSystems(EnginePhase::AfterLateUpdate, Time::DeltaTime());

    RunDelayedDestroys();
    RunDestroys();
    Compact();
    RunSystems(EnginePhase::EndOfFrame, Time::DeltaTime());
    RunDestroys();
    Compact();
}

void Engine::StepVirtual() { Step(Time::VirtualFrameSeconds()); }

void Engine::StepFrames(int frames) {
    for (int i = 0; i < frames; ++i) StepVirtual();
}

void Engine::StepGameSeconds(double gameSeconds) {
    if (Time::TimeScale() <= 0) return;
    const double end = Time::GameTime() + gameSeconds - 1e-9;
    while (Time::GameTime() < end) StepVirtual();
}

void Engine::Reset() {
    EngineState& s = Eng();
    // Roots first; DestroyNow takes the children along.
    for (int pass = 0; pass < 4 && !s.objects.empty(); ++pass) {
        // Ids, not pointers: destroying a root frees its children, which are later in the list.
        std::vector<uint64_t> ids;
        ids.reserve(s.objects.size());
        for (GameObject* obj : s.objects) {
            if (obj) ids.push_back(obj->Id());
        }
        for (uint64_t id : ids) {
            GameObject* obj = GameObject::FromId(id);
            if (obj && !obj->transform().Parent()) DestroyObjectNow(obj);
        }
        Compact();
    }
    for (RoutineSlot& r : s.routines) {
        if (r.handle) r.handle.destroy();
    }
    const std::vector<SystemSlot> systems = std::move(s.systems);
    const int nextSystemId = s.nextSystemId;
    // Ids keep counting: a Ref kept past a reset (a focus, a hover) must find nothing, not a
    // new object that happens to get its old id.
    const uint64_t nextObjectId = s.nextObjectId;
    const uint64_t nextComponentId = s.nextComponentId;
    s = EngineState{};
    s.systems = systems;
    s.nextSystemId = nextSystemId;
    s.nextObjectId = nextObjectId;
    s.nextComponentId = nextComponentId;
    Time::Reset();
    RunSystems(EnginePhase::AfterReset, 0);
}

const std::vector<GameObject*>& Engine::Objects() { return Eng().objects; }

size_t Engine::ObjectCount() { return Eng().byId.size(); }

int Engine::AddSystem(EnginePhase phase, std::function<void(float)> system) {
    EngineState& s = Eng();
    const int id = s.nextSystemId++;
    s.systems.push_back({id, phase, std::move(system)});
    return id;
}

void Engine::RemoveSystem(int id) {
    auto& sys = Eng().systems;
    sys.erase(std::remove_if(sys.begin(), sys.end(), [&](const SystemSlot& x) { return x.id == id; }), sys.end());
}

void Engine::ApplicationPause(bool paused) {
    ForEachRunning(Component::kLiveHook, [&](Component* c) { c->OnApplicationPause(paused); });
}

void Engine::ApplicationQuit() {
    ForEachRunning(Component::kLiveHook, [](Component* c) { c->OnApplicationQuit(); });
    Eng().quitting = true;
}

bool Engine::IsQuitting() { return Eng().quitting; }

void Engine::DestroyImmediate(GameObject* obj) {
    if (!obj || GameObject::FromId(obj->Id()) != obj) return;
    DestroyObjectNow(obj);
    Compact();
}

bool Engine::InCallPhase() { return Eng().inCallPhase; }

float Engine::FixedStepFraction() {
    const double fixed = Time::FixedDeltaTime();
    return static_cast<float>(std::clamp(Eng().fixedAccumulator / fixed, 0.0, 1.0));
}

}  // namespace wm
