#pragma once
// A shot of the assistant drone: flies straight for the lifetime it is fired with and
// hurts the first live zombie it meets with a fixed damage and its drone's kill tag. No
// critical hits, no pass-through, no split. Pooled by its drone; it goes back through the
// callback on impact, against the arena's walls or at the end of its life.

#include <functional>
#include <string>
#include <string_view>

#include "world/Projectile.h"

namespace wm {

class Collider;
class DroneBullet;

using DroneBulletCallBack = std::function<void(DroneBullet*)>;

class DroneBullet : public Projectile {
public:
    static constexpr int kTextSize = 40;

    // Kept from the first design; the lifetime passed to Fire is the one used.
    float lifeTime = 2;
    DroneBulletCallBack dronBulletCallBack;

    void Init(DroneBulletCallBack callback);
    // Launch along `direction`'s forward (none keeps the current heading and velocity).
    void Fire(float flightTime, Transform* direction, float shotDamage, std::string_view tag);

protected:
    bool HasOwner() const override { return static_cast<bool>(dronBulletCallBack); }
    void ReturnToOwner() override;
    // A fixed damage shown in red, then the shot ends.
    void HitContact(Collider& other) override;
};

}  // namespace wm
