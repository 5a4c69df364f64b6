// The stage result laid out in code: a dimming backdrop, the board with rank, kills,
// gold and diamonds, the failure title over it on a loss, the close and video buttons
// under it, the celebration as particle effects, and the roulette popup over everything.

#include <optional>

#include "core/ParticleLooks.h"
#include "platform/engine/GameObject.h"
#include "platform/particles/ParticleSystem.h"
#include "platform/widgets/ParticleImage.h"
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

// A particle effect drawn on the result screen, the look `look` (Scene/Looks/ResultEffects.json,
// its material the sprite); it plays whenever the panel shows it.
GameObject* Effect(const std::string& name, Transform* parent, Vec2 at, const std::string& look,
                   std::optional<Color> tint = std::nullopt) {
    ParticleSettings settings = ParticleLook(look);
    if (tint) settings.startColor = *tint;
    GameObject* obj = GameObject::Create(name, parent);
    auto* view = obj->AddComponent<ParticleImage>();  // the object's one widget
    view->sprite = settings.material;
    view->raycastTarget = false;
    view->offset = at;
    view->size = {0, 0};
    settings.onScreen = true;
    settings.unscaledTime = true;
    settings.playOnAwake = true;
    obj->AddComponent<ParticleSystem>(std::move(settings));
    return obj;
}

const LookNeeds kNeeds("Particles", {"Result.Stars", "Result.Confetti.A", "Result.Confetti.B", "Result.Confetti.C",
                                     "Result.Ash", "Result.Coins", "Result.Dust"});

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
    Text* rankCaption = Row("Rank", b, UiText("Rank"), -130, &rank);
    Row("ZombieKill", b, UiText("Result_Kills"), -45, &kills);
    Row("Gold", b, UiText("Gold"), 45, &gold);
    Row("Dia", b, UiText("Dia"), 130, &dia);
    ui::MakeImage("GoldIcon", b, "UI/SmallGoldIcon", {-300, 45}, {44, 44}, Color::White());
    ui::MakeImage("DiaIcon", b, "UI/SmallDiamondIcon", {-300, 130}, {44, 44}, Color::White());

    auto* panel = body->gameObject()->AddComponent<GameResultPanel>();
    panel->background = background;
    panel->rankText = rank;
    panel->rankCaption = rankCaption;
    panel->zombieKillText = kills;
    panel->goldText = gold;
    panel->diaText = dia;
    // The celebrations play beside the board, never over its figures.
    // The stars and the first confetti wear the style's accent.
    panel->bestParticles = {Effect("BestStars", t, {-470, -20}, "Result.Stars", style.accent),
                            Effect("BestConfettiA", t, {0, -380}, "Result.Confetti.A", style.accent),
                            Effect("BestConfettiB", t, {0, -380}, "Result.Confetti.B"),
                            Effect("BestConfettiC", t, {0, -380}, "Result.Confetti.C")};
    panel->loseParticles = {Effect("LoseAsh", t, {0, -380}, "Result.Ash")};
    panel->goldParticles = Effect("GoldBurst", t, {440, 55}, "Result.Coins");
    panel->dustParticles = Effect("Dust", t, {0, -230}, "Result.Dust");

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
