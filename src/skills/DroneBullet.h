#pragma once
// A shot of the assistant drone: flies straight for the lifetime it is fired with and
// hurts the first live zombie it meets with a fixed damage and its drone's kill tag. No
// critical hits, no pass-through, no split. Pooled by its drone; it goes back through the
// callback on impact, against the arena's walls or at the end of its life.

#include <functional>
#include <string>
#include <string_view>

#include "platform/engine/Component.h"

namespace wm {

class Collider;
class DroneBullet;
class Rigidbody;

using DroneBulletCallBack = std::function<void(DroneBullet*)>;

class DroneBullet : public Component {
public:
    static constexpr const char* kRemoveCall = "RemoveBullet";
    static constexpr int kTextSize = 40;

    bool isHit = false;
    GameObject* body = nullptr;
    // Kept from the first design; the lifetime passed to Fire is the one used.
    float lifeTime = 2;
    Rigidbody* m_rig = nullptr;
    float bulletSpeed = 30;
    DroneBulletCallBack dronBulletCallBack;
    float damage = 0;
    std::string killTag;

    void Init(DroneBulletCallBack callback);
    // Launch along `direction`'s forward (none keeps the current heading and velocity).
    void Fire(float flightTime, Transform* direction, float shotDamage, std::string_view tag);
    void RemoveBullet();

    void OnTriggerEnter(Collider& other) override;
    void OnTriggerExit(Collider& other) override;

private:
    void SetBodyShown(bool shown);
    void EndFlight();
};

}  // namespace wm
