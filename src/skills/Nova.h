#pragma once
// The body of a nova skill: a pulse around the car that hits every zombie within the
// nova's own radius. Its NovaController hands it the damage, kill tag and stat block
// before each pulse.
//
//   FireNova      hurts and sets burning for value3 s, a tick every value4 s
//   ThunderNova   hurts and stuns for value3 s
//   BlizzardNova  freezes for value3 s, no damage
//
// Each zombie carries two hit triggers, so a query lists it twice; a pulse takes every
// second entry (1, 3, 5, ...) to treat each zombie once.

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

#include "core/Layers.h"
#include "platform/engine/Component.h"

namespace wm {

class Collider;
class EnemyController;
class ParticleSystem;
class SkillStat;

class Nova : public Component {
public:
    static constexpr int kBufferSize = 100;

    // The pulse radius; the level's value2 does not change it.
    float range = 8;
    ParticleSystem* novaParticle = nullptr;
    uint32_t layerMask = Layers::Mask(Layers::Enemy);
    const SkillStat* skillStat = nullptr;
    float damage = 0;
    std::string killTag;
    std::array<Collider*, kBufferSize> cols{};

    // `pulseRange` is taken for the call's shape only: the radius stays `range`.
    virtual void Init(float pulseDamage, float pulseRange, std::string_view tag, const SkillStat& stat);
    virtual void Fire() {}
    virtual void DeInit() {}

protected:
    void Awake() override;
    // Hides and shows the pulse effect so it plays from the start.
    void RestartEffect();
    // Zombies in range, into `cols`; returns the count written.
    int Query();
};

class FireNova : public Nova {
public:
    void Fire() override;
};

class ThunderNova : public Nova {
public:
    void Fire() override;
};

class BlizzardNova : public Nova {
public:
    void Fire() override;
};

}  // namespace wm
