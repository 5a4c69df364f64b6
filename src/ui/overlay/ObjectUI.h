#pragma once
// The showcase screen (screen name "Object"): in the menus either the selected car on its
// stand or the zombies of the chosen stage, never both.

#include <any>

#include "core/EventManager.h"
#include "ui/GUIControl.h"

namespace wm {

class CarShowControl;
class GameObject;

class ObjectUI : public GUIControl {
public:
    static constexpr const char* kName = "Object";
    // The car stand's section of assets/Scene/Showcase.json.
    static constexpr const char* kCarStand = "CarStand";

    GameObject* CarPanel = nullptr;
    GameObject* ZombiePanel = nullptr;
    CarShowControl* carShowControl = nullptr;

    std::string Name() const override { return kName; }

    void InGameStageClear(EVENT_TYPE eventType, Component* sender, const std::any& param);
    void ZombieSetting(EVENT_TYPE eventType, Component* sender, const std::any& param);
    void CarSetting(EVENT_TYPE eventType, Component* sender, const std::any& param);

protected:
    void OnAwake() override;
    void OnVirDestroy() override;

private:
    bool m_subscribed = false;
};

}  // namespace wm
