#pragma once
// A mine the mine drone leaves on the ground. It goes off when a zombie touches it or at
// the end of its lifetime, hurting every collider of the blast's layers within
// explosionRange (a zombie with two hit triggers in range is hurt twice) and pushing it
// away. Four seconds later, when the explosion effect is over, it goes back to its drone.

#include <array>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

#include "core/Layers.h"
#include "platform/engine/Component.h"

namespace wm {

class Collider;
class Mine;
class ParticleSystemCallbacks;

using MineCallBack = std::function<void(Mine*)>;

class Mine : public Component {
public:
    static constexpr const char* kExplodeCall = "Exprode";
    static constexpr const char* kRemoveCall = "RemoveMine";
    static constexpr float kExplosionForce = 1000;
    static constexpr float kRemoveDelay = 4;
    static constexpr int kBufferSize = 64;
    static constexpr int kTextSize = 40;

    GameObject* body = nullptr;
    ParticleSystemCallbacks* explosionParticle = nullptr;
    float explosionRange = 10;
    uint32_t layerMask = Layers::Mask(Layers::Enemy);
    float lifeTime = 10;
    MineCallBack removeCallback;
    bool isHit = false;
    float damage = 0;
    std::string killTag;

    void Init(MineCallBack callback, float mineDamage, std::string_view tag);
    void Exprode();
    // Back to the drone at once, whatever the mine was doing.
    void DeInit();

    void OnTriggerEnter(Collider& other) override;

private:
    void Remove();

    std::array<Collider*, kBufferSize> m_cols{};
};

}  // namespace wm
