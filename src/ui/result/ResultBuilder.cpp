// The stage result laid out in code: a dimming backdrop, the board with rank, kills,
// gold and diamonds, the failure title over it on a loss, the close and video buttons
// under it, the celebration as particle effects, and the roulette popup over everything.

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

// A particle effect drawn on the result screen; it plays whenever the panel shows it.
GameObject* Effect(const std::string& name, Transform* parent, Vec2 at, const std::string& sprite,
                   ParticleSettings settings) {
    GameObject* obj = GameObject::Create(name, parent);
    auto* view = obj->AddComponent<ParticleImage>();  // the object's one widget
    view->sprite = sprite;
    view->raycastTarget = false;
    view->offset = at;
    view->size = {0, 0};
    settings.onScreen = true;
    settings.unscaledTime = true;
    settings.playOnAwake = true;
    obj->AddComponent<ParticleSystem>(std::move(settings));
    return obj;
}

// Fades each particle out over the last part of its life.
std::vector<ColorKey> FadeOut(float from = 0.6f) { return {{0, Color::White()}, {from, Color::White()}, {1, Color::Clear()}}; }

// Stars bursting out of the rank, falling away, again and again while it shows a win.
ParticleSettings StarBurst(Color color) {
    ParticleSettings s;
    s.duration = 1.4f;
    s.loop = true;
    s.emissionRate = 0;
    s.bursts = {{0, 18}};
    s.shape = EmitShape::Circle;
    s.radius = 10;
    s.startSpeedMin = 220, s.startSpeedMax = 460;
    s.startLifetimeMin = 0.8f, s.startLifetimeMax = 1.3f;
    s.startSizeMin = 26, s.startSizeMax = 48;
    s.endSizeScale = 0.4f;
    s.gravity = {0, 0, 520};
    s.startColor = color;
    s.colorOverLife = FadeOut();
    s.maxParticles = 64;
    return s;
}

// Confetti raining from a line across the top of the screen.
ParticleSettings Confetti(Color color) {
    ParticleSettings s;
    s.duration = 1;
    s.loop = true;
    s.emissionRate = 11;
    s.shape = EmitShape::Cone;
    s.radius = 640;
    s.angle = 20;
    s.startSpeedMin = 120, s.startSpeedMax = 260;
    s.startLifetimeMin = 2.6f, s.startLifetimeMax = 3.6f;
    s.startSizeMin = 10, s.startSizeMax = 20;
    s.gravity = {0, 0, 90};
    s.startColor = color;
    s.colorOverLife = FadeOut(0.8f);
    s.maxParticles = 96;
    return s;
}

// Grey ash drifting down over a loss.
ParticleSettings Ash() {
    ParticleSettings s;
    s.duration = 1;
    s.loop = true;
    s.emissionRate = 14;
    s.shape = EmitShape::Cone;
    s.radius = 640;
    s.angle = 12;
    s.startSpeedMin = 40, s.startSpeedMax = 90;
    s.startLifetimeMin = 4, s.startLifetimeMax = 6;
    s.startSizeMin = 10, s.startSizeMax = 26;
    s.startColor = {0.55f, 0.56f, 0.6f, 0.55f};
    s.colorOverLife = FadeOut(0.7f);
    s.maxParticles = 96;
    return s;
}

// Coins jumping out of the gold row once it lands.
ParticleSettings CoinBurst() {
    ParticleSettings s;
    s.duration = 2;
    s.loop = true;
    s.emissionRate = 0;
    s.bursts = {{0, 14}};
    s.shape = EmitShape::Circle;
    s.radius = 6;
    s.startSpeedMin = 140, s.startSpeedMax = 300;
    s.startLifetimeMin = 0.7f, s.startLifetimeMax = 1.1f;
    s.startSizeMin = 22, s.startSizeMax = 34;
    s.gravity = {0, 0, 700};
    s.colorOverLife = FadeOut();
    s.maxParticles = 32;
    return s;
}

// A dust cloud puffing out from under the failure title as it lands.
ParticleSettings DustPuff() {
    ParticleSettings s;
    s.duration = 3;
    s.emissionRate = 0;
    s.bursts = {{0, 36}};
    s.shape = EmitShape::Circle;
    s.radius = 220;
    s.startSpeedMin = 40, s.startSpeedMax = 160;
    s.startLifetimeMin = 1.2f, s.startLifetimeMax = 2.2f;
    s.startSizeMin = 50, s.startSizeMax = 110;
    s.endSizeScale = 2.2f;
    s.startColor = {0.62f, 0.56f, 0.48f, 0.55f};
    s.colorOverLife = FadeOut(0.3f);
    s.maxParticles = 48;
    return s;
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
    panel->bestParticles = {Effect("BestStars", t, {-470, -20}, "UI/IconStar", StarBurst(style.accent)),
                            Effect("BestConfettiA", t, {0, -380}, "UI/Confetti", Confetti(style.accent)),
                            Effect("BestConfettiB", t, {0, -380}, "UI/Confetti", Confetti({0.35f, 0.85f, 1.0f})),
                            Effect("BestConfettiC", t, {0, -380}, "UI/Confetti", Confetti({1.0f, 0.4f, 0.7f}))};
    panel->loseParticles = {Effect("LoseAsh", t, {0, -380}, "UI/Puff", Ash())};
    panel->goldParticles = Effect("GoldBurst", t, {440, 55}, "UI/SmallGoldIcon", CoinBurst());
    panel->dustParticles = Effect("Dust", t, {0, -230}, "UI/Puff", DustPuff());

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
