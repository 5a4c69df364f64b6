// The pause screen laid out in code: a shade over the run, the car's skills, two buttons.

#include "platform/engine/GameObject.h"
#include "platform/widgets/Button.h"
#include "platform/widgets/Image.h"
#include "ui/Screens.h"
#include "ui/UiBuilder.h"
#include "ui/UiText.h"
#include "ui/pause/InGamePauseUI.h"
#include "ui/pause/UI_PausePanel.h"
#include "ui/skill/UI_SkillItemCell.h"

namespace wm {

GameObject* BuildPause(Transform* parent, UI_PausePanel** panelOut) {
    const UiStyle& style = UiStyle::Get();
    GameObject* screen = ui::MakeScreen(InGamePauseUI::kName, parent, 50);
    screen->AddComponent<InGamePauseUI>();
    // Takes every tap that misses the panel, so nothing of the run below reacts.
    ui::MakeFullScreen("PauseShade", &screen->transform(), style.shade);

    Image* body = ui::MakePanel("PausePanel", &screen->transform(), {}, {960, 560});
    Transform* t = &body->transform();
    auto* panel = body->gameObject()->AddComponent<UI_PausePanel>();
    ui::MakeText("PauseTitleText", t, UiText("Pause"), {0, -215}, {800, 80}, style.fontSize * 1.8f, style.accent);
    ui::MakeText("PauseSkillText", t, UiText("PauseSkills"), {0, -140}, {800, 44}, style.fontSize, style.dimText);

    Widget* cells = ui::MakeGroup("SkillParents", t, {0, -10}, {900, 170});
    panel->SkillParents = cells->gameObject();
    for (int i = 0; i < 6; ++i) {
        const float x = (static_cast<float>(i) - 2.5f) * 142.0f;
        panel->skillItemCells.push_back(
            BuildSkillItemCell("SkillCell" + std::to_string(i), &cells->transform(), {x, 0}, {124, 160}));
    }
    const float h = style.buttonHeight;
    ui::MakeButton("HomeButton", t, UiText("GoHome"), {-170, 190}, {300, h}, [panel] { panel->OutButtonTap(); });
    ui::MakeButton("ContinueButton", t, UiText("Continue"), {170, 190}, {300, h}, [panel] { panel->CloseButtonTap(); },
                   true);
    if (panelOut) *panelOut = panel;
    return screen;
}

}  // namespace wm
