// The garage laid out in code: the five stats down the left, the car in the middle with
// its arrows, the fitted skills along the bottom, buy / skills / back on the right.

#include "platform/engine/GameObject.h"
#include "platform/widgets/Button.h"
#include "platform/widgets/Image.h"
#include "platform/widgets/Text.h"
#include "ui/UiBuilder.h"
#include "ui/UiText.h"
#include "ui/garage/GarageUI.h"
#include "ui/garage/GarageWidgets.h"
#include "ui/garage/OutGameScreens.h"
#include "ui/garage/UI_GaragePanel.h"

namespace wm {
namespace {

constexpr Vec2 kLeft{0, 0.5f};
constexpr Vec2 kRight{1, 0.5f};
constexpr Vec2 kBottom{0.5f, 1};

// Captions of the stats, in CarStatType order.
constexpr const char* kStatKeys[] = {"Garage_Aspd", "Garage_Hp", "Garage_Mspd", "Garage_Atk", "Garage_Gold"};

void BuildStatRow(Transform* column, int i, UI_GaragePanel* panel) {
    const UiStyle& style = UiStyle::Get();
    const float y = -200.0f + i * 100.0f;
    Image* row = ui::MakePanel("StatRow" + std::to_string(i), column, {0, y}, {500, 90});
    Transform* t = &row->transform();

    Widget* labelGroup = ui::MakeGroup("StatLabel" + std::to_string(i), t, {-130, 0}, {220, 90});
    Text* title = ui::MakeText("UpTitle", &labelGroup->transform(), UiText(kStatKeys[i]), {0, -18}, {220, 40},
                               style.fontSize * 0.8f, style.dimText);
    title->align = TextAlign::Left;
    Text* value = ui::MakeText("UpPointText", &labelGroup->transform(), "", {0, 20}, {220, 44}, style.fontSize,
                               style.text);
    value->align = TextAlign::Left;
    panel->carStatLabels.push_back(labelGroup->gameObject()->AddComponent<UI_UpLabel>());

    Button* up = ui::MakeButton("UpButton" + std::to_string(i), t, "", {130, 0}, {220, 84},
                                [panel, i] { panel->CarUpgrade(i); }, true);
    Transform* b = &up->transform();
    // The button's own caption object carries the static "upgrade" word.
    if (Transform* caption = b->Find("UpButton" + std::to_string(i) + "Text")) {
        caption->gameObject()->SetName("UpText");
        Text* upText = caption->gameObject()->GetComponent<Text>();
        upText->SetText(UiText("Garage_Up"));
        upText->fontSize = style.fontSize * 0.6f;
        upText->Stretch(0);
        upText->offset = {-60, -22};
        upText->SetAnchor({0.5f, 0.5f});
        upText->size = {90, 30};
    }
    ui::MakeText("LvText", b, "", {60, -22}, {90, 30}, style.fontSize * 0.6f, style.text);
    ui::MakeText("UpNumText", b, "", {-60, 18}, {100, 34}, style.fontSize * 0.7f, style.text);
    ui::MakeImage("DiaIcon", b, "UI/SmallGoldIcon", {18, 18}, {28, 28});
    ui::MakeText("UpCost", b, "", {68, 18}, {80, 34}, style.fontSize * 0.7f, style.text);
    panel->upButtons.push_back(up->gameObject()->AddComponent<UI_UpButton>());
}

void BuildSlots(Transform* screen, UI_GaragePanel* panel) {
    const UiStyle& style = UiStyle::Get();
    // Right of the stat column and under the action column, so no slot covers a row.
    Widget* bar = ui::MakeGroup("GarageSlots", screen, {260, -30}, {6 * 112.0f, 130}, kBottom);
    bar->pivot = {0.5f, 1};
    for (int i = 0; i < CarInfo::kSkillSlots; ++i) {
        const float x = (i - 2.5f) * 112.0f;
        Image* card = ui::MakeImage("GarageSlot", &bar->transform(), "UI/NormalSkill", {x, 0}, {100, 124});
        card->gameObject()->SetName("GarageSlot" + std::to_string(i));
        Transform* c = &card->transform();
        // The card image is the slot's own object; it binds under the enum's name.
        Image* face = ui::MakeImage("GarageSlot", c, "UI/NormalSkill", {}, {100, 124});
        face->preserveAspect = false;
        ui::MakeImage("TitleImage", c, "", {0, -12}, {64, 64});
        ui::MakeImage("SlotLvLabel", c, "", {0, 40}, {90, 30}, {0, 0, 0, 0.5f});
        ui::MakeText("SlotLvText", c, "", {0, 40}, {96, 30}, style.fontSize * 0.6f, style.text);
        card->color = {0, 0, 0, 0};
        panel->skillSlots.push_back(card->gameObject()->AddComponent<UI_GarageSlot>());
    }
}

}  // namespace

GameObject* BuildGarage(Transform* parent, UI_GaragePanel** outPanel) {
    const UiStyle& style = UiStyle::Get();
    GameObject* screen = ui::MakeScreen(GarageUI::kName, parent, 5);
    Transform* s = &screen->transform();

    Widget* body = ui::MakeGroup("GarageBody", s, {}, {});
    body->Stretch();
    Transform* t = &body->transform();
    // The panel binds only the buy button's widgets, so it sits on the action column and
    // the stat rows' own icons cannot be mistaken for the price's.
    Widget* actions = ui::MakeGroup("GaragePanel", t, {-190, -60}, {300, 420}, kRight);
    auto* panel = actions->gameObject()->AddComponent<UI_GaragePanel>();
    Transform* a = &actions->transform();

    ui::MakeText("GarageTitleText", t, UiText("Garage"), {40, 24}, {500, 76}, style.titleSize * 0.7f, style.accent,
                 {0, 0})->pivot = {0, 0};
    Widget* column = ui::MakeGroup("GarageStats", t, {290, -6}, {500, 500}, kLeft);
    for (int i = 0; i < static_cast<int>(CarStatType::MAX); ++i) BuildStatRow(&column->transform(), i, panel);

    // The arrows flank the car, clear of the stat rows and the action column.
    ui::MakeButton("PrevCarButton", t, "<", {-60, 0}, {90, 120}, [panel] { panel->ChangeCar(-1); });
    ui::MakeButton("NextCarButton", t, ">", {260, 0}, {90, 120}, [panel] { panel->ChangeCar(+1); });
    BuildSlots(t, panel);

    Button* buy = ui::MakeButton("BuyButton", a, "", {0, -150}, {280, 100}, [panel] { panel->BuyCar(); }, true);
    Transform* b = &buy->transform();
    if (Transform* caption = b->Find("BuyButtonText")) {
        caption->gameObject()->GetComponent<Text>()->SetText(UiText("Garage_Buy"));
        caption->gameObject()->GetComponent<Text>()->offset = {0, -22};
    }
    ui::MakeImage("GoldIcon", b, "UI/SmallGoldIcon", {-60, 22}, {34, 34});
    ui::MakeImage("DiaIcon", b, "UI/SmallDiamondIcon", {-60, 22}, {34, 34});
    ui::MakeText("BuyText", b, "", {20, 22}, {140, 40}, style.fontSize, style.text);
    ui::MakeButton("SkillButton", a, UiText("Garage_Skills"), {0, -20}, {280, 100}, [panel] { panel->ShowSkillPanel(); });
    ui::MakeButton("GarageExitButton", a, UiText("Garage_Back"), {0, 110}, {280, 100}, [panel] { panel->Exit(); });

    // Bound now that every widget is in place.
    panel->SetContent();
    screen->AddComponent<GarageUI>();
    if (outPanel) *outPanel = panel;
    return screen;
}

}  // namespace wm
