// The stage result laid out in code: a dimming backdrop, the board with rank, kills,
// gold and diamonds, the failure title over it on a loss, the close and video buttons
// under it, and the roulette popup over everything.

#include "platform/engine/GameObject.h"
#include "platform/widgets/Button.h"
#include "platform/widgets/Image.h"
#include "platform/widgets/Text.h"
#include "ui/UiBuilder.h"
#include "ui/UiText.h"
#include "ui/mapselect/RunScreens.h"
#include "ui/result/GameResultPanel.h"
#include "ui/result/GameResultUI.h"

namespace wm {
namespace {

// A few copies of one picture around a point: the stand-in for a particle burst.
GameObject* Burst(const std::string& name, Transform* parent, Vec2 at, const std::string& sprite, float spread,
                  float size, Color color) {
    Widget* group = ui::MakeGroup(name, parent, at, {spread * 2, spread * 2});
    const Vec2 spots[] = {{-1, -0.6f}, {1, -0.6f}, {-0.7f, 0.8f}, {0.7f, 0.8f}, {0, -1}};
    int i = 0;
    for (const Vec2& s : spots) {
        ui::MakeImage(name + std::to_string(i++), &group->transform(), sprite, {s.x * spread, s.y * spread},
                      {size, size}, color);
    }
    return group->gameObject();
}

Text* Row(const std::string& name, Transform* board, const std::string& label, float y, Text** valueOut) {
    const UiStyle& style = UiStyle::Get();
    // Clear of the row icons at the board's left edge.
    Text* caption = ui::MakeText(name + "Label", board, label, {-110, y}, {260, 64}, style.fontSize * 1.1f,
                                 style.dimText);
    caption->align = TextAlign::Left;
    Text* value = ui::MakeText(name + "Text", board, "", {170, y}, {300, 72}, style.fontSize * 1.6f, style.text);
    value->align = TextAlign::Right;
    *valueOut = value;
    return caption;
}

}  // namespace

GameObject* BuildGameResult(Transform* parent, GameResultUI** screenOut) {
    const UiStyle& style = UiStyle::Get();
    GameObject* screen = ui::MakeScreen(GameResultUI::kName, parent, 30);
    auto* ui = screen->AddComponent<GameResultUI>();

    // Asleep until a stage ends: waking it resets its look.
    Widget* body = ui::MakeGroup("GameResultPanel", &screen->transform(), {}, {}, {});
    body->Stretch();
    body->gameObject()->SetActive(false);
    Image* background = ui::MakeFullScreen("ResultBackground", &body->transform(), {0, 0, 0, 0});
    Transform* t = &body->transform();

    Image* board = ui::MakePanel("ResultBoard", t, {0, 10}, {700, 400});
    board->raycastTarget = false;
    Transform* b = &board->transform();
    Text *rank = nullptr, *kills = nullptr, *gold = nullptr, *dia = nullptr;
    Row("Rank", b, UiText("Rank"), -130, &rank);
    Row("ZombieKill", b, UiText("Result_Kills"), -45, &kills);
    Row("Gold", b, UiText("Gold"), 45, &gold);
    Row("Dia", b, UiText("Dia"), 130, &dia);
    ui::MakeImage("GoldIcon", b, "UI/SmallGoldIcon", {-300, 45}, {44, 44}, Color::White());
    ui::MakeImage("DiaIcon", b, "UI/SmallDiamondIcon", {-300, 130}, {44, 44}, Color::White());

    auto* panel = body->gameObject()->AddComponent<GameResultPanel>();
    panel->background = background;
    panel->rankText = rank;
    panel->zombieKillText = kills;
    panel->goldText = gold;
    panel->diaText = dia;
    // The celebrations play beside the board, never over its figures.
    panel->bestParticles = {Burst("BestStars", t, {-470, -20}, "UI/IconStar", 80, 48, style.accent),
                            Burst("BestRings", t, {470, -20}, "UI/Ring", 80, 60, style.accent)};
    panel->loseParticles = {Burst("LoseRings", t, {-470, 10}, "UI/Ring", 80, 70, {0.5f, 0.52f, 0.56f, 0.6f})};
    panel->goldParticles = Burst("GoldBurst", t, {440, 55}, "UI/SmallGoldIcon", 50, 34, Color::White());
    Image* dust = ui::MakeImage("Dust", t, "UI/GradientV", {0, -230}, {760, 90}, {0.45f, 0.42f, 0.38f, 0.5f});
    dust->preserveAspect = false;
    panel->dustParticles = dust->gameObject();

    panel->clearText = ui::MakeText("ClearText", t, UiText("StageFailed"), {0, -270}, {900, 120},
                                    style.titleSize, {0.9f, 0.25f, 0.2f, 1});

    Button* close = ui::MakeButton("ResultCloseButton", t, UiText("Ok"), {-170, 280}, {300, style.buttonHeight},
                                   [panel] { panel->CloseButton(); });
    Button* reward = ui::MakeButton("ResultRewardButton", t, "", {170, 280}, {300, style.buttonHeight},
                                    [panel] { panel->Reward(); }, true);
    ui::MakeImage("ResultRewardIcon", &reward->transform(), "UI/IconPlay", {-110, 0}, {44, 44});
    ui::MakeText("ResultRewardCaption", &reward->transform(), UiText("TripleReward"), {25, 0}, {220, 80},
                 style.fontSize, style.text);
    panel->closeButton = close->gameObject();
    panel->rewardButton = reward->gameObject();
    panel->skillRoulettePopup = BuildSkillRoulettePopup(t);

    ui->gameResultPanel = panel;
    if (screenOut) *screenOut = ui;
    return screen;
}

}  // namespace wm
