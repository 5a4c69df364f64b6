/*
 * Creates objects, looks them up, switches them on and off and marks them for destruction, all on
 * the lists in EngineState that the frame loop walks. Switching first settles the active flags of
 * the whole subtree, then sends Awake, OnEnable or OnDisable down it; Start is only queued here
 * and runs from RunStartQueue. Destroying an object only marks its tree and queues its id, and the
 * frame loop later runs the hooks and frees it. A component destroyed alone gets its hooks at
 * once, while its memory waits for the sweep.
 */
#include "platform/engine/GameObject.h"

#include <algorithm>

#include "platform/engine/EngineState.h"
#include "platform/engine/Log.h"

namespace wm {
namespace {

// Children snapshots for (de)activation, stacked in one buffer: a hook may reparent, so
// each level walks its own copy, and a fresh vector per call allocated every time a
// pooled object with a child came or went. Each call drops its part before returning.
std::vector<Transform*>& ChildSnapshots() {
    thread_local std::vector<Transform*> snapshots;
    return snapshots;
}

}  // namespace

GameObject::GameObject(std::string name, uint64_t id) : m_name(std::move(name)), m_id(id), m_transform(this) {}

GameObject::~GameObject() = default;

GameObject* GameObject::Create(std::string name, Transform* parent, bool active) {
    EngineState& s = Eng();
    auto* obj = new GameObject(std::move(name), s.nextObjectId++);
    // Taken before the push, so it is the index the object is about to get; DestroyObjectNow uses
    // it to clear the entry without a search.
    obj->m_objectSlot = s.objects.size();
    s.objects.push_back(obj);
    s.byId[obj->m_id] = obj;
    obj->m_activeSelf = active;
    obj->m_activeInHierarchy = active;
    if (parent) {
        obj->m_transform.m_parent = parent;
        parent->m_children.push_back(&obj->m_transform);
        // An active child of an inactive parent starts inactive in the hierarchy. No hook is due
        // yet, as a new object has no components.
        obj->m_activeInHierarchy = active && parent->gameObject()->m_activeInHierarchy;
    }
    return obj;
}

void GameObject::Destroy(GameObject* obj, float delay) {
    if (!obj || obj->m_destroyed) return;
    if (delay > 0) {
        // A delayed object is not marked yet: it stays active and can be found until its game time
        // runs out. RunDelayedDestroys then calls Destroy again without a delay.
        Eng().delayedDestroys.push_back({obj->m_id, delay});
        return;
    }
    obj->MarkDestroyed();
    Eng().pendingDestroys.push_back(obj->m_id);
}

void GameObject::Destroy(Component* component) {
    if (!component || component->m_destroyed) return;
    GameObject* obj = component->m_gameObject;
    // OnDisable comes before OnDestroy, and only for a component that is enabled now. OnDestroy in
    // turn is skipped for one that never had Awake.
    if (component->m_enabledState) {
        component->SetEnabledState(false);
        component->OnDisable();
    }
    StopRoutinesOf(component);
    CancelInvokesOf(component);
    if (component->m_awoken) component->OnDestroy();
    component->MarkComponentDestroyed();
    // Its memory is freed by the end-of-frame sweep.
    Eng().lostComponents.push_back(obj->m_id);
    Eng().componentsDirty = true;
}

void GameObject::DontDestroyOnLoad(GameObject* obj) {
    if (!obj) return;
    // The flag goes on the root, so asking for a child keeps its whole tree.
    Transform* root = obj->m_transform.Root();
    root->gameObject()->m_keepAcrossLoads = true;
}

GameObject* GameObject::Find(std::string_view name, bool includeInactive) {
    // Scans in creation order, so the oldest match wins. Entries can be null between a destruction
    // and the next Compact.
    for (GameObject* obj : Eng().objects) {
        if (!obj || obj->m_destroyed || obj->m_name != name) continue;
        if (includeInactive || obj->ActiveInHierarchy()) return obj;
    }
    return nullptr;
}

GameObject* GameObject::FindWithTag(std::string_view tag) {
    for (GameObject* obj : Eng().objects) {
        if (obj && !obj->m_destroyed && obj->m_tag == tag && obj->ActiveInHierarchy()) return obj;
    }
    return nullptr;
}

std::vector<GameObject*> GameObject::FindGameObjectsWithTag(std::string_view tag) {
    std::vector<GameObject*> out;
    for (GameObject* obj : Eng().objects) {
        if (obj && !obj->m_destroyed && obj->m_tag == tag && obj->ActiveInHierarchy()) out.push_back(obj);
    }
    return out;
}

// Also returns objects already marked destroyed, until they are freed; RunDestroys depends on that
// to reach them.
GameObject* GameObject::FromId(uint64_t id) {
    const auto& map = Eng().byId;
    const auto it = map.find(id);
    return it == map.end() ? nullptr : it->second;
}

void GameObject::SetTag(std::string tag) {
    if (tag == m_tag) return;
    m_tag = std::move(tag);
    BumpSceneRevision();
    m_revision = SceneRevision();
}

void GameObject::SetLayer(int layer) {
    if (layer == m_layer) return;
    m_layer = layer;
    BumpSceneRevision();
    m_revision = SceneRevision();
}

void GameObject::RefreshActiveInHierarchy() {
    const Transform* parent = m_transform.Parent();
    // Reads only the direct parent's flag, so the parent must be refreshed first; the recursion
    // below goes top down for that reason.
    const bool now = m_activeSelf && (!parent || parent->gameObject()->m_activeInHierarchy);
    // The children's flags follow from this one alone; unchanged, they are right already.
    if (now == m_activeInHierarchy) return;
    m_activeInHierarchy = now;
    for (Transform* child : m_transform.Children()) child->gameObject()->RefreshActiveInHierarchy();
}

void GameObject::SetActive(bool active) {
    if (m_activeSelf == active || m_destroyed) return;
    // Taken before the flags change, to tell a real switch from one without effect: turning on a
    // child under an inactive parent is false before and after, so no hook runs.
    const bool wasActive = ActiveInHierarchy();
    m_activeSelf = active;
    // Every flag below is right before any hook runs, as the hooks may ask.
    RefreshActiveInHierarchy();
    BumpSceneRevision();
    OnHierarchyActiveMaybeChanged(wasActive);
}

void GameObject::OnHierarchyActiveMaybeChanged(bool wasActive) {
    const bool now = ActiveInHierarchy();
    if (now && !wasActive) Activate();
    if (!now && wasActive) Deactivate();
}

void GameObject::Attach(std::unique_ptr<Component> component) {
    EngineState& s = Eng();
    Component* c = component.get();
    c->m_gameObject = this;
    c->m_id = s.nextComponentId++;
    m_components.push_back(std::move(component));
    // The slot indexes both the component list and the running flags, so the two must grow
    // together, one entry each.
    c->m_slot = s.components.size();
    s.components.push_back(c);
    s.running.PushBack();
    // On an inactive object even Awake waits, until Activate finds the component not yet awoken.
    if (!ActiveInHierarchy()) return;
    c->m_awoken = true;
    c->Awake();
    // Asked again after Awake, which may have disabled or destroyed the component, switched the
    // object off, or already enabled it.
    if (c->m_enabled && !c->m_destroyed && ActiveInHierarchy() && !c->m_enabledState) {
        // The state is set before the hook, so a nested activation from inside OnEnable does not
        // enable it twice.
        c->SetEnabledState(true);
        c->OnEnable();
        // Start runs once in a component's life, and the queued flag keeps an off and on switch
        // before the next queue run from adding a second entry.
        if (!c->m_started && !c->m_startQueued) {
            c->m_startQueued = true;
            s.startQueue.push_back(c);
        }
    }
}

void GameObject::Activate() {
    EngineState& s = Eng();
    // Index loop: a hook may add components to this object.
    for (size_t i = 0; i < m_components.size(); ++i) {
        Component* c = m_components[i].get();
        if (c->m_destroyed) continue;
        if (!c->m_awoken) {
            c->m_awoken = true;
            c->Awake();
        }
        if (!ActiveInHierarchy()) return;  // a hook switched us off again
        if (c->m_enabled && !c->m_destroyed && !c->m_enabledState) {
            c->SetEnabledState(true);
            c->OnEnable();
            if (!c->m_started && !c->m_startQueued) {
                c->m_startQueued = true;
                s.startQueue.push_back(c);
            }
        }
        if (!ActiveInHierarchy()) return;
    }
    std::vector<Transform*>& snapshots = ChildSnapshots();
    const size_t first = snapshots.size();
    snapshots.insert(snapshots.end(), m_transform.Children().begin(), m_transform.Children().end());
    const size_t last = snapshots.size();
    // Uses indices, not iterators or references: nested Activate calls append to the same buffer
    // and may reallocate it. With 3 entries present and 2 children, this level walks 3 and 4, and
    // deeper levels start at 5.
    for (size_t i = first; i < last; ++i) {
        GameObject* g = snapshots[i]->gameObject();
        // A hook of an earlier sibling may have switched this child off or destroyed it, so its
        // state is read now rather than when the snapshot was taken.
        if (g->m_activeSelf && !g->m_destroyed && g->ActiveInHierarchy()) g->Activate();
    }
    snapshots.resize(first);
}

void GameObject::Deactivate() {
    for (size_t i = 0; i < m_components.size(); ++i) {
        Component* c = m_components[i].get();
        if (c->m_destroyed) continue;
        // Routines stop with their object, as the frame loop only runs them on active objects.
        StopRoutinesOf(c);
        // Stopping routines stands outside this check because a disabled component on an active
        // object can still own running ones.
        if (c->m_enabledState) {
            c->SetEnabledState(false);
            c->OnDisable();
        }
    }
    std::vector<Transform*>& snapshots = ChildSnapshots();
    const size_t first = snapshots.size();
    snapshots.insert(snapshots.end(), m_transform.Children().begin(), m_transform.Children().end());
    const size_t last = snapshots.size();
    for (size_t i = first; i < last; ++i) {
        GameObject* g = snapshots[i]->gameObject();
        // A child that was off by itself was not active before, so its subtree has nothing to
        // disable.
        if (g->m_activeSelf && !g->m_destroyed) g->Deactivate();
    }
    snapshots.resize(first);
}

// Marks the whole tree at once, so Find and the tag searches skip it for the rest of the frame
// although the objects still exist.
void GameObject::MarkDestroyed() {
    m_destroyed = true;
    BumpSceneRevision();
    m_revision = SceneRevision();
    for (Transform* child : m_transform.Children()) child->gameObject()->MarkDestroyed();
}

}  // namespace wm
