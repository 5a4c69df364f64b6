#pragma once
// The arena's low-poly ground and props, built in code from MeshBuilder parts (no art files
// ship); cars, zombies, drops and shots are models of assets/Scene/Looks/Models.json.
// Lit by the renderer's light with per-vertex colours; tint and flash are per draw.
//
// Conventions (the models' too): y up, forward +z. Things that stand on the ground (cars,
// zombies, props) have their lowest point at y = 0 and are centred on x and z; things that
// float or fly (bullets, coins, gems) are centred on their origin. The ground is the
// exception: its top is y = 0 and its edge drops below.

#include "platform/engine/Math.h"
#include "platform/render/Mesh.h"

namespace wm {

struct GroundLook {
    float radius = 80.0f;
    int rings = 8;     // bands from the centre out
    int sectors = 32;  // tiles round each band
    Color tileA{0.30f, 0.31f, 0.29f};
    Color tileB{0.25f, 0.26f, 0.25f};
    Color rim{0.55f, 0.45f, 0.12f};  // the warning band round the edge
    float skirtDepth = 1.0f;         // how far the edge drops, so it reads from a low angle
};

// The size and colours of a burnt-out car (a wreck) and the space it takes.
struct CarLook {
    float length = 4.2f;
    float width = 2.0f;
    float wheelRadius = 0.42f;
    Color paint{0.78f, 0.16f, 0.12f};
    Color trim{0.15f, 0.15f, 0.17f};
    Color glass{0.35f, 0.55f, 0.70f};
    Color tyre{0.08f, 0.08f, 0.08f};
    Color gunMetal{0.32f, 0.33f, 0.36f};
};

class ProceduralMeshes {
public:
    // Arena floor: a disc of alternating tiles in rings, a rim band and a dropped edge.
    static MeshData Ground(const GroundLook& look = {});
    // Props.
    static MeshData Crate(Vec3 size, Color color);
    static MeshData Pillar(float radius, float height, Color color);
    // A burnt-out car; `variant` picks the tilt and the missing wheel.
    static MeshData Wreck(int variant, Color paint);
    // A concrete road barrier `length` long along x, with hazard stripes on top.
    static MeshData Barrier(float length, Color concrete);
    // A block of `floors` storeys with window bands and a roof rim; `size` is the footprint and height.
    static MeshData Building(Vec3 size, int floors, Color wall, Color windows);
};

}  // namespace wm
