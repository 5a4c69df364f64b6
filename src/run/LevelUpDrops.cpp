/*
 * Drops level-up pick-ups near the car as the player's kills mount up. All subscribed events meet
 * in OnRunEvent: the run start resets the counters, kills by the player advance them, and a stage
 * end or return to the menus stops counting and removes what still lies around. Drop asks the
 * carSource and canLevelUp callbacks before it creates anything.
 */
#include "run/LevelUpDrops.h"

#include <algorithm>

#include "core/EventManager.h"
#include "core/NavUtility.h"
#include "core/SceneData.h"
#include "platform/engine/Log.h"
#include "platform/engine/Templates.h"
#include "platform/engine/Transform.h"

namespace wm {

namespace {

constexpr EVENT_TYPE kEvents[] = {EVENT_TYPE::INGMAE_START, EVENT_TYPE::INGAME_KILLENEMY,
                                  EVENT_TYPE::INGAME_STAGECLEAR, EVENT_TYPE::OUTGAME_INIT};
constexpr const char* kPlayerTag = "Player";

}  // namespace

void LevelUpDrops::LoadTuning() {
    const SceneData& data = SceneData::Get("RunItems");
    everyKills = data.Int("LevelUpDrops", "everyKills", everyKills);
    maxPerRun = data.Int("LevelUpDrops", "maxPerRun", maxPerRun);
    distance = data.Float("LevelUpDrops", "distance", distance);
    // A step of 0 would divide by zero in the kill check, so a limit of 0 turns the drops off.
    if (everyKills < 1) {
        data.Warn("LevelUpDrops.everyKills", "must be at least 1; no level-up pick-ups appear");
        maxPerRun = 0;
    }
}

void LevelUpDrops::Start() {
    for (EVENT_TYPE type : kEvents) EventManager::on(type, OnEvent::Bind(this, &LevelUpDrops::OnRunEvent));
    m_subscribed = true;
}

void LevelUpDrops::OnDestroy() {
    if (!m_subscribed) return;
    for (EVENT_TYPE type : kEvents) EventManager::off(type, OnEvent::Bind(this, &LevelUpDrops::OnRunEvent));
}

std::vector<GameObject*> LevelUpDrops::Lying() const {
    std::vector<GameObject*> out;
    for (const Ref<GameObject>& ref : m_items) {
        // Also leaves out objects already marked destroyed, so Clear does not destroy them twice.
        if (GameObject* obj = ref.Get(); obj && !obj->IsDestroyed()) out.push_back(obj);
    }
    return out;
}

void LevelUpDrops::OnRunEvent(EVENT_TYPE type, Component*, const std::any& param) {
    switch (type) {
        case EVENT_TYPE::INGMAE_START:
            Clear();
            m_kills = 0;
            m_dropped = 0;
            m_running = true;
            break;
        case EVENT_TYPE::INGAME_KILLENEMY: {
            const auto* tag = EventParam<std::string>(param);
            if (!m_running || !tag || *tag != kPlayerTag) return;
            ++m_kills;
            // With everyKills 10 and maxPerRun 3, drops fall at kills 10, 20 and 30. If Drop
            // declines at 10, m_dropped stays 0 and the next chance comes at 20.
            if (m_dropped < maxPerRun && everyKills > 0 && m_kills % everyKills == 0) Drop();
            break;
        }
        // Takes the stage end, won or lost, and the return to the menus.
        default:
            m_running = false;
            Clear();
            break;
    }
}

void LevelUpDrops::Drop() {
    const Transform* car = carSource ? carSource() : nullptr;
    if (!car) return;
    // A pick-up that opens no choice would only flash on contact.
    if (canLevelUp && !canLevelUp()) return;
    Vec3 at;
    // Near the car, where the fight is, on ground the car can reach.
    if (!NavUtility::GetRandomNavigablePoint(car->Position(), distance, at)) at = car->Position();
    GameObject* obj = Templates::Instantiate(itemPrefab);
    if (!obj) {
        Log::Error("LevelUpDrops: no level-up pick-up template \"" + itemPrefab + "\"");
        // Stops further attempts, so the error is not logged again at every step; a new run start
        // does not restore the limit.
        maxPerRun = 0;
        return;
    }
    obj->transform().SetPosition(at);
    m_items.emplace_back(obj);
    ++m_dropped;
    Log::Info("level-up pick-up " + std::to_string(m_dropped) + " after " + std::to_string(m_kills) + " kills");
}

void LevelUpDrops::Clear() {
    for (GameObject* obj : Lying()) GameObject::Destroy(obj);
    m_items.clear();
}

}  // namespace wm
