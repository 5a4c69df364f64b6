#pragma once
// Frames one stage attempt: prepares the stage of the player's progress, resets the run's
// tallies at the start, adds up the gold, diamonds and kills of the run, and at the end plays
// half a second of slow motion, ranks the player among the killers and publishes the result.
// Only the first stage end of a run counts: a car dying during the boss's slow motion
// must not turn a clear into a loss (or pay twice).

#include <any>
#include <memory>
#include <string>
#include <vector>

#include "core/EventManager.h"
#include "platform/engine/Component.h"
#include "platform/engine/Routine.h"
#include "run/PlayerScore.h"

namespace wm {

class CarController;
class CarInfoTable;
class EnemySpawner;
struct EnemyStatInfo;
struct StageInfo;

class InGameController : public Component {
public:
    static constexpr float kEndTimeScale = 0.3f;
    static constexpr float kEndSeconds = 0.5f;
    static constexpr int kFrameRate = 40;

    EnemySpawner* enemySpawner = nullptr;
    CarController* carController = nullptr;
    // The car records for the payout; the table manager's when not set.
    CarInfoTable* carTable = nullptr;
    int inGameGetGold = 0;
    int inGameGetDia = 0;

    void SetStage(std::shared_ptr<const StageInfo> stage);
    void Init();
    void EnemyDead(const EnemyStatInfo& info);

    // The run's killers in order of their first kill.
    const std::vector<PlayerScore*>& PlayerScores() const { return playerScoreDic; }
    // The killer's entry of this run, or null.
    const PlayerScore* FindScore(const std::string& tag) const;
    // True from the first stage end of a run until the next run start or Init.
    bool RunEnded() const { return m_runEnded; }
    // 1-based rank of "Player" among the current entries (stable by first kill); 0 without a kill.
    int PlayerRank() const;
    // The current entries ranked: most kills first, earlier first kill first on a tie.
    std::vector<const PlayerScore*> Standings() const;

protected:
    void Awake() override;
    void Start() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    void InGameStart(EVENT_TYPE type, Component* sender, const std::any& param);
    void InGameStageClear(EVENT_TYPE type, Component* sender, const std::any& param);
    void InGameSelectCar(EVENT_TYPE type, Component* sender, const std::any& param);
    void AddEXP(EVENT_TYPE type, Component* sender, const std::any& param);
    void AddGold(EVENT_TYPE type, Component* sender, const std::any& param);
    void AddDia(EVENT_TYPE type, Component* sender, const std::any& param);
    void OutGameInit(EVENT_TYPE type, Component* sender, const std::any& param);
    void InGameKillEnemy(EVENT_TYPE type, Component* sender, const std::any& param);
    void Subscribe(bool on);

    Routine EndInterver(bool isClear);
    void ResetTallies();
    void ClearScores();
    void PublishMission();
    void LogStandings() const;
    CarInfoTable& Cars() const;

    // This run's entries, in order of first kill; the objects live in m_scoreStore so that a
    // PlayerScore handed to the scoreboard stays valid after the run's entries are emptied.
    std::vector<PlayerScore*> playerScoreDic;
    std::vector<std::unique_ptr<PlayerScore>> m_scoreStore;
    RoutineHandle m_endRoutine = 0;
    bool m_runEnded = false;
    bool m_subscribed = false;
};

}  // namespace wm
