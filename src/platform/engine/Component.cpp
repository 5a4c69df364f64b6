/*
 * Keeps a component's flags in step with the tables in EngineState: the running bytes, the start
 * queue, the routines and the invokes. Changes made here to the enabled state, the hooks or the
 * destroyed flag go through SetEnabledState, which rewrites the running byte. Stopping a routine
 * or cancelling an invoke marks its slot and leaves it in the list, so a loop over that list is
 * not upset by an erased entry.
 */
#include "platform/engine/Component.h"

#include <algorithm>

#include "platform/engine/EngineState.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Log.h"
#include "platform/engine/Time.h"

namespace wm {

Transform& Component::transform() const { return m_gameObject->transform(); }
const std::string& Component::Name() const { return m_gameObject->Name(); }
const std::string& Component::Tag() const { return m_gameObject->Tag(); }
bool Component::CompareTag(std::string_view tag) const { return m_gameObject->CompareTag(tag); }

void Component::SetEnabledState(bool on) {
    m_enabledState = on;
    EngineState& s = Eng();
    // m_slot is 0 by default, so without the identity check a component not in the list would
    // overwrite the byte of the first one.
    if (m_slot < s.components.size() && s.components[m_slot] == this) s.running.Set(m_slot, RunningBits());
}

void Component::DropHook(uint8_t hook) {
    // Dropping kUpdateHook from the full set turns 14 into 10. The unchanged state is then passed
    // on just to rewrite the running byte.
    m_hooks = static_cast<uint8_t>(m_hooks & ~hook);
    SetEnabledState(m_enabledState);
}

void Component::MarkComponentDestroyed() {
    m_destroyed = true;
    // m_enabledState keeps its value; RunningBits gives 0 because m_destroyed is now set.
    SetEnabledState(m_enabledState);
}

bool Component::IsActiveAndEnabled() const {
    return m_enabled && !m_destroyed && m_gameObject->ActiveInHierarchy();
}

void Component::SetEnabled(bool enabled) {
    if (m_enabled == enabled || m_destroyed) return;
    m_enabled = enabled;
    // Before Awake, or below an inactive object, only m_enabled is stored and no hook runs.
    if (!m_awoken || !m_gameObject->ActiveInHierarchy()) return;
    if (enabled && !m_enabledState) {
        // Set before the hook, so a SetEnabled(false) made inside OnEnable sees the state in force
        // and runs OnDisable.
        SetEnabledState(true);
        OnEnable();
        // m_startQueued keeps a component that is switched off and on again before its Start from
        // being queued twice.
        if (!m_started && !m_startQueued) {
            m_startQueued = true;
            Eng().startQueue.push_back(this);
        }
    } else if (!enabled && m_enabledState) {
        SetEnabledState(false);
        OnDisable();
    }
}

RoutineHandle Component::StartRoutine(Routine routine) {
    if (!routine.Valid()) return 0;
    if (m_destroyed || !m_gameObject->ActiveInHierarchy()) {
        Log::Warning("routine not started: object '" + m_gameObject->Name() + "' is inactive");
        return 0;
    }
    EngineState& s = Eng();
    const uint64_t id = s.nextRoutineId++;
    Routine::Handle h = routine.Release();
    // The slot is added as running before the first resume, so the routine can already be found
    // and stopped by its own code.
    s.routines.push_back({this, h, id, false, true});
    m_hadRoutine = true;
    // It runs at once up to its first wait.
    const bool alive = ResumeRoutine(h);
    // Routines it started while running came after it: look from the end.
    auto rit = std::find_if(s.routines.rbegin(), s.routines.rend(), [&](const RoutineSlot& r) { return r.id == id; });
    // The slot is looked up by id because routines started meanwhile may have moved it. base()
    // points one past the match, hence prev.
    auto it = std::prev(rit.base());
    it->running = false;
    // StopRoutine does not destroy a running routine, so one stopped during its first stretch is
    // freed here, like one that has finished. The id is returned all the same, and
    // IsRoutineRunning answers false for it.
    if (!alive || it->stopped) {
        it->handle.destroy();
        it->handle = {};
        it->stopped = true;
    }
    return id;
}

void Component::StopRoutine(RoutineHandle handle) {
    if (handle == 0) return;
    for (RoutineSlot& r : Eng().routines) {
        if (r.id != handle || r.stopped) continue;
        r.stopped = true;
        // A routine that stops itself is freed once it has suspended.
        if (!r.running && r.handle) {
            r.handle.destroy();
            r.handle = {};
        }
    }
}

void Component::StopAllRoutines() { StopRoutinesOf(this); }

bool Component::IsRoutineRunning(RoutineHandle handle) const {
    for (const RoutineSlot& r : Eng().routines) {
        if (r.id == handle) return !r.stopped;
    }
    return false;
}

void Component::Invoke(std::string_view name, float delay, std::function<void()> call) {
    InvokeRepeating(name, delay, 0.0f, std::move(call));
}

void Component::InvokeRepeating(std::string_view name, float delay, float rate, std::function<void()> call) {
    if (m_destroyed || !call) return;
    m_hadInvoke = true;
    // Invoke passes rate 0 for a single call, so a negative rate, raised to 0, means the same. A
    // negative delay becomes 0.
    Eng().invokes.push_back({this, std::string(name), std::max(0.0f, delay), std::max(0.0f, rate), std::move(call),
                             Time::FrameCount(), false});
}

void Component::CancelInvoke(std::string_view name) {
    for (InvokeSlot& slot : Eng().invokes) {
        // Several requests may share a name; all those of this component are cancelled.
        if (slot.owner == this && slot.name == name) slot.cancelled = true;
    }
}

void Component::CancelInvoke() { CancelInvokesOf(this); }

bool Component::IsInvoking(std::string_view name) const {
    for (const InvokeSlot& slot : Eng().invokes) {
        if (slot.owner == this && !slot.cancelled && slot.name == name) return true;
    }
    return false;
}

bool Component::IsInvoking() const {
    for (const InvokeSlot& slot : Eng().invokes) {
        if (slot.owner == this && !slot.cancelled) return true;
    }
    return false;
}

void StopRoutinesOf(Component* owner) {
    // The shortcut needs an owner to ask. A null owner goes on to the search and stops the
    // routines whose slot has no owner.
    if (owner && !owner->m_hadRoutine) return;
    for (RoutineSlot& r : Eng().routines) {
        if (r.owner != owner || r.stopped) continue;
        r.stopped = true;
        if (!r.running && r.handle) {
            r.handle.destroy();
            r.handle = {};
        }
    }
}

void CancelInvokesOf(Component* owner) {
    // As with routines, null skips the shortcut and cancels the invokes that have no owner.
    if (owner && !owner->m_hadInvoke) return;
    for (InvokeSlot& slot : Eng().invokes) {
        if (slot.owner == owner) slot.cancelled = true;
    }
}

}  // namespace wm
