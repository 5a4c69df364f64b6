/*
 * Finds the player among the colliders around a pick-up and computes its glide step; it keeps no
 * state, so buffer and target belong to the caller.
 */
#include "run/PickupSearch.h"

#include "core/Layers.h"
#include "platform/engine/GameObject.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Physics.h"

namespace wm {

Transform* PickupSearch::SearchPlayer(Vec3 center, float range, uint32_t layerMask, Buffer& cols, Transform* current) {
    cols.fill(nullptr);
    const int found = Physics::OverlapSphere(center, range, cols, layerMask);
    for (int i = 0; i < found; ++i) {
        Collider* c = cols[static_cast<size_t>(i)];
        current = c && c->CompareTag(Tags::Player) ? &c->gameObject()->transform() : nullptr;
    }
    return current;
}

Vec3 PickupSearch::Glide(Vec3 from, Vec3 player, float deltaTime) {
    // At a 0.02 s frame t is 0.08: a gap of 10 units shrinks by 0.8.
    const float t = deltaTime * 4;
    return {Lerp(from.x, player.x, t), from.y, Lerp(from.z, player.z, t)};
}

}  // namespace wm
