#include "skills/DroneLooks.h"

#include <algorithm>

#include "platform/render/Mat4.h"
#include "platform/render/MeshBuilder.h"

namespace wm {

namespace {

Mat4 At(Vec3 p) { return Mat4::Translate(p); }
Mat4 At(Vec3 p, Vec3 eulerDegrees) { return Mat4::TRS(p, Quat::Euler(eulerDegrees), Vec3::One()); }

constexpr Color kFrame{0.18f, 0.19f, 0.21f};
constexpr Color kRotor{0.55f, 0.57f, 0.6f};
constexpr Color kGunMetal{0.32f, 0.33f, 0.36f};

Color Faded(Color c) { return {c.r, c.g, c.b, 0}; }

}  // namespace

Color DroneLooks::MainColor(DroneKind kind) {
    switch (kind) {
        case DroneKind::Minigun: return {0.85f, 0.25f, 0.15f};
        case DroneKind::Mine: return {0.95f, 0.75f, 0.1f};
        case DroneKind::Assistant: return {0.2f, 0.75f, 0.8f};
    }
    return Color::White();
}

MeshData DroneLooks::DroneMesh(DroneKind kind, float size) {
    const float s = std::max(size, 0.1f);
    const Color main = MainColor(kind);
    MeshBuilder b;
    b.Box({0.7f * s, 0.28f * s, 0.7f * s}, main);
    b.Box({0.45f * s, 0.12f * s, 0.45f * s}, kFrame, At({0, 0.2f * s, 0}));
    // Four arms on the diagonals, a rotor disc at the end of each.
    for (const float yaw : {45.0f, 135.0f, 225.0f, 315.0f}) {
        const Quat turn = Quat::Euler(0, yaw, 0);
        b.Box({0.12f * s, 0.08f * s, 0.9f * s}, kFrame, Mat4::TRS(turn * Vec3{0, 0.05f * s, 0.45f * s}, turn, Vec3::One()));
        b.Cylinder(0.32f * s, 0.03f * s, 12, kRotor, At(turn * Vec3{0, 0.14f * s, 0.9f * s}));
    }
    switch (kind) {
        case DroneKind::Minigun:
            b.Box({0.3f * s, 0.22f * s, 0.3f * s}, kGunMetal, At({0, -0.24f * s, 0.1f * s}));
            for (const float x : {-0.06f, 0.06f})
                b.Cylinder(0.045f * s, 0.7f * s, 8, kGunMetal, At({x * s, -0.24f * s, 0.55f * s}, {90, 0, 0}));
            break;
        case DroneKind::Mine:
            b.Sphere(0.26f * s, 6, 10, {0.15f, 0.15f, 0.15f}, At({0, -0.32f * s, 0}));
            b.Cylinder(0.27f * s, 0.06f * s, 12, main, At({0, -0.32f * s, 0}));
            break;
        case DroneKind::Assistant:
            b.Cylinder(0.3f * s, 0.14f * s, 14, kGunMetal, At({0, -0.22f * s, 0}));
            for (int i = 0; i < 8; ++i) {
                const Quat turn = Quat::Euler(0, 45.0f * static_cast<float>(i), 0);
                b.Cylinder(0.04f * s, 0.3f * s, 6, kGunMetal,
                           Mat4::TRS(turn * Vec3{0, -0.22f * s, 0.38f * s}, turn * Quat::Euler(90, 0, 0), Vec3::One()));
            }
            break;
    }
    return b.Take();
}

MeshData DroneLooks::MineMesh(float radius) {
    const float r = std::max(radius, 0.1f);
    MeshBuilder b;
    b.Cylinder(r, 0.25f * r, 16, {0.2f, 0.21f, 0.2f});
    b.Cylinder(r * 0.75f, 0.28f * r, 16, MainColor(DroneKind::Mine));
    b.Cylinder(r * 0.55f, 0.31f * r, 16, {0.12f, 0.12f, 0.12f});
    // The arming light on top.
    b.Sphere(0.15f * r, 4, 8, {1.0f, 0.15f, 0.1f}, At({0, 0.18f * r, 0}));
    return b.Take();
}

MeshData DroneLooks::ShotMesh(float radius) {
    MeshBuilder b;
    b.Sphere(std::max(radius, 0.05f), 5, 8, {0.5f, 1.0f, 0.95f});
    return b.Take();
}

ParticleSettings DroneLooks::MuzzleFlash() {
    ParticleSettings s;
    s.loop = true;
    s.playOnAwake = true;
    s.duration = 0.3f;
    s.emissionRate = 40;
    s.shape = EmitShape::Cone;
    s.angle = 12;
    s.startSpeedMin = 6;
    s.startSpeedMax = 10;
    s.startLifetimeMin = 0.05f;
    s.startLifetimeMax = 0.1f;
    s.startSizeMin = 0.25f;
    s.startSizeMax = 0.4f;
    s.endSizeScale = 0.3f;
    s.startColor = {1.0f, 0.85f, 0.4f};
    s.colorOverLife = {{0, Color::White()}, {1, Faded({1.0f, 0.5f, 0.1f})}};
    s.maxParticles = 16;
    return s;
}

ParticleSettings DroneLooks::Blast(float range) {
    ParticleSettings s;
    s.loop = false;
    s.duration = 0.2f;
    s.emissionRate = 0;
    s.bursts = {{0, 60}};
    s.shape = EmitShape::Sphere;
    s.radius = 0.4f;
    s.startLifetimeMin = 0.4f;
    s.startLifetimeMax = 0.9f;
    // Fast enough to reach the edge of the blast within the longest life.
    s.startSpeedMin = range * 0.4f;
    s.startSpeedMax = range * 1.1f;
    s.startSizeMin = 0.8f;
    s.startSizeMax = 1.6f;
    s.endSizeScale = 2.0f;
    s.gravity = {0, 3, 0};
    s.startColor = Color::White();
    s.colorOverLife = {{0, {1.0f, 0.9f, 0.5f}}, {0.25f, {1.0f, 0.45f, 0.1f}}, {0.6f, {0.3f, 0.28f, 0.26f}},
                       {1, Faded({0.2f, 0.2f, 0.2f})}};
    s.maxParticles = 60;
    return s;
}

ParticleSettings DroneLooks::BlastRing(float range) {
    ParticleSettings s;
    s.loop = false;
    s.duration = 0.2f;
    s.emissionRate = 0;
    s.bursts = {{0, 48}};
    s.shape = EmitShape::Circle;
    s.radius = 0.5f;
    s.startLifetimeMin = 0.35f;
    s.startLifetimeMax = 0.4f;
    s.startSpeedMin = range / 0.4f * 0.9f;
    s.startSpeedMax = range / 0.4f;
    s.startSizeMin = 0.6f;
    s.startSizeMax = 0.9f;
    s.endSizeScale = 0.3f;
    s.startColor = {1.0f, 0.8f, 0.45f};
    s.colorOverLife = {{0, Color::White()}, {1, Faded({1.0f, 0.5f, 0.15f})}};
    s.maxParticles = 48;
    return s;
}

}  // namespace wm
