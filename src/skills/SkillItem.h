#pragma once
// Base of every skill object: the scene object built from "Prefab/Skills/<name>" and
// attached under a car's weapon. It ties the object to its skill record, picks the level
// it plays at and gives every skill the same life cycle: SkillInit with the weapon
// (repeatable: skills set absolute values), the stat block of the level, Fire from the
// weapon's volley, and DeInit when the object is switched off.

#include <memory>
#include <string>

#include "platform/engine/Component.h"

namespace wm {

class SkillInfo;
class SkillInfoTable;
class SkillStat;
class Weapon;

class SkillItem : public Component {
public:
    std::string skillName;
    int level = 1;
    // Where the record is looked up; the table manager's when not set.
    const ::wm::SkillInfoTable* skillTable = nullptr;

    const ::wm::SkillInfo* SkillInfo() const { return skillInfo.get(); }

    virtual void SkillInit(Weapon* weapon);
    virtual void SkillStatSetting(int statLevel);
    virtual void Init();
    virtual void Fire() {}
    virtual void DeInit() {}

protected:
    void OnDisable() override;
    // The block of `statLevel`, or null when the object plays without a record.
    const SkillStat* StatOf(int statLevel) const;
    const ::wm::SkillInfoTable& Table() const;

    std::shared_ptr<const ::wm::SkillInfo> skillInfo;
};

}  // namespace wm
