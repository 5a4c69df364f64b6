#pragma once
// A one-shot particle effect on a scene object (the car's level-up sparkle and its
// explosion): plays where its object stands and reports its end through stopCallback.

#include <functional>
#include <memory>

#include "platform/engine/Component.h"
#include "platform/particles/ParticleSystem.h"

namespace wm {

class CarParticle : public Component {
public:
    std::function<void()> stopCallback;

    void SetSettings(ParticleSettings settings);
    void Play();
    void Stop();
    bool IsAlive() const { return m_system && m_system->IsAlive(); }
    ParticleSystem* System() { return m_system.get(); }

    // Golden sparks rising round the car (the look "Car.LevelUp", Scene/Looks/CarEffects.json).
    static ParticleSettings LevelUpSettings();
    // A fireball with smoke ("Car.Explosion").
    static ParticleSettings ExplosionSettings();

protected:
    void Awake() override;
    void LateUpdate() override;
    void OnDisable() override;

private:
    void EnsureSystem();
    std::unique_ptr<ParticleSystem> m_system;
};

}  // namespace wm
