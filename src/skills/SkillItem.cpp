/*
 * Looks up a skill's record, settles its level and passes that to the derived class through
 * SkillStatSetting.
 */
#include "skills/SkillItem.h"

#include "data/SkillInfoTable.h"
#include "data/TableManager.h"
#include "platform/engine/Transform.h"

namespace wm {

const SkillInfoTable& SkillItem::Table() const { return skillTable ? *skillTable : TableManager::SkillInfoTable(); }

void SkillItem::SkillInit(Weapon* /*weapon*/) {}

void SkillItem::SkillStatSetting(int /*statLevel*/) {}

void SkillItem::Init() {
    const ::wm::SkillInfoTable& table = Table();
    // An unknown name leaves skillInfo untouched and skips SkillStatSetting.
    if (!table.IsExist(skillName)) return;
    skillInfo = table.GetInfo(skillName);
    const int top = skillInfo->StatCount();
    // Once at the top the object stays there; otherwise it plays the player's level.
    level = level >= top ? top : skillInfo->level;
    SkillStatSetting(level);
    transform().SetLocalScale({1, 1, 1});
}

const SkillStat* SkillItem::StatOf(int statLevel) const {
    if (!skillInfo || skillInfo->SkillStats().empty()) return nullptr;
    return &skillInfo->GetSkillStat(statLevel);
}

void SkillItem::OnDisable() {
    // DeInit runs before the skill's pending calls and routines are cancelled.
    DeInit();
    CancelInvoke();
    StopAllRoutines();
}

}  // namespace wm
