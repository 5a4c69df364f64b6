#pragma once
// Common base of the player's car and the rival cars: what a hit or a speed boost reaches.

#include "platform/engine/Component.h"

namespace wm {

class LivingEntity : public Component {
public:
    virtual void Hurt(float /*damage*/) {}
    virtual void SpeedUp(float /*rate*/) {}
};

}  // namespace wm
