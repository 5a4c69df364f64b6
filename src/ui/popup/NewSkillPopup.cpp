#include "ui/popup/NewSkillPopup.h"

#include "core/EventManager.h"
#include "data/TableManager.h"
#include "platform/engine/Log.h"
#include "platform/widgets/Text.h"
#include "profile/UserManager.h"
#include "ui/GUIManager.h"
#include "ui/skill/UI_SkillItemCell.h"

namespace wm {

void NewSkillPopup::SetContent(const PopupData& data) {
    if (titleText) titleText->SetText(data.title);
    const SkillInfoTable& skills = TableManager::SkillInfoTable();
    if (!skillCell || !skills.IsExist(UserManager::newSkill)) return;
    // The popup is still asleep the first time: its card binds its widgets when it wakes,
    // too late for the picture set here. Bind first.
    if (!skillCell->IsContentSet()) skillCell->SetContent();
    skillCell->SetShowSkill(skills.GetInfo(UserManager::newSkill).get());
}

void NewSkillPopup::GoToSkill() {
    if (!GUIManager::IsRegistered("Skill")) Log::Info("NewSkillPopup: the skill screen is not in this build yet");
    GUIManager::Show("Skill");
    EventManager::emit(EVENT_TYPE::POPUP_CLEAR, this);
}

}  // namespace wm
