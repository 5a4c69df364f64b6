/*
 * Drives a run through events. Start subscribes the handlers and prepares the stage; the start
 * event clears the tallies before spawning is switched on, and gold, diamond and kill events then
 * add to them. The first stage end sets m_runEnded and starts EndInterver, which reads the tallies
 * only after its wait, so whatever is earned during the slow motion still counts. It then
 * publishes the result and empties the kill list.
 */
#include "run/InGameController.h"

#include <algorithm>

#include "core/GameManager.h"
#include "core/LocalManager.h"
#include "data/CarInfoTable.h"
#include "data/TableManager.h"
#include "platform/engine/Log.h"
#include "platform/engine/Time.h"
#include "profile/SaveManager.h"
#include "skills/Weapon.h"
#include "vehicle/CarController.h"

#include "enemies/EnemySpawner.h"

namespace wm {

namespace {

using Handler = void (InGameController::*)(EVENT_TYPE, Component*, const std::any&);

}  // namespace

void InGameController::Awake() {
    Time::SetTargetFrameRate(kFrameRate);
    SaveManager::Init();
}

void InGameController::Start() {
    Subscribe(true);
    auto stage = TableManager::StageInfoTable().GetInfoToIndex(GameManager::MaxStage());
    if (stage) SetStage(std::move(stage));
    else Log::Error("InGameController: the stage table is empty; no stage to prepare");
}

void InGameController::OnDisable() {
    // A routine cut short must not leave the whole game in slow motion.
    if (m_endRoutine && IsRoutineRunning(m_endRoutine)) Time::SetTimeScale(1);
    m_endRoutine = 0;
}

void InGameController::OnDestroy() {
    // Start may not have run yet, in which case there is nothing to take off.
    if (m_subscribed) Subscribe(false);
}

// Both directions walk the same table, so an event added there is also unsubscribed. The off call
// binds the same object and handler afresh, so each pair must match the one used for on.
void InGameController::Subscribe(bool on) {
    struct Entry {
        EVENT_TYPE type;
        Handler handler;
    };
    static constexpr Entry kEntries[] = {
        {EVENT_TYPE::INGMAE_START, &InGameController::InGameStart},
        {EVENT_TYPE::INGAME_STAGECLEAR, &InGameController::InGameStageClear},
        {EVENT_TYPE::OUTGAME_SELECTCAR, &InGameController::InGameSelectCar},
        {EVENT_TYPE::INGAME_ADDEXP, &InGameController::AddEXP},
        {EVENT_TYPE::INGAME_ADDGOLD, &InGameController::AddGold},
        {EVENT_TYPE::INGAME_ADDDIA, &InGameController::AddDia},
        {EVENT_TYPE::OUTGAME_INIT, &InGameController::OutGameInit},
        {EVENT_TYPE::INGAME_KILLENEMY, &InGameController::InGameKillEnemy},
    };
    for (const Entry& e : kEntries) {
        if (on) EventManager::on(e.type, OnEvent::Bind(this, e.handler));
        else EventManager::off(e.type, OnEvent::Bind(this, e.handler));
    }
    m_subscribed = on;
}

CarInfoTable& InGameController::Cars() const { return carTable ? *carTable : TableManager::CarInfoTable(); }

// The car is selected first because its transform becomes the spawner's target; without a car
// controller the target is null. The callback captures this controller, so the spawner must not
// call it after the controller is gone.
void InGameController::SetStage(std::shared_ptr<const StageInfo> stage) {
    Transform* target = carController ? carController->SelectCar(GameManager::CurCarKey()) : nullptr;
    if (enemySpawner)
        enemySpawner->Init(std::move(stage), [this](const EnemyStatInfo& info) { EnemyDead(info); }, target);
}

// Does nothing with the spawner's callback: kills are counted through INGAME_KILLENEMY, which also
// names the killer.
void InGameController::EnemyDead(const EnemyStatInfo& /*info*/) {}

// Clearing m_runEnded lets the next stage end count again. The kill entries are not touched here;
// ClearScores handles those.
void InGameController::ResetTallies() {
    GameManager::SetInGameLevel(0);
    inGameGetGold = 0;
    inGameGetDia = 0;
    m_runEnded = false;
    if (carController) carController->ResetCarPosition();
}

// SetStage comes first because it selects the car, whose position ResetTallies then resets.
void InGameController::Init() {
    auto stage = TableManager::StageInfoTable().GetInfoToIndex(GameManager::MaxStage());
    if (stage) SetStage(std::move(stage));
    ResetTallies();
}

// Empties only this run's list. The objects stay in m_scoreStore, where InGameKillEnemy finds them
// again by tag.
void InGameController::ClearScores() {
    for (PlayerScore* score : playerScoreDic) score->ResetScore();
    playerScoreDic.clear();
}

void InGameController::InGameStart(EVENT_TYPE, Component*, const std::any&) {
    // Tallies and kills are cleared before spawning is switched on, so that nothing from the new
    // run is wiped.
    ResetTallies();
    ClearScores();
    EventManager::emit(EVENT_TYPE::INGAME_SETSPAWN, this, true);
    PublishMission();
}

// Follows the player's progress to the stage, the stage's spawnKey to the spawn record, and takes
// bossNum from there. With bossNum 30 the text is the local string for Mission, then ": 30", then
// the one for ZombieKill with no space added.
void InGameController::PublishMission() {
    const auto stage = TableManager::StageInfoTable().GetInfoToIndex(GameManager::MaxStage());
    if (!stage) return;
    const SpawnInfoTable& spawns = TableManager::SpawnInfoTable();
    if (!spawns.IsExist(stage->spawnKey)) {
        Log::Error("InGameController: stage \"" + stage->id + "\" names spawn record \"" + stage->spawnKey +
                   "\", which SpawnTable lacks");
        return;
    }
    const auto spawn = spawns.GetInfo(stage->spawnKey);
    const std::string text = LocalManager::ReturnLocalString("Mission") + ": " + std::to_string(spawn->bossNum) +
                             LocalManager::ReturnLocalString("ZombieKill");
    EventManager::emit(EVENT_TYPE::INGMAE_FLOATTEXT, this,
                       FloatingDamageData(FloatingType::Popup, Vec3(), text, Color(1, 1, 1, 1), 50));
}

void InGameController::InGameSelectCar(EVENT_TYPE, Component*, const std::any& param) {
    const auto* target = EventParam<Transform*>(param);
    if (target && enemySpawner) enemySpawner->SetTarget(*target);
}

void InGameController::AddEXP(EVENT_TYPE, Component*, const std::any& param) {
    const auto* info = EventParam<const EnemyStatInfo*>(param);
    // The outer pointer is null when the payload is not of this type, the inner one when the event
    // carried a null enemy.
    if (!info || !*info) return;
    // No experience is added up in this class; the handler only reports an enemy whose reward
    // record is missing.
    if (!TableManager::EnemyRewardInfoTable().IsExist((*info)->rewardKey))
        Log::Warning("AddEXP: no reward record " + (*info)->rewardKey + " for enemy " + (*info)->id);
}

void InGameController::AddGold(EVENT_TYPE, Component*, const std::any& param) {
    if (const int* amount = EventParam<int>(param)) inGameGetGold += *amount;
}

void InGameController::AddDia(EVENT_TYPE, Component*, const std::any& param) {
    if (const int* amount = EventParam<int>(param)) inGameGetDia += *amount;
}

void InGameController::OutGameInit(EVENT_TYPE, Component*, const std::any&) { Init(); }

// Looks for the killer in this run's list, then among the kept objects, and creates one only for a
// tag never seen before. Joining the list at the first kill is what gives it its order.
void InGameController::InGameKillEnemy(EVENT_TYPE, Component*, const std::any& param) {
    const auto* tag = EventParam<std::string>(param);
    if (!tag || tag->empty()) return;
    PlayerScore* score = nullptr;
    for (PlayerScore* s : playerScoreDic) {
        if (s->Id() == *tag) score = s;
    }
    if (score) {
        score->AddScore();
    } else {
        for (const auto& kept : m_scoreStore) {
            if (kept->Id() == *tag) score = kept.get();
        }
        // The store may reallocate as it grows, but each PlayerScore sits behind its own
        // unique_ptr, so pointers already handed out stay valid.
        if (!score) score = m_scoreStore.emplace_back(std::make_unique<PlayerScore>(*tag, 0)).get();
        // A reused object must start this run from a reset score, whatever it held before.
        score->ResetScore();
        score->AddScore();
        playerScoreDic.push_back(score);
    }
    // A rival's kills leave a trace in the log; the player's are on the HUD.
    if (*tag != Weapon::kPlayerKillTag) Log::Info("kill by " + *tag + " (" + std::to_string(score->Score()) + ")");
    EventManager::emit(EVENT_TYPE::INGAME_SCOREUPDATE, this, score);
}

const PlayerScore* InGameController::FindScore(const std::string& tag) const {
    for (const PlayerScore* s : playerScoreDic) {
        if (s->Id() == tag) return s;
    }
    return nullptr;
}

// Sorts a copy, so the list keeps its order of first kill. With A 2, Player 5, B 2 the result is
// Player, A, B: the stable sort leaves A ahead of B.
std::vector<const PlayerScore*> InGameController::Standings() const {
    std::vector<const PlayerScore*> ranked(playerScoreDic.begin(), playerScoreDic.end());
    std::stable_sort(ranked.begin(), ranked.end(),
                     [](const PlayerScore* a, const PlayerScore* b) { return a->Score() > b->Score(); });
    return ranked;
}

void InGameController::LogStandings() const {
    std::string line = "race standings:";
    int place = 0;
    for (const PlayerScore* s : Standings()) line += " " + std::to_string(++place) + ". " + s->Id() + " " + std::to_string(s->Score());
    // place is still 0 only if the loop had no entries.
    if (place == 0) line += " nobody killed";
    Log::Info(line);
}

// The index counts from 0, so Player second in the standings gives 1 + 1 = 2.
int InGameController::PlayerRank() const {
    const std::vector<const PlayerScore*> ranked = Standings();
    for (size_t i = 0; i < ranked.size(); ++i) {
        if (ranked[i]->Id() == "Player") return static_cast<int>(i) + 1;
    }
    return 0;
}

void InGameController::InGameStageClear(EVENT_TYPE, Component*, const std::any& param) {
    const bool* isClear = EventParam<bool>(param);
    if (!isClear) return;
    if (m_runEnded) {
        Log::Info(std::string("InGameController: a later stage end (") + (*isClear ? "clear" : "loss") +
                  ") in the same run is ignored");
        return;
    }
    m_runEnded = true;
    // Progress is raised before the routine starts, so a routine cut short in OnDisable does not
    // lose the cleared stage.
    if (*isClear) GameManager::SetMaxStage(GameManager::MaxStage() + 1);
    m_endRoutine = StartRoutine(EndInterver(*isClear));
}

// Runs across frames. OnDisable puts the time scale back if the routine is stopped during the
// wait, and in that case no result is published.
Routine InGameController::EndInterver(bool isClear) {
    EventManager::emit(EVENT_TYPE::ZOOM_CAR, this, true);
    Time::SetTimeScale(kEndTimeScale);
    co_await Wait::Seconds(kEndSeconds);
    Time::SetTimeScale(1);
    EventManager::emit(EVENT_TYPE::ZOOM_CAR, this, false);

    // Rank, log and kill count are read here because ClearScores empties the list at the end.
    const int rank = PlayerRank();
    LogStandings();
    const PlayerScore* player = FindScore("Player");
    // A player without a kill has no entry and reports 0 kills, together with rank 0.
    const int killZombie = player ? player->Score() : 0;

    int gold = 0;
    std::string carName;
    CarInfoTable& cars = Cars();
    if (cars.IsExist(GameManager::CurCarKey())) {
        // The car's gold stat multiplies the run's gold: 1.25 x 33 = 41.25 pays 41.
        const auto car = cars.GetInfo(GameManager::CurCarKey());
        // Single precision and truncation toward zero, as the result screen has always shown it.
        gold = static_cast<int>(car->GetStat(CarStatType::Gold) * static_cast<float>(inGameGetGold));
        carName = car->carPrefab;
    } else {
        Log::Error("InGameController: the current car \"" + GameManager::CurCarKey() +
                   "\" is not in the car table; the run pays no gold");
    }
    EventManager::emit(EVENT_TYPE::INGAME_STAGEEND, this,
                       StageEndData(isClear, gold, inGameGetDia, carName, rank, killZombie));
    ClearScores();
}

}  // namespace wm
