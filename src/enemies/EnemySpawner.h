#pragma once
// Fills the arena during a run. Every half second of game time, while fewer enemies
// than the stage allows are alive and its spawn budget lasts, one spawn step adds the
// stage's default zombie and, on their own periods, the special groups. Every zombie
// that leaves the arena counts toward the boss, whoever killed it; when the boss dies
// the stage is cleared. Zombies come from a pool made when the spawner starts; when it runs
// dry it grows to the stage's living cap at once, and Init sizes the navigation crowd for
// that cap, so neither grows step by step in the middle of a run.
//
// Horde mode (SetHorde(N), `--horde N`): spawning fills the arena with N default zombies
// at once and tops it up to N every frame; no budget, no boss, the stage never clears.
//
// The run controller drives it: Init(stage, callback, car) prepares a stage (nothing
// alive, routine stopped); INGAME_SETSPAWN true starts spawning, false pauses it.
// Published: INGAME_ENEMYDEAD (kills, bossNum), INGAME_BOSSAPPEAR, INGAME_STAGECLEAR(true).

#include <any>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "core/EventTypes.h"
#include "core/ObjectPool.h"
#include "platform/engine/Component.h"

namespace wm {

class EnemyController;
class GameObject;
class Transform;
struct EnemyStatInfo;
struct SpawnInfo;
struct StageInfo;

class EnemySpawner : public Component {
public:
    static constexpr int kPoolSize = 100;
    static constexpr float kSpawnInterval = 0.5f;
    static constexpr float kSpawnRadius = 70;
    // Draws of a spawn point before that spawn is given up (no surface near them).
    static constexpr int kSpawnAttempts = 5;
    // Horde zombies come no nearer the car than this.
    static constexpr float kHordeClearance = 25;

    using InfoCallBack = std::function<void(const EnemyStatInfo&)>;
    // A random live rival car to chase, or null; rival cars plug in here.
    using RivalPicker = std::function<Transform*()>;

    std::string enemyPrefab;
    RivalPicker aIController;
    EnemyController* curBoss = nullptr;
    std::unique_ptr<ObjectPool<GameObject*>> enemyPool;
    std::vector<EnemyController*> activeList;
    std::shared_ptr<const StageInfo> stageInfo;
    std::shared_ptr<const SpawnInfo> spawnInfo;
    InfoCallBack infoCallBack;
    Transform* target = nullptr;
    int killNum = 0;
    int spawnNum = 0;
    int enemyId = 0;
    int defaultZNum = 0;
    int poolSize = kPoolSize;

    EnemySpawner();

    int activeEnemyCount() const { return static_cast<int>(activeList.size()); }
    EnemyController* CurBoss() const { return curBoss; }
    const std::vector<EnemyController*>& ActiveList() const { return activeList; }
    int BossNum() const;
    bool IsSpawning() const { return IsRoutineRunning(m_spawnRoutine); }
    // Spawns lost for want of a navigation surface in this run.
    int SkippedSpawns() const { return m_skipped; }

    void Init(std::shared_ptr<const StageInfo> stage, InfoCallBack callback, Transform* car);
    // The same with the spawn record given rather than looked up by the stage's spawnKey.
    void Init(std::shared_ptr<const StageInfo> stage, std::shared_ptr<const SpawnInfo> spawn, InfoCallBack callback,
              Transform* car);
    void SetTarget(Transform* car);
    void SetSpawn(EVENT_TYPE eventType, Component* sender, const std::any& param);
    void Remove(EnemyController* enemy);
    void RemoveAll();
    void ClearObjectPool();
    // One step of the spawn routine's rhythm (the routine calls it below the living cap).
    void SpawnStep();
    // 0 turns horde mode off. Kept across Init.
    void SetHorde(int count);
    int HordeSize() const { return m_horde; }
    // Spawns default zombies until `HordeSize()` are alive (or a spawn fails).
    void FillHorde();

protected:
    void Start() override;
    void OnDestroy() override;

private:
    Routine SpawnRoutine();
    void StopSpawnRoutine();
    bool EnsurePool();
    // Pool and crowd room for the living cap of the stage (or the horde).
    void ReserveForStage();
    int LivingPeak() const;
    // The spawned enemy, or null when the budget, the data or the surface said no.
    EnemyController* Spawn(const std::string& statKey, bool boss);
    void ReturnToPool(EnemyController* enemy);

    RoutineHandle m_spawnRoutine = 0;
    bool m_registered = false;
    bool m_bossPending = false;
    int m_skipped = 0;
    int m_horde = 0;
};

}  // namespace wm
