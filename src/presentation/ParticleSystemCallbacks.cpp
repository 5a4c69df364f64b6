/*
 * Merges the stop events of an effect's particle systems into one end report and passes on their
 * hits. Hook gathers the systems and sets their callbacks once, from Awake or an earlier Play, and
 * each stop then asks AnyAlive whether it was the last.
 */
#include "presentation/ParticleSystemCallbacks.h"

#include "platform/engine/GameObject.h"
#include "platform/particles/ParticleSystem.h"

namespace wm {

void ParticleSystemCallbacks::Awake() { Hook(); }

void ParticleSystemCallbacks::Hook() {
    if (m_hooked) return;
    m_hooked = true;
    gameObject()->GetComponentsInChildren<ParticleSystem>(m_systems, true);
    if (!particle && !m_systems.empty()) particle = m_systems.front();
    for (ParticleSystem* system : m_systems) {
        // Parts of an effect end at different times; the effect ends with the last one.
        system->SetStoppedCallback([this] {
            if (!AnyAlive()) OnParticleSystemStopped();
        });
        system->SetCollisionCallback([this](const ParticleHit& hit) {
            if (hit.gameObject) OnParticleCollision(hit.gameObject);
        });
    }
}

bool ParticleSystemCallbacks::AnyAlive() const {
    for (const ParticleSystem* system : m_systems) {
        if (system->IsAlive()) return true;
    }
    return false;
}

void ParticleSystemCallbacks::Play() {
    // Play can come before Awake; without this the list would be empty and nothing would start.
    Hook();
    for (ParticleSystem* system : m_systems) system->Play();
}

void ParticleSystemCallbacks::OnParticleSystemStopped() {
    if (stopCallback) stopCallback();
    if (vfxStopCallback) vfxStopCallback(this);
}

void ParticleSystemCallbacks::OnParticleCollision(GameObject* other) {
    if (collisionCallback) collisionCallback(other);
}

}  // namespace wm
