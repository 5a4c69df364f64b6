// The map select screen laid out in code: the map's name and progress at the top, the
// paging arrows at the sides (the arena shows through the middle), play at the bottom.

#include "platform/engine/GameObject.h"
#include "platform/widgets/Button.h"
#include "platform/widgets/Image.h"
#include "platform/widgets/Text.h"
#include "ui/UiBuilder.h"
#include "ui/UiText.h"
#include "ui/mapselect/MapSelectUI.h"
#include "ui/mapselect/RunScreens.h"
#include "ui/mapselect/UI_MapChoice.h"

namespace wm {

GameObject* BuildMapSelect(Transform* parent, MapSelectUI** screenOut) {
    const UiStyle& style = UiStyle::Get();
    GameObject* screen = ui::MakeScreen(MapSelectUI::kName, parent, 10);
    Transform* t = &screen->transform();
    auto* ui = screen->AddComponent<MapSelectUI>();

    Widget* group = ui::MakeGroup("MapChoice", t, {}, {}, {});
    group->Stretch();
    Transform* g = &group->transform();
    // The widgets come before the panel component, which binds them when it wakes.
    // Below the wallet bar, which holds the top edge.
    Image* mapLabel = ui::MakePanel("MapLabel", g, {0, -210}, {560, 90});
    ui::MakeText("MapText", &mapLabel->transform(), "", {}, {540, 80}, style.fontSize * 2, style.accent);
    Image* stageLabel = ui::MakePanel("StageLabel", g, {0, -125}, {260, 60});
    ui::MakeText("StageText", &stageLabel->transform(), "", {}, {240, 56}, style.fontSize * 1.2f, style.text);

    Button* prev = ui::MakeButton("PrevButton", g, "<", {-560, 0}, {110, 160}, nullptr);
    Button* next = ui::MakeButton("NextButton", g, ">", {560, 0}, {110, 160}, nullptr);
    Button* play = ui::MakeButton("PlayButton", g, "", {0, 270}, {360, style.buttonHeight + 24}, nullptr, true);
    ui::MakeImage("PlayIcon", &play->transform(), "UI/IconPlay", {-120, 0}, {56, 56});
    ui::MakeText("PlayText", &play->transform(), UiText("Play"), {30, 0}, {240, 90}, style.fontSize * 1.4f,
                 style.text);
    Button* cancel = ui::MakeButton("CancelButton", g, "", {60, 60}, {88, 88}, nullptr, false, {0, 0});
    ui::MakeImage("CancelIcon", &cancel->transform(), "UI/IconClose", {}, {48, 48});

    auto* panel = group->gameObject()->AddComponent<UI_MapChoice>();
    prev->onClick.AddListener([panel] { panel->MapChangeButton(-1); });
    next->onClick.AddListener([panel] { panel->MapChangeButton(1); });
    play->onClick.AddListener([panel] { panel->StartButton(); });
    cancel->onClick.AddListener([panel] { panel->Close(); });
    ui->mapSelectPanel = panel;
    if (screenOut) *screenOut = ui;
    return screen;
}

}  // namespace wm
