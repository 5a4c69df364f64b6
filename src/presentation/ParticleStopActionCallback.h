#pragma once
// Calls back when the particle effect on the same object has ended (single,
// unpooled effects that only need to know they are done).

#include <functional>

#include "platform/engine/Component.h"

namespace wm {

class ParticleStopActionCallback : public Component {
public:
    std::function<void()> callBack;

    void OnParticleSystemStopped();

protected:
    void Awake() override;
};

}  // namespace wm
