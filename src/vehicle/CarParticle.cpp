#include "vehicle/CarParticle.h"

#include "platform/engine/GameObject.h"

namespace wm {

void CarParticle::EnsureSystem() {
    if (m_system) return;
    m_system = std::make_unique<ParticleSystem>();
    // The callback may be replaced between plays, so read it when the effect ends.
    m_system->SetStoppedCallback([this] {
        if (stopCallback) stopCallback();
    });
}

void CarParticle::Awake() {
    ParticleSystem::InstallEngineSystem();
    EnsureSystem();
}

void CarParticle::SetSettings(ParticleSettings settings) {
    EnsureSystem();
    m_system->SetSettings(std::move(settings));
}

void CarParticle::Play() {
    EnsureSystem();
    m_system->SetActive(true);
    m_system->SetTransform(transform().Position(), transform().Rotation());
    m_system->Play();
}

void CarParticle::Stop() {
    if (m_system) m_system->Stop();
}

void CarParticle::LateUpdate() {
    if (m_system) m_system->SetTransform(transform().Position(), transform().Rotation());
}

void CarParticle::OnDisable() {
    if (m_system) m_system->SetActive(false);
}

ParticleSettings CarParticle::LevelUpSettings() {
    ParticleSettings s;
    s.duration = 0.8f;
    s.startLifetimeMin = 0.5f;
    s.startLifetimeMax = 0.9f;
    s.startSpeedMin = 3;
    s.startSpeedMax = 6;
    s.startSizeMin = 0.3f;
    s.startSizeMax = 0.6f;
    s.startColor = Color(1.0f, 0.85f, 0.3f);
    s.colorOverLife = {{0, Color(1, 1, 1, 1)}, {1, Color(1, 1, 1, 0)}};
    s.endSizeScale = 0.2f;
    s.gravity = {0, 2, 0};
    s.emissionRate = 0;
    s.bursts = {{0, 30}, {0.25f, 20}};
    s.shape = EmitShape::Circle;
    s.radius = 1.5f;
    s.maxParticles = 64;
    return s;
}

ParticleSettings CarParticle::ExplosionSettings() {
    ParticleSettings s;
    s.duration = 0.5f;
    s.startLifetimeMin = 0.4f;
    s.startLifetimeMax = 1.0f;
    s.startSpeedMin = 4;
    s.startSpeedMax = 10;
    s.startSizeMin = 0.8f;
    s.startSizeMax = 1.8f;
    s.startColor = Color(1.0f, 0.55f, 0.15f);
    s.colorOverLife = {{0, Color(1, 1, 0.8f, 1)}, {0.4f, Color(1, 0.5f, 0.2f, 0.9f)}, {1, Color(0.2f, 0.2f, 0.2f, 0)}};
    s.endSizeScale = 2.0f;
    s.gravity = {0, 1.5f, 0};
    s.emissionRate = 0;
    s.bursts = {{0, 60}};
    s.shape = EmitShape::Sphere;
    s.radius = 1.0f;
    s.maxParticles = 96;
    return s;
}

}  // namespace wm
