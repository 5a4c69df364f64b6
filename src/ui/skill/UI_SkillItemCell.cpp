/*
 * Shows one skill with the player's cards for it, and builds that card in code. SetShowSkill
 * stores the skill and callback and sets the pictures, then hands over to SkillUpDate, which reads
 * the card count and lock state from UserManager. SkillUpDate can also be called alone when those
 * change, since it works from the stored skill. BuildSkillItemCell makes the child objects and
 * routes the button's click to SkillItemTap.
 */
#include "ui/skill/UI_SkillItemCell.h"

#include "data/SkillInfo.h"
#include "platform/engine/GameObject.h"
#include "platform/widgets/Image.h"
#include "profile/UserManager.h"
#include "ui/UiSound.h"
#include "ui/UiText.h"

namespace wm {

void UI_SkillItemCell::SetShowSkill(const SkillInfo* info, SkillInfoCallback callback) {
    skillInfo = info;
    skillInfoCallback = std::move(callback);
    Image* background = ImageAt(E_IMAGE::SkillButton);
    Image* icon = ImageAt(E_IMAGE::IconImage);
    if (background) background->SetSprite(info ? "UI/" + info->background : "UI/NormalSkill");
    if (icon) icon->SetSprite(info ? "UI/" + info->icon : "UI/Finger");
    SkillUpDate();
}

// Reads the profile and the skill afresh on each call. Without a skill it clears what an earlier
// skill may have left on a reused cell.
void UI_SkillItemCell::SkillUpDate() {
    if (!skillInfo) {
        SetTextAt(E_TEXT::SkillLevelText, "");
        SetTextAt(E_TEXT::SkillCardNumText, "");
        if (Image* lock = ImageAt(E_IMAGE::SkillLockImage)) lock->gameObject()->SetActive(false);
        if (upgradeActiveParticle) upgradeActiveParticle->SetActive(false);
        return;
    }
    const int cards = UserManager::GetHaveSkillCardNumber(skillInfo->name);
    const int need = skillInfo->GetSkillStat(skillInfo->level).cardNumber;
    const bool max = skillInfo->IsMax();
    if (Image* lock = ImageAt(E_IMAGE::SkillLockImage)) {
        lock->gameObject()->SetActive(!UserManager::IsHaveSkill(skillInfo->name));
    }
    // 3 cards held of 10 needed reads "3/10"; a negative count reads as 0, and a skill at its top
    // level shows no count.
    SetTextAt(E_TEXT::SkillCardNumText, max ? "" : std::to_string(std::max(cards, 0)) + "/" + std::to_string(need));
    SetTextAt(E_TEXT::SkillLevelText, max ? UiText("Skill_LvMax") : UiText("Skill_Lv") + std::to_string(skillInfo->level));
    // The cards > 0 test keeps the particle off when the needed number is 0 and no card is held.
    if (upgradeActiveParticle) upgradeActiveParticle->SetActive(cards > 0 && cards >= need && !max);
}

// An empty card passes null here, so the callback must accept it.
void UI_SkillItemCell::SkillItemTap() {
    UiSound::PlaySfx("Button_Click_Nor");
    if (skillInfoCallback) skillInfoCallback(skillInfo);
}

}  // namespace wm

#include "platform/widgets/Button.h"
#include "platform/widgets/Text.h"
#include "ui/UiBuilder.h"

namespace wm {

UI_SkillItemCell* BuildSkillItemCell(const std::string& name, Transform* parent, Vec2 offset, Vec2 size) {
    const UiStyle& style = UiStyle::Get();
    // A clear rect that takes the taps; the card's face is a child named as the enum wants.
    Image* hit = ui::MakeImage(name, parent, "", offset, size, {0, 0, 0, 0});
    hit->raycastTarget = true;
    GameObject* card = hit->gameObject();
    Image* face = ui::MakeImage("SkillButton", &card->transform(), "UI/NormalSkill", {}, {});
    face->Stretch();
    face->preserveAspect = false;
    ui::MakeImage("IconImage", &card->transform(), "UI/Finger", {0, -size.y * 0.12f}, {size.x * 0.72f, size.x * 0.72f});
    ui::MakeText("SkillLevelText", &card->transform(), "", {0, size.y * 0.27f}, {size.x, size.y * 0.15f},
                 style.fontSize * 0.8f, style.text);
    ui::MakeText("SkillCardNumText", &card->transform(), "", {0, size.y * 0.42f}, {size.x, size.y * 0.14f},
                 style.fontSize * 0.6f, style.dimText);
    // In the corner, so the locked skill's icon still says what it is.
    Image* lock = ui::MakeImage("SkillLockImage", &card->transform(), "UI/IconLock", {size.x * 0.3f, -size.y * 0.34f},
                                {size.x * 0.32f, size.x * 0.32f});
    lock->gameObject()->SetActive(false);
    // Added after the children, so the names its enums list already exist when the cell binds.
    auto* cell = card->AddComponent<UI_SkillItemCell>();
    card->AddComponent<Button>()->onClick.AddListener([cell] { cell->SkillItemTap(); });
    return cell;
}

}  // namespace wm
