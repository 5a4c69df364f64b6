#pragma once
// Crosshair: the on-screen marker of the aimed point. Shown while JOY_SHOOT carries a
// point other than (0, 0), placed over the world point (x, 1, z) as the main camera
// sees it.

#include <any>

#include "core/EventManager.h"
#include "platform/engine/Component.h"

namespace wm {

class GameObject;

class Crosshair : public Component {
public:
    static constexpr float kMarkerHeight = 1;

    // The marker; a widget on it is moved over the aimed point.
    GameObject* image = nullptr;

    void OnEvent(EVENT_TYPE type, Component* sender, const std::any& param);

protected:
    void Start() override;
    void OnDestroy() override;

private:
    bool m_subscribed = false;
};

}  // namespace wm
