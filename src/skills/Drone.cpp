/*
 * Holds what drones share: the link to their weapon, set by Init and read through LiveWeapon, and
 * the checks on the firing interval.
 */
#include "skills/Drone.h"

#include <cmath>

#include "core/Utility.h"
#include "data/SkillInfo.h"
#include "platform/engine/Log.h"
#include "skills/Weapon.h"

namespace wm {

void Drone::Init(Transform* /*player*/, const SkillStat& /*stat*/, Weapon* weapon) { m_weapon.Set(weapon); }

Weapon* Drone::LiveWeapon() const { return m_weapon.Get(); }

// Compared with a tolerance, so float rounding alone does not restart a rhythm.
bool Drone::IntervalChanged(float interval) const { return std::fabs(interval - m_interval) > 1e-6f; }

float Drone::Interval(float seconds, const SkillStat& stat, std::string_view field) {
    // Zero, negative and NaN values fail this test as well and end up at the minimum.
    if (seconds >= kMinInterval) return seconds;
    Log::Warning("SkillTable: row \"" + stat.desKey + "\" (level " + std::to_string(stat.level) + ") field " +
                 std::string(field) + " = " + Utility::NumberText(seconds) + " is too short; " + Utility::NumberText(kMinInterval) +
                 " s used");
    return kMinInterval;
}

}  // namespace wm
