/*
 * Puts rival cars into the arena when a run starts and takes them out when it ends. InGameStart
 * looks up the lineup for the current stage and map, has DrawLineup pick the records, then pairs
 * record, car and spawn spot by index. The three event handlers share ActiveAIs(false) as their
 * reset, so a new run starts with the cars put away. LivingRivals and GetRandomTarget answer
 * questions about the cars still racing.
 */
#include "vehicle/AIController.h"

#include "core/EventManager.h"
#include "core/GameManager.h"
#include "data/RivalRoster.h"
#include "data/TableManager.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Log.h"
#include "platform/engine/Random.h"
#include "vehicle/LivingAI.h"
#include "world/Map.h"
#include "world/MapController.h"

namespace wm {

void AIController::Awake() {
    EventManager::on(EVENT_TYPE::OUTGAME_INIT, OnEvent::Bind(this, &AIController::OutGameInit));
    EventManager::on(EVENT_TYPE::INGAME_STAGECLEAR, OnEvent::Bind(this, &AIController::IngameStageClear));
    EventManager::on(EVENT_TYPE::INGMAE_START, OnEvent::Bind(this, &AIController::InGameStart));
    ActiveAIs(false);
}

void AIController::OnDestroy() {
    EventManager::off(EVENT_TYPE::OUTGAME_INIT, OnEvent::Bind(this, &AIController::OutGameInit));
    EventManager::off(EVENT_TYPE::INGAME_STAGECLEAR, OnEvent::Bind(this, &AIController::IngameStageClear));
    EventManager::off(EVENT_TYPE::INGMAE_START, OnEvent::Bind(this, &AIController::InGameStart));
}

// Putting away runs DeInit while the object is still active. Activating does not call Init, which
// InGameStart does for itself, car by car.
void AIController::ActiveAIs(bool active) {
    for (LivingAI* ai : AIs) {
        if (!ai) continue;
        if (!active) ai->DeInit();
        ai->gameObject()->SetActive(active);
    }
}

std::vector<LivingAI*> AIController::LivingRivals() const {
    std::vector<LivingAI*> out;
    for (LivingAI* ai : AIs) {
        if (ai && ai->IsAlive()) out.push_back(ai);
    }
    return out;
}

Transform* AIController::GetRandomTarget() const {
    // Only racing cars: a zombie sent after a car that is out would wander to where it stood.
    const std::vector<LivingAI*> living = LivingRivals();
    if (living.empty()) return nullptr;
    // The upper bound must be exclusive, as the result is used directly as an index: 3 living cars
    // give 0, 1 or 2.
    return &living[static_cast<size_t>(Random::Range(0, static_cast<int>(living.size())))]->transform();
}

void AIController::OutGameInit(EVENT_TYPE, Component*, const std::any&) { ActiveAIs(false); }

// Runs for a loss as well as a win: Car::Dead emits this event with false.
void AIController::IngameStageClear(EVENT_TYPE, Component*, const std::any&) { ActiveAIs(false); }

// An empty row list means the whole table is the pool. Named rows that the table lacks are logged
// and skipped, and a row named twice counts once, so the draw can come out shorter than
// lineup.count.
std::vector<std::shared_ptr<const AIInfo>> AIController::DrawLineup(const RivalLineup& lineup) {
    const ::wm::AIInfoTable& table = TableManager::AIInfoTable();
    std::vector<std::shared_ptr<const AIInfo>> pool;
    if (lineup.rows.empty()) {
        for (const auto& info : table.GetArray()) pool.push_back(info);
    } else {
        for (const std::string& id : lineup.rows) {
            if (!table.IsExist(id)) {
                Log::Warning("AIController: the race lineup names AI row \"" + id + "\", which AiTable lacks");
                continue;
            }
            auto info = table.GetInfo(id);
            bool twice = false;
            for (const auto& kept : pool) twice = twice || kept == info;
            if (!twice) pool.push_back(std::move(info));
        }
    }
    // Different rows for different cars: two cars with one name would share a scoreboard row.
    const size_t count = std::min(pool.size(), static_cast<size_t>(std::max(0, lineup.count)));
    // A partial shuffle: with 5 rows and a count of 2, slot 0 swaps with one of 0 to 4 and slot 1
    // with one of 1 to 4, then the pool is cut to 2. No row can be drawn twice, as a filled slot
    // is not picked from again.
    for (size_t i = 0; i < count; ++i) {
        const int pick = Random::Range(static_cast<int>(i), static_cast<int>(pool.size()));
        std::swap(pool[i], pool[static_cast<size_t>(pick)]);
    }
    pool.resize(count);
    return pool;
}

void AIController::InGameStart(EVENT_TYPE, Component*, const std::any&) {
    const Map* map = mapController ? mapController->CurMap() : nullptr;
    if (!map) return;
    ActiveAIs(false);

    const int stageIndex = GameManager::MaxStage();
    const auto stage = TableManager::StageInfoTable().GetInfoToIndex(stageIndex);
    const auto mapInfo = TableManager::MapInfoTable().GetCurMapInfo(stageIndex);
    const RivalLineup lineup = RivalRoster::Shipped().For(stage ? stage->id : "", mapInfo ? mapInfo->id : "");
    const std::vector<std::shared_ptr<const AIInfo>> records = DrawLineup(lineup);

    const std::vector<Transform*>& spots = map->GetSpawnPos();
    // A car needs both a spot and an object, so the shorter list sets the limit: 4 spots and 6
    // cars seat 4.
    const size_t seats = std::min(spots.size(), AIs.size());
    if (records.size() > seats) {
        Log::Warning("AIController: " + std::to_string(records.size()) + " rivals should race, but arena " +
                     map->gameObject()->Name() + " has " + std::to_string(spots.size()) + " rival spawns and " +
                     std::to_string(AIs.size()) + " rival cars; the rest stay out");
    }
    for (size_t i = 0; i < records.size() && i < seats; ++i) {
        LivingAI* ai = AIs[i];
        if (!ai || !spots[i]) continue;
        ai->transform().SetPosition(spots[i]->Position() + Vec3{0, kSpawnLift, 0});
        // The car is placed and initialised while inactive; if Init refuses the record, it simply
        // stays put away.
        if (!ai->Init(records[i])) continue;
        ai->gameObject()->SetActive(true);
    }
}

}  // namespace wm
