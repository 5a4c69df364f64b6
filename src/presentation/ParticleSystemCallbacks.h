#pragma once
// Sits on a particle effect and reports its end: once every particle system of the
// effect (its own and its children's) has stopped and its last particle has died.
// Particle hits on scene objects are passed on too (knock-back uses them).

#include <functional>
#include <vector>

#include "core/EventPayloads.h"
#include "platform/engine/Component.h"

namespace wm {

class GameObject;
class ParticleSystem;

class ParticleSystemCallbacks : public Component {
public:
    using CallBack = std::function<void()>;
    using VfxStopCallback = std::function<void(ParticleSystemCallbacks*)>;
    using CollisionCallback = std::function<void(GameObject*)>;

    VFXType type = VFXType::None;
    // The effect's main system; the one on this object unless set.
    ParticleSystem* particle = nullptr;
    CallBack stopCallback;
    VfxStopCallback vfxStopCallback;
    CollisionCallback collisionCallback;

    // Plays every system of the effect from the top.
    void Play();
    // The end of the effect: stopCallback, then vfxStopCallback.
    void OnParticleSystemStopped();
    void OnParticleCollision(GameObject* other);

    const std::vector<ParticleSystem*>& Systems() const { return m_systems; }

protected:
    void Awake() override;

private:
    void Hook();
    bool AnyAlive() const;

    std::vector<ParticleSystem*> m_systems;
    bool m_hooked = false;
};

}  // namespace wm
