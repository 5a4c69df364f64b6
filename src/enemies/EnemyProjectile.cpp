/*
 * Takes a shot from launch to burst. Init resets it, starts the expiry timer and launches the arc;
 * the first contact with a car or the map leads to Impact. From then on m_exploded blocks further
 * bursts.
 */
#include "enemies/EnemyProjectile.h"

#include "core/Layers.h"
#include "enemies/ThrowSimulator.h"
#include "platform/engine/GameObject.h"
#include "platform/particles/ParticleSystem.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Physics.h"
#include "world/CarBody.h"

namespace wm {

// Place the object first, since the arc starts from its current position.
void EnemyProjectile::Init(Vec3 targetPos, float damage_, float damageRange_) {
    damage = damage_;
    damageRange = damageRange_;
    m_exploded = false;
    if (exprosionParticle) exprosionParticle->gameObject()->SetActive(false);
    if (Body) Body->SetActive(true);
    // A throw that cannot fly still must not stay in the scene for ever.
    Invoke("Expire", maxLifetime, [this] {
        if (!m_exploded) GameObject::Destroy(gameObject());
    });
    if (!throwSimulator) return;
    throwSimulator->Shoot(&transform(), transform().Position(), targetPos, kGravity, kApexHeight);
}

void EnemyProjectile::OnTriggerEnter(Collider& other) {
    // The object outlives its burst by a second, so more contacts can still arrive.
    if (m_exploded) return;
    if (!other.CompareTag(Tags::Player) && !other.CompareTag(Tags::Map)) return;
    Impact();
}

void EnemyProjectile::Impact() {
    m_exploded = true;
    CancelInvoke("Expire");
    if (throwSimulator) throwSimulator->Stop();
    if (Body) Body->SetActive(false);
    if (exprosionParticle) {
        exprosionParticle->gameObject()->SetActive(true);
        exprosionParticle->Play();
    }
    // A blast bigger than the buffer is not expected: a handful of cars at most.
    const int found = Physics::OverlapSphere(transform().Position() + Vec3{0, 1, 0}, damageRange, m_cols, layerMask);
    for (int i = 0; i < found; ++i) {
        Collider* col = m_cols[static_cast<size_t>(i)];
        if (!col->CompareTag(Tags::Player)) continue;
        // Damage is the full amount anywhere in range, with no falloff by distance.
        if (CarBody* body = col->GetComponent<CarBody>()) body->Hurt(damage);
    }
    // The burst effect is a child of this object, so the delay gives it time to play.
    GameObject::Destroy(gameObject(), 1.0f);
}

}  // namespace wm
