/*
 * Listens for the aimed point and moves the marker's widget to where the main camera projects it.
 * The subscription lasts from Start to OnDestroy, and the work is done in the event handler, with
 * no per-frame update.
 */
#include "vehicle/WeaponCrosshair.h"

#include "platform/engine/GameObject.h"
#include "platform/render/CameraComponent.h"
#include "platform/widgets/UiProjection.h"
#include "platform/widgets/UiSystem.h"
#include "platform/widgets/Widget.h"

namespace wm {

void Crosshair::Start() {
    EventManager::on(EVENT_TYPE::JOY_SHOOT, OnEvent::Bind(this, &Crosshair::OnEvent));
    m_subscribed = true;
}

void Crosshair::OnDestroy() {
    // Destroyed before Start ran, the component has no subscription to remove.
    if (m_subscribed) EventManager::off(EVENT_TYPE::JOY_SHOOT, OnEvent::Bind(this, &Crosshair::OnEvent));
}

void Crosshair::OnEvent(EVENT_TYPE, Component*, const std::any& param) {
    const FloatPair* point = EventParam<FloatPair>(param);
    if (!point || !image) return;
    const bool aiming = point->Item1 != 0 || point->Item2 != 0;
    image->SetActive(aiming);
    if (!aiming) return;
    Widget* widget = image->GetComponent<Widget>();
    const CameraComponent* camera = CameraComponent::Main();
    // Without a widget or a camera the marker is shown but not moved.
    if (!widget || !camera) return;
    const Vec2 screen = UiSystem::ScreenSize();
    // A point behind the camera cannot be marked.
    if (!PlaceOverWorldPoint(*widget, camera->ToCamera(screen.x, screen.y),
                             {point->Item1, kMarkerHeight, point->Item2}, screen)) {
        image->SetActive(false);
    }
}

}  // namespace wm
