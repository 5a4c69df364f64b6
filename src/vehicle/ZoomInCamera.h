#pragma once
// A secondary camera that trails the selected car at a fixed depth.

#include "core/EventManager.h"
#include "platform/engine/Component.h"
#include "platform/engine/GameObject.h"

namespace wm {

class Transform;

class ZoomInCamera : public Component {
public:
    Transform* target = nullptr;
    float zValue = -10;

    void SetTarget(Transform* t);

protected:
    void Awake() override;
    void Start() override;
    void FixedUpdate() override;
    void OnDestroy() override;

private:
    void OnSelectCar(EVENT_TYPE type, Component* sender, const std::any& param);
    Ref<GameObject> m_targetObject;
    bool m_subscribed = false;
};

}  // namespace wm
