#pragma once
// Scene-level helpers for the physics tests: objects with colliders and a component that
// writes down every contact hook it hears.

#include <functional>
#include <string>
#include <vector>

#include "platform/engine/EngineFixture.h"
#include "platform/engine/GameObject.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Physics.h"
#include "platform/physics/Rigidbody.h"

namespace wm::test {

// Lines like "bullet enter wall" in the order the hooks ran.
class HookLog : public Component {
public:
    explicit HookLog(std::vector<std::string>* lines) : m_lines(lines) {}
    void OnTriggerEnter(Collider& other) override { Write("enter", other); if (onEnter) onEnter(other); }
    void OnTriggerExit(Collider& other) override { Write("exit", other); }
    void OnCollisionEnter(Collider& other) override { Write("hit", other); }
    std::function<void(Collider&)> onEnter;

private:
    void Write(const char* what, Collider& other) {
        m_lines->push_back(gameObject()->Name() + " " + what + " " + other.gameObject()->Name());
    }
    std::vector<std::string>* m_lines;
};

inline GameObject* Spawn(const std::string& name, Vec3 position, const std::string& tag = "Untagged", int layer = 0,
                         Transform* parent = nullptr) {
    GameObject* obj = GameObject::Create(name, parent);
    obj->transform().SetPosition(position);
    obj->SetTag(tag);
    obj->SetLayer(layer);
    return obj;
}

inline SphereCollider* AddSphere(GameObject* obj, float radius, bool trigger = false, Vec3 center = {}) {
    auto* c = obj->AddComponent<SphereCollider>();
    c->SetRadius(radius);
    c->SetCenter(center);
    c->SetTrigger(trigger);
    return c;
}

// A wall standing on the ground, 2 high.
inline BoxCollider* AddWall(GameObject* obj, Vec3 size) {
    auto* c = obj->AddComponent<BoxCollider>();
    c->SetSize(size);
    c->SetCenter({0, size.y * 0.5f, 0});
    return c;
}

// A shot flying level at height 0.5 without gravity, as the cars' bullets do.
inline Rigidbody* AddShotBody(GameObject* obj) {
    auto* rb = obj->AddComponent<Rigidbody>();
    rb->SetUseGravity(false);
    rb->SetContinuous(true);
    return rb;
}

}  // namespace wm::test
