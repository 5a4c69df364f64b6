/*
 * Eases the camera rig towards a target position and a zoom depth. Events or direct calls to
 * SetTarget and SetCarView change only the goals, apart from the pitch reset, and FixedUpdate
 * closes the gap step by step.
 */
#include "vehicle/CameraControl.h"

#include "core/SceneData.h"
#include "platform/engine/Time.h"

namespace wm {

void CameraControl::Awake() {
    const SceneData& data = SceneData::Get("Camera");
    zoomValue = data.Float("CameraControl", "zoomValue", zoomValue);
    zoomCarValue = data.Float("CameraControl", "zoomCarValue", zoomCarValue);
    plusTargetPos = data.Vector("CameraControl", "plusTargetPos", plusTargetPos);
}

void CameraControl::Start() {
    // Taken after Awake has loaded the scene value; SetCarView(false) returns to it, so Start must
    // have run first.
    originZoomValue = zoomValue;
    EventManager::on(EVENT_TYPE::OUTGAME_SELECTCAR, OnEvent::Bind(this, &CameraControl::OnEvent));
    EventManager::on(EVENT_TYPE::ZOOM_CAR, OnEvent::Bind(this, &CameraControl::OnEvent));
    m_subscribed = true;
}

void CameraControl::OnDestroy() {
    if (!m_subscribed) return;
    EventManager::off(EVENT_TYPE::OUTGAME_SELECTCAR, OnEvent::Bind(this, &CameraControl::OnEvent));
    EventManager::off(EVENT_TYPE::ZOOM_CAR, OnEvent::Bind(this, &CameraControl::OnEvent));
}

// The reference is kept beside the raw pointer so that FixedUpdate can tell when the target's
// object is gone.
void CameraControl::SetTarget(Transform* t) {
    target = t;
    m_targetObject.Set(t ? t->gameObject() : nullptr);
}

void CameraControl::SetCarView(bool carView) {
    if (carView) {
        zoomValue = zoomCarValue;
        plusYValue = plusTargetPos;
        return;
    }
    plusYValue = {};
    transform().SetEulerAngles({kPitch, 0, 0});
    zoomValue = originZoomValue;
}

void CameraControl::OnEvent(EVENT_TYPE type, Component*, const std::any& param) {
    if (type == EVENT_TYPE::OUTGAME_SELECTCAR) {
        if (const auto* t = EventParam<Transform*>(param)) SetTarget(*t);
    } else if (type == EVENT_TYPE::ZOOM_CAR) {
        if (const auto* on = EventParam<bool>(param)) SetCarView(*on);
    }
}

void CameraControl::FixedUpdate() {
    // A car destroyed under the camera leaves it where it is.
    if (!target || !m_targetObject) return;
    const float dt = Time::FixedDeltaTime();
    // Covers a fixed share of what is left: at a 0.02 s step that is 4%, and 6% for the zoom
    // below, so going from -38 to -14 starts with 1.44 units.
    transform().SetPosition(Vec3::Lerp(transform().Position(), target->Position() + plusYValue, 2 * dt));
    if (m_cam) {
        const Vec3 local = m_cam->LocalPosition();
        m_cam->SetLocalPosition(Vec3::Lerp(local, {local.x, local.y, zoomValue}, 3 * dt));
    }
}

}  // namespace wm
