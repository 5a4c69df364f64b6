/*
 * Keeps a list of enabled cameras in the order they were enabled, and builds plain Camera values
 * from a component's transform and lens. OnEnable and OnDisable maintain the list that Main
 * searches.
 */
#include "platform/render/CameraComponent.h"

#include <algorithm>

#include "platform/engine/Transform.h"
#include "platform/render/Renderer.h"

namespace wm {

namespace {

std::vector<CameraComponent*>& Registry() {
    static std::vector<CameraComponent*> all;
    return all;
}

}  // namespace

CameraComponent* CameraComponent::Main() {
    const auto& all = Registry();
    for (CameraComponent* c : all)
        if (c->CompareTag("MainCamera")) return c;
    return all.empty() ? nullptr : all.front();
}

Camera CameraComponent::ToCamera(float viewportWidth, float viewportHeight) const {
    Camera c;
    c.position = transform().Position();
    c.rotation = transform().Rotation();
    c.fieldOfView = fieldOfView;
    // A zero or inverted clip range would make a singular projection; keep it drawable.
    c.nearClip = std::max(nearClip, 0.01f);
    // Measured from the near plane already raised: near 0 and far 0 become 0.01 and 0.02.
    c.farClip = std::max(farClip, c.nearClip + 0.01f);
    c.SetViewport(viewportWidth, viewportHeight);
    return c;
}

Camera CameraComponent::ToDrawCamera(float viewportWidth, float viewportHeight, float fraction) const {
    Camera c = ToCamera(viewportWidth, viewportHeight);
    m_stepPose.Between(transform(), fraction, c.position, c.rotation);
    return c;
}

// This is the live list, so enabling or disabling a camera while walking it invalidates the
// iteration.
const std::vector<CameraComponent*>& CameraComponent::Active() { return Registry(); }

Camera CameraComponent::ToCamera() const {
    const Renderer& r = Renderer::Current();
    return ToCamera(float(r.Width()), float(r.Height()));
}

void CameraComponent::OnEnable() {
    // Forgets step poses from before the camera was off, so drawing does not blend from them.
    m_stepPose.Reset();
    Registry().push_back(this);
}

void CameraComponent::OnDisable() {
    auto& all = Registry();
    const auto it = std::find(all.begin(), all.end(), this);
    if (it != all.end()) all.erase(it);
}

}  // namespace wm
