#include "platform/render/ProceduralMeshes.h"

#include <algorithm>
#include <cmath>

#include "platform/render/Mat4.h"
#include "platform/render/MeshBuilder.h"

namespace wm {

namespace {

Color Shade(Color c, float k) { return {Clamp01(c.r * k), Clamp01(c.g * k), Clamp01(c.b * k), c.a}; }

Mat4 At(Vec3 p) { return Mat4::Translate(p); }
Mat4 At(Vec3 p, Vec3 eulerDegrees) { return Mat4::TRS(p, Quat::Euler(eulerDegrees), Vec3::One()); }

// Cylinders stand on y; wheels and barrels lie along x or z.
const Vec3 kAlongX{0, 0, 90};
const Vec3 kAlongZ{90, 0, 0};

Vec3 Polar(float radius, float angle, float y) { return {radius * std::cos(angle), y, radius * std::sin(angle)}; }

void AddWheels(MeshBuilder& b, const CarLook& look, int missing) {
    const float r = look.wheelRadius;
    const float x = look.width * 0.5f - 0.12f, z = look.length * 0.32f;
    const Vec3 spots[4] = {{-x, r, z}, {x, r, z}, {-x, r, -z}, {x, r, -z}};
    for (int i = 0; i < 4; ++i) {
        if (i == missing) continue;
        b.Cylinder(r, 0.34f, 12, look.tyre, At(spots[i], kAlongX));
        // Hub cap, just proud of the tyre on the outer side.
        const float side = spots[i].x < 0 ? -1.0f : 1.0f;
        b.Cylinder(r * 0.45f, 0.36f, 8, look.trim, At(spots[i] + Vec3{side * 0.01f, 0, 0}, kAlongX));
    }
}

}  // namespace

ZombieLook ZombieLook::Of(ZombieKind kind, int colourVariant) {
    static const Color skins[] = {{0.45f, 0.58f, 0.38f}, {0.58f, 0.60f, 0.45f}, {0.40f, 0.50f, 0.50f},
                                  {0.62f, 0.52f, 0.42f}};
    static const Color shirts[] = {{0.35f, 0.30f, 0.42f}, {0.55f, 0.22f, 0.18f}, {0.22f, 0.38f, 0.30f},
                                   {0.60f, 0.58f, 0.50f}, {0.20f, 0.28f, 0.50f}};
    static const Color trousers[] = {{0.22f, 0.24f, 0.30f}, {0.35f, 0.28f, 0.20f}, {0.18f, 0.18f, 0.18f}};
    // Wraps negative variants too, so any stored number picks a valid scheme.
    auto pick = [colourVariant](int n) { return ((colourVariant % n) + n) % n; };

    ZombieLook look;
    look.skin = skins[pick(4)];
    look.shirt = shirts[pick(5)];
    look.trousers = trousers[pick(3)];
    switch (kind) {
        case ZombieKind::Walker:
            break;
        case ZombieKind::Runner:
            look.height = 1.7f;
            look.bulk = 0.8f;
            look.armsForward = false;
            break;
        case ZombieKind::Brute:
            look.height = 2.3f;
            look.bulk = 1.6f;
            break;
        case ZombieKind::Boss:
            look.height = 3.6f;
            look.bulk = 1.8f;
            look.spikes = true;
            look.skin = Shade(look.skin, 0.7f);
            look.eyes = {1.0f, 0.85f, 0.1f};
            break;
    }
    return look;
}

MeshData ProceduralMeshes::Ground(const GroundLook& look) {
    const int rings = std::max(look.rings, 2);
    const int sectors = std::max(look.sectors, 4);
    const float radius = std::max(look.radius, 0.1f);
    const float rimWidth = radius * 0.04f;
    const float inner = radius - rimWidth;
    const float ringWidth = inner / float(rings);
    const Vec3 up = Vec3::Up();
    MeshBuilder b;
    // The innermost band would be slivers; one plain centre spot reads better.
    b.Disc(ringWidth, sectors, Color::Lerp(look.tileA, look.rim, 0.35f));
    const float step = 2.0f * kPi / float(sectors);
    for (int ring = 1; ring < rings; ++ring) {
        const float r0 = ringWidth * float(ring), r1 = r0 + ringWidth;
        // Every other band a touch darker, so rings show through the checker.
        const float bandShade = ring % 2 ? 0.92f : 1.0f;
        for (int s = 0; s < sectors; ++s) {
            const Color tile = Shade((ring + s) % 2 ? look.tileA : look.tileB, bandShade);
            const float a0 = step * float(s), a1 = a0 + step;
            b.Quad(Polar(r0, a0, 0), Polar(r1, a0, 0), Polar(r1, a1, 0), Polar(r0, a1, 0), tile, up);
        }
    }
    for (int s = 0; s < sectors; ++s) {
        const float a0 = step * float(s), a1 = a0 + step;
        // Rim stripes alternate with dark trim like hazard tape.
        const Color rim = s % 2 ? look.rim : Shade(look.rim, 0.35f);
        b.Quad(Polar(inner, a0, 0), Polar(radius, a0, 0), Polar(radius, a1, 0), Polar(inner, a1, 0), rim, up);
        const float drop = std::max(look.skirtDepth, 0.0f);
        if (drop > 0) {
            const Vec3 out = Polar(1, a0 + step * 0.5f, 0);
            b.Quad(Polar(radius, a0, 0), Polar(radius, a1, 0), Polar(radius, a1, -drop), Polar(radius, a0, -drop),
                   Shade(look.rim, 0.5f), out);
        }
    }
    return b.Take();
}

MeshData ProceduralMeshes::Crate(Vec3 size, Color color) {
    MeshBuilder b;
    b.Box(size, color, At({0, size.y * 0.5f, 0}));
    // Darker frame slats on the two long faces.
    const Color frame = Shade(color, 0.6f);
    for (const float z : {-1.0f, 1.0f})
        b.Box({size.x * 1.02f, size.y * 0.12f, 0.04f}, frame, At({0, size.y * 0.5f, z * (size.z * 0.5f + 0.01f)}));
    return b.Take();
}

MeshData ProceduralMeshes::Pillar(float radius, float height, Color color) {
    MeshBuilder b;
    b.Cylinder(radius, height, 12, color, At({0, height * 0.5f, 0}));
    b.Cylinder(radius * 1.2f, height * 0.08f, 12, Shade(color, 0.75f), At({0, height * 0.04f, 0}));
    b.Cylinder(radius * 1.15f, height * 0.06f, 12, Shade(color, 0.85f), At({0, height * 0.97f, 0}));
    return b.Take();
}

MeshData ProceduralMeshes::Wreck(int variant, Color paint) {
    const int v = ((variant % 4) + 4) % 4;
    CarLook look;
    look.paint = Color::Lerp(paint, Color(0.35f, 0.20f, 0.10f), 0.55f);  // rust over the old paint
    look.trim = Color(0.10f, 0.09f, 0.09f);
    const float tiltRoll = (v % 2 ? 1.0f : -1.0f) * 4.0f;
    const float r = look.wheelRadius;
    MeshBuilder b;
    AddWheels(b, look, v);
    // Sagging towards the missing wheel, so it still rests on the ground.
    const float chassisY = r + 0.12f;
    b.Box({look.width, 0.5f, look.length}, look.paint, At({0, chassisY, 0}, {0, float(v) * 7.0f - 10.0f, tiltRoll}));
    b.Box({look.width * 0.75f, 0.38f, look.length * 0.42f}, Shade(look.paint, 0.7f),
          At({0.05f, chassisY + 0.42f, -0.25f}, {-3.0f, 5.0f, tiltRoll * 2.0f}));
    // Scorched hood panel.
    b.Box({look.width * 0.8f, 0.06f, look.length * 0.28f}, Color(0.08f, 0.07f, 0.07f),
          At({0, chassisY + 0.27f, look.length * 0.3f}, {0, float(v) * 7.0f - 10.0f, tiltRoll}));
    return b.Take();
}

MeshData ProceduralMeshes::Barrier(float length, Color concrete) {
    length = std::max(length, 0.5f);
    MeshBuilder b;
    b.Box({length, 0.3f, 0.7f}, concrete, At({0, 0.15f, 0}));
    b.Box({length, 0.35f, 0.42f}, Shade(concrete, 0.95f), At({0, 0.475f, 0}));
    b.Box({length, 0.2f, 0.26f}, Shade(concrete, 0.9f), At({0, 0.75f, 0}));
    // Hazard stripes along the top.
    const int stripes = std::max(int(length / 0.5f), 1);
    const float w = length / float(stripes);
    for (int i = 0; i < stripes; ++i) {
        const Color c = i % 2 ? Color(0.92f, 0.92f, 0.90f) : Color(0.85f, 0.18f, 0.12f);
        b.Box({w, 0.04f, 0.27f}, c, At({-length * 0.5f + w * (float(i) + 0.5f), 0.87f, 0}));
    }
    return b.Take();
}

MeshData ProceduralMeshes::Building(Vec3 size, int floors, Color wall, Color windows) {
    size = {std::max(size.x, 1.0f), std::max(size.y, 1.0f), std::max(size.z, 1.0f)};
    floors = std::clamp(floors, 1, 60);
    MeshBuilder b;
    b.Box(size, wall, At({0, size.y * 0.5f, 0}));
    const float storey = size.y / float(floors);
    // One band of glass per storey on every side, standing just proud of the wall.
    for (int f = 0; f < floors; ++f) {
        const float y = storey * (float(f) + 0.55f);
        const float h = storey * 0.4f;
        const Color glass = Shade(windows, f % 3 == 1 ? 1.15f : 1.0f);
        b.Box({size.x * 0.86f, h, 0.06f}, glass, At({0, y, size.z * 0.5f + 0.02f}));
        b.Box({size.x * 0.86f, h, 0.06f}, glass, At({0, y, -size.z * 0.5f - 0.02f}));
        b.Box({0.06f, h, size.z * 0.86f}, glass, At({size.x * 0.5f + 0.02f, y, 0}));
        b.Box({0.06f, h, size.z * 0.86f}, glass, At({-size.x * 0.5f - 0.02f, y, 0}));
    }
    const Color rim = Shade(wall, 0.7f);
    b.Box({size.x + 0.3f, 0.3f, size.z + 0.3f}, rim, At({0, size.y + 0.15f, 0}));
    return b.Take();
}

MeshData ProceduralMeshes::CarBody(const CarLook& look) {
    const float L = std::max(look.length, 1.0f), W = std::max(look.width, 0.5f);
    const float r = std::max(look.wheelRadius, 0.1f);
    CarLook sized = look;
    sized.length = L;
    sized.width = W;
    sized.wheelRadius = r;
    MeshBuilder b;
    AddWheels(b, sized, -1);
    const float chassisY = r + 0.15f;
    b.Box({W, 0.5f, L}, look.paint, At({0, chassisY, 0}));
    b.Box({W * 0.8f, 0.5f, L * 0.45f}, Shade(look.paint, 0.9f), At({0, chassisY + 0.5f, -L * 0.08f}));
    // Windscreen and rear window as dark glass just outside the cabin.
    b.Box({W * 0.7f, 0.36f, 0.05f}, look.glass, At({0, chassisY + 0.52f, -L * 0.08f + L * 0.225f + 0.02f}));
    b.Box({W * 0.7f, 0.32f, 0.05f}, look.glass, At({0, chassisY + 0.52f, -L * 0.08f - L * 0.225f - 0.02f}));
    for (const float side : {-1.0f, 1.0f}) {
        b.Box({0.05f, 0.3f, L * 0.36f}, look.glass, At({side * (W * 0.4f + 0.02f), chassisY + 0.52f, -L * 0.08f}));
        b.Box({0.35f, 0.16f, 0.06f}, Color(1.0f, 0.95f, 0.7f), At({side * W * 0.32f, chassisY + 0.05f, L * 0.5f + 0.02f}));
        b.Box({0.35f, 0.14f, 0.06f}, Color(0.8f, 0.05f, 0.05f), At({side * W * 0.32f, chassisY + 0.08f, -L * 0.5f - 0.02f}));
    }
    // Bull bar and rear bumper.
    b.Box({W * 1.02f, 0.22f, 0.2f}, look.trim, At({0, chassisY - 0.18f, L * 0.5f + 0.06f}));
    b.Box({W * 1.02f, 0.2f, 0.16f}, look.trim, At({0, chassisY - 0.18f, -L * 0.5f - 0.05f}));
    // Turret ring on the roof.
    const Vec3 mount = TurretMount(sized);
    b.Cylinder(0.55f, 0.08f, 14, look.trim, At(mount - Vec3{0, 0.04f, 0}));
    return b.Take();
}

Vec3 ProceduralMeshes::TurretMount(const CarLook& look) {
    const float L = std::max(look.length, 1.0f);
    const float r = std::max(look.wheelRadius, 0.1f);
    return {0, r + 0.15f + 0.75f + 0.08f, -L * 0.08f};
}

MeshData ProceduralMeshes::CarTurret(const CarLook& look) {
    MeshBuilder b;
    b.Cylinder(0.42f, 0.22f, 14, look.gunMetal, At({0, 0.11f, 0}));
    b.Box({0.62f, 0.34f, 0.78f}, Shade(look.gunMetal, 1.15f), At({0, 0.38f, 0.05f}));
    b.Box({0.5f, 0.08f, 0.5f}, look.paint, At({0, 0.59f, -0.02f}));
    // Twin barrels reaching forward past the nose of the head.
    for (const float side : {-0.12f, 0.12f}) {
        b.Cylinder(0.075f, 1.3f, 8, look.trim, At({side, 0.38f, 0.44f + 0.65f}, kAlongZ));
        b.Cylinder(0.1f, 0.16f, 8, look.gunMetal, At({side, 0.38f, 0.44f + 1.3f - 0.05f}, kAlongZ));
    }
    return b.Take();
}

MeshData ProceduralMeshes::Zombie(const ZombieLook& look) {
    const float u = std::max(look.height, 0.2f) / 1.8f;  // a walker is built at 1.8 units
    const float k = std::max(look.bulk, 0.2f);
    MeshBuilder b;
    const auto part = [&](Vec3 size, Color c, Vec3 at, Vec3 euler = {}) {
        b.Box(size * u, c, At(at * u, euler));
    };
    for (const float side : {-1.0f, 1.0f}) {
        part({0.22f * k, 0.8f, 0.24f}, look.trousers, {side * 0.13f * k, 0.4f, 0});
        part({0.24f * k, 0.08f, 0.3f}, Shade(look.trousers, 0.6f), {side * 0.13f * k, 0.04f, 0.03f});  // feet
    }
    // A shambling lean forward.
    part({0.56f * k, 0.62f, 0.32f * std::sqrt(k)}, look.shirt, {0, 1.11f, 0.02f}, {8, 0, 0});
    part({0.3f, 0.3f, 0.3f}, look.skin, {0, 1.6f, 0.08f}, {12, 0, 0});
    for (const float side : {-1.0f, 1.0f}) {
        part({0.07f, 0.05f, 0.02f}, look.eyes, {side * 0.07f, 1.63f, 0.245f});
        const float x = side * (0.28f * k + 0.08f);
        if (look.armsForward) {
            part({0.14f * std::sqrt(k), 0.14f * std::sqrt(k), 0.62f}, look.skin, {x, 1.3f, 0.3f}, {-6, 0, 0});
        } else {
            part({0.14f * std::sqrt(k), 0.6f, 0.14f * std::sqrt(k)}, look.skin, {x, 1.08f, -0.04f}, {-20, 0, 0});
        }
        if (look.spikes) {
            b.Cone(0.08f * u * k, 0.35f * u, 6, Color(0.85f, 0.82f, 0.7f),
                   At(Vec3{side * 0.22f * k, 1.52f, 0} * u, {0, 0, -side * 25.0f}));
        }
    }
    return b.Take();
}

MeshData ProceduralMeshes::Bullet(float radius, Color color) {
    MeshBuilder b;
    b.Sphere(std::max(radius, 0.01f), 4, 8, color);
    return b.Take();
}

MeshData ProceduralMeshes::BulletCapsule(float radius, float length, Color color) {
    radius = std::max(radius, 0.01f);
    const float body = std::max(length - 2.0f * radius, 0.0f);
    MeshBuilder b;
    if (body > 0) b.Cylinder(radius, body, 8, color, At({}, kAlongZ));
    b.Sphere(radius, 4, 8, color, At({0, 0, body * 0.5f}));
    b.Sphere(radius, 4, 8, Shade(color, 0.8f), At({0, 0, -body * 0.5f}));
    return b.Take();
}

MeshData ProceduralMeshes::Coin(float radius, Color color) {
    radius = std::max(radius, 0.01f);
    MeshBuilder b;
    b.Cylinder(radius, radius * 0.2f, 16, color, At({}, kAlongZ));
    // Raised face on both sides, a shade lighter, for the glint.
    b.Cylinder(radius * 0.65f, radius * 0.26f, 16, Shade(color, 1.2f), At({}, kAlongZ));
    return b.Take();
}

MeshData ProceduralMeshes::Gem(float size, Color color) {
    size = std::max(size, 0.01f);
    MeshBuilder b;
    // Short crown above, long pavilion below, meeting at the girdle (y = 0 offset to centre).
    const float crown = size * 0.35f, pavilion = size * 0.65f, girdle = size * 0.5f;
    const float mid = (pavilion - crown) * 0.5f;  // lift so the gem is centred on its origin
    b.Cone(girdle, crown, 6, Shade(color, 1.2f), At({0, mid + crown * 0.5f, 0}));
    b.Cone(girdle, pavilion, 6, color, Mat4::TRS({0, mid - pavilion * 0.5f, 0}, Quat::Identity(), {1, -1, 1}));
    return b.Take();
}

MeshData ProceduralMeshes::ItemBox(float size, Color body, Color band) {
    size = std::max(size, 0.05f);
    MeshBuilder b;
    b.Box({size, size * 0.8f, size}, body, At({0, size * 0.4f, 0}));
    b.Box({size * 1.06f, size * 0.18f, size * 1.06f}, Shade(body, 1.2f), At({0, size * 0.89f, 0}));  // lid
    // Straps over the top both ways.
    b.Box({size * 0.16f, size * 1.0f, size * 1.08f}, band, At({0, size * 0.5f, 0}));
    b.Box({size * 1.08f, size * 1.0f, size * 0.16f}, band, At({0, size * 0.5f, 0}));
    return b.Take();
}

}  // namespace wm
