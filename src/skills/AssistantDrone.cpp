/*
 * Fires salvoes of pooled bullets on a repeating call. Awake builds the pool, Init stores the stat
 * and weapon and starts the rhythm, and Fire launches one bullet per fire point. Each bullet
 * returns through its callback to RemoveBullet, while m_made keeps track of the bullets for the
 * final cleanup.
 */
#include "skills/AssistantDrone.h"

#include <algorithm>

#include "data/SkillInfo.h"
#include "platform/engine/Log.h"
#include "platform/engine/Templates.h"
#include "presentation/SoundManager.h"
#include "skills/DroneBullet.h"
#include "skills/Weapon.h"

namespace wm {

void AssistantDrone::Awake() {
    if (bulletPool) return;
    if (!Templates::Exists(bulletTemplate)) {
        Log::Error("AssistantDrone: no bullet template \"" + bulletTemplate + "\"; the drone fires nothing");
        return;
    }
    bulletPool = std::make_unique<ObjectPool<Ref<DroneBullet>>>(kPoolBatch, [this] { return MakeBullet(); });
}

Ref<DroneBullet> AssistantDrone::MakeBullet() {
    GameObject* obj = Templates::Instantiate(bulletTemplate);
    DroneBullet* bullet = obj ? obj->GetComponent<DroneBullet>() : nullptr;
    if (!bullet) {
        // The error is logged but a bare DroneBullet is still added, so the pool's factory always
        // has a bullet to return.
        Log::Error("AssistantDrone: template \"" + bulletTemplate + "\" carries no DroneBullet");
        if (!obj) obj = GameObject::Create("DroneBullet");
        bullet = obj->AddComponent<DroneBullet>();
    }
    obj->SetActive(false);
    obj->transform().SetPosition(transform().Position());
    bullet->Init([this](DroneBullet* b) { RemoveBullet(b); });
    m_made.emplace_back(bullet);
    return Ref<DroneBullet>(bullet);
}

void AssistantDrone::Init(Transform* player, const SkillStat& stat, Weapon* weaponToUse) {
    Drone::Init(player, stat, weaponToUse);
    // Only the address is kept, so the stat record must outlive its use here. It is replaced
    // before the early return below, so a running rhythm picks up a new rate1 at its next salvo.
    skillStat = &stat;
    weapon = weaponToUse;
    const float interval = Interval(stat.value1, stat, "value1");
    // Salvoes keep their rhythm over repeated initialisations; an upgrade's interval restarts them.
    if (IsInvoking(kSalvoCall) && !IntervalChanged(interval)) return;
    // Reached on the first start or with a changed interval: going from 2 s to 1.5 s fires at once
    // and then every 1.5 s, while a repeat at 2 s has already returned without an extra salvo.
    CancelInvoke(kSalvoCall);
    m_interval = interval;
    Fire();
    InvokeRepeating(kSalvoCall, interval, interval, [this] { Fire(); });
}

void AssistantDrone::Fire() {
    Weapon* live = LiveWeapon();
    if (!bulletPool || !live || !skillStat) return;
    SoundManager::PlaySfx(SoundType::Skill_OmniDrone);
    // Worked out anew for each salvo: weapon damage 25 at rate1 0.5 gives 12.5, dealt as 12.
    const float damage = static_cast<float>(static_cast<int>(live->Damage() * skillStat->rate1));
    for (Transform* point : fireTrans) {
        if (!point) continue;
        DroneBullet* bullet = nullptr;
        // A bullet destroyed behind the pool's back (a scene teardown) is skipped.
        for (int tries = 0; !bullet && tries <= bulletPool->IdleCount() + kPoolBatch; ++tries)
            bullet = bulletPool->pop().Get();
        // When the tries run out without a live bullet, the remaining fire points get no shot in
        // this salvo.
        if (!bullet) return;
        activeList.emplace_back(bullet);
        bullet->gameObject()->SetActive(true);
        bullet->transform().SetPosition(point->Position());
        bullet->Fire(kBulletLifeTime, point, damage, live->killTag);
    }
}

void AssistantDrone::RemoveBullet(DroneBullet* bullet) {
    const auto it = std::find(activeList.begin(), activeList.end(), bullet);
    // A second hand-back of the same bullet is harmless.
    if (!bullet || it == activeList.end()) return;
    // Leaving activeList before the push is what lets the check above turn away a repeat, which
    // would put one bullet into the pool twice.
    activeList.erase(it);
    bullet->gameObject()->SetActive(false);
    bullet->transform().SetPosition(transform().Position());
    bulletPool->push(Ref<DroneBullet>(bullet));
}

void AssistantDrone::DeInit() {
    // With the call cancelled, the next Init fires at once even if its interval is the same.
    CancelInvoke(kSalvoCall);
    m_interval = 0;
}

void AssistantDrone::OnDisable() {
    // Repeating calls outlive an inactive object: the salvoes stop with the drone.
    CancelInvoke(kSalvoCall);
    m_interval = 0;
}

void AssistantDrone::OnDestroy() {
    // Bullets fly as root objects, so they do not go with the drone by themselves.
    for (Ref<DroneBullet>& ref : m_made) {
        DroneBullet* bullet = ref.Get();
        if (!bullet) continue;
        // The callback captures this drone, so it is cut before the bullet is destroyed.
        bullet->dronBulletCallBack = nullptr;
        bullet->CancelInvoke();
        GameObject::Destroy(bullet->gameObject());
    }
    m_made.clear();
    activeList.clear();
    bulletPool.reset();
}

}  // namespace wm
