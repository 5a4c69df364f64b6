/*
 * Moves a skill object toward its drone's target or the car, and lets the drone fire from a timed
 * routine. The routine chooses the target; Update reads it every frame and closes part of the gap.
 * SkillInit has to come first, since it binds the references through which the other methods reach
 * car and body.
 */
#include "skills/DroneController.h"

#include "data/SkillInfo.h"
#include "platform/engine/Log.h"
#include "platform/engine/Time.h"
#include "skills/Drone.h"
#include "skills/Weapon.h"

namespace wm {

Transform* DroneController::Player() const {
    GameObject* obj = m_player.Get();
    return obj ? &obj->transform() : nullptr;
}

Transform* DroneController::Target() const {
    GameObject* obj = m_target.Get();
    return obj ? &obj->transform() : nullptr;
}

void DroneController::SetTarget(Transform* to) { m_target.Set(to ? to->gameObject() : nullptr); }

// The raw pointer is compared, not followed. If `drone` is changed after SkillInit, this returns
// null until the next SkillInit binds the new body.
Drone* DroneController::Body() {
    Drone* body = m_drone.Get();
    return body && body == drone ? body : nullptr;
}

void DroneController::SkillInit(Weapon* weaponToUse) {
    weapon = weaponToUse;
    m_weapon.Set(weaponToUse);
    m_player.Set(weaponToUse ? weaponToUse->gameObject() : nullptr);
    if (transform().Parent()) transform().SetParent(nullptr, true);
    // Without this, a second SkillInit would leave two loops running, and the drone would fire
    // twice per check.
    if (m_targetRoutine) StopRoutine(m_targetRoutine);
    m_targetRoutine = gameObject()->ActiveInHierarchy() ? StartRoutine(TargetRoutine()) : 0;
    Init();
    // Bound here, while the body is surely alive; hooks later ask the reference.
    m_drone.Set(drone);
    Drone* body = Body();
    if (!body) {
        Log::Error("DroneController \"" + skillName + "\": the template carries no drone body");
        return;
    }
    if (!skillStat) {
        Log::Error("DroneController \"" + skillName + "\": no skill record or stat block; the drone stays idle");
        return;
    }
    body->Init(Player(), *skillStat, weaponToUse);
}

void DroneController::SkillStatSetting(int statLevel) { skillStat = StatOf(statLevel); }

void DroneController::Init() { SkillItem::Init(); }

void DroneController::DeInit() {
    if (Drone* body = Body()) body->DeInit();
}

void DroneController::OnDisable() {
    SkillItem::OnDisable();
    m_targetRoutine = 0;
    SetTarget(nullptr);
}

Routine DroneController::TargetRoutine() {
    co_await Wait::Seconds(kCheckInterval);
    while (true) {
        Drone* body = Body();
        SetTarget(body ? body->GetTarget() : nullptr);
        Transform* player = Player();
        if (body && Target() && player) {
            const float away = (body->transform().Position() - player->Position()).Flat().Length();
            if (away > distance) {
                // With `distance` 20, a body 25 away gets the car as target and holds its fire
                // until a later check. Update then flies to the car without spinning.
                SetTarget(player);  // too far from the car: come back instead of firing
            } else {
                body->Fire();
            }
        }
        co_await Wait::Seconds(kCheckInterval);
    }
}

void DroneController::Update() {
    // The car went away for good: nothing is left to follow or to switch this off.
    if (weapon && !m_weapon) {
        // A raw pointer that is set beside an empty reference means the weapon existed and is
        // gone. A controller that was given no weapon has both empty and stays.
        weapon = nullptr;
        GameObject::Destroy(gameObject());
        return;
    }
    const float dt = Time::DeltaTime();
    // A share of the remaining gap, not a fixed step: speed 100 and a 0.02 s frame give 0.2, so a
    // gap of 10 shrinks by 2.
    const float follow = speed * 0.1f * dt;
    if (Transform* target = Target()) {
        transform().SetPosition(Vec3::Lerp(transform().Position(), target->Position(), follow));
        return;
    }
    if (Transform* player = Player()) {
        transform().SetPosition(Vec3::Lerp(transform().Position(), player->Position(), follow));
    }
    transform().Rotate({0, speed * dt, 0});
}

}  // namespace wm
