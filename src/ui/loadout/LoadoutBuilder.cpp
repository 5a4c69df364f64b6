// The skill screen laid out in code: the cards of every skill in a grid on the left,
// the car's six slots, the roulette buttons and the way back on the right, the detail
// popup over all of it.

#include "platform/engine/GameObject.h"
#include "platform/widgets/Button.h"
#include "platform/widgets/Image.h"
#include "platform/widgets/Text.h"
#include "ui/UiBuilder.h"
#include "ui/UiText.h"
#include "ui/garage/OutGameScreens.h"
#include "ui/loadout/SkillUI.h"
#include "ui/loadout/UI_SkillInfoPopup.h"
#include "ui/loadout/UI_SkillItemPanel.h"
#include "ui/loadout/UI_SkillSlot.h"
#include "ui/mapselect/RunScreens.h"
#include "ui/roulette/UI_SkillRoulettePopup.h"
#include "ui/skill/UI_SkillItemCell.h"

namespace wm {
namespace {

// The grid panel is sized for 7 columns and 4 rows, that is 28 cards. The steps exceed the card
// size by 8 across and 10 down, which are the gaps between cards.
constexpr int kColumns = 7;
constexpr Vec2 kCardSize{104, 128};
constexpr Vec2 kCardStep{112, 138};
constexpr Vec2 kRight{1, 0.5f};

// A button whose face is named as the popup's image enum wants and whose caption is the
// popup's text of that button.
void PopupButton(const std::string& face, const std::string& caption, const std::string& text, Transform* parent,
                 Vec2 offset, std::function<void()> onClick, bool accent) {
    // The label is looked up under the button's name plus "Text" and then renamed:
    // "SkillUpgradeButton" first has "SkillUpgradeButtonText", which becomes "UpgradeButtonText".
    // If no such child is found, nothing is renamed.
    Button* b = ui::MakeButton(face, parent, text, offset, {200, 76}, std::move(onClick), accent);
    if (Transform* label = b->transform().Find(face + "Text")) label->gameObject()->SetName(caption);
}

// The popup component is added before its children because the button callbacks capture its
// pointer. The object names are part of the contract with the popup's enums, so renaming a child
// here needs the same change there.
UI_SkillInfoPopup* BuildInfoPopup(Transform* screen) {
    const UiStyle& style = UiStyle::Get();
    Image* shade = ui::MakeFullScreen("SkillInfoPopup", screen, style.shade);
    auto* popup = shade->gameObject()->AddComponent<UI_SkillInfoPopup>();
    Image* panel = ui::MakePanel("SkillInfoPanel", &shade->transform(), {}, {720, 520});
    Transform* t = &panel->transform();
    // Offsets count from the middle of the 720x520 panel, so x runs from -360 to 360 and y from
    // -260 to 260, downwards.
    Image* card = ui::MakeImage("SkillIconLabel", t, "UI/NormalSkill", {-250, -120}, {150, 180});
    ui::MakeImage("SkillIconImage", &card->transform(), "UI/Finger", {}, {100, 100});
    ui::MakeImage("SkillNameLabel", t, "", {90, -170}, {460, 100}, {0, 0, 0, 0.25f});
    ui::MakeText("SkillNameText", t, "", {90, -170}, {460, 100}, style.fontSize * 1.1f, style.accent);
    ui::MakeImage("SkillDesLabel01", t, "", {90, -60}, {460, 80}, {0, 0, 0, 0.25f});
    ui::MakeText("SkillDesText01", t, "", {90, -60}, {450, 80}, style.fontSize * 0.75f, style.text);
    ui::MakeImage("SkillDesLabel02", t, "", {90, 30}, {460, 80}, {0, 0, 0, 0.25f});
    ui::MakeText("SkillDesText02", t, "", {90, 30}, {450, 80}, style.fontSize * 0.75f, style.dimText);

    Image* costLabel = ui::MakeImage("SkillUpgradeCostLabel", t, "", {-230, 110}, {200, 50}, {1, 1, 1, 0.85f});
    ui::MakeImage("UpgradeCostIcon", &costLabel->transform(), "UI/SmallGoldIcon", {-70, 0}, {32, 32});
    ui::MakeText("UpgradeCostText", &costLabel->transform(), "", {20, 0}, {140, 44}, style.fontSize * 0.8f,
                 {0, 0, 0, 1})->outline = false;
    PopupButton("SkillUpgradeButton", "UpgradeButtonText", UiText("Skill_Upgrade"), t, {-230, 190},
                [popup] { popup->Upgrade(); }, true);
    // Equip and Unequip share one place, so only one of them should be visible at a time.
    PopupButton("SkillEquipButton", "EquipButtonText", UiText("Skill_Equip"), t, {0, 190}, [popup] { popup->Equip(); },
                true);
    PopupButton("SkillUnequipButton", "UnequipButtonText", UiText("Skill_Unequip"), t, {0, 190},
                [popup] { popup->Unequip(); }, false);
    PopupButton("SkillCancelButton", "CancelButtonText", UiText("Skill_Close"), t, {230, 190},
                [popup] { popup->Exit(); }, false);
    // Runs after the last child is made and the captions have their final names, so it sees the
    // finished tree. Only then is the popup hidden.
    popup->SetContent();
    shade->gameObject()->SetActive(false);
    return popup;
}

UI_SkillSlot* BuildSlot(Transform* parent, int index) {
    // Three slots to a row, centred on the parent: index 0 lands at {-118, 0} and index 4 at {0,
    // 118}. The row relies on whole-number division, and the 118 step leaves a gap of 10 between
    // slots.
    const float x = (index % 3 - 1) * 118.0f;
    const float y = (index / 3) * 118.0f;
    Image* slot = ui::MakeImage("SkillSlot", parent, "UI/SkillSlot", {x, y}, {108, 108});
    // The slot image has to catch raycasts, since it is the surface of the Button added below.
    slot->raycastTarget = true;
    slot->preserveAspect = false;
    GameObject* go = slot->gameObject();
    Image* icon = ui::MakeImage("IconImage", &slot->transform(), "", {}, {72, 72});
    icon->gameObject()->SetActive(false);
    auto* component = go->AddComponent<UI_SkillSlot>();
    // SetContent runs while the object still has the plain name "SkillSlot"; the numbered name
    // comes afterwards. Swapping the two would change what a lookup by name finds.
    component->SetContent();
    go->SetName("SkillSlot" + std::to_string(index));
    // The index is captured by value, as the parameter is gone by the time of a tap.
    go->AddComponent<Button>()->onClick.AddListener([component, index] { component->SlotTap(index); });
    return component;
}

}  // namespace

// Everything but the popups goes under the stretched body that carries the UI_SkillItemPanel. The
// panel is created first because the callbacks and the cell factory are hung on it, and SkillUI
// comes last, when the panel is wired.
GameObject* BuildLoadout(Transform* parent, SkillUI** outScreen) {
    const UiStyle& style = UiStyle::Get();
    GameObject* screen = ui::MakeScreen(SkillUI::kName, parent, 6);
    Transform* s = &screen->transform();
    Widget* body = ui::MakeGroup("SkillItemPanel", s, {}, {});
    body->Stretch();
    Transform* t = &body->transform();
    auto* panel = body->gameObject()->AddComponent<UI_SkillItemPanel>();

    ui::MakeText("SkillTitleText", t, UiText("Skill_Title"), {40, 20}, {600, 70}, style.titleSize * 0.6f,
                 style.accent, {0, 0})->pivot = {0, 0};
    Image* grid = ui::MakePanel("SkillGroup", t, {30, 100}, {kColumns * kCardStep.x + 20, 4 * kCardStep.y + 20},
                                {0, 0});
    grid->pivot = {0, 0};
    panel->skillGroupTrans = &grid->transform();
    // A factory rather than a ready object: the panel calls it later with a parent and a running
    // number. It captures nothing, which is why it fetches the style again instead of using the
    // local reference.
    panel->skillCellPrefab = [](Transform* where, int i) {
        // Turns a top left grid position into an offset from the panel's middle. The panel is
        // 804x572, so card 9, in column 2 of row 1, gets x = 20 + 224 + 52 - 402 = -106 and y = 20
        // + 138 + 64 - 286 = -64. From card 28 on, cards would fall below the panel.
        const Vec2 at{20 + kCardStep.x * (i % kColumns) + kCardSize.x / 2 - (kColumns * kCardStep.x + 20) / 2,
                      20 + kCardStep.y * (i / kColumns) + kCardSize.y / 2 - (4 * kCardStep.y + 20) / 2};
        UI_SkillItemCell* cell = BuildSkillItemCell("SkillCell" + std::to_string(i), where, at, kCardSize);
        Image* glow = ui::MakeImage("UpgradeActive", &cell->transform(), "UI/IconStar", {40, -52}, {30, 30},
                                    UiStyle::Get().accent);
        // The star starts hidden, and the cell keeps its object so that it can be shown later.
        glow->gameObject()->SetActive(false);
        cell->upgradeActiveParticle = glow->gameObject();
        return cell;
    };

    // Anchored to the right edge: on the 1280 wide reference screen the column spans x 890 to
    // 1270, clear of the grid, which ends at x 834.
    Widget* side = ui::MakeGroup("SkillSide", t, {-200, 40}, {380, 560}, kRight);
    Transform* r = &side->transform();
    ui::MakeText("SlotsTitleText", r, UiText("PauseSkills"), {0, -250}, {380, 50}, style.fontSize, style.text);
    Widget* slots = ui::MakeGroup("SkillSlots", r, {0, -140}, {360, 240});
    // Slots are added in index order, so buttons[i] is the slot whose tap reports i.
    for (int i = 0; i < 6; ++i) panel->buttons.push_back(BuildSlot(&slots->transform(), i));

    Button* spin = ui::MakeButton("RouletteDiaButton", r, UiText("SkillRoulette"), {0, 90}, {340, 90},
                                  [panel] { panel->ShowSkillRoulettePopup(); }, true);
    // Moves the caption 40 to the left to make room for the diamond icon and the cost on the same
    // button.
    if (Transform* caption = spin->transform().Find("RouletteDiaButtonText")) {
        caption->gameObject()->GetComponent<Text>()->offset = {-40, 0};
    }
    ui::MakeImage("RouletteDiaIcon", &spin->transform(), "UI/SmallDiamondIcon", {90, 0}, {30, 30});
    // Made empty here; the panel keeps the pointer so that the cost can be written later.
    panel->rouletteCostText =
        ui::MakeText("RouletteCostText", &spin->transform(), "", {135, 0}, {60, 40}, style.fontSize * 0.8f, style.text);
    ui::MakeButton("RouletteAdsButton", r, UiText("Skill_RouletteVideo"), {0, 190}, {340, 80},
                   [panel] { panel->AdsSkillBuyButtonTap(); });
    ui::MakeButton("SkillExitButton", r, UiText("Garage_Back"), {0, 280}, {340, 80}, [panel] { panel->Exit(); });

    // Both popups are children of the screen, not of the body, and are made after it, so they lie
    // over the grid and the side column.
    panel->skillInfoPopup = BuildInfoPopup(s);
    UI_SkillRoulettePopup* roulette = BuildSkillRoulettePopup(s);
    // The roulette builder may return null, and the panel then gets a null object instead of a bad
    // dereference.
    panel->skillRoulettePopup = roulette ? roulette->gameObject() : nullptr;

    auto* skillUI = screen->AddComponent<SkillUI>();
    skillUI->skillItemPanel = panel;
    // The out parameter is optional: a caller that needs only the screen object can pass null.
    if (outScreen) *outScreen = skillUI;
    return screen;
}

}  // namespace wm
