#include "skills/MineDrone.h"

#include <algorithm>

#include "data/SkillInfo.h"
#include "platform/engine/Log.h"
#include "platform/engine/Templates.h"
#include "skills/Mine.h"
#include "skills/Weapon.h"

namespace wm {

void MineDrone::Awake() {
    if (minePool) return;
    if (!Templates::Exists(mineTemplate)) {
        Log::Error("MineDrone: no mine template \"" + mineTemplate + "\"; the drone lays nothing");
        return;
    }
    minePool = std::make_unique<ObjectPool<Ref<Mine>>>(kPoolBatch, [this] { return MakeMine(); });
}

Ref<Mine> MineDrone::MakeMine() {
    GameObject* obj = Templates::Instantiate(mineTemplate);
    Mine* mine = obj ? obj->GetComponent<Mine>() : nullptr;
    if (!mine) {
        // Stand in with a bare mine so the pool stays whole.
        Log::Error("MineDrone: template \"" + mineTemplate + "\" carries no Mine");
        if (!obj) obj = GameObject::Create("Mine");
        mine = obj->AddComponent<Mine>();
    }
    obj->SetActive(false);
    obj->transform().SetPosition(transform().Position());
    m_made.emplace_back(mine);
    return Ref<Mine>(mine);
}

void MineDrone::Init(Transform* player, const SkillStat& stat, Weapon* weaponToUse) {
    Drone::Init(player, stat, weaponToUse);
    skillStat = &stat;
    weapon = weaponToUse;
    const float interval = Interval(stat.value1, stat, "value1");
    // Laying keeps its rhythm over repeated initialisations; an upgrade's interval restarts it.
    if (IsInvoking(kLayCall) && !IntervalChanged(interval)) return;
    CancelInvoke(kLayCall);
    m_interval = interval;
    LayMine();
    InvokeRepeating(kLayCall, interval, interval, [this] { LayMine(); });
}

void MineDrone::LayMine() {
    Weapon* live = LiveWeapon();
    if (!minePool || !live || !skillStat) return;
    Mine* mine = nullptr;
    // A mine destroyed behind the pool's back (a scene teardown) is skipped.
    for (int tries = 0; !mine && tries <= minePool->IdleCount() + kPoolBatch; ++tries) mine = minePool->pop().Get();
    if (!mine) return;
    mine->Init([this](Mine* m) { RemoveMine(m); }, live->Damage() * skillStat->rate1, live->killTag);
    activeList.emplace_back(mine);
    const Vec3 here = transform().Position();
    mine->transform().SetPosition({here.x, kMineHeight, here.z});
    mine->gameObject()->SetActive(true);
}

void MineDrone::RemoveMine(Mine* mine) {
    const auto it = std::find(activeList.begin(), activeList.end(), mine);
    // A second hand-back of the same mine is harmless.
    if (!mine || it == activeList.end()) return;
    activeList.erase(it);
    mine->gameObject()->SetActive(false);
    mine->transform().SetPosition(transform().Position());
    minePool->push(Ref<Mine>(mine));
}

void MineDrone::DeInit() {
    CancelInvoke(kLayCall);
    m_interval = 0;
    // Each DeInit hands its mine back, which takes it off the list: walk a copy.
    const std::vector<Ref<Mine>> out = activeList;
    for (const Ref<Mine>& ref : out) {
        if (Mine* mine = ref.Get()) mine->DeInit();
    }
    activeList.clear();
}

void MineDrone::OnDisable() {
    // Repeating calls outlive an inactive object: the laying stops with the drone.
    CancelInvoke(kLayCall);
    m_interval = 0;
}

void MineDrone::OnDestroy() {
    // Mines lie as root objects, so they do not go with the drone by themselves.
    for (Ref<Mine>& ref : m_made) {
        Mine* mine = ref.Get();
        if (!mine) continue;
        mine->removeCallback = nullptr;
        mine->CancelInvoke();
        GameObject::Destroy(mine->gameObject());
    }
    m_made.clear();
    activeList.clear();
    minePool.reset();
}

}  // namespace wm
