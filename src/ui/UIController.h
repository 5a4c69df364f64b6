#pragma once
// Brings the screens up at scene start. When created it wakes every canvas (so every
// screen below registers itself by name); at its first frame it puts them all to sleep
// again and shows the main menu, which shows the wallet bar and starts the menu state.
//
// `canvases` are the seven top-level canvases in CanvasType order; canvas 0 carries the
// main menu. `screenRoots` are the other top-level screen objects (wallet bar, popups,
// garage, ...), each its own canvas so it can stay up while the canvases change; they
// are woken and put to sleep the same way.

#include <any>
#include <array>
#include <vector>

#include "core/EventTypes.h"
#include "platform/engine/Component.h"
#include "ui/CanvasType.h"

namespace wm {

class GameObject;

class UIController : public Component {
public:
    std::array<GameObject*, kCanvasTypeCount> canvases{};
    std::vector<GameObject*> screenRoots;

    void SetActiveAll(bool active);
    void SetActiveCanvases(CanvasType type);

    void OutGameInit(EVENT_TYPE eventType, Component* sender, const std::any& param);
    void SetActiveShopUI(EVENT_TYPE eventType, Component* sender, const std::any& param);

protected:
    void Awake() override;
    void Start() override;
    void OnDestroy() override;
};

}  // namespace wm
