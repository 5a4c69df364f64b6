/*
 * Flies a pooled shot from Launch until its timer runs out, it meets the arena or a subclass ends
 * it, then hands it back to its owner. Enemy contacts go to the subclass through HitContact, with
 * isHit holding off further ones until an enemy's trigger is left.
 */
#include "world/Projectile.h"

#include "core/EventManager.h"
#include "core/Layers.h"
#include "core/Utility.h"
#include "platform/engine/Transform.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Rigidbody.h"

namespace wm {

void Projectile::Launch(float lifeTime, Transform* direction) {
    isHit = false;
    SetBodyShown(true);
    // A shot reused from the pool may still carry an earlier timer, which would end the new flight
    // early.
    CancelInvoke(kRemoveCall);
    Invoke(kRemoveCall, lifeTime, [this] { RemoveBullet(); });
    if (!direction) return;
    const Vec3 forward = Utility::LevelHeading(direction->Forward());
    const Quat heading = Quat::LookRotation(forward);
    transform().SetRotation(heading);
    if (m_rig) {
        m_rig->SetRotation(heading);
        m_rig->SetVelocity(forward * bulletSpeed);
    }
}

void Projectile::RemoveBullet() {
    if (m_rig) m_rig->SetVelocity({});
    ReturnToOwner();
}

void Projectile::EndFlight() {
    SetBodyShown(false);
    CancelInvoke(kRemoveCall);
    RemoveBullet();
}

void Projectile::SetBodyShown(bool shown) {
    if (body) body->SetActive(shown);
}

void Projectile::ShowHitFlash() {
    EventManager::emit(EVENT_TYPE::VFX_SHOWVFX, this,
                       VFXData(VFXType::BulletHit, transform().Position(), nullptr, nullptr));
}

void Projectile::OnTriggerEnter(Collider& other) {
    // Back in the pool: a contact found in the same step as its end comes too late.
    if (!gameObject()->ActiveInHierarchy()) return;
    if (other.CompareTag(Tags::Map)) {
        ShowHitFlash();
        EndFlight();
        return;
    }
    // This class only reads and clears isHit; setting it on a hit is left to HitContact.
    if (!HasOwner() || isHit || !other.CompareTag(Tags::Enemy)) return;
    HitContact(other);
}

void Projectile::OnTriggerExit(Collider& other) {
    if (other.CompareTag(Tags::Enemy)) isHit = false;
}

}  // namespace wm
