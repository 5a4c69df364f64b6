#pragma once
// Owns one live copy of every car template, knows the current car, selects cars by
// record key, places the car at the arena centre and answers the car events.

#include <map>
#include <string>
#include <vector>

#include "core/EventManager.h"
#include "platform/engine/Component.h"

namespace wm {

class Car;
class CarInfoTable;
class CarParticle;
class GameObject;
class Transform;

class CarController : public Component {
public:
    // Template paths of the car models ("Prefab/Cars/<carPrefab>"); copied when the controller wakes.
    std::vector<std::string> cars;
    CarParticle* levelUpParticle = nullptr;
    CarParticle* explosionParticle = nullptr;
    std::map<std::string, GameObject*> carDic;
    Car* curCar = nullptr;
    // The car records; the table manager's when not set.
    CarInfoTable* carTable = nullptr;

    Transform* SelectCar(const std::string& key);
    void Init();
    void ResetCarPosition();
    void CarExplosion(Car* car);
    Car* CurCar() const { return curCar; }

protected:
    void Awake() override;
    void Start() override;
    void OnDestroy() override;

private:
    CarInfoTable& Table() const;
    void LevelUp();
    void OnEvent(EVENT_TYPE type, Component* sender, const std::any& param);
    bool m_subscribed = false;
};

}  // namespace wm
