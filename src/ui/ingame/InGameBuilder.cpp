// The run's screens laid out in code against the 1280x720 reference screen.

#include "ui/ingame/InGameBuilder.h"

#include "platform/widgets/Canvas.h"

#include "core/SceneData.h"
#include "platform/engine/GameObject.h"
#include "platform/widgets/Button.h"
#include "platform/widgets/Canvas.h"
#include "platform/widgets/Image.h"
#include "platform/widgets/Text.h"
#include "presentation/FloatingTextComponent.h"
#include "ui/Screens.h"
#include "ui/UiBuilder.h"
#include "ui/UiText.h"
#include "ui/ingame/BossPanel.h"
#include "ui/ingame/InGameUI.h"
#include "ui/ingame/TextBar.h"
#include "ui/ingame/UI_InGameInfoPanel.h"
#include "ui/overlay/ObjectInfoPanel.h"
#include "ui/overlay/ObjectInfoUI.h"
#include "ui/overlay/ObjectUI.h"
#include "ui/overlay/UI_ZombieSettingPanel.h"
#include "ui/scoreboard/ScoreBoard.h"
#include "vehicle/WeaponCrosshair.h"

namespace wm {
namespace {

// The frame comes first, then the fill, then the caption, so the text lies over the fill. Both
// parts are children of the frame and are wired into the TextBar before it is returned, because
// its setters silently do nothing without them.
TextBar* MakeTextBar(const std::string& name, Transform* parent, Vec2 offset, Vec2 size, Color fillColor) {
    const UiStyle& style = UiStyle::Get();
    Image* frame = ui::MakePanel(name, parent, offset, size, {0.5f, 0});
    frame->raycastTarget = false;
    auto* bar = frame->gameObject()->AddComponent<TextBar>();
    Image* fill = ui::MakeImage(name + "Fill", &frame->transform(), "", {}, {}, fillColor);
    // Stretch takes the place of the empty offset and size given above, so the fill follows the
    // frame's size. As a horizontal fill from the left, an amount of 0.25 shows the left quarter
    // of the bar.
    fill->Stretch(4);
    fill->filled = true;
    fill->fillMethod = FillMethod::Horizontal;
    fill->fillOrigin = FillOrigin::Left;
    fill->raycastTarget = false;
    Text* text = ui::MakeText(name + "Text", &frame->transform(), "", {}, size, style.fontSize * 0.8f, style.text);
    text->outline = true;
    bar->fillImage = fill;
    bar->m_Text = text;
    return bar;
}

// Children are made in drawing order, from the floating texts at the bottom to the boss overlay on
// top, so moving a block changes what covers what. The UI_InGameInfoPanel has to exist before the
// pause button, whose callback captures its pointer.
GameObject* BuildInGame(Transform* parent, const InGameLinks& links, InGameScreens& out) {
    const UiStyle& style = UiStyle::Get();
    const SceneData& data = SceneData::Get("HUD");
    GameObject* screen = ui::MakeScreen(InGameUI::kName, parent, data.Int("InGame", "sortOrder", 10));
    // The arrows and the left stick drive the car here; Escape and Start pause.
    if (Canvas* canvas = screen->GetComponent<Canvas>()) canvas->navigable = false;
    Transform* root = &screen->transform();

    // Floating texts and per-enemy bars lie under the strip and the buttons.
    Widget* texts = ui::MakeGroup("FloatingTexts", root, {}, {});
    texts->Stretch();
    auto* floating = texts->gameObject()->AddComponent<FloatingTextComponent>();
    Widget* bars = ui::MakeGroup("HpBarParent", root, {}, {});
    bars->Stretch();

    // The aim marker: hidden until the aim stick is held.
    GameObject* crosshairObj = GameObject::Create("Crosshair", root);
    // The component sits on its own object, apart from the image it shows. The image's object can
    // then be switched off without switching off the component that has to bring it back.
    auto* crosshair = crosshairObj->AddComponent<Crosshair>();
    const float mark = data.Float("InGame", "crosshairSize", 64);
    // Anchored at {0, 0}, so its offset counts from the screen's top left corner.
    Image* marker = ui::MakeImage("CrosshairImage", root, "UI/Ring", {}, {mark, mark},
                                  data.ColorValue("InGame", "crosshairColor", style.accent), {0, 0});
    marker->raycastTarget = false;
    marker->gameObject()->SetActive(false);
    crosshair->image = marker->gameObject();

    Widget* strip = ui::MakeGroup("InGameInfoPanel", root, {0, 16}, {520, 130}, {0.5f, 0});
    // With the pivot at its top middle the strip hangs from y 16 and, being 130 high, ends at y
    // 146.
    strip->pivot = {0.5f, 0};
    Transform* t = &strip->transform();
    ui::MakeText("StageLabelText", t, UiText("Stage"), {-70, 26}, {160, 50}, style.fontSize, style.dimText, {0.5f, 0})
        ->outline = true;
    // The object's name has to stay equal to the panel's E_TEXT entry StageNumText, through which
    // the number is written later. The "1" is a placeholder until then.
    Text* stageNum = ui::MakeText("StageNumText", t, "1", {40, 26}, {80, 50}, style.fontSize * 1.4f, style.accent,
                                  {0.5f, 0});
    stageNum->outline = true;
    const Vec2 barSize{480, 60};
    // Both bars take the same place, since ShowBars never has them visible together. The boss bar
    // starts switched off to match isBossAppear being false.
    TextBar* zombieBar =
        MakeTextBar("ZombieTextBar", t, {0, 90}, barSize, data.ColorValue("InGame", "killBarColor", style.accent));
    TextBar* bossBar = MakeTextBar("BossTextBar", t, {0, 90}, barSize,
                                   data.ColorValue("InGame", "bossBarColor", Color(0.85f, 0.12f, 0.1f, 1)));
    bossBar->gameObject()->SetActive(false);
    auto* panel = strip->gameObject()->AddComponent<UI_InGameInfoPanel>();
    panel->ZombieTextBar = zombieBar;
    panel->BossTextBar = bossBar;
    // The button hangs from the screen's top right corner, at x 1210 of 1280, and is not a child
    // of the strip. The panel therefore needs its object in pauseBtn to switch it.
    Button* pause = ui::MakeButton("PauseButton", root, "", {-70, 70}, {96, 96}, [panel] { panel->PauseButton(); },
                                   false, {1, 0});
    // The icon ignores raycasts, so a tap on it still reaches the button beneath.
    ui::MakeImage("PauseIcon", &pause->transform(), "UI/IconPause", {}, {56, 56})->raycastTarget = false;
    panel->pauseBtn = pause->gameObject();

    // The scoreboard down the left edge.
    Widget* board = ui::MakeGroup("ScoreBoard", root, {180, 20}, {320, 300}, {0, 0});
    // With this pivot the offset names the middle of the top edge: x 180 and width 320 span x 20
    // to 340, starting at y 20.
    board->pivot = {0.5f, 0};
    out.scoreBoard = board->gameObject()->AddComponent<ScoreBoard>();
    out.scoreBoard->layoutGroup = &board->transform();
    // The component's own spacing is passed as the fallback, so it stays in force when the scene
    // data has no value.
    out.scoreBoard->rowSpacing = data.Float("ScoreBoard", "rowSpacing", out.scoreBoard->rowSpacing);

    // The boss warning covers everything and swallows taps while the run stands still.
    Image* flash = ui::MakeFullScreen("BossPanel", root, data.ColorValue("InGame", "bossFlashColor",
                                                                         Color(0.75f, 0.05f, 0.05f, 0.45f)));
    ui::MakeText("BossWarningText", &flash->transform(), UiText("BossWarning"), {}, {1000, 140}, style.titleSize,
                 Color::White())
        ->outline = true;
    auto* bossPanel = flash->gameObject()->AddComponent<BossPanel>();
    bossPanel->image = flash;
    // Switched off before the screen wakes. An active panel would start the warning at once and
    // freeze game time; InGameBossAppear switches it on when the boss comes.
    flash->gameObject()->SetActive(false);

    // Added last, so the widgets and the panel are in place when it wakes.
    auto* inGame = screen->AddComponent<InGameUI>();
    inGame->inGameInfoPanel = panel;
    // Handed over as it is: ShowBars does no lookup of its own, so with a null link the kill bar
    // is treated as that of a run without a horde.
    panel->enemySpawner = links.enemySpawner;
    inGame->floatingTextComponent = floating;
    inGame->hpBarParent = &bars->transform();
    inGame->bossPanel = flash->gameObject();
    out.inGame = inGame;
    return screen;
}

// The panel goes on a stretched child, not on the screen object itself. The spawner and camera
// links are passed on even when null, and the fallback sort order of 5 is below the HUD's 10.
GameObject* BuildObjectInfo(Transform* parent, const InGameLinks& links, InGameScreens& out) {
    GameObject* screen = ui::MakeScreen(ObjectInfoUI::kName, parent, SceneData::Get("HUD").Int("ObjectInfo", "sortOrder", 5));
    screen->AddComponent<ObjectInfoUI>();
    Widget* centre = ui::MakeGroup("ObjectInfoPanel", &screen->transform(), {}, {});
    centre->Stretch();
    auto* panel = centre->gameObject()->AddComponent<ObjectInfoPanel>();
    panel->enemySpawner = links.enemySpawner;
    panel->m_cam = links.camera;
    out.objectInfo = panel;
    return screen;
}

// The sort order is fixed at -30, below the fallbacks of the other two screens. CarPanel and
// ZombiePanel are separate children, so ObjectUI can switch each without the other.
GameObject* BuildObject(Transform* parent, const InGameLinks& links, InGameScreens& out) {
    GameObject* screen = ui::MakeScreen(ObjectUI::kName, parent, -30);
    GameObject* carPanel = GameObject::Create("CarPanel", &screen->transform());
    GameObject* zombiePanel = GameObject::Create("ZombiePanel", &screen->transform());
    auto* zombies = zombiePanel->AddComponent<UI_ZombieSettingPanel>();
    // The position in the array decides the role: 0 is the default figure, 1 to 4 are Z1 to Z4 and
    // 5 is the boss. Whoever fills InGameLinks has to keep this order.
    zombies->defaultEnmeyCon = links.zombieFigures[0];
    zombies->Z1 = links.zombieFigures[1];
    zombies->Z2 = links.zombieFigures[2];
    zombies->Z3 = links.zombieFigures[3];
    zombies->Z4 = links.zombieFigures[4];
    zombies->Boss = links.zombieFigures[5];
    auto* object = screen->AddComponent<ObjectUI>();
    object->CarPanel = carPanel;
    object->ZombiePanel = zombiePanel;
    object->carShowControl = links.carShowControl;
    out.object = object;
    return screen;
}

}  // namespace

// Each builder fills its own part of the result through the reference, so the result is complete
// only after all three calls. InGameUI and ObjectUI are registered under a canvas type, while
// ObjectInfo is added only as a root.
InGameScreens BuildInGameScreens(ScreenSet& set, const InGameLinks& links) {
    InGameScreens out;
    Transform* parent = set.Parent();
    set.AddCanvas(CanvasType::InGameUI, BuildInGame(parent, links, out));
    set.AddCanvas(CanvasType::ObjectUI, BuildObject(parent, links, out));
    set.AddScreenRoot(BuildObjectInfo(parent, links, out));
    return out;
}

}  // namespace wm
