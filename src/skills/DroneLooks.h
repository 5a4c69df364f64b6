#pragma once
// The particle settings of the drones' muzzle flash and the mine's blast. (Their meshes
// are the models "Drone.*" of assets/Scene/Looks/Models.json.)

#include "platform/engine/Math.h"
#include "platform/particles/ParticleSystem.h"

namespace wm {

class DroneLooks {
public:
    static ParticleSettings MuzzleFlash();
    // Fire and smoke thrown out to about `range`.
    static ParticleSettings Blast(float range);
    // The shock ring along the ground.
    static ParticleSettings BlastRing(float range);
};

}  // namespace wm
