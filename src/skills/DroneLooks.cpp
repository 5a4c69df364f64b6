#include "skills/DroneLooks.h"

#include <algorithm>

#include "core/ParticleLooks.h"
#include "platform/render/Mat4.h"
#include "platform/render/MeshBuilder.h"

namespace wm {

namespace {

Mat4 At(Vec3 p) { return Mat4::Translate(p); }
Mat4 At(Vec3 p, Vec3 eulerDegrees) { return Mat4::TRS(p, Quat::Euler(eulerDegrees), Vec3::One()); }

constexpr Color kFrame{0.18f, 0.19f, 0.21f};
constexpr Color kRotor{0.55f, 0.57f, 0.6f};
constexpr Color kGunMetal{0.32f, 0.33f, 0.36f};

const LookNeeds kNeeds("Particles", {"Drone.MuzzleFlash", "Drone.Blast", "Drone.BlastRing"});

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

ParticleSettings DroneLooks::MuzzleFlash() { return ParticleLook("Drone.MuzzleFlash"); }

ParticleSettings DroneLooks::Blast(float range) {
    // The look's speeds are in ranges per second, so the cloud fills the blast.
    ParticleSettings s = ParticleLook("Drone.Blast");
    s.startSpeedMin = range * s.startSpeedMin;
    s.startSpeedMax = range * s.startSpeedMax;
    return s;
}

ParticleSettings DroneLooks::BlastRing(float range) { return Reaching(ParticleLook("Drone.BlastRing"), range); }

}  // namespace wm
