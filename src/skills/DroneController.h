#pragma once
// The skill object of the drone skills: flies its drone body after the car, or after the
// drone's target, and every 2 s asks the body for a target and lets it fire. The body
// (minigun, mine layer, assistant) comes with the template. At its first initialisation
// the object leaves the weapon's hierarchy for the top of the scene, so that it moves on
// its own; the weapon still switches it on and off with the loadout.
//
// Without a target the object trails the car and spins, which swings the body (set off
// from the object's centre) round the car.

#include "platform/engine/GameObject.h"
#include "skills/SkillItem.h"

namespace wm {

class Drone;

class DroneController : public SkillItem {
public:
    static constexpr float kCheckInterval = 2;

    float speed = 100;
    Drone* drone = nullptr;
    float distance = 20;
    const SkillStat* skillStat = nullptr;
    Weapon* weapon = nullptr;

    // The weapon's transform while the weapon exists.
    Transform* Player() const;
    // What the object flies toward; null while it trails the car.
    Transform* Target() const;

    void SkillInit(Weapon* weaponToUse) override;
    void SkillStatSetting(int statLevel) override;
    void Init() override;
    void DeInit() override;

protected:
    void Update() override;
    void OnDisable() override;

private:
    Routine TargetRoutine();
    void SetTarget(Transform* to);
    // `drone` while it exists (bound at SkillInit): the body is a child, and children
    // go first when the object is destroyed.
    Drone* Body();

    Ref<GameObject> m_player;
    Ref<GameObject> m_target;
    Ref<Weapon> m_weapon;
    Ref<Drone> m_drone;
    RoutineHandle m_targetRoutine = 0;
};

}  // namespace wm
