#include "skills/DroneLooks.h"

namespace wm {

namespace {

Color Faded(Color c) { return {c.r, c.g, c.b, 0}; }

}  // namespace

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
