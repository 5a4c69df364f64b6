#pragma once
// Small pieces the novas, magic balls and shields share: finding the live zombie behind
// a collider, the damage number they float over it, and the guard on table intervals.

#include <string>
#include <string_view>

#include "platform/engine/Math.h"

namespace wm {

class Collider;
class Component;
class EnemyController;
class SkillStat;

class NovaAndShieldHits {
public:
    static constexpr int kTextSize = 40;
    // A zero or negative interval in the table would fire every frame.
    static constexpr float kMinInterval = 0.1f;

    // The zombie a collider belongs to; null for an empty entry, something else, or a
    // zombie already dying (its corpse keeps its colliders for a second).
    static EnemyController* LiveEnemy(Collider* collider);
    // `damage` in the general numeric format, red, size 40, at `at`.
    static void FloatDamage(Component* sender, Vec3 at, float damage);
    // `seconds`, or kMinInterval with a warning naming the table row when it is too small.
    static float Interval(float seconds, std::string_view skillName, const SkillStat& stat, std::string_view field);
};

}  // namespace wm
