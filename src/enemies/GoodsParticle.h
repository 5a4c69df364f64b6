#pragma once
// The bursts of gold and diamonds over a zombie the player killed.

#include <cstdint>

#include "platform/engine/Component.h"

namespace wm {

class ParticleSystem;

enum class UnitType : int32_t { Gold = 0, Dia = 1 };

class GoodsParticle : public Component {
public:
    ParticleSystem* goldParticle = nullptr;
    ParticleSystem* diaParticle = nullptr;

    void GoodParticleEmit(int count, UnitType type);
};

}  // namespace wm
