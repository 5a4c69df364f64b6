#pragma once
// FireTransController: a set of seven fire points on the turret that places and launches
// a batch of one to four bullets. Which points a batch uses is fixed by its size; where
// the points sit and where they face is the template's business (it sets the spread of
// the bullet skills).

#include <array>
#include <span>
#include <string>
#include <string_view>

#include "platform/engine/Component.h"

namespace wm {

class Bullet;
class Transform;

class FireTransController : public Component {
public:
    static constexpr int kPointCount = 7;
    static constexpr int kMaxBatch = 4;
    // Every bullet lives at most this long.
    static constexpr float kBulletLifeTime = 1;

    std::array<Transform*, kPointCount> fireTransArr{};

    // A controller under `parent`, turned `yaw` degrees about the turret's pivot, with its
    // seven points laid out as assets/Scene/Weapon.json says.
    static FireTransController* Build(Transform* parent, float yaw);

    // The fire points a batch of `count` bullets uses, bullet by bullet; empty for 0 or
    // more than four.
    static std::span<const int> PointsFor(size_t count);

    // Activates every bullet and launches it from its fire point. A batch the table has no
    // row for launches nothing and hands its bullets back to their owner.
    void Fire(std::span<Bullet* const> bullets, std::string_view killTag);
};

}  // namespace wm
