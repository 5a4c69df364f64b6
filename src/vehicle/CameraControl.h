#pragma once
// The main camera rig: trails the selected car from above at a fixed 60 degree pitch and
// switches between the normal view and a close-up car view. The camera itself is a
// child of the rig whose local z is the zoom distance.

#include "core/EventManager.h"
#include "platform/engine/Component.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Math.h"

namespace wm {

class Transform;

class CameraControl : public Component {
public:
    static constexpr float kPitch = 60.0f;

    Transform* target = nullptr;
    Transform* m_cam = nullptr;
    float zoomValue = -38;
    float zoomCarValue = -14;
    Vec3 plusTargetPos{0, 1.5f, 0};
    Vec3 plusYValue{};
    float originZoomValue = 0;

    void SetTarget(Transform* t);
    void SetCarView(bool carView);

protected:
    void Awake() override;
    void Start() override;
    void FixedUpdate() override;
    void OnDestroy() override;

private:
    void OnEvent(EVENT_TYPE type, Component* sender, const std::any& param);
    Ref<GameObject> m_targetObject;
    bool m_subscribed = false;
};

}  // namespace wm
