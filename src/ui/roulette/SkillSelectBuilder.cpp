// The level-up choice laid out in code: a shade over the run, a title, the cards in a
// row, the chosen card's description and the confirm button.

#include "platform/engine/GameObject.h"
#include "platform/widgets/Button.h"
#include "platform/widgets/Image.h"
#include "platform/widgets/Text.h"
#include "platform/widgets/Toggle.h"
#include "ui/UiBuilder.h"
#include "ui/UiText.h"
#include "ui/mapselect/RunScreens.h"
#include "ui/roulette/SkillSelectUI.h"
#include "ui/roulette/UI_SkillCell.h"
#include "ui/roulette/UI_SkillSelectPanel.h"

namespace wm {

GameObject* BuildSkillSelect(Transform* parent, SkillSelectUI** screenOut) {
    const UiStyle& style = UiStyle::Get();
    GameObject* screen = ui::MakeScreen(SkillSelectUI::kName, parent, 45);
    // The panel sleeps until a level-up: waking it is what stops the spawner.
    Widget* body = ui::MakeGroup("SkillSelectPanel", &screen->transform(), {}, {}, {});
    body->Stretch();
    body->gameObject()->SetActive(false);
    Transform* t = &body->transform();
    ui::MakeFullScreen("SkillSelectShade", t, style.shade);
    Image* board = ui::MakePanel("SkillSelectBoard", t, {}, {900, 600});
    Transform* b = &board->transform();
    ui::MakeText("SkillSelectTitle", b, UiText("LevelUpChoice"), {0, -245}, {800, 80}, style.fontSize * 1.6f,
                 style.accent);
    Widget* list = ui::MakeGroup("SkillList", b, {0, -40}, {840, 280});
    Text* description = ui::MakeText("SkillDescriptionText", b, "", {0, 140}, {820, 70}, style.fontSize, style.text);
    description->align = TextAlign::Center;
    auto* group = board->gameObject()->AddComponent<ToggleGroup>();

    auto* ui = screen->AddComponent<SkillSelectUI>();
    auto* panel = body->gameObject()->AddComponent<UI_SkillSelectPanel>();
    ui::MakeButton("SkillSelectButton", b, UiText("Select"), {0, 230}, {320, style.buttonHeight},
                   [panel] { panel->SkillSelectButton(); }, true);
    panel->skillListTrans = list;
    panel->toggleGroup = group;
    // Cards of 200 by 260 side by side, centred on the list whatever their number.
    panel->skillCellPrefab = [panel](Transform* listTrans, int index) {
        const float step = 250;
        UI_SkillCell* cell = BuildSkillCell("SkillCell", listTrans, {index * step, 0}, {200, 260});
        // Re-centre the row on every card added.
        const int count = index + 1;
        for (int i = 0; i < index && i < static_cast<int>(panel->cellList.size()); ++i) {
            if (UI_SkillCell* earlier = panel->cellList[static_cast<size_t>(i)]) {
                earlier->GetComponent<Widget>()->offset.x = (i - (count - 1) * 0.5f) * step;
            }
        }
        cell->GetComponent<Widget>()->offset.x = (index - (count - 1) * 0.5f) * step;
        return cell;
    };
    ui->skillSelectPanel = panel;
    if (screenOut) *screenOut = ui;
    return screen;
}

}  // namespace wm
