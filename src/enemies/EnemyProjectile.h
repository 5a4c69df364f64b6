#pragma once
// A thrown zombie projectile: flies an arc to where the car stood and bursts on the
// first car or ground it touches, hurting every car within its blast radius. It bursts
// once, and goes away one second later; one that never lands is removed after
// `maxLifetime`.

#include <array>
#include <cstdint>

#include "platform/engine/Component.h"
#include "platform/engine/Math.h"

namespace wm {

class Collider;
class GameObject;
class ParticleSystem;
class ThrowSimulator;

class EnemyProjectile : public Component {
public:
    static constexpr float kGravity = 50;
    static constexpr float kApexHeight = 10;
    static constexpr int kBlastBufferSize = 8;

    float damage = 0;
    float damageRange = 0;
    ParticleSystem* exprosionParticle = nullptr;
    GameObject* Body = nullptr;
    uint32_t layerMask = 0;
    ThrowSimulator* throwSimulator = nullptr;
    float maxLifetime = 8;

    bool Exploded() const { return m_exploded; }

    void Init(Vec3 targetPos, float damage_, float damageRange_);
    void OnTriggerEnter(Collider& other) override;

private:
    void Impact();

    std::array<Collider*, kBlastBufferSize> m_cols{};
    bool m_exploded = false;
};

}  // namespace wm
