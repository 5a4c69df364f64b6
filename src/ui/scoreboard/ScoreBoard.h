#pragma once
// The live kill ranking of the run: one row per kill tag from its first kill, re-sorted
// on every score change, highest first; equal counts keep the order of first kills (the
// run controller ranks the same way). Rows go at the stage end and on return to the menu.

#include <any>
#include <string>
#include <utility>
#include <vector>

#include "core/EventManager.h"
#include "platform/engine/Component.h"

namespace wm {

class PlayerScore;
class ScoreText;
class Transform;

class ScoreBoard : public Component {
public:
    // Parent of the rows; rows stack downwards from its top in rank order.
    Transform* layoutGroup = nullptr;
    // Template path of a row.
    std::string scoreTextPrefab;
    // Rows by kill tag in the order the tags made their first kill.
    std::vector<std::pair<std::string, ScoreText*>> scoreTextDic;
    // Reference units from one row to the next.
    float rowSpacing = 38;

    ScoreBoard();

    void InGameKillScoreUpdate(EVENT_TYPE eventType, Component* sender, const std::any& param);
    void InGameStageClear(EVENT_TYPE eventType, Component* sender, const std::any& param);
    void OutGameInit(EVENT_TYPE eventType, Component* sender, const std::any& param);
    void ScoreClear();

    // Rows in displayed order (rank 1 first).
    const std::vector<ScoreText*>& Rows() const { return m_sorted; }
    ScoreText* Find(const std::string& id) const;

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    void Update(const PlayerScore& playerScore);

    std::vector<ScoreText*> m_sorted;
    bool m_subscribed = false;
};

}  // namespace wm
