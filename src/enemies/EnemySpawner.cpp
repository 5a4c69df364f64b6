#include "enemies/EnemySpawner.h"

#include <algorithm>

#include "core/EventManager.h"
#include "core/GameManager.h"
#include "core/Layers.h"
#include "core/NavUtility.h"
#include "data/TableManager.h"
#include "enemies/EnemyController.h"
#include "enemies/EnemyModels.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Log.h"
#include "platform/engine/Random.h"
#include "platform/engine/Templates.h"
#include "platform/engine/Transform.h"
#include "platform/nav/Navigation.h"
#include "platform/tween/TweenManager.h"
#include "platform/physics/Physics.h"

namespace wm {

EnemySpawner::EnemySpawner() : enemyPrefab(EnemyModels::kEnemyPath) {}

int EnemySpawner::BossNum() const { return spawnInfo ? spawnInfo->bossNum : 0; }

void EnemySpawner::Start() {
    // Zombies never meet one another in the physics: the crowd keeps them apart and their
    // triggers only listen for cars, bullets and skills. Pairing a packed horde with itself
    // would cost more than the rest of the step. Shots ignore one another too (they only
    // listen for zombies and the map), and a volley leaves the muzzle as one heap of them.
    Physics::IgnoreLayerCollision(Layers::Enemy, Layers::Enemy);
    Physics::IgnoreLayerCollision(Layers::Bullet, Layers::Bullet);
    EnsurePool();
    EventManager::on(EVENT_TYPE::INGAME_SETSPAWN, OnEvent::Bind(this, &EnemySpawner::SetSpawn));
    m_registered = true;
}

void EnemySpawner::OnDestroy() {
    if (m_registered) EventManager::off(EVENT_TYPE::INGAME_SETSPAWN, OnEvent::Bind(this, &EnemySpawner::SetSpawn));
    m_registered = false;
}

bool EnemySpawner::EnsurePool() {
    if (enemyPool) return true;
    if (enemyPrefab == EnemyModels::kEnemyPath) EnemyModels::EnsureTemplates();
    if (!Templates::Exists(enemyPrefab)) {
        Log::Error("EnemySpawner: no enemy template \"" + enemyPrefab + "\"; nothing can spawn");
        return false;
    }
    Transform* parent = &transform();
    const std::string path = enemyPrefab;
    enemyPool = std::make_unique<ObjectPool<GameObject*>>(poolSize, [parent, path] {
        GameObject* obj = Templates::Instantiate(path, parent);
        if (obj) obj->SetActive(false);
        return obj;
    });
    return true;
}

void EnemySpawner::Init(std::shared_ptr<const StageInfo> stage, InfoCallBack callback, Transform* car) {
    std::shared_ptr<const SpawnInfo> spawn;
    if (stage) {
        const SpawnInfoTable& spawns = TableManager::SpawnInfoTable();
        if (spawns.IsExist(stage->spawnKey)) {
            spawn = spawns.GetInfo(stage->spawnKey);
        } else {
            Log::Error("EnemySpawner: StageTable row \"" + stage->id + "\" field spawnKey names \"" +
                       stage->spawnKey + "\" that SpawnTable lacks; nothing will spawn");
        }
    }
    Init(std::move(stage), std::move(spawn), std::move(callback), car);
}

void EnemySpawner::Init(std::shared_ptr<const StageInfo> stage, std::shared_ptr<const SpawnInfo> spawn,
                        InfoCallBack callback, Transform* car) {
    stageInfo = std::move(stage);
    spawnInfo = std::move(spawn);
    if (spawnInfo && spawnInfo->bossNum < 1)
        Log::Warning("EnemySpawner: SpawnTable row \"" + spawnInfo->id + "\" field bossnum is " +
                     std::to_string(spawnInfo->bossNum) + "; the boss of this stage never comes");
    infoCallBack = std::move(callback);
    target = car;
    killNum = 0;
    spawnNum = 0;
    defaultZNum = 0;
    curBoss = nullptr;
    m_bossPending = false;
    m_skipped = 0;
    StopSpawnRoutine();
    RemoveAll();
    ReserveForStage();
}

int EnemySpawner::LivingPeak() const {
    if (m_horde > 0) return m_horde;
    if (!stageInfo) return 0;
    // The living cap, the special groups that may come on top of it in one step, the boss.
    return stageInfo->maxEnemyNum + (spawnInfo ? static_cast<int>(spawnInfo->zombieSpawnList.size()) : 0) + 1;
}

void EnemySpawner::ReserveForStage() {
    const int living = LivingPeak();
    if (living <= 0) return;
    // Rival cars and skills may hold agents of their own. The crowd is cheap to size up
    // front; a horde's zombies are made now too, a stage's only once the pool runs dry.
    Navigation::Main().Reserve(living + 32);
    // Hit flashes: a zombie flashes on each hit, and a horde is hit in bursts.
    TweenManager::Reserve(static_cast<size_t>(living) * 2 + 64);
    if (m_horde > 0 && EnsurePool()) enemyPool->Reserve(living);
}

void EnemySpawner::SetHorde(int count) {
    m_horde = std::max(0, count);
    ReserveForStage();
}

void EnemySpawner::FillHorde() {
    if (!spawnInfo) return;
    while (activeEnemyCount() < m_horde) {
        if (!Spawn(spawnInfo->defaultZKey, false)) return;
    }
}

void EnemySpawner::SetTarget(Transform* car) {
    target = car;
    for (EnemyController* enemy : activeList) {
        enemy->SetPlayerTrans(car);
        enemy->SetTarget(car);
    }
}

void EnemySpawner::SetSpawn(EVENT_TYPE, Component*, const std::any& param) {
    const bool* on = EventParam<bool>(param);
    StopSpawnRoutine();
    if (on && *on) {
        if (gameObject()->ActiveInHierarchy()) m_spawnRoutine = StartRoutine(SpawnRoutine());
    }
    EventManager::emit(EVENT_TYPE::INGAME_ENEMYDEAD, this, IntPair(killNum, BossNum()));
}

void EnemySpawner::StopSpawnRoutine() {
    StopRoutine(m_spawnRoutine);
    m_spawnRoutine = 0;
}

Routine EnemySpawner::SpawnRoutine() {
    while (m_horde > 0) {
        FillHorde();
        co_await Wait::Frame();
    }
    while (true) {
        co_await Wait::Seconds(kSpawnInterval);
        // A boss that found no ground when it was due keeps trying.
        if (m_bossPending && spawnInfo && Spawn(spawnInfo->bossKey, true)) m_bossPending = false;
        if (stageInfo && activeEnemyCount() < stageInfo->maxEnemyNum) SpawnStep();
    }
}

void EnemySpawner::SpawnStep() {
    if (!stageInfo || !spawnInfo) return;
    if (spawnNum >= stageInfo->enemyNum) return;
    for (const auto& [key, period] : spawnInfo->zombieSpawnList) {
        if (period > 0 && defaultZNum % period == 0) Spawn(key, false);
    }
    Spawn(spawnInfo->defaultZKey, false);
    defaultZNum += 1;
}

EnemyController* EnemySpawner::Spawn(const std::string& statKey, bool boss) {
    // The boss is exempt from the budget: a stage whose budget ran out before it would
    // otherwise never end.
    if (!stageInfo || (!boss && m_horde <= 0 && spawnNum >= stageInfo->enemyNum)) return nullptr;
    const EnemyStatInfoTable& stats = TableManager::EnemyStatInfoTable();
    if (!stats.IsExist(statKey)) {
        Log::Error("EnemySpawner: SpawnTable row \"" + (spawnInfo ? spawnInfo->id : std::string()) +
                   "\" names enemy stat \"" + statKey + "\" that EnemyStatTable lacks; spawn skipped");
        return nullptr;
    }
    Vec3 point;
    bool placed = false;
    for (int attempt = 0; attempt < kSpawnAttempts && !placed; ++attempt)
        placed = NavUtility::GetRandomNavigablePoint(Vec3::Zero(), kSpawnRadius, point);
    // A horde coming all at once must not land on the car: it would be over in seconds.
    for (int attempt = 0; m_horde > 0 && placed && target && attempt < 4 * kSpawnAttempts; ++attempt) {
        if ((point - target->Position()).Flat().SqrLength() >= kHordeClearance * kHordeClearance) break;
        placed = NavUtility::GetRandomNavigablePoint(Vec3::Zero(), kSpawnRadius, point);
    }
    if (!placed) {
        if (m_skipped++ == 0)
            Log::Warning("EnemySpawner: no navigation surface near the drawn spawn points; spawn skipped");
        return nullptr;
    }
    if (!EnsurePool()) return nullptr;
    // Run dry below the stage's peak: make the rest at once rather than batch after batch.
    if (enemyPool->IdleCount() == 0) enemyPool->Reserve(std::max(enemyPool->MadeCount() + poolSize, LivingPeak()));
    GameObject* obj = enemyPool->pop();
    EnemyController* enemy = obj ? obj->GetComponent<EnemyController>() : nullptr;
    if (!enemy) {
        Log::Error("EnemySpawner: template \"" + enemyPrefab + "\" made no EnemyController; spawn skipped");
        return nullptr;
    }
    obj->transform().SetPosition(point);
    obj->SetActive(true);
    enemy->SetPlayerTrans(target);
    Transform* chase = target;
    // Rival cars take half the zombies when there are any.
    if (Random::Range(0, 2) == 1 && aIController) {
        if (Transform* rival = aIController()) chase = rival;
    }
    enemy->SetTarget(chase);
    if (!enemy->Init(enemyId, stats.GetInfo(statKey), [this](EnemyController* e) { Remove(e); }, stageInfo, boss)) {
        ReturnToPool(enemy);
        return nullptr;
    }
    activeList.push_back(enemy);
    enemyId += 1;
    if (boss) curBoss = enemy;
    spawnNum += 1;
    return enemy;
}

void EnemySpawner::Remove(EnemyController* enemy) {
    const auto it = std::find(activeList.begin(), activeList.end(), enemy);
    if (it == activeList.end()) return;
    activeList.erase(it);
    killNum += 1;
    if (killNum == BossNum() && m_horde <= 0) {
        EventManager::emit(EVENT_TYPE::INGAME_BOSSAPPEAR, this);
        // Only a boss that found no ground is retried; a data error would fail again.
        if (!Spawn(spawnInfo->bossKey, true) && TableManager::EnemyStatInfoTable().IsExist(spawnInfo->bossKey))
            m_bossPending = true;
    }
    if (enemy->StatInfo() && infoCallBack) infoCallBack(*enemy->StatInfo());
    EventManager::emit(EVENT_TYPE::INGAME_ENEMYDEAD, this, IntPair(killNum, BossNum()));
    if (enemy->IsBoss() && GameManager::GameState() != GameState::InGameEnd) {
        EventManager::emit(EVENT_TYPE::INGAME_STAGECLEAR, this, true);
    }
    ReturnToPool(enemy);
}

void EnemySpawner::ReturnToPool(EnemyController* enemy) {
    enemy->gameObject()->SetActive(false);
    if (enemyPool) enemyPool->push(enemy->gameObject());
}

void EnemySpawner::RemoveAll() {
    for (EnemyController* enemy : activeList) ReturnToPool(enemy);
    activeList.clear();
}

void EnemySpawner::ClearObjectPool() {
    if (enemyPool) enemyPool->clear();
}

}  // namespace wm
