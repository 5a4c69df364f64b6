/*
 * Hooks the particle system on its own object in Awake and forwards its stop to callBack, which
 * may be set later.
 */
#include "presentation/ParticleStopActionCallback.h"

#include "platform/engine/GameObject.h"
#include "platform/particles/ParticleSystem.h"

namespace wm {

void ParticleStopActionCallback::Awake() {
    if (ParticleSystem* system = GetComponent<ParticleSystem>()) {
        system->SetStoppedCallback([this] { OnParticleSystemStopped(); });
    }
}

void ParticleStopActionCallback::OnParticleSystemStopped() {
    if (callBack) callBack();
}

}  // namespace wm
