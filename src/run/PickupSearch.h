#pragma once
// What the attracted pick-ups (experience, level-up) share: the once-a-second search for
// the player's car and the glide toward it on the ground plane.

#include <array>
#include <cstdint>

#include "platform/engine/Math.h"

namespace wm {

class Collider;
class Transform;

class PickupSearch {
public:
    static constexpr int kSlots = 2;
    using Buffer = std::array<Collider*, kSlots>;

    // Up to two colliders on `layerMask` within `range`; each found one in turn makes the
    // result its object's transform when tagged "Player" and null otherwise, so the last
    // one decides. Nothing found keeps `current`.
    static Transform* SearchPlayer(Vec3 center, float range, uint32_t layerMask, Buffer& cols, Transform* current);
    // One frame toward the player: x and z interpolated by 4 x frame time, the height kept.
    static Vec3 Glide(Vec3 from, Vec3 player, float deltaTime);
};

}  // namespace wm
