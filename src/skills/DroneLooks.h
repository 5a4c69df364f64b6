#pragma once
// How the drones, their mines and their shots look: low-poly meshes from MeshBuilder
// parts, and the muzzle flash and the mine's blast (the looks "Drone.*" of
// assets/Scene/Looks/DroneEffects.json, sized here to the blast). No art files.

#include "platform/engine/Math.h"
#include "platform/particles/ParticleSystem.h"
#include "platform/render/Mesh.h"

namespace wm {

enum class DroneKind { Minigun, Mine, Assistant };

class DroneLooks {
public:
    static Color MainColor(DroneKind kind);

    // A quad-rotor frame centred on its origin with the kind's payload: a gun barrel along
    // +z, a round charge slung below, or a ring of short barrels.
    static MeshData DroneMesh(DroneKind kind, float size);
    // A flat charge lying on the ground, its origin at its centre.
    static MeshData MineMesh(float radius);
    static MeshData ShotMesh(float radius);

    static ParticleSettings MuzzleFlash();
    // Fire and smoke thrown out to about `range`.
    static ParticleSettings Blast(float range);
    // The shock ring along the ground.
    static ParticleSettings BlastRing(float range);
};

}  // namespace wm
