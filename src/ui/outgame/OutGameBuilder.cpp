// The main menu laid out in code: the heading top left, the bottom bar, the settings popup.

#include "core/SceneData.h"
#include "platform/engine/GameObject.h"
#include "platform/widgets/Button.h"
#include "platform/widgets/Image.h"
#include "platform/widgets/Text.h"
#include "ui/Screens.h"
#include "ui/UiBuilder.h"
#include "ui/UiText.h"
#include "ui/common/ToggleSwitch.h"
#include "ui/outgame/OutGameUI.h"
#include "ui/outgame/UI_BottomPanel.h"
#include "ui/outgame/UI_MenuInfoPanel.h"
#include "ui/outgame/UI_SettingPopup.h"

namespace wm {
namespace {

// Anchor points as fractions of the parent, with y growing downwards: 0, 0 is the top left corner
// and 0.5, 1 the middle of the bottom edge.
constexpr Vec2 kTopLeft{0, 0};
constexpr Vec2 kBottom{0.5f, 1};

// With anchor and pivot both at the top left, y is the distance from the parent's top to the top
// of the text, so lines can be stacked by adding heights.
Text* MakeLeftText(const std::string& name, Transform* parent, float y, float height, float size, Color color) {
    Text* t = ui::MakeText(name, parent, "", {0, y}, {900, height}, size, color, kTopLeft);
    t->pivot = {0, 0};
    t->align = TextAlign::Left;
    return t;
}

// The heading's rows run from 0 to 110, 120 to 176, 180 to 228 and 230 to 274, which fits the
// group's height of 280. A taller row means moving those below it. The panel component is added
// last, once the texts it shows exist.
UI_MenuInfoPanel* BuildInfo(Transform* screen) {
    const UiStyle& style = UiStyle::Get();
    Widget* group = ui::MakeGroup("MenuInfo", screen, {48, 36}, {900, 280}, kTopLeft);
    group->pivot = {0, 0};
    Transform* t = &group->transform();
    // The name is shown as the logo picture; its text stays bound but is not drawn.
    Image* logo = ui::MakeImage("TitleLogo", t, "UI/Title", {0, 0}, {440, 110}, Color::White(), kTopLeft);
    logo->pivot = {0, 0};
    MakeLeftText("TitleText", t, 0, 110, style.titleSize, style.accent)->gameObject()->SetActive(false);
    MakeLeftText("CarNameText", t, 120, 56, style.fontSize * 1.3f, style.text);
    MakeLeftText("StageText", t, 180, 48, style.fontSize * 1.1f, style.text);
    MakeLeftText("MapNameText", t, 230, 44, style.fontSize, style.dimText);
    return group->gameObject()->AddComponent<UI_MenuInfoPanel>();
}

// Two faces at one place: "On" (accent) taps to off, "Off" taps to on.
ToggleSwitch* BuildSwitch(const std::string& name, Transform* parent, Vec2 offset) {
    Widget* group = ui::MakeGroup(name, parent, offset, {180, 76});
    // Added before the faces because their taps capture it. The faces are children of the same
    // object, so they do not outlive the switch in normal teardown.
    auto* sw = group->gameObject()->AddComponent<ToggleSwitch>();
    Button* on = ui::MakeButton("On", &group->transform(), UiText("Switch_On"), {}, {180, 76},
                                [sw] { sw->ToggleButtonTap(false); }, true);
    Button* off = ui::MakeButton("Off", &group->transform(), UiText("Switch_Off"), {}, {180, 76},
                                 [sw] { sw->ToggleButtonTap(true); });
    sw->on = on->gameObject();
    sw->off = off->gameObject();
    return sw;
}

// A question over the whole settings popup: its own shade keeps the switches out of reach.
GameObject* BuildResetCheck(Transform* shadeParent, UI_SettingPopup* popup) {
    const UiStyle& style = UiStyle::Get();
    // As a child of the settings shade, the question disappears whenever the settings popup is
    // hidden.
    Image* shade = ui::MakeFullScreen("ResetCheck", shadeParent, style.shade);
    Image* check = ui::MakePanel("ResetCheckPanel", &shade->transform(), {}, {600, 300});
    // The style's panel colour with its own alpha: nearly solid, so the rows underneath do not
    // show through the question.
    check->color = {style.panel.r, style.panel.g, style.panel.b, 0.98f};
    Transform* t = &check->transform();
    ui::MakeText("ResetCheckText", t, UiText("DataResetCheck"), {0, -50}, {540, 140}, style.fontSize, style.text);
    // The settings' reset button only leads to this question; DataReset is wired to this button
    // alone.
    ui::MakeButton("ResetYesButton", t, UiText("Yes"), {-130, 90}, {220, 84}, [popup] { popup->DataReset(); }, true);
    ui::MakeButton("ResetNoButton", t, UiText("No"), {130, 90}, {220, 84}, [popup] { popup->DataResetCancel(); });
    shade->gameObject()->SetActive(false);
    return shade->gameObject();
}

// Lays the popup out by offsets from the middle of a 680 by 600 panel. The rows sit 78 apart, at
// -152, -74, 4, 82 and 160, and are 76 high, which leaves 2 between them. The last one ends at 198
// and the buttons below begin at 200, so another row needs a taller panel or new offsets.
UI_SettingPopup* BuildSettings(Transform* screen) {
    const UiStyle& style = UiStyle::Get();
    Image* shade = ui::MakeFullScreen("SettingPopup", screen, style.shade);
    // The component comes before the widgets because the button taps capture it; the switches and
    // the rating button are handed to it as they are built.
    auto* popup = shade->gameObject()->AddComponent<UI_SettingPopup>();
    // A little below the middle, clear of the wallet bar at the top of the screen.
    Image* panel = ui::MakePanel("SettingPanel", &shade->transform(), {0, 40}, {680, 600});
    // Solid: the menu's buttons under it must not read through its rows.
    panel->color.a = 0.98f;
    Transform* t = &panel->transform();
    ui::MakeText("SettingTitleText", t, UiText("Settings"), {0, -230}, {500, 70}, style.fontSize * 1.6f, style.accent);
    Button* close = ui::MakeButton("CloseButton", t, "", {290, -230}, {76, 76}, [popup] { popup->Close(); });
    ui::MakeImage("CloseIcon", &close->transform(), "UI/IconClose", {}, {44, 44});

    // The label is 340 wide around -110, so it starts at -280; the narrower language label, 220
    // around -170, starts at the same edge.
    Text* music = ui::MakeText("MusicText", t, UiText("Music"), {-110, -152}, {340, 76}, style.fontSize * 1.1f, style.text);
    music->align = TextAlign::Left;
    popup->musicSwitch = BuildSwitch("MusicSwitch", t, {190, -152});
    Text* sfx = ui::MakeText("SfxText", t, UiText("SoundEffects"), {-110, -74}, {340, 76}, style.fontSize * 1.1f, style.text);
    sfx->align = TextAlign::Left;
    popup->sfxSwitch = BuildSwitch("SfxSwitch", t, {190, -74});

    // Each language's name in itself, so a player lost in the other one finds theirs.
    Text* language = ui::MakeText("LanguageText", t, UiText("Settings_Language"), {-170, 4}, {220, 76},
                                  style.fontSize * 1.1f, style.text);
    language->align = TextAlign::Left;
    // The two buttons span -45 to 125 and 140 to 310, clear of the label, which ends at -60. A
    // third language would not fit in this row.
    ui::MakeButton("LanguageEnButton", t, UiText("Language_en"), {40, 4}, {170, 76},
                   [popup] { popup->ChooseLanguage("en"); });
    ui::MakeButton("LanguageKoButton", t, UiText("Language_ko"), {225, 4}, {170, 76},
                   [popup] { popup->ChooseLanguage("ko"); });
    Text* cap = ui::MakeText("FrameCapText", t, UiText("FrameCap40"), {-110, 82}, {340, 76}, style.fontSize * 1.1f, style.text);
    cap->align = TextAlign::Left;
    popup->frameCapSwitch = BuildSwitch("FrameCapSwitch", t, {190, 82});
    Text* smooth = ui::MakeText("SmoothEdgesText", t, UiText("SmoothEdges"), {-110, 160}, {340, 76},
                                style.fontSize * 1.1f, style.text);
    smooth->align = TextAlign::Left;
    popup->antialiasingSwitch = BuildSwitch("SmoothEdgesSwitch", t, {190, 160});

    // Without a store page the reset button stands alone in the middle.
    const std::string storeUrl = UI_SettingPopup::ConfiguredStoreUrl(SceneData::Get("UI"));
    // With a store page the pair spans -295 to -15 and 15 to 295, leaving 30 between the two
    // buttons.
    ui::MakeButton("DataResetButton", t, UiText("DataReset"), {storeUrl.empty() ? 0.0f : -155.0f, 244}, {280, 88},
                   [popup] { popup->DataResetButtonTap(); });
    popup->ratingButton =
        ui::MakeButton("RatingButton", t, UiText("RateGame"), {155, 244}, {280, 88}, [popup] { popup->RatingApp(); });
    popup->SetStoreUrl(storeUrl);
    // Built after the panel so that it draws over it, and parented to the shade rather than the
    // panel so that it covers the whole screen.
    popup->resetCheck = BuildResetCheck(&shade->transform(), popup);
    shade->gameObject()->SetActive(false);
    return popup;
}

UI_BottomPanel* BuildBottomBar(Transform* screen) {
    const UiStyle& style = UiStyle::Get();
    // Made before the bar, so the darkening lies behind the buttons.
    Image* strip = ui::MakeImage("BottomStrip", screen, "UI/GradientV", {0, 0}, {0, 220}, {0, 0, 0, 0.55f}, kBottom);
    // Anchored to both bottom corners, the strip takes its width from the screen, which is why its
    // own width is 0. The pivot at its bottom edge makes the 220 reach upwards.
    strip->anchorMin = {0, 1};
    strip->anchorMax = {1, 1};
    strip->pivot = {0.5f, 1};
    // The gradient has to stretch to whatever width the screen has; keeping its proportions would
    // leave the sides bare.
    strip->preserveAspect = false;

    // The offset of -36 with a pivot at the bottom lifts the bar 36 above the screen's edge.
    Widget* bar = ui::MakeGroup("BottomPanel", screen, {0, -36}, {1040, 132}, kBottom);
    bar->pivot = {0.5f, 1};
    auto* panel = bar->gameObject()->AddComponent<UI_BottomPanel>();
    Transform* t = &bar->transform();
    const float h = style.buttonHeight;
    ui::MakeButton("GarageButton", t, UiText("Garage"), {-360, 0}, {280, h}, [panel] { panel->ShowGaragePanel(); });
    // The start button spans -190 to 190 between neighbours that end at -220 and begin at 220. It
    // is 24 taller and raised by 8, so it stands 20 above them and 4 below.
    Button* start = ui::MakeButton("StageStartButton", t, UiText("StageStart"), {0, -8}, {380, h + 24},
                                   [panel] { panel->StageStartButtonsTap(); }, true);
    // The label is found by the button's name with "Text" added; if the button is renamed without
    // changing this, the label silently keeps its default size.
    if (Transform* label = start->transform().Find("StageStartButtonText")) {
        label->gameObject()->GetComponent<Text>()->fontSize = style.fontSize * 1.4f;
    }
    ui::MakeButton("OptionButton", t, UiText("Settings"), {360, 0}, {280, h}, [panel] { panel->ShowOption(); });
    return panel;
}

}  // namespace

// The returned object owns the whole menu; the component is also given out through outGame, which
// may be null. The panels are built first and then linked to the menu component, and the settings
// popup hangs on the bottom bar's panel, whose option button opens it.
GameObject* BuildOutGame(Transform* parent, OutGameUI** outGame) {
    GameObject* screen = ui::MakeScreen(OutGameUI::kName, parent, 0);
    Transform* t = &screen->transform();
    UI_MenuInfoPanel* info = BuildInfo(t);
    UI_BottomPanel* bottom = BuildBottomBar(t);
    // Built last so that it draws over the bar.
    bottom->settingPopup = BuildSettings(t);

    auto* menu = screen->AddComponent<OutGameUI>();
    menu->bottomPanel = bottom;
    menu->infoPanel = info;
    if (outGame) *outGame = menu;
    return screen;
}

}  // namespace wm
