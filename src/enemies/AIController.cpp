/*
 * Switches the cars in AIs on and off as run events arrive, and answers which of them are still
 * racing. The start, clear and main-menu handlers share ActiveAIs(false); the start handler then
 * places and initialises cars one by one. GetRandomTarget draws from LivingRivals, so both queries
 * use one test of who counts.
 */
#include "enemies/AIController.h"

#include "core/EventManager.h"
#include "enemies/LivingAI.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Log.h"
#include "platform/engine/Random.h"
#include "run/Map.h"
#include "run/MapController.h"

namespace wm {

void AIController::Awake() {
    EventManager::on(EVENT_TYPE::OUTGAME_INIT, OnEvent::Bind(this, &AIController::OutGameInit));
    EventManager::on(EVENT_TYPE::INGAME_STAGECLEAR, OnEvent::Bind(this, &AIController::IngameStageClear));
    EventManager::on(EVENT_TYPE::INGMAE_START, OnEvent::Bind(this, &AIController::InGameStart));
    ActiveAIs(false);
}

// Mirrors Awake pair for pair: a binding left registered would still point at this component after
// it is gone.
void AIController::OnDestroy() {
    EventManager::off(EVENT_TYPE::OUTGAME_INIT, OnEvent::Bind(this, &AIController::OutGameInit));
    EventManager::off(EVENT_TYPE::INGAME_STAGECLEAR, OnEvent::Bind(this, &AIController::IngameStageClear));
    EventManager::off(EVENT_TYPE::INGMAE_START, OnEvent::Bind(this, &AIController::InGameStart));
}

void AIController::ActiveAIs(bool active) {
    for (LivingAI* ai : AIs) {
        if (!ai) continue;
        // DeInit runs while the object is still active. Switching on has no matching Init here, so
        // the caller does that first.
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
    // Range excludes its upper bound: with 3 living cars the index is 0, 1 or 2.
    return &living[static_cast<size_t>(Random::Range(0, static_cast<int>(living.size())))]->transform();
}

void AIController::OutGameInit(EVENT_TYPE, Component*, const std::any&) { ActiveAIs(false); }

void AIController::IngameStageClear(EVENT_TYPE, Component*, const std::any&) { ActiveAIs(false); }

void AIController::InGameStart(EVENT_TYPE, Component*, const std::any&) {
    const Map* map = mapController ? mapController->CurMap() : nullptr;
    if (!map) return;
    ActiveAIs(false);
    const std::vector<Transform*>& spots = map->GetSpawnPos();
    if (spots.size() > AIs.size()) {
        Log::Warning("AIController: arena " + map->gameObject()->Name() + " has " + std::to_string(spots.size()) +
                     " rival spawns but only " + std::to_string(AIs.size()) + " rival cars; the rest stay empty");
    }
    // Car i belongs to marker i, up to the shorter list: 5 markers and 3 cars fill markers 0 to 2.
    // A null on either side drops that pair without shifting the others.
    for (size_t i = 0; i < spots.size() && i < AIs.size(); ++i) {
        LivingAI* ai = AIs[i];
        if (!ai || !spots[i]) continue;
        ai->transform().SetPosition(spots[i]->Position() + Vec3{0, kSpawnLift, 0});
        if (!ai->Init()) continue;
        ai->gameObject()->SetActive(true);
    }
}

}  // namespace wm
