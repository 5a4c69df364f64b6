#include "skills/NovaAndShieldLooks.h"

#include "platform/render/Mat4.h"
#include "platform/render/MeshBuilder.h"

namespace wm {

namespace {

Color Faded(Color c) { return {c.r, c.g, c.b, 0}; }

Color Lighter(Color c, float t) { return Color::Lerp(c, Color::White(), t); }

ParticleSettings OneBurst(int count, float life) {
    ParticleSettings s;
    s.duration = life;
    s.loop = false;
    s.emissionRate = 0;
    s.bursts = {{0, count}};
    s.startLifetimeMin = life * 0.7f;
    s.startLifetimeMax = life;
    s.maxParticles = count;
    s.playOnAwake = true;
    return s;
}

}  // namespace

Color NovaAndShieldLooks::MainColor(SkillElement element) {
    switch (element) {
        case SkillElement::Fire: return {1.0f, 0.45f, 0.1f};
        case SkillElement::Thunder: return {0.55f, 0.7f, 1.0f};
        case SkillElement::Ice: return {0.6f, 0.9f, 1.0f};
        case SkillElement::Stun: return {1.0f, 0.9f, 0.25f};
        case SkillElement::Blade: return {0.75f, 0.78f, 0.82f};
        case SkillElement::Energy: return {0.3f, 0.85f, 1.0f};
    }
    return Color::White();
}

ParticleSettings NovaAndShieldLooks::NovaRing(SkillElement element, float range) {
    const Color main = MainColor(element);
    ParticleSettings s = OneBurst(96, 0.45f);
    s.shape = EmitShape::Circle;
    s.radius = 0.5f;
    // Fast enough for the front of the ring to reach the edge of the pulse.
    s.startSpeedMin = range / s.startLifetimeMax * 0.9f;
    s.startSpeedMax = range / s.startLifetimeMax;
    s.startSizeMin = 0.6f;
    s.startSizeMax = 1.1f;
    s.endSizeScale = 0.4f;
    s.startColor = main;
    s.colorOverLife = {{0, Lighter(main, 0.6f)}, {0.6f, main}, {1, Faded(main)}};
    return s;
}

ParticleSettings NovaAndShieldLooks::BallTrail(SkillElement element) {
    const Color main = MainColor(element);
    ParticleSettings s;
    s.loop = true;
    s.playOnAwake = true;
    s.emissionRate = 30;
    s.shape = EmitShape::Sphere;
    s.radius = 0.3f;
    s.startSpeedMin = 0.2f;
    s.startSpeedMax = 0.8f;
    s.startLifetimeMin = 0.25f;
    s.startLifetimeMax = 0.45f;
    s.startSizeMin = 0.35f;
    s.startSizeMax = 0.6f;
    s.endSizeScale = 0.1f;
    s.startColor = main;
    s.colorOverLife = {{0, Lighter(main, 0.5f)}, {1, Faded(main)}};
    s.maxParticles = 24;
    return s;
}

ParticleSettings NovaAndShieldLooks::BallAttack(SkillElement element, float range) {
    const Color main = MainColor(element);
    ParticleSettings s = OneBurst(28, 0.25f);
    s.shape = EmitShape::Sphere;
    s.radius = 0.3f;
    s.startSpeedMin = range / s.startLifetimeMax * 0.6f;
    s.startSpeedMax = range / s.startLifetimeMax;
    s.startSizeMin = 0.25f;
    s.startSizeMax = 0.45f;
    s.endSizeScale = 0.2f;
    s.startColor = main;
    s.colorOverLife = {{0, Lighter(main, 0.7f)}, {1, Faded(main)}};
    return s;
}

ParticleSettings NovaAndShieldLooks::PieceBurst(SkillElement element) {
    const Color main = MainColor(element);
    ParticleSettings s = OneBurst(18, 0.35f);
    s.shape = EmitShape::Sphere;
    s.radius = 0.2f;
    s.startSpeedMin = 3;
    s.startSpeedMax = 7;
    s.startSizeMin = 0.2f;
    s.startSizeMax = 0.4f;
    s.endSizeScale = 0.2f;
    s.startColor = main;
    s.colorOverLife = {{0, Color::White()}, {0.3f, main}, {1, Faded(main)}};
    return s;
}

ParticleSettings NovaAndShieldLooks::OrbSparks(SkillElement element) {
    const Color main = MainColor(element);
    ParticleSettings s;
    s.loop = true;
    s.playOnAwake = true;
    s.emissionRate = 14;
    s.shape = EmitShape::Sphere;
    s.radius = 0.45f;
    s.emitFromEdge = true;
    s.startSpeedMin = 0.5f;
    s.startSpeedMax = 1.5f;
    s.startLifetimeMin = 0.12f;
    s.startLifetimeMax = 0.25f;
    s.startSizeMin = 0.12f;
    s.startSizeMax = 0.25f;
    s.startColor = Lighter(main, 0.4f);
    s.maxParticles = 8;
    return s;
}

ParticleSettings NovaAndShieldLooks::BubbleShimmer(float radius) {
    const Color main = MainColor(SkillElement::Energy);
    ParticleSettings s;
    s.loop = true;
    s.playOnAwake = true;
    s.emissionRate = 10;
    s.shape = EmitShape::Sphere;
    s.radius = radius;
    s.emitFromEdge = true;
    s.startSpeedMin = 0;
    s.startSpeedMax = 0.2f;
    s.startLifetimeMin = 0.6f;
    s.startLifetimeMax = 1.0f;
    s.startSizeMin = 0.15f;
    s.startSizeMax = 0.3f;
    s.startColor = Color(main.r, main.g, main.b, 0.8f);
    s.colorOverLife = {{0, Faded(Color::White())}, {0.3f, Color::White()}, {1, Faded(Color::White())}};
    s.maxParticles = 16;
    return s;
}

ParticleSettings NovaAndShieldLooks::BubbleHit(float radius) {
    const Color main = MainColor(SkillElement::Energy);
    ParticleSettings s = OneBurst(24, 0.3f);
    s.playOnAwake = false;
    s.shape = EmitShape::Sphere;
    s.radius = radius;
    s.emitFromEdge = true;
    s.startSpeedMin = 1;
    s.startSpeedMax = 3;
    s.startSizeMin = 0.2f;
    s.startSizeMax = 0.4f;
    s.endSizeScale = 0.3f;
    s.startColor = main;
    s.colorOverLife = {{0, Color::White()}, {1, Faded(main)}};
    return s;
}

MeshData NovaAndShieldLooks::BallMesh(SkillElement element, float radius) {
    const Color main = MainColor(element);
    MeshBuilder b;
    b.Sphere(radius, 8, 12, main);
    // A brighter core shows through the gaps of the shell's facets.
    b.Sphere(radius * 0.6f, 6, 8, Lighter(main, 0.7f), Mat4::Translate({0, 0, radius * 0.15f}));
    return b.Take();
}

MeshData NovaAndShieldLooks::BladeMesh(float length) {
    const Color steel = MainColor(SkillElement::Blade);
    const Color edge = Lighter(steel, 0.5f);
    MeshBuilder b;
    b.Box({0.18f, 0.35f, length}, steel);
    b.Box({0.06f, 0.12f, length * 1.05f}, edge, Mat4::Translate({0.1f, 0, 0}));
    // The hub that ties the blade to the ring.
    b.Cylinder(0.22f, 0.4f, 10, Color(0.25f, 0.25f, 0.28f));
    return b.Take();
}

MeshData NovaAndShieldLooks::OrbMesh(SkillElement element, float radius) {
    const Color main = MainColor(element);
    MeshBuilder b;
    b.Sphere(radius, 8, 12, main);
    b.Sphere(radius * 0.55f, 6, 8, Lighter(main, 0.8f));
    // A flat band round the orb catches the light as the ring turns.
    b.Cylinder(radius * 1.25f, radius * 0.15f, 16, Lighter(main, 0.3f));
    return b.Take();
}

MeshData NovaAndShieldLooks::BubbleMesh(float radius) {
    const Color main = MainColor(SkillElement::Energy);
    MeshBuilder b;
    b.Sphere(radius, 12, 20, Color(main.r, main.g, main.b, 1));
    return b.Take();
}

}  // namespace wm
