#pragma once
// A scene object: a name, a tag, a layer, an active flag, a transform and its components.
// Objects belong to the engine; destruction is deferred to the end of the frame, so a
// pointer stays valid within the frame in which Destroy was asked for. Keep a Ref
// across frames where the object may go away.

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

#include "platform/engine/Component.h"
#include "platform/engine/Transform.h"

namespace wm {

class GameObject {
public:
    // Made active unless told otherwise; `parent` may be null (a root object).
    static GameObject* Create(std::string name, Transform* parent = nullptr, bool active = true);
    // Deferred: at the end of this frame, or after `delay` game seconds.
    static void Destroy(GameObject* obj, float delay = 0);
    static void Destroy(Component* component);
    // Keeps a root object (and its children) alive across scene loads.
    static void DontDestroyOnLoad(GameObject* obj);

    // Lookups over the whole scene, in creation order.
    static GameObject* Find(std::string_view name, bool includeInactive = true);
    static GameObject* FindWithTag(std::string_view tag);
    static std::vector<GameObject*> FindGameObjectsWithTag(std::string_view tag);
    template <typename T>
    static T* FindObjectOfType(bool includeInactive = false);
    template <typename T>
    static std::vector<T*> FindObjectsOfType(bool includeInactive = false);
    // Null when no object with this id is alive.
    static GameObject* FromId(uint64_t id);

    GameObject(const GameObject&) = delete;
    GameObject& operator=(const GameObject&) = delete;
    ~GameObject();

    uint64_t Id() const { return m_id; }
    const std::string& Name() const { return m_name; }
    void SetName(std::string name) { m_name = std::move(name); }
    const std::string& Tag() const { return m_tag; }
    void SetTag(std::string tag);
    bool CompareTag(std::string_view tag) const { return m_tag == tag; }
    int Layer() const { return m_layer; }
    void SetLayer(int layer);

    bool ActiveSelf() const { return m_activeSelf; }
    // Kept up to date by SetActive and reparenting, so asking costs no walk up the parents.
    bool ActiveInHierarchy() const { return m_activeInHierarchy; }
    void SetActive(bool active);
    bool IsDestroyed() const { return m_destroyed; }
    bool KeptAcrossLoads() const { return m_keepAcrossLoads; }
    // Changes when this object's layer or tag changes or it is destroyed.
    uint64_t Revision() const { return m_revision; }
    // Changes when anything in the scene moves, is made, destroyed, switched on or off,
    // or changes layer or tag: lets a system skip a pass over a scene that stood still.
    static uint64_t SceneRevision() { return Transform::s_revision; }

    Transform& transform() { return m_transform; }
    const Transform& transform() const { return m_transform; }

    template <typename T, typename... Args>
    T* AddComponent(Args&&... args) {
        static_assert(std::is_base_of_v<Component, T>);
        auto owned = std::make_unique<T>(std::forward<Args>(args)...);
        T* raw = owned.get();
        Attach(std::move(owned));
        return raw;
    }
    // Matches the type or any class derived from it.
    template <typename T>
    T* GetComponent() const {
        for (const auto& c : m_components) {
            if (c->m_destroyed) continue;
            if (T* t = dynamic_cast<T*>(c.get())) return t;
        }
        return nullptr;
    }
    template <typename T>
    std::vector<T*> GetComponents() const {
        std::vector<T*> out;
        for (const auto& c : m_components) {
            if (c->m_destroyed) continue;
            if (T* t = dynamic_cast<T*>(c.get())) out.push_back(t);
        }
        return out;
    }
    // This object first, then its children depth first.
    template <typename T>
    T* GetComponentInChildren(bool includeInactive = false) const {
        if (!includeInactive && !ActiveInHierarchy()) return nullptr;
        if (T* t = GetComponent<T>()) return t;
        for (Transform* child : m_transform.Children()) {
            if (T* t = child->gameObject()->GetComponentInChildren<T>(includeInactive)) return t;
        }
        return nullptr;
    }
    template <typename T>
    void GetComponentsInChildren(std::vector<T*>& out, bool includeInactive = false) const {
        if (!includeInactive && !ActiveInHierarchy()) return;
        for (T* t : GetComponents<T>()) out.push_back(t);
        for (Transform* child : m_transform.Children()) child->gameObject()->GetComponentsInChildren<T>(out, includeInactive);
    }
    template <typename T>
    T* GetComponentInParent() const {
        for (const Transform* t = &m_transform; t; t = t->Parent()) {
            if (T* c = t->gameObject()->GetComponent<T>()) return c;
        }
        return nullptr;
    }
    const std::vector<std::unique_ptr<Component>>& Components() const { return m_components; }

private:
    friend class Engine;
    friend void RunStartQueue();
    friend void DestroyObjectNow(GameObject* obj);
    friend void FreeDestroyedComponents(GameObject* obj);
    friend void ReindexObjects();
    friend class Transform;
    friend class Component;

