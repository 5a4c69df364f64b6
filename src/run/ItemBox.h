#pragma once
// A breakable box in the arena. Hits take hit points away; the hit that takes them below
// zero breaks it once: the owner hears of it, the mesh and overlays go and the object is
// removed half a second later. The cars' bullets fly through it and hit it on the way.

#include <functional>

#include "platform/engine/Component.h"
#include "platform/engine/GameObject.h"

namespace wm {

class MeshRenderer;
class ParticleSystem;

class ItemBox : public Component {
public:
    static constexpr float kDefaultHp = 100;
    static constexpr float kRemoveDelay = 0.5f;

    ParticleSystem* HitParticle = nullptr;
    MeshRenderer* m_renderer = nullptr;
    // Overlays attach themselves here (off-screen arrow, health bar); either may be absent.
    Ref<GameObject> Arrow;
    Ref<GameObject> HpBar;
    float hp = kDefaultHp;
    float curHp = kDefaultHp;
    bool isBroken = false;
    std::function<void(ItemBox*)> complete;

    void Init(float hp_, std::function<void(ItemBox*)> complete_);
    void Hit(float damage);
    float GetHpFillAmount() const;

    void OnTriggerEnter(Collider& other) override;
};

}  // namespace wm
