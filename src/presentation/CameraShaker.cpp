/*
 * Shakes a transform by turning it towards random angles at a limited rate, then back to rest.
 * CamShake leads to ShakeCameraForSecond, which starts TimedShake; that routine runs ShakeLoop
 * beside itself, waits, and hands over to Return. isShaking is raised by ShakeLoop and lowered at
 * the end of Return, so it spans the whole sequence.
 */
#include "presentation/CameraShaker.h"

#include "core/SceneData.h"
#include "platform/engine/Log.h"
#include "platform/engine/Random.h"
#include "platform/engine/Time.h"
#include "platform/engine/Transform.h"

namespace wm {

void CameraShaker::Awake() {
    const SceneData& data = SceneData::Get("Camera");
    m_force = data.Float("CameraShaker", "m_force", m_force);
    m_offset = data.Vector("CameraShaker", "m_offset", m_offset);
}

void CameraShaker::Start() {
    m_originRot = transform().LocalRotation();
    EventManager::on(EVENT_TYPE::CAM_SHAKE, OnEvent::Bind(this, &CameraShaker::CamShake));
    m_subscribed = true;
}

void CameraShaker::OnDestroy() {
    // Destruction before Start has run leaves nothing to unsubscribe, which is what the flag
    // records.
    if (m_subscribed) EventManager::off(EVENT_TYPE::CAM_SHAKE, OnEvent::Bind(this, &CameraShaker::CamShake));
}

void CameraShaker::CamShake(EVENT_TYPE, Component*, const std::any&) { ShakeCameraForSecond(0.2f); }

void CameraShaker::Init(float force, Vec3 offset) {
    m_force = force;
    m_offset = offset;
}

void CameraShaker::ShakeCamera() { shakeRoutine = StartRoutine(ShakeLoop()); }

void CameraShaker::ShakeCameraForSecond(float time) {
    if (isShaking) return;
    // Without a positive turn rate the camera could never reach a target or come back.
    if (m_force <= 0) {
        Log::Warning("CameraShaker: m_force must be positive; shake skipped");
        return;
    }
    StopAllRoutines();
    StartRoutine(TimedShake(time));
}

Routine CameraShaker::TimedShake(float time) {
    shakeRoutine = StartRoutine(ShakeLoop());
    co_await Wait::Seconds(time);
    co_await Return();
}

Routine CameraShaker::ShakeLoop() {
    isShaking = true;
    const Vec3 origin = transform().LocalEulerAngles();
    for (;;) {
        const Vec3 jitter(Random::Range(-m_offset.x, m_offset.x), Random::Range(-m_offset.y, m_offset.y),
                          Random::Range(-m_offset.z, m_offset.z));
        // Goals are built around the angles held when the loop began, so successive jitters do not
        // wander away from them.
        const Quat goal = Quat::Euler(origin + jitter);
        while (Quat::Angle(transform().LocalRotation(), goal) > 0.1f) {
            // The step is scaled by frame time: at 120 degrees per second, a frame of 0.05 s turns
            // the camera by at most 6 degrees.
            transform().SetLocalRotation(Quat::RotateTowards(transform().LocalRotation(), goal, m_force * Time::DeltaTime()));
            co_await Wait::Frame();
        }
        // This wait must stay outside the inner loop. With a zero m_offset the goal is already
        // within 0.1 degrees, the inner loop never runs, and without a wait here the endless loop
        // would never yield.
        co_await Wait::Frame();
    }
}

Routine CameraShaker::Return() {
    // The shake loop has to stop first, or it and the turn back would both write the rotation each
    // frame.
    StopRoutine(shakeRoutine);
    shakeRoutine = 0;
    while (Quat::Angle(transform().LocalRotation(), m_originRot) > 0) {
        transform().SetLocalRotation(Quat::RotateTowards(transform().LocalRotation(), m_originRot, m_force * Time::DeltaTime()));
        co_await Wait::Frame();
    }
    // The angle test cannot see the last hundredth of a degree: land on the rest pose exactly.
    transform().SetLocalRotation(m_originRot);
    // Cleared last, because a shake accepted during the turn back would take a tilted rotation as
    // its origin.
    isShaking = false;
}

}  // namespace wm
