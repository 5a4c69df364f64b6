#pragma once
// The hurt entry of a car's body model: enemies find this component on what they touched
// and call Hurt, which is the only way damage reaches a car.

#include <functional>
#include <string>

#include "platform/engine/Component.h"

namespace wm {

class GameObject;
class Transform;

using HurtCallback = std::function<void(float damage)>;

class CarBody : public Component {
public:
    std::string key;
    GameObject* Body = nullptr;
    Transform* towerHead = nullptr;
    HurtCallback hurtCallback;

    const std::string& Key() const { return key; }
    Transform* TowerHead() const { return towerHead; }

    void Init(HurtCallback callback) { hurtCallback = std::move(callback); }
    void Hurt(float damage) {
        if (hurtCallback) hurtCallback(damage);
    }
};

}  // namespace wm
