#pragma once
// Base of the three drone bodies a DroneController carries: the minigun, the mine layer
// and the assistant. The controller hands it the car's weapon and the skill's stat block
// at every initialisation, asks it for a target every check and lets it fire at one.
// Also home of the few helpers the drones and the mine share.

#include <string>
#include <string_view>

#include "platform/engine/Component.h"
#include "platform/engine/GameObject.h"

namespace wm {

class SkillStat;
class Weapon;

class Drone : public Component {
public:
    // However the table is filled, a drone never acts more often than this.
    static constexpr float kMinInterval = 0.1f;
    static constexpr int kTextSize = 40;

    virtual void Init(Transform* player, const SkillStat& stat, Weapon* weapon);
    virtual void Fire() {}
    virtual void DeInit() {}
    virtual Transform* GetTarget() const { return nullptr; }

    // `seconds`, or kMinInterval with a warning naming the table row when it is too short.
    static float Interval(float seconds, const SkillStat& stat, std::string_view field);

protected:
    // The weapon given at Init while it still exists: drones outlive nothing they point at.
    Weapon* LiveWeapon() const;
    // Whether `interval` differs from the one a repeating call was last scheduled with.
    bool IntervalChanged(float interval) const;

    Ref<Weapon> m_weapon;
    float m_interval = 0;
};

}  // namespace wm
