#pragma once
// The drones' muzzle flash and the mine's blast (the looks "Drone.*" of
// assets/Scene/Looks/DroneEffects.json, sized here to the blast). The drones, mines and
// shots themselves are the models "Drone.*" of assets/Scene/Looks/Models.json.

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
