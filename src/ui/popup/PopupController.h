#pragma once
// Opens a modal popup on POPUP_SHOW: the body for the request's type, over a full-screen
// touch layer; any press on that layer closes it. Only one popup is open at a time, a new
// request replaces the open one. POPUP_CLEAR closes it.

#include <any>
#include <vector>

#include "core/EventPayloads.h"
#include "core/EventTypes.h"
#include "platform/engine/Component.h"

namespace wm {

class GameObject;
class TouchComponent;

class PopupController : public Component {
public:
    TouchComponent* touchComponent = nullptr;
    // One body per PopupType value, indexed by it.
    std::vector<GameObject*> popups;

    void Clear();
    void ShowPopup(const PopupData& data);
    // The body open now, or null.
    GameObject* OpenPopup() const;

    void PopupShow(EVENT_TYPE eventType, Component* sender, const std::any& param);
    void PopupClear(EVENT_TYPE eventType, Component* sender, const std::any& param);

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    void SetTouchLayer(bool active);
};

}  // namespace wm
