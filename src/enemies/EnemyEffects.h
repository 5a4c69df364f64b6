#pragma once
// The zombie's particle looks (the "Enemy.*" looks of assets/Scene/Looks/EnemyEffects.json):
// flames while burning, ice while frozen, stars while stunned, the goo burst of a hit and
// of death, the goods of a player kill, and the acid splash and trail of a thrown projectile.

#include "platform/particles/ParticleSystem.h"

namespace wm {

class EnemyEffects {
public:
    static ParticleSettings Fire();
    static ParticleSettings Freeze();
    static ParticleSettings Stun();
    static ParticleSettings Hurt();
    static ParticleSettings Death();
    static ParticleSettings Gold();
    static ParticleSettings Dia();
    static ParticleSettings AcidSplash();
    // Drips along the arc of a thrown projectile.
    static ParticleSettings AcidTrail();
};

}  // namespace wm
