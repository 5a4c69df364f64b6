// The car select screen laid out in code: the car's name and price over the car, the
// arrows beside it, the six skill slots and the re-roll along the bottom, go and back
// on the right.

#include "platform/engine/GameObject.h"
#include "platform/widgets/Button.h"
#include "platform/widgets/Image.h"
#include "platform/widgets/Text.h"
#include "platform/widgets/Toggle.h"
#include "ui/UiBuilder.h"
#include "ui/UiText.h"
#include "ui/carselect/CarSelectUI.h"
#include "ui/carselect/UI_CarSelectPanel.h"
#include "ui/carselect/UI_SelectSkillCell.h"
#include "ui/garage/OutGameScreens.h"

namespace wm {
namespace {

// Anchors are fractions of the parent with y growing downwards, so offsets from kBottom are
// negative: -215 on a 720-unit screen points to y 505.
constexpr Vec2 kBottom{0.5f, 1};
constexpr Vec2 kTop{0.5f, 0};

// Builds one skill slot. A fully transparent image is the touch area and carries the cell and its
// toggle; the card, icon, check mark and name are its children.
UI_SelectSkillCell* BuildCell(Transform* parent, int index, ToggleGroup* group) {
    const UiStyle& style = UiStyle::Get();
    // Centres six slots on the group: index 0 lies at -300 and index 5 at 300. At 110 units wide
    // they reach 355 to each side, inside the 720-wide group.
    Image* hit = ui::MakeImage("SelectSkillCell" + std::to_string(index), parent, "", {(index - 2.5f) * 120.0f, 0},
                               {110, 140}, {0, 0, 0, 0});
    // MakeImage turned touches off, but this invisible area has to take them.
    hit->raycastTarget = true;
    Transform* t = &hit->transform();
    Image* card = ui::MakeImage("SkillButton", t, "UI/NormalSkill", {0, -10}, {104, 120});
    card->preserveAspect = false;
    ui::MakeImage("IconImage", t, "UI/Finger", {0, -16}, {64, 64});
    Image* mark = ui::MakeImage("ActiveImage", t, "UI/IconCheck", {40, -58}, {32, 32}, style.accent);
    mark->gameObject()->SetActive(false);
    ui::MakeText("NameText", t, "", {0, 58}, {120, 30}, style.fontSize * 0.55f, style.text);
    auto* cell = hit->gameObject()->AddComponent<UI_SelectSkillCell>();
    // Comes after the children, which it binds by name; Awake then skips the binding.
    cell->SetContent();
    cell->toggle = hit->gameObject()->AddComponent<Toggle>();
    cell->toggle->SetGroup(group);
    cell->toggle->onValueChanged.AddListener([cell](bool on) { cell->SkillToggleTap(on); });
    return cell;
}

}  // namespace

GameObject* BuildCarSelect(Transform* parent, CarSelectUI** outScreen) {
    const UiStyle& style = UiStyle::Get();
    // The screen's name also starts its paths in the Layout section of UI.json.
    GameObject* screen = ui::MakeScreen(CarSelectUI::kName, parent, 7);
    Transform* s = &screen->transform();
    Widget* body = ui::MakeGroup("CarSelectPanel", s, {}, {});
    body->Stretch();
    Transform* t = &body->transform();
    // The panel is added before its widgets because the button callbacks capture it. There is
    // nothing to bind yet, so SetContent is called at the end.
    auto* panel = body->gameObject()->AddComponent<UI_CarSelectPanel>();
    panel->toggleGroup = body->gameObject()->AddComponent<ToggleGroup>();
    panel->toggleGroup->allowSwitchOff = true;

    ui::MakeText("CarNameText", t, "", {0, 150}, {600, 80}, style.titleSize * 0.7f, style.accent, kTop);
    Image* lock = ui::MakeImage("LockPanel", t, "UI/IconLock", {0, 230}, {60, 60}, style.dimText, kTop);
    // Binding can still find it while hidden, as the search includes inactive objects.
    lock->gameObject()->SetActive(false);
    Button* prev = ui::MakeButton("CarSelectPrevButton", t, "<", {-360, -20}, {90, 120}, [panel] { panel->CarChangeButton(-1); });
    Button* next = ui::MakeButton("CarSelectNextButton", t, ">", {360, -20}, {90, 120}, [panel] { panel->CarChangeButton(+1); });

    Widget* cells = ui::MakeGroup("SelectSkillCells", t, {0, -215}, {720, 150}, kBottom);
    // skillCells keeps the slot order. Another count needs a new centre in BuildCell, where 2.5 is
    // (6 - 1) / 2, and a new group width.
    for (int i = 0; i < 6; ++i) panel->skillCells.push_back(BuildCell(&cells->transform(), i, panel->toggleGroup));
    ui::MakeText("SkillDescriptionText", t, "", {0, -120}, {900, 40}, style.fontSize * 0.8f, style.text, kBottom);
    Button* reroll = ui::MakeButton("SelectSkillButton", t, UiText("CarSelect_Reroll"), {-140, -40}, {260, 80},
                                    [panel] { panel->SkillShuffle(); }, true, kBottom);
    // The caption keeps to the left of the price.
    if (Transform* caption = reroll->transform().Find("SelectSkillButtonText")) {
        // The button spans -130 to 130 around its centre: the caption gets -118 to 42, the icon
        // starts at 56 and the price ends at 130. The new anchor, offset and size replace the
        // stretch from MakeButton.
        Text* text = caption->gameObject()->GetComponent<Text>();
        text->SetAnchor({0.5f, 0.5f});
        text->offset = {-38, 0};
        text->size = {160, 64};
    }
    ui::MakeImage("SkillPriceIcon", &reroll->transform(), "UI/SmallDiamondIcon", {70, 0}, {28, 28});
    ui::MakeText("SkillPriceText", &reroll->transform(), "", {105, 0}, {50, 40}, style.fontSize * 0.8f, style.text);
    Button* buy = ui::MakeButton("BuyButton", t, UiText("Garage_Buy"), {140, -40}, {260, 80}, [panel] { panel->BuyCar(); },
                                 true, kBottom);
    ui::MakeImage("CarBuyIcon", &buy->transform(), "UI/SmallDiamondIcon", {60, 0}, {28, 28});
    ui::MakeText("CarBuyText", &buy->transform(), "", {100, 0}, {70, 40}, style.fontSize * 0.8f, style.text);

    // Top corners: the on-screen sticks, shown here for a test drive, hold the bottom ones.
    Button* go = ui::MakeButton("CarSelectStartButton", t, UiText("StageStart"), {-150, 150}, {240, 90},
                                [panel] { panel->StartGame(); }, true, {1, 0});
    Button* back = ui::MakeButton("CarSelectCloseButton", t, UiText("Garage_Back"), {130, 60}, {200, 80},
                                  [panel] { panel->Close(); }, false, {0, 0});
    // The re-roll button is not part of this list.
    panel->DisableButtons = {prev, next, go, back, buy};
    // All named widgets exist by now. The cells repeat names such as IconImage and NameText six
    // times below this panel, so a panel enum member with such a name would be logged as a
    // duplicate.
    panel->SetContent();

    // The screen component sits on the canvas object, not on the body, and gets its panel while
    // the screen is still inactive.
    auto* selectUI = screen->AddComponent<CarSelectUI>();
    selectUI->carSelectPanel = panel;
    if (outScreen) *outScreen = selectUI;
    return screen;
}

}  // namespace wm
