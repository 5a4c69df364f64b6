/*
 * Keeps a ranked list of rows in step with score events. A score update adds a row for a new id
 * and then re-sorts and rewrites all rows; stage clear and OUTGAME_INIT both end in ScoreClear.
 * scoreTextDic holds the rows in order of arrival, and m_sorted is rebuilt from it on each update
 * as the display order. Rows keep pointers to their PlayerScore objects, which every update reads
 * again, so those objects must live until the rows are cleared.
 */
#include "ui/scoreboard/ScoreBoard.h"

#include <algorithm>

#include "platform/engine/GameObject.h"
#include "platform/engine/Log.h"
#include "platform/engine/Templates.h"
#include "platform/widgets/Widget.h"
#include "run/PlayerScore.h"
#include "ui/scoreboard/ScoreText.h"

namespace wm {

ScoreBoard::ScoreBoard() : scoreTextPrefab(ScoreText::kTemplatePath) {}

void ScoreBoard::Awake() {
    // Registers only the default path; a board given another path relies on that template being
    // registered elsewhere.
    if (scoreTextPrefab == ScoreText::kTemplatePath) ScoreText::RegisterTemplate();
    if (!layoutGroup) layoutGroup = &transform();
    EventManager::on(EVENT_TYPE::INGAME_SCOREUPDATE, OnEvent::Bind(this, &ScoreBoard::InGameKillScoreUpdate));
    EventManager::on(EVENT_TYPE::INGAME_STAGECLEAR, OnEvent::Bind(this, &ScoreBoard::InGameStageClear));
    EventManager::on(EVENT_TYPE::OUTGAME_INIT, OnEvent::Bind(this, &ScoreBoard::OutGameInit));
    m_subscribed = true;
}

void ScoreBoard::OnDestroy() {
    // Without Awake nothing was subscribed, so there is nothing to take off. The calls below build
    // their bindings anew, so removal relies on these matching the ones made in Awake.
    if (!m_subscribed) return;
    EventManager::off(EVENT_TYPE::INGAME_SCOREUPDATE, OnEvent::Bind(this, &ScoreBoard::InGameKillScoreUpdate));
    EventManager::off(EVENT_TYPE::INGAME_STAGECLEAR, OnEvent::Bind(this, &ScoreBoard::InGameStageClear));
    EventManager::off(EVENT_TYPE::OUTGAME_INIT, OnEvent::Bind(this, &ScoreBoard::OutGameInit));
}

void ScoreBoard::InGameKillScoreUpdate(EVENT_TYPE, Component*, const std::any& param) {
    // The run controller publishes a pointer; a boxed copy is taken too (tests, tools).
    if (const PlayerScore* const* score = EventParam<PlayerScore*>(param)) {
        if (*score) Update(**score);
        return;
    }
    // std::any matches exact types only, so the const pointer needs its own try. A null pointer of
    // either type is dropped without a warning.
    if (const PlayerScore* const* score = EventParam<const PlayerScore*>(param)) {
        if (*score) Update(**score);
        return;
    }
    Log::Warning("ScoreBoard: INGAME_SCOREUPDATE without a PlayerScore");
}

void ScoreBoard::InGameStageClear(EVENT_TYPE, Component*, const std::any&) { ScoreClear(); }
void ScoreBoard::OutGameInit(EVENT_TYPE, Component*, const std::any&) { ScoreClear(); }

// A linear search, because the rows sit in a vector to preserve arrival order, which settles ties
// in the sort.
ScoreText* ScoreBoard::Find(const std::string& id) const {
    for (const auto& [key, row] : scoreTextDic) {
        if (key == id) return row;
    }
    return nullptr;
}

void ScoreBoard::Update(const PlayerScore& playerScore) {
    if (!Find(playerScore.Id())) {
        GameObject* obj = Templates::Instantiate(scoreTextPrefab, layoutGroup);
        ScoreText* row = obj ? obj->GetComponent<ScoreText>() : nullptr;
        if (!row) {
            Log::Error("ScoreBoard: template \"" + scoreTextPrefab + "\" gives no ScoreText row");
            if (obj) GameObject::Destroy(obj);
            return;
        }
        obj->SetActive(true);
        // Rank 0 is a placeholder; the loop at the end of this call writes the real rank.
        row->Init(0, &playerScore);
        scoreTextDic.emplace_back(playerScore.Id(), row);
    }

    m_sorted.clear();
    for (const auto& entry : scoreTextDic) m_sorted.push_back(entry.second);
    // Must be a stable sort over the rows in arrival order: A 2, B 3, C 2 becomes B, A, C, with A
    // before C because it arrived first.
    std::stable_sort(m_sorted.begin(), m_sorted.end(), [](const ScoreText* a, const ScoreText* b) {
        return a->PlayerScore()->Score() > b->PlayerScore()->Score();
    });
    // Slot i gets rank i + 1 and offset rowSpacing * i, so with the default 38 the first three
    // rows sit at 0, 38 and 76.
    for (size_t i = 0; i < m_sorted.size(); ++i) {
        ScoreText* row = m_sorted[i];
        const wm::PlayerScore* score = row->PlayerScore();
        row->SetContent(static_cast<int>(i) + 1, score->Id(), std::to_string(score->Score()));
        // The list shows the sorted order: slot i from the top.
        if (Widget* widget = row->GetComponent<Widget>()) widget->offset = {0, rowSpacing * static_cast<float>(i)};
    }
}

void ScoreBoard::ScoreClear() {
    // Both lists hold raw pointers to the rows, so they are emptied together with the destruction.
    for (const auto& entry : scoreTextDic) GameObject::Destroy(entry.second->gameObject());
    scoreTextDic.clear();
    m_sorted.clear();
}

}  // namespace wm
