#pragma once
// The start of a gameplay case: an empty world at 50 frames a second with one physics
// step a frame, real-time speed, and no listeners or tweens left from the case before.

#include "core/EventManager.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Time.h"
#include "platform/tween/TweenManager.h"

namespace wm::test {

inline void ResetWorldAt50Fps() {
    Engine::Reset();
    Time::SetTargetFrameRate(50);
    Time::SetFixedDeltaTime(0.02f);
    Time::SetTimeScale(1);
    EventManager::clear();
    TweenManager::Reset();
}

}  // namespace wm::test
