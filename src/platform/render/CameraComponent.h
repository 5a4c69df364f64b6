#pragma once
// The eye the scene is drawn from: the object's world position and rotation (looking
// along its forward) plus a lens. Game cameras move the object; RenderSystem draws from
// Main() each frame.

#include <vector>

#include "platform/engine/Component.h"
#include "platform/engine/Math.h"
#include "platform/render/Camera.h"
#include "platform/render/StepPose.h"

namespace wm {

class CameraComponent : public Component {
public:
    float fieldOfView = 60.0f;  // vertical, degrees
    float nearClip = 0.3f;
    float farClip = 1000.0f;

    // The camera to draw from: the first enabled one on an object tagged "MainCamera",
    // else the first enabled one; null when there is none.
    static CameraComponent* Main();

    // The render camera for a view of this many pixels.
    Camera ToCamera(float viewportWidth, float viewportHeight) const;
    // The one a frame draws from: a camera moved with the physics steps is placed between
    // its last two, as bodies are (see StepPose).
    Camera ToDrawCamera(float viewportWidth, float viewportHeight, float fraction) const;
    void NoteStepPose() { m_stepPose.Note(transform()); }
    static const std::vector<CameraComponent*>& Active();
    // Sized to the current renderer, for overlays that follow world objects.
    Camera ToCamera() const;
    Vec2 WorldToScreen(Vec3 world) const { return ToCamera().WorldToScreen(world); }
    Ray ScreenPointToRay(Vec2 screen) const { return ToCamera().ScreenToWorldRay(screen); }

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    StepPose m_stepPose;
};

}  // namespace wm
