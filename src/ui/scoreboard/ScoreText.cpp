/*
 * Builds and fills one scoreboard row. RegisterTemplate makes Build available under the template
 * path, Init ties a finished row to a score, and SetContent writes rank, id and score into the
 * widgets. The row does not watch its score: the texts change only when SetContent is called
 * again.
 */
#include "ui/scoreboard/ScoreText.h"

#include "core/SceneData.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Templates.h"
#include "platform/widgets/Image.h"
#include "platform/widgets/Text.h"
#include "run/PlayerScore.h"
#include "ui/UiBuilder.h"

namespace wm {

// A null score is stored but leaves the texts untouched. ScoreBoard reads the pointer unchecked
// while sorting, so rows placed there need a real score.
void ScoreText::Init(int rank, const wm::PlayerScore* playerScore_) {
    playerScore = playerScore_;
    if (!playerScore) return;
    SetContent(rank, playerScore->Id(), std::to_string(playerScore->Score()));
}

void ScoreText::SetContent(int rank, const std::string& id, const std::string& score) {
    // Rows with equal top scores still get different ranks, so the icon shows on just one of them;
    // the placeholder rank 0 hides it.
    if (bestImage) bestImage->gameObject()->SetActive(rank == 1);
    if (idText) {
        idText->color = id == kPlayerId ? Color(0.2f, 0.9f, 0.3f, 1) : Color::White();
        idText->SetText(id);
    }
    if (rankText) rankText->SetText(std::to_string(rank) + ".");
    if (scoreText) scoreText->SetText(score + " Kill");
}

GameObject* ScoreText::Build() {
    const SceneData& data = SceneData::Get("HUD");
    const Vec3 size = data.Vector("ScoreBoard", "rowSize", {300, 34, 0});
    const float font = data.Float("ScoreBoard", "fontSize", 24);
    GameObject* obj = GameObject::Create("ScoreText", nullptr, false);
    Widget* row = obj->AddComponent<Widget>();
    row->SetAnchor({0.5f, 0});
    row->pivot = {0.5f, 0};
    row->size = {size.x, size.y};
    row->raycastTarget = false;
    auto* score = obj->AddComponent<ScoreText>();
    Transform* t = &obj->transform();

    // The icon is a square 6 units smaller than the row height: 28 by 28 for the default 34.
    score->bestImage = ui::MakeImage("BestImage", t, "UI/IconStar", {16, 0}, {size.y - 6, size.y - 6},
                                     UiStyle::Get().accent, {0, 0.5f});
    score->rankText = ui::MakeText("RankText", t, "", {60, 0}, {50, size.y}, font, Color::White(), {0, 0.5f});
    score->rankText->align = TextAlign::Right;
    score->idText = ui::MakeText("IdText", t, "", {150, 0}, {130, size.y}, font, Color::White(), {0, 0.5f});
    score->idText->align = TextAlign::Left;
    // Anchored to the right edge, hence the negative x, while the other parts are measured from
    // the left.
    score->scoreText = ui::MakeText("ScoreText", t, "", {-55, 0}, {110, size.y}, font, Color::White(), {1, 0.5f});
    score->scoreText->align = TextAlign::Right;
    for (Text* text : {score->rankText, score->idText, score->scoreText}) text->outline = true;
    return obj;
}

void ScoreText::RegisterTemplate() {
    // The check lets every board call this from its Awake; a template already under the path is
    // kept.
    if (!Templates::Exists(kTemplatePath)) Templates::Register(kTemplatePath, &ScoreText::Build, false);
}

}  // namespace wm
