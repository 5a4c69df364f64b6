#pragma once
// Behaviour attached to a scene object. The frame loop calls the hooks below;
// their order over one frame is documented in Engine.h.
//
// Lifecycle of one component:
//   Awake       once, when its object is first active in the scene (at once if it already is)
//   OnEnable    each time it becomes active and enabled (right after Awake the first time)
//   Start       once, before the first frame phase after it was first enabled
//   FixedUpdate each physics step, Update each frame, LateUpdate late in each frame
//   OnDisable   each time it stops being active and enabled (also before OnDestroy)
//   OnDestroy   once, when it or its object is destroyed (only if Awake ran)
//   OnApplicationPause(bool), OnApplicationQuit   on every live component
//   OnTriggerEnter/Exit, OnCollisionEnter         after the physics step, from the physics module

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

#include "platform/engine/Routine.h"

namespace wm {

class GameObject;
class Transform;
class Collider;

using RoutineHandle = uint64_t;

class Component {
public:
    Component() = default;
    virtual ~Component() = default;
    Component(const Component&) = delete;
    Component& operator=(const Component&) = delete;

    GameObject* gameObject() const { return m_gameObject; }
    Transform& transform() const;
    const std::string& Name() const;
    const std::string& Tag() const;
    bool CompareTag(std::string_view tag) const;

    bool Enabled() const { return m_enabled; }
    void SetEnabled(bool enabled);
    // Enabled and its object active in the scene.
    bool IsActiveAndEnabled() const;
    // The same as IsActiveAndEnabled once the activation hooks have run, without walking
    // the parents: what the frame loop asks of every component every frame.
    bool IsEnabledInScene() const { return m_enabledState && !m_destroyed; }
    bool IsDestroyed() const { return m_destroyed; }
    uint64_t InstanceId() const { return m_id; }

    template <typename T>
    T* GetComponent() const;
    template <typename T>
    T* GetComponentInChildren(bool includeInactive = false) const;
    template <typename T>
    T* GetComponentInParent() const;

    // Routines run while the object is active; deactivating it stops them all.
    RoutineHandle StartRoutine(Routine routine);
    void StopRoutine(RoutineHandle handle);
    void StopAllRoutines();
    bool IsRoutineRunning(RoutineHandle handle) const;

    // Delayed and repeating calls by name, in game time. Delay 0 runs in this
    // frame's call phase, never inside the request. They keep firing while the
    // object is inactive; destroying the component cancels them.
    void Invoke(std::string_view name, float delay, std::function<void()> call);
    void InvokeRepeating(std::string_view name, float delay, float rate, std::function<void()> call);
    void CancelInvoke(std::string_view name);
    void CancelInvoke();
    bool IsInvoking(std::string_view name) const;
    bool IsInvoking() const;

protected:
    virtual void Awake() {}
    virtual void OnEnable() {}
    virtual void Start() {}
    // The base hooks do nothing; the first call tells the frame loop to skip this one.
    virtual void Update() { DropHook(kUpdateHook); }
    virtual void FixedUpdate() { DropHook(kFixedUpdateHook); }
    virtual void LateUpdate() { DropHook(kLateUpdateHook); }
    virtual void OnDisable() {}
    virtual void OnDestroy() {}

public:
    virtual void OnApplicationPause(bool /*paused*/) {}
    virtual void OnApplicationQuit() {}
    virtual void OnTriggerEnter(Collider& /*other*/) {}
    virtual void OnTriggerExit(Collider& /*other*/) {}
    virtual void OnCollisionEnter(Collider& /*other*/) {}

private:
    friend class GameObject;
    friend class Engine;
    friend void RunStartQueue();
    friend void ReindexComponents();
    friend void DestroyObjectNow(GameObject* obj);
    friend void FreeDestroyedComponents(GameObject* obj);
    friend void StopRoutinesOf(Component* owner);
    friend void CancelInvokesOf(Component* owner);

    // Bits of the frame loop's dense per-component byte: live in the scene, and which
    // per-frame hooks may still do something.
    enum : uint8_t {
        kLiveHook = 1,
        kFixedUpdateHook = 2,
        kUpdateHook = 4,
        kLateUpdateHook = 8,
        kAllHooks = kFixedUpdateHook | kUpdateHook | kLateUpdateHook,
    };

    // Keeps the frame loop's dense running byte in step with the two flags below.
    void SetEnabledState(bool on);
    void MarkComponentDestroyed();
    void DropHook(uint8_t hook);
    uint8_t RunningBits() const { return m_enabledState && !m_destroyed ? static_cast<uint8_t>(kLiveHook | m_hooks) : 0; }

    GameObject* m_gameObject = nullptr;
    uint64_t m_id = 0;
    size_t m_slot = 0;  // index in the frame loop's component list
    bool m_enabled = true;
    bool m_awoken = false;
    bool m_started = false;
    bool m_startQueued = false;
    bool m_enabledState = false;  // whether OnEnable is in force
    bool m_destroyed = false;
    // Most components never start a routine or an invoke: stopping theirs needs no search.
    bool m_hadRoutine = false;
    bool m_hadInvoke = false;
    uint8_t m_hooks = kAllHooks;  // per-frame hooks not yet found to be the base no-op
};

}  // namespace wm
