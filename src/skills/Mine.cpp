#include "skills/Mine.h"

#include <span>

#include "core/EventManager.h"
#include "core/Utility.h"
#include "enemies/EnemyController.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Log.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Physics.h"
#include "platform/physics/Rigidbody.h"
#include "presentation/ParticleSystemCallbacks.h"
#include "presentation/SoundManager.h"
#include "skills/Drone.h"

namespace wm {

void Mine::Init(MineCallBack callback, float mineDamage, std::string_view tag) {
    removeCallback = std::move(callback);
    damage = mineDamage;
    killTag.assign(tag);
    isHit = false;
    if (body) body->SetActive(true);
    // A reused mine must not hear the timers of its last life.
    CancelInvoke();
    Invoke(kExplodeCall, lifeTime, [this] { Exprode(); });
}

void Mine::OnTriggerEnter(Collider& other) {
    if (!gameObject()->ActiveInHierarchy() || isHit || !other.CompareTag(Tags::Enemy)) return;
    CancelInvoke(kExplodeCall);
    Exprode();
}

void Mine::Exprode() {
    // Set here as well as on contact: a mine that went off by itself must not go off again
    // when a zombie walks over it while the smoke clears.
    isHit = true;
    if (body) body->SetActive(false);
    if (explosionParticle) explosionParticle->Play();
    SoundManager::PlaySfx(SoundType::Skill_BombDrone);
    const Vec3 centre = transform().Position();
    const int found = Physics::OverlapSphere(centre, explosionRange, std::span<Collider*>(m_cols), layerMask);
    if (Physics::LastQueryTruncated()) {
        Log::Warning("Mine: " + std::to_string(Physics::LastQueryTotal()) + " colliders in the blast, only " +
                     std::to_string(kBufferSize) + " hurt");
    }
    for (int i = 0; i < found; ++i) {
        Collider* col = m_cols[static_cast<size_t>(i)];
        // An earlier hit in this blast may have ended a zombie's life and its colliders with it.
        if (!col || col->IsDestroyed()) continue;
        if (Rigidbody* rig = col->AttachedRigidbody()) rig->AddExplosionForce(kExplosionForce, centre, explosionRange);
        EnemyController* enemy = col->gameObject()->GetComponentInParent<EnemyController>();
        if (!enemy) continue;
        enemy->Hurt(damage, killTag);
        EventManager::emit(EVENT_TYPE::INGMAE_FLOATTEXT, this,
                           FloatingDamageData(FloatingType::Damage, col->transform().Position() + Vec3(0, 1, 0),
                                              Utility::NumberText(damage), Color::White(), kTextSize));
    }
    Invoke(kRemoveCall, kRemoveDelay, [this] { Remove(); });
}

void Mine::Remove() {
    if (removeCallback) removeCallback(this);
}

void Mine::DeInit() {
    CancelInvoke();
    Remove();
}

}  // namespace wm
