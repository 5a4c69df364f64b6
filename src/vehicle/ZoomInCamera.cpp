/*
 * Eases its own position toward the target's x and y and the depth zValue, one physics step at a
 * time. The target arrives through OUTGAME_SELECTCAR or a direct SetTarget call.
 */
#include "vehicle/ZoomInCamera.h"

#include "core/SceneData.h"
#include "platform/engine/Time.h"

namespace wm {

void ZoomInCamera::Awake() { zValue = SceneData::Get("Camera").Float("ZoomInCamera", "zValue", zValue); }

void ZoomInCamera::Start() {
    EventManager::on(EVENT_TYPE::OUTGAME_SELECTCAR, OnEvent::Bind(this, &ZoomInCamera::OnSelectCar));
    m_subscribed = true;
}

void ZoomInCamera::OnDestroy() {
    if (m_subscribed) EventManager::off(EVENT_TYPE::OUTGAME_SELECTCAR, OnEvent::Bind(this, &ZoomInCamera::OnSelectCar));
}

void ZoomInCamera::SetTarget(Transform* t) {
    target = t;
    m_targetObject.Set(t ? t->gameObject() : nullptr);
}

void ZoomInCamera::OnSelectCar(EVENT_TYPE, Component*, const std::any& param) {
    if (const auto* t = EventParam<Transform*>(param)) SetTarget(*t);
}

void ZoomInCamera::FixedUpdate() {
    // The Ref is tested before the raw pointer is used. Writing target without SetTarget leaves
    // the Ref empty, and the camera stays still.
    if (!target || !m_targetObject) return;
    const Vec3 goal(target->Position().x, target->Position().y, zValue);
    // A 0.02 s step closes 2 * 0.02 = 4% of the remaining distance, so the motion slows near the
    // goal.
    transform().SetPosition(Vec3::Lerp(transform().Position(), goal, 2 * Time::FixedDeltaTime()));
}

}  // namespace wm
