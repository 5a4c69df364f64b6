/*
 * Shows one skill, or an empty frame, and passes taps on to the callback it was given. The skill
 * pointer is borrowed and must outlive its stay in the slot.
 */
#include "ui/loadout/UI_SkillSlot.h"

#include "data/SkillInfo.h"
#include "platform/engine/GameObject.h"
#include "platform/widgets/Image.h"

namespace wm {

void UI_SkillSlot::SetSkillInfo(const SkillInfo* info, SkillIndexInfoCallback callback) {
    skillInfo = info;
    skillInfoCallback = std::move(callback);
    if (!info) {
        DeInit();
        return;
    }
    if (Image* icon = ImageAt(E_IMAGE::IconImage)) {
        icon->SetSprite("UI/" + info->icon);
        icon->gameObject()->SetActive(true);
    }
    if (Image* slot = ImageAt(E_IMAGE::SkillSlot)) slot->SetSprite("UI/" + info->background);
}

// The callback is kept; clearing skillInfo is enough to make SlotTap ignore an empty slot.
void UI_SkillSlot::DeInit() {
    skillInfo = nullptr;
    if (Image* slot = ImageAt(E_IMAGE::SkillSlot)) slot->SetSprite("UI/SkillSlot");
    if (Image* icon = ImageAt(E_IMAGE::IconImage)) icon->gameObject()->SetActive(false);
}

void UI_SkillSlot::SlotTap(int index) {
    if (skillInfo && skillInfoCallback) skillInfoCallback(index, skillInfo);
}

}  // namespace wm
