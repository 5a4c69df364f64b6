/*
 * Jitters a transform within a radius of shakeAmount and puts it back once that amount is spent.
 * Both shake values are static, so all enabled instances read and count down the same pair.
 */
#include "presentation/CameraShakeEffectCore.h"

#include "platform/engine/Random.h"
#include "platform/engine/Time.h"
#include "platform/engine/Transform.h"

namespace wm {

void CameraShakeEffectCore::Awake() {
    if (!camTransform) camTransform = &transform();
}

void CameraShakeEffectCore::OnEnable() {
    if (!camTransform) camTransform = &transform();
    originalPos = camTransform->LocalPosition();
}

void CameraShakeEffectCore::Update() {
    const float dt = Time::DeltaTime();
    if (shakeDuration > 0) {
        // Each offset starts from originalPos, not from the current position, so the jitter cannot
        // add up into a drift.
        camTransform->SetLocalPosition(originalPos + Random::InsideUnitSphere() * shakeAmount);
        shakeDuration -= dt * decreaseFactor;
    }
    if (shakeAmount <= 0) {
        shakeAmount = 0;
        shakeDuration = 0;
        camTransform->SetLocalPosition(originalPos);
    } else {
        shakeAmount -= dt * decreaseFactor;
    }
}

}  // namespace wm
