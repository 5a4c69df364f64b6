/*
 * A coin that pays out gold once when the player touches it. Init arms it with the enemy whose
 * reward it carries; the trigger works out the amount, sends it as a floating text and a gold
 * event, then hides the coin. The object is not destroyed, so another Init makes it collectable
 * again.
 */
#include "run/CoinItem.h"

#include "core/EventManager.h"
#include "core/Layers.h"
#include "core/Utility.h"
#include "data/TableManager.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Log.h"
#include "platform/particles/ParticleSystem.h"
#include "platform/physics/Collider.h"
#include "platform/render/MeshRenderer.h"

namespace wm {

void CoinItem::Init(const EnemyStatInfo* info, Transform* /*player*/) {
    isEnter = false;
    // Only the pointer is kept, so the record must stay valid until the coin is collected. Null is
    // allowed and pays 0.
    enemyInfo = info;
    if (bodyRenderer) bodyRenderer->visible = true;
    if (bodyParticle) bodyParticle->Play();
}

int CoinItem::Amount(const EnemyStatInfo* info) {
    const EnemyRewardInfoTable& rewards = TableManager::EnemyRewardInfoTable();
    if (!info || !rewards.IsExist(info->rewardKey)) {
        Log::Warning(std::string("CoinItem: no reward record ") + (info ? info->rewardKey : "(no enemy)") +
                     "; the coin pays nothing");
        return 0;
    }
    const auto first = TableManager::CarUpgradeInfoTable().GetLevel(0);
    const float rate = first ? first->gold : 1.0f;
    // The cast drops the fraction: 15 gold at a rate of 1.5 is 22.5 and pays 22. Without a level 0
    // record the rate is 1.
    return static_cast<int>(static_cast<float>(rewards.GetInfo(info->rewardKey)->gold) * rate);
}

void CoinItem::OnTriggerEnter(Collider& other) {
    if (isEnter || !other.CompareTag(Tags::Player)) return;
    // Set before the events go out, so a further trigger contact cannot pay again.
    isEnter = true;
    const int amount = Amount(enemyInfo);
    EventManager::emit(EVENT_TYPE::INGMAE_FLOATTEXT, this,
                       FloatingDamageData(FloatingType::Damage, transform().Position() + Vec3(0, 1, 0),
                                          Utility::ReturnConvertPrice(amount, "$") + " Coin", textColor, 40));
    EventManager::emit(EVENT_TYPE::INGAME_ADDGOLD, this, amount);
    if (bodyParticle) bodyParticle->Stop();
    if (bodyRenderer) bodyRenderer->visible = false;
}

}  // namespace wm