    GameObject(std::string name, uint64_t id);
    void Attach(std::unique_ptr<Component> component);
    // Runs the enable/disable hooks of this subtree after its active-in-scene state may have changed.
    void OnHierarchyActiveMaybeChanged(bool wasActive);
    // Recomputes the kept active-in-scene flag of this subtree from the active-self flags.
    void RefreshActiveInHierarchy();
    static void BumpSceneRevision() { ++Transform::s_revision; }
    void Activate();
    void Deactivate();
    void MarkDestroyed();

    std::string m_name;
    std::string m_tag = "Untagged";
    uint64_t m_id;
    int m_layer = 0;
    bool m_activeSelf = true;
    bool m_activeInHierarchy = true;
    bool m_destroyed = false;
    bool m_keepAcrossLoads = false;
    Transform m_transform;
    std::vector<std::unique_ptr<Component>> m_components;
    uint64_t m_revision = 0;
    size_t m_objectSlot = 0;  // index in the engine's object list, kept through compaction
};

// A reference that turns null once its object is gone.
template <typename T>
class Ref {
public:
    Ref() = default;
    Ref(T* target) { Set(target); }  // NOLINT: implicit on purpose, like a pointer
    void Set(T* target) {
        m_ptr = target;
        m_id = target ? ObjectOf(target)->Id() : 0;
    }
    T* Get() const {
        if (!m_ptr) return nullptr;
        GameObject* obj = GameObject::FromId(m_id);
        if (!obj || obj->IsDestroyed()) return nullptr;
        if constexpr (std::is_base_of_v<Component, T>) {
            if (m_ptr->IsDestroyed()) return nullptr;
        }
        return m_ptr;
    }
    T* operator->() const { return Get(); }
    explicit operator bool() const { return Get() != nullptr; }
    bool operator==(const T* other) const { return Get() == other; }

private:
    static GameObject* ObjectOf(GameObject* g) { return g; }
    static GameObject* ObjectOf(Component* c) { return c->gameObject(); }
    T* m_ptr = nullptr;
    uint64_t m_id = 0;
};

template <typename T>
T* Component::GetComponent() const {
    return m_gameObject->GetComponent<T>();
}
template <typename T>
T* Component::GetComponentInChildren(bool includeInactive) const {
    return m_gameObject->GetComponentInChildren<T>(includeInactive);
}
template <typename T>
T* Component::GetComponentInParent() const {
    return m_gameObject->GetComponentInParent<T>();
}

}  // namespace wm

#include "platform/engine/Engine.h"

namespace wm {

template <typename T>
T* GameObject::FindObjectOfType(bool includeInactive) {
    for (GameObject* obj : Engine::Objects()) {
        if (obj->m_destroyed || (!includeInactive && !obj->ActiveInHierarchy())) continue;
        if (T* t = obj->GetComponent<T>()) return t;
    }
    return nullptr;
}

template <typename T>
std::vector<T*> GameObject::FindObjectsOfType(bool includeInactive) {
    std::vector<T*> out;
    for (GameObject* obj : Engine::Objects()) {
        if (obj->m_destroyed || (!includeInactive && !obj->ActiveInHierarchy())) continue;
        for (T* t : obj->GetComponents<T>()) out.push_back(t);
    }
    return out;
}

}  // namespace wm
