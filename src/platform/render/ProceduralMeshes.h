#pragma once
// The game's low-poly models, built in code from MeshBuilder parts (no art files ship).
// Lit by the renderer's light with per-vertex colours; tint and flash are per draw.
//
// Conventions: y up, forward +z. Things that stand on the ground (cars, zombies, props)
// have their lowest point at y = 0 and are centred on x and z;
// things that float or fly (bullets, coins, gems) are centred on their origin. The ground
// is the exception: its top is y = 0 and its edge drops below.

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

enum class ZombieKind { Walker, Runner, Brute, Boss };

struct ZombieLook {
    float height = 1.8f;
    float bulk = 1.0f;  // width of body and limbs relative to a walker
    bool armsForward = true;
    bool spikes = false;  // shoulder horns of the bosses
    Color skin{0.45f, 0.58f, 0.38f};
    Color shirt{0.35f, 0.30f, 0.42f};
    Color trousers{0.22f, 0.24f, 0.30f};
    Color eyes{0.95f, 0.20f, 0.10f};

    // A preset kind with one of a few colour schemes (any int; wraps round).
    static ZombieLook Of(ZombieKind kind, int colourVariant = 0);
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

    // The car without its gun: body, cabin, glass, lights, four wheels.
    static MeshData CarBody(const CarLook& look = {});
    // The gun that turns on the roof; its origin is the pivot, the barrel points +z.
    static MeshData CarTurret(const CarLook& look = {});
    // Where the turret's pivot sits on the body, in body space.
    static Vec3 TurretMount(const CarLook& look = {});

    static MeshData Zombie(const ZombieLook& look = {});

    // Round shot.
    static MeshData Bullet(float radius, Color color);
    // Elongated shot along z, `length` from tip to tip.
    static MeshData BulletCapsule(float radius, float length, Color color);
    // Upright coin facing +z.
    static MeshData Coin(float radius, Color color);
    // A cut gem, point up and down.
    static MeshData Gem(float size, Color color);
    // A banded box with a lid, sitting on the ground.
    static MeshData ItemBox(float size, Color body, Color band);
};

}  // namespace wm
