#pragma once
// A position shaker driven by two shared values: a caller sets shakeDuration and
// shakeAmount, the amount decays at decreaseFactor per second, and once it is spent the
// object is held at the local position it had when enabled.

#include "platform/engine/Component.h"
#include "platform/engine/Math.h"

namespace wm {

class Transform;

class CameraShakeEffectCore : public Component {
public:
    Transform* camTransform = nullptr;
    float decreaseFactor = 1;
    Vec3 originalPos;

    static inline float shakeDuration = 0;
    static inline float shakeAmount = 0.7f;
    static void ResetShared() {
        shakeDuration = 0;
        shakeAmount = 0.7f;
    }

protected:
    void Awake() override;
    void OnEnable() override;
    void Update() override;
};

}  // namespace wm
