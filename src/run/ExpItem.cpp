/*
 * Carries an experience gem from spawn to collection. Init resets it and starts a repeating search
 * that fills the player pointer, and Update moves the gem while that pointer is set. Contact with
 * the player's collider latches isEnter, swaps the glow for the burst and sends the enemy record
 * and a floating text as events.
 */
#include "run/ExpItem.h"

#include "core/EventManager.h"
#include "core/Layers.h"
#include "core/Utility.h"
#include "data/TableManager.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Log.h"
#include "platform/engine/Time.h"
#include "platform/particles/ParticleSystem.h"
#include "platform/physics/Collider.h"
#include "platform/render/MeshRenderer.h"

namespace wm {

void ExpItem::Init(const EnemyStatInfo* info) {
    enemyInfo = info;
    isEnter = false;
    player = nullptr;
    if (bodyRenderer) bodyRenderer->visible = true;
    if (bodyParticle) bodyParticle->Play();
    if (enterParticle) enterParticle->gameObject()->SetActive(false);
    // Dropping the old timer first keeps a second Init from leaving two searches running. The new
    // one fires at once, then every second.
    CancelInvoke(kSearchCall);
    InvokeRepeating(kSearchCall, 0, 1, [this] { SearchPlayer(); });
}

void ExpItem::SearchPlayer() { player = PickupSearch::SearchPlayer(transform().Position(), range, layerMask, cols, player); }

void ExpItem::Update() {
    if (!player) return;
    transform().SetPosition(PickupSearch::Glide(transform().Position(), player->Position(), Time::DeltaTime()));
}

void ExpItem::OnDisable() {
    CancelInvoke(kSearchCall);
    player = nullptr;
}

void ExpItem::OnTriggerEnter(Collider& other) {
    if (isEnter || !other.CompareTag(Tags::Player)) return;
    isEnter = true;
    if (bodyParticle) bodyParticle->Stop();
    // Only the mesh is hidden; the object must stay active for its child burst to show.
    if (bodyRenderer) bodyRenderer->visible = false;
    if (enterParticle) {
        enterParticle->gameObject()->SetActive(true);
        enterParticle->Play();
    }
    EventManager::emit(EVENT_TYPE::INGAME_ADDEXP, this, enemyInfo);
    // Stays 0 when the enemy or its reward record is missing, and the text then reads 0 Exp.
    float exp = 0;
    const EnemyRewardInfoTable& rewards = TableManager::EnemyRewardInfoTable();
    if (enemyInfo && rewards.IsExist(enemyInfo->rewardKey)) exp = rewards.GetInfo(enemyInfo->rewardKey)->exp;
    else Log::Warning("ExpItem: no reward record for the collected pick-up; it shows 0 Exp");
    EventManager::emit(EVENT_TYPE::INGMAE_FLOATTEXT, this,
                       FloatingDamageData(FloatingType::Damage, transform().Position() + Vec3(0, 1, 0),
                                          Utility::NumberText(exp) + " Exp", textColor, 40));
    player = nullptr;
}

}  // namespace wm
