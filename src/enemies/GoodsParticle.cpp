/*
 * Emits a given number of particles from the gold or the diamond effect, as the unit type selects.
 * A missing effect or a count of zero or less is skipped silently.
 */
#include "enemies/GoodsParticle.h"

#include "platform/engine/GameObject.h"
#include "platform/engine/Log.h"
#include "platform/particles/ParticleSystem.h"

namespace wm {

namespace {

void Burst(ParticleSystem* effect, int count) {
    if (!effect || count <= 0) return;
    effect->gameObject()->SetActive(true);
    effect->Emit(count);
}

}  // namespace

void GoodsParticle::GoodParticleEmit(int count, UnitType type) {
    switch (type) {
        case UnitType::Gold: Burst(goldParticle, count); return;
        case UnitType::Dia: Burst(diaParticle, count); return;
    }
    // Both enumerators return above, so this is reached by a value outside the enum, such as one
    // cast from an integer.
    Log::Warning("GoodParticleEmit: Type is wrong");
}

}  // namespace wm
