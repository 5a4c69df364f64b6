/*
 * Builds each mesh from scratch by adding boxes, cylinders, discs and quads to a local MeshBuilder
 * and handing out what Take() returns. The functions share no state, so they can be called in any
 * order and as often as wanted. Parts are placed by their centre through At(), which is why a part
 * that stands on the ground is lifted by half its height. Darker parts get their colour from
 * Shade(), so they follow the colour passed in. Ground, Barrier and Building raise sizes that are
 * too small; Crate and Pillar use theirs as given.
 */
#include "platform/render/ProceduralMeshes.h"

#include <algorithm>
#include <cmath>

#include "platform/render/Mat4.h"
#include "platform/render/MeshBuilder.h"

namespace wm {

namespace {

// Factors above 1 brighten and are cut off at full intensity: 0.92 * 1.15 = 1.058 becomes 1. Alpha
// is left alone.
Color Shade(Color c, float k) { return {Clamp01(c.r * k), Clamp01(c.g * k), Clamp01(c.b * k), c.a}; }

Mat4 At(Vec3 p) { return Mat4::Translate(p); }
Mat4 At(Vec3 p, Vec3 eulerDegrees) { return Mat4::TRS(p, Quat::Euler(eulerDegrees), Vec3::One()); }

// Cylinders stand on y; wheels lie along x.
const Vec3 kAlongX{0, 0, 90};

// Angle in radians, 0 on +x and growing towards +z, so a quarter turn gives {0, y, radius}.
Vec3 Polar(float radius, float angle, float y) { return {radius * std::cos(angle), y, radius * std::sin(angle)}; }

// `missing` indexes `spots`: 0 and 1 are the +z pair, 2 and 3 the -z pair, with -x first in both.
// A value outside 0..3 leaves all four wheels on.
void AddWheels(MeshBuilder& b, const CarLook& look, int missing) {
    const float r = look.wheelRadius;
    const float x = look.width * 0.5f - 0.12f, z = look.length * 0.32f;
    const Vec3 spots[4] = {{-x, r, z}, {x, r, z}, {-x, r, -z}, {x, r, -z}};
    for (int i = 0; i < 4; ++i) {
        if (i == missing) continue;
        b.Cylinder(r, 0.34f, 12, look.tyre, At(spots[i], kAlongX));
        // Hub cap, just proud of the tyre on the outer side.
        const float side = spots[i].x < 0 ? -1.0f : 1.0f;
        // The tyre reaches 0.17 from its centre and the cap 0.18. Shifted by 0.01, the cap stands
        // 0.02 out on the outer side and ends level with the tyre on the inner one.
        b.Cylinder(r * 0.45f, 0.36f, 8, look.trim, At(spots[i] + Vec3{side * 0.01f, 0, 0}, kAlongX));
    }
}

}  // namespace

MeshData ProceduralMeshes::Ground(const GroundLook& look) {
    const int rings = std::max(look.rings, 2);
    const int sectors = std::max(look.sectors, 4);
    const float radius = std::max(look.radius, 0.1f);
    const float rimWidth = radius * 0.04f;
    // The rim is taken out of the radius, not added to it. With the defaults it is 3.2 wide, inner
    // is 76.8 and each of the 8 bands is 9.6.
    const float inner = radius - rimWidth;
    const float ringWidth = inner / float(rings);
    const Vec3 up = Vec3::Up();
    MeshBuilder b;
    // The innermost band would be slivers; one plain centre spot reads better.
    b.Disc(ringWidth, sectors, Color::Lerp(look.tileA, look.rim, 0.35f));
    const float step = 2.0f * kPi / float(sectors);
    // Starts at 1 because the centre disc already fills band 0. The last band ends at ringWidth *
    // rings, which is `inner`, so it meets the rim.
    for (int ring = 1; ring < rings; ++ring) {
        const float r0 = ringWidth * float(ring), r1 = r0 + ringWidth;
        // Every other band a touch darker, so rings show through the checker.
        const float bandShade = ring % 2 ? 0.92f : 1.0f;
        for (int s = 0; s < sectors; ++s) {
            // Ring plus sector parity gives the checker. It closes where the last sector meets the
            // first only when `sectors` is even.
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
            // One horizontal unit normal per skirt piece, taken at the middle of its sector, so
            // each piece is lit as a flat face.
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
    // The slat is 0.04 thick and centred 0.01 outside the face, so it stands 0.03 proud and sinks
    // 0.01 in, which keeps its faces out of the crate's plane.
    for (const float z : {-1.0f, 1.0f})
        b.Box({size.x * 1.02f, size.y * 0.12f, 0.04f}, frame, At({0, size.y * 0.5f, z * (size.z * 0.5f + 0.01f)}));
    return b.Take();
}

MeshData ProceduralMeshes::Pillar(float radius, float height, Color color) {
    MeshBuilder b;
    b.Cylinder(radius, height, 12, color, At({0, height * 0.5f, 0}));
    // Foot and cap stay within `height`: the foot spans 0 to 0.08 of it and the cap 0.94 to 1.
    b.Cylinder(radius * 1.2f, height * 0.08f, 12, Shade(color, 0.75f), At({0, height * 0.04f, 0}));
    b.Cylinder(radius * 1.15f, height * 0.06f, 12, Shade(color, 0.85f), At({0, height * 0.97f, 0}));
    return b.Take();
}

MeshData ProceduralMeshes::Wreck(int variant, Color paint) {
    // C++ keeps the sign in %, so the second step brings negative variants into 0..3: -1 gives -1,
    // then 3.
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
    // Yaw by variant is -10, -3, 4 or 11 degrees. The wheels do not turn with it.
    b.Box({look.width, 0.5f, look.length}, look.paint, At({0, chassisY, 0}, {0, float(v) * 7.0f - 10.0f, tiltRoll}));
    // The cabin rolls twice as far as the chassis, 8 degrees against 4, and sits off centre.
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
    // The three blocks stack without gaps: 0 to 0.3, 0.3 to 0.65, and 0.65 to 0.85. A change to
    // one height means moving the centres above it, stripes included.
    b.Box({length, 0.35f, 0.42f}, Shade(concrete, 0.95f), At({0, 0.475f, 0}));
    b.Box({length, 0.2f, 0.26f}, Shade(concrete, 0.9f), At({0, 0.75f, 0}));
    // Hazard stripes along the top.
    const int stripes = std::max(int(length / 0.5f), 1);
    // Stripes stretch to fill the length exactly: 2.3 gives int(4.6) = 4 stripes of 0.575 each.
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
        // With storeys 3 high, the first band is centred at 1.65 and 1.2 high, so it runs from
        // 1.05 to 2.25.
        const float y = storey * (float(f) + 0.55f);
        const float h = storey * 0.4f;
        // Storeys 1, 4, 7 and so on, counted from 0, get brighter glass.
        const Color glass = Shade(windows, f % 3 == 1 ? 1.15f : 1.0f);
        b.Box({size.x * 0.86f, h, 0.06f}, glass, At({0, y, size.z * 0.5f + 0.02f}));
        b.Box({size.x * 0.86f, h, 0.06f}, glass, At({0, y, -size.z * 0.5f - 0.02f}));
        b.Box({0.06f, h, size.z * 0.86f}, glass, At({size.x * 0.5f + 0.02f, y, 0}));
        b.Box({0.06f, h, size.z * 0.86f}, glass, At({-size.x * 0.5f - 0.02f, y, 0}));
    }
    const Color rim = Shade(wall, 0.7f);
    // The rim sits on top of the walls, so the mesh ends 0.3 above size.y and overhangs 0.15 on
    // each side.
    b.Box({size.x + 0.3f, 0.3f, size.z + 0.3f}, rim, At({0, size.y + 0.15f, 0}));
    return b.Take();
}

}  // namespace wm
