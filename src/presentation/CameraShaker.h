#pragma once
// A short rotational shake of the camera on CAM_SHAKE: it jerks toward random nearby
// angles for a moment, then turns smoothly back to its resting rotation. A request
// while a shake or its return is running is ignored.

#include "core/EventManager.h"
#include "platform/engine/Component.h"
#include "platform/engine/Math.h"

namespace wm {

class CameraComponent;

class CameraShaker : public Component {
public:
    float m_force = 120;  // degrees per second while shaking and returning
    Vec3 m_offset{};      // largest random deviation per axis, degrees
    CameraComponent* mainCam = nullptr;
    Quat m_originRot;     // resting local rotation, taken at start
    RoutineHandle shakeRoutine = 0;
    bool isShaking = false;

    void CamShake(EVENT_TYPE type, Component* sender, const std::any& param);
    void ShakeCameraForSecond(float time);
    void Init(float force, Vec3 offset);
    void ShakeCamera();

protected:
    void Awake() override;
    void Start() override;
    void OnDestroy() override;

private:
    Routine TimedShake(float time);
    Routine ShakeLoop();
    Routine Return();
    bool m_subscribed = false;
};

}  // namespace wm
