#pragma once
// What every pooled straight shot shares: the launch along a level heading at a fixed
// speed, the timer that ends its life, the end against the arena's walls with a hit
// flash, and the hand-back to its owner's pool. What a shot does to what it meets is
// its own: the subclass decides in HitContact.

#include <string>

#include "platform/engine/Component.h"
#include "platform/engine/GameObject.h"

namespace wm {

class Collider;
class Rigidbody;

class Projectile : public Component {
public:
    static constexpr const char* kRemoveCall = "RemoveBullet";

    Rigidbody* m_rig = nullptr;
    float bulletSpeed = 30;
    GameObject* body = nullptr;
    float damage = 0;
    // Set on a hit until the shot leaves that enemy's trigger again.
    bool isHit = false;
    std::string killTag;

    // Stops the shot and hands it back to its owner.
    void RemoveBullet();

    void OnTriggerEnter(Collider& other) override;
    void OnTriggerExit(Collider& other) override;

protected:
    // Shows the body and starts the life timer; given a direction, also turns the shot
    // to its level heading and sets it flying (none keeps the current heading and velocity).
    void Launch(float lifeTime, Transform* direction);
    // Hides the body, stops the life timer and hands the shot back.
    void EndFlight();
    void SetBodyShown(bool shown);
    // The hit flash at the shot's position.
    void ShowHitFlash();

    // False while no owner has taken the shot: it then hits nothing.
    virtual bool HasOwner() const = 0;
    virtual void ReturnToOwner() = 0;
    // An enemy's trigger met while live and not already in a hit.
    virtual void HitContact(Collider& other) = 0;
};

}  // namespace wm
