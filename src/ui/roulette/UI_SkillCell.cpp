/*
 * Builds a choice card and fills it from a SkillInfo. BuildSkillCell names its widgets after the
 * entries of the cell's E_TEXT and E_IMAGE, so a name must change in both places. Once Init has
 * set group, callback and skill, each toggle change runs SkillToggleTap.
 */
#include "ui/roulette/UI_SkillCell.h"

#include "data/SkillInfo.h"
#include "platform/engine/GameObject.h"
#include "platform/widgets/Image.h"
#include "platform/widgets/Text.h"
#include "platform/widgets/Toggle.h"
#include "ui/UiBuilder.h"
#include "ui/UiText.h"

namespace wm {

void UI_SkillCell::Init(const std::string& name, const SkillInfo* info, ToggleGroup* toggleGroup,
                        ToggleActiveCallback callBack) {
    if (!IsContentSet()) SetContent();
    gameObject()->SetName(name);
    if (toggle) toggle->SetGroup(toggleGroup);
    // Stored after the group is set, so a value change raised by joining the group does not reach
    // the new callback.
    toggleActiveCallback = std::move(callBack);
    SetShowSkill(info);
}

void UI_SkillCell::SetShowSkill(const SkillInfo* info) {
    if (!IsContentSet()) SetContent();
    skillInfo = info;
    // Null clears the stored skill but leaves the old picture and level on the card.
    if (!info) return;
    SetTextAt(E_TEXT::SkillLevelText, UiText("Skill_Lv") + std::to_string(info->level));
    if (Image* bg = ImageAt(E_IMAGE::SkillButton)) bg->SetSprite("UI/" + info->background);
    if (Image* icon = ImageAt(E_IMAGE::IconImage)) icon->SetSprite("UI/" + info->icon);
    if (Image* lock = ImageAt(E_IMAGE::SkillLockImage)) lock->gameObject()->SetActive(false);
}

void UI_SkillCell::SkillToggleTap() {
    // Choosing another card changes two toggles; the IsOn check keeps the one going off from
    // reporting its skill.
    if (toggle && toggle->IsOn() && toggleActiveCallback) toggleActiveCallback(skillInfo);
}

UI_SkillCell* BuildSkillCell(const std::string& name, Transform* parent, Vec2 offset, Vec2 size) {
    const UiStyle& style = UiStyle::Get();
    Widget* root = ui::MakeGroup(name, parent, offset, size);
    Transform* t = &root->transform();
    // The accent frame behind the card shows which card is chosen.
    Image* frame = ui::MakeImage("SelectFrame", t, "UI/RoundRect", {}, {size.x + 16, size.y + 16}, style.accent);
    // The frame must follow the card's shape: a 200 by 260 card gets 216 by 276, leaving 8 visible
    // on each side.
    frame->preserveAspect = false;
    Image* card = ui::MakeImage("SkillButton", t, "UI/NormalSkill", {}, size, Color::White());
    card->preserveAspect = false;
    card->raycastTarget = true;
    auto* toggle = card->gameObject()->AddComponent<Toggle>();
    toggle->SetGraphic(frame);
    ui::MakeImage("IconImage", t, "UI/NormalSkill", {0, -20}, {size.x * 0.6f, size.x * 0.6f});
    ui::MakeText("SkillLevelText", t, "", {0, size.y * 0.5f - 30}, {size.x, 44}, style.fontSize, style.text);
    ui::MakeImage("SkillLockImage", t, "UI/IconLock", {size.x * 0.5f - 22, -size.y * 0.5f + 22}, {44, 44});

    auto* cell = root->gameObject()->AddComponent<UI_SkillCell>();
    cell->toggle = toggle;
    toggle->onValueChanged.AddListener([cell](bool) { cell->SkillToggleTap(); });
    return cell;
}

}  // namespace wm
