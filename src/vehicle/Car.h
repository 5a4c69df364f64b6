#pragma once
// The player's car: hit points, hits with their flash and texts, death, and the wiring of
// its movement, hp bar, body and weapon. One Car per car template; the car controller
// switches between the copies.
//
// The weapon (a separate module) is reached through these calls, when it is built in:
//   weapon->WeaponInit(Car*, CarInfo*, bool isPlayer)   weapon->WeaponDeInit()
//   weapon->ChangeSkill(int slot, const SkillInfo*)      weapon->energyShield->Attacked()

#include <functional>
#include <string>

#include "platform/engine/Math.h"
#include "world/LivingEntity.h"

namespace wm {

class CarBody;
class CarHealth;
class CarInfo;
class CarMovement;
class MeshRenderer;
class SkillInfo;
class Weapon;

using CallBack = std::function<void()>;

class Car : public LivingEntity {
public:
    std::string carName;
    MeshRenderer* bodyRenderer = nullptr;
    CarMovement* carMovement = nullptr;
    CarHealth* carHealth = nullptr;
    Weapon* weapon = nullptr;
    CarBody* carBody = nullptr;
    CarInfo* carInfo = nullptr;
    float curHp = 0;
    float maxHp = 0;
    bool isdead = false;
    CallBack hurtCallback;

    // The body material's colour as the hit flash leaves it (white at rest).
    Color bodyColor = Color::White();

    const std::string& CarName() const { return carName; }
    CarInfo* GetCarInfo() const { return carInfo; }

    void PlayerInit(CarInfo* info, CallBack hurt);
    void CarActive();
    void Hurt(float damage) override;
    void SpeedUp(float rate) override;
    void Heal(float rate);
    void DeInit();
    void ChangeSkill(int index, const SkillInfo* info);
    void Dead();
    void SetMaterial(Color color);

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    CarMovement* Movement();
    void InstallBodyHurt();
    void ApplyBodyColor(Color color);
    // False when the weapon's energy shield swallowed the hit.
    bool ShieldLetsThrough();
};

}  // namespace wm
