/*
 * Wraps a particle system in a scene component. The system is made on first need, takes its place
 * from the object's transform when played and again each LateUpdate, and calls stopCallback when
 * it ends. Disabling the component deactivates the system, and the next Play activates it again.
 */
#include "vehicle/CarParticle.h"

#include "core/ParticleLooks.h"
#include "platform/engine/GameObject.h"

namespace wm {

namespace {
const LookNeeds kNeeds("Particles", {"Car.LevelUp", "Car.Explosion"});
}  // namespace

// SetSettings or Play may come before Awake, so each of them calls this first; once the system
// exists the call does nothing.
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
    // The place is passed on before the start, so the effect begins where the object stands now
    // and not where the last update left it.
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

ParticleSettings CarParticle::LevelUpSettings() { return ParticleLook("Car.LevelUp"); }

ParticleSettings CarParticle::ExplosionSettings() { return ParticleLook("Car.Explosion"); }

}  // namespace wm
