#pragma once
// The car model display of the menu screens: shows one model and animates the stand
// for the garage, the skill screen or the result screen.

#include <string>
#include <vector>

#include "core/EventPayloads.h"
#include "platform/engine/Component.h"

namespace wm {

class GameObject;

class CarShowControl : public Component {
public:
    // One model per car, each named like the car's carPrefab.
    std::vector<GameObject*> cars;

    void SetCar(const std::string& name);
    void CarSetting(const std::string& name, CarSettingType type);

protected:
    void OnDestroy() override;
};

}  // namespace wm
