#include "enemies/EnemyEffects.h"

namespace wm {

namespace {

ParticleSettings Burst(int count, float speed, float life, float size, Color color) {
    ParticleSettings s;
    s.duration = life;
    s.loop = false;
    s.emissionRate = 0;
    s.bursts = {{0, count}};
    s.shape = EmitShape::Sphere;
    s.radius = 0.3f;
    s.startSpeedMin = speed * 0.5f;
    s.startSpeedMax = speed;
    s.startLifetimeMin = life * 0.6f;
    s.startLifetimeMax = life;
    s.startSizeMin = size * 0.6f;
    s.startSizeMax = size;
    s.startColor = color;
    s.endSizeScale = 0.3f;
    s.maxParticles = count;
    return s;
}

}  // namespace

ParticleSettings EnemyEffects::Fire() {
    ParticleSettings s;
    s.loop = true;
    s.playOnAwake = true;
    s.emissionRate = 18;
    s.shape = EmitShape::Cone;
    s.angle = 15;
    s.radius = 0.4f;
    s.startSpeedMin = 1.5f;
    s.startSpeedMax = 3;
    s.startLifetimeMin = 0.3f;
    s.startLifetimeMax = 0.6f;
    s.startSizeMin = 0.3f;
    s.startSizeMax = 0.6f;
    s.startColor = Color(1, 0.6f, 0.15f);
    s.colorOverLife = {{0, Color(1, 1, 0.6f)}, {0.5f, Color(1, 0.5f, 0.1f)}, {1, Color(0.4f, 0.1f, 0.05f, 0)}};
    s.endSizeScale = 0.2f;
    s.maxParticles = 16;
    return s;
}

ParticleSettings EnemyEffects::Freeze() {
    ParticleSettings s;
    s.loop = false;
    s.playOnAwake = true;
    s.duration = 0.2f;
    s.emissionRate = 0;
    s.bursts = {{0, 10}};
    s.shape = EmitShape::Sphere;
    s.radius = 0.6f;
    s.emitFromEdge = true;
    s.startSpeedMin = 0;
    s.startSpeedMax = 0.2f;
    s.startLifetimeMin = s.startLifetimeMax = 1;  // stretched to the freeze by SetBodyFreeze
    s.startSizeMin = 0.25f;
    s.startSizeMax = 0.45f;
    s.startColor = Color(0.7f, 0.9f, 1.0f, 0.9f);
    s.colorOverLife = {{0, Color::White()}, {0.85f, Color::White()}, {1, Color(1, 1, 1, 0)}};
    s.maxParticles = 10;
    return s;
}

ParticleSettings EnemyEffects::Stun() {
    ParticleSettings s;
    s.loop = true;
    s.playOnAwake = true;
    s.emissionRate = 6;
    s.shape = EmitShape::Circle;
    s.radius = 0.45f;
    s.emitFromEdge = true;
    s.startSpeedMin = s.startSpeedMax = 0.3f;
    s.startLifetimeMin = s.startLifetimeMax = 0.8f;
    s.startSizeMin = s.startSizeMax = 0.22f;
    s.startColor = Color(1, 0.95f, 0.3f);
    s.maxParticles = 6;
    return s;
}

ParticleSettings EnemyEffects::Hurt() { return Burst(6, 4, 0.35f, 0.25f, Color(0.45f, 0.75f, 0.2f)); }

ParticleSettings EnemyEffects::Death() {
    ParticleSettings s = Burst(20, 7, 0.7f, 0.5f, Color(0.5f, 0.8f, 0.2f));
    s.gravity = {0, -12, 0};
    s.colorOverLife = {{0, Color::White()}, {1, Color(0.3f, 0.3f, 0.2f, 0)}};
    return s;
}

ParticleSettings EnemyEffects::Gold() {
    ParticleSettings s = Burst(6, 5, 0.8f, 0.35f, Color(1, 0.82f, 0.2f));
    s.shape = EmitShape::Cone;
    s.angle = 35;
    s.gravity = {0, -10, 0};
    return s;
}

ParticleSettings EnemyEffects::Dia() {
    ParticleSettings s = Gold();
    s.startColor = Color(0.4f, 0.85f, 1.0f);
    return s;
}

ParticleSettings EnemyEffects::AcidSplash() {
    ParticleSettings s = Burst(24, 8, 0.6f, 0.5f, Color(0.6f, 0.95f, 0.2f));
    s.shape = EmitShape::Circle;
    s.gravity = {0, -6, 0};
    s.playOnAwake = true;
    return s;
}

}  // namespace wm
