#pragma once
// The level-up skill choice screen (screen name "SkillSelect"). When the car's level-up
// sparkle ends (INGAME_SKILLSELECTACTIVE) it pauses the game and offers a few skills the
// weapon does not carry yet, the player's own cards first; the confirmed skill
// (INGAME_SKILLSELECT) goes into a free slot of the player's weapon for the rest of the
// run. The car's saved loadout is left as it was: the next run starts from it again.

#include <any>
#include <string>
#include <vector>

#include "core/EventTypes.h"
#include "ui/GUIControl.h"

namespace wm {

class SkillInfo;
class SkillInfoTable;
class UI_SkillSelectPanel;
class Weapon;

class SkillSelectUI : public GUIControl {
public:
    static constexpr const char* kName = "SkillSelect";

    UI_SkillSelectPanel* skillSelectPanel = nullptr;
    // Cards offered per level-up (assets/Scene/RouletteChoice.json, "SkillChoice").
    int choiceCount = 3;
    // The weapon the choice goes to; the current car's when not set.
    Weapon* weapon = nullptr;
    // Skills offered; the table manager's when not set.
    const SkillInfoTable* skillTable = nullptr;

    std::string Name() const override { return kName; }
    // Hiding the screen puts the panel away too.
    void OnHide() override;

    // The skills a level-up would offer now (random, owned skills first).
    std::vector<const SkillInfo*> Candidates() const;

    void OnChoiceEvent(EVENT_TYPE eventType, Component* sender, const std::any& param);

protected:
    void OnAwake() override;
    void OnVirDestroy() override;

private:
    Weapon* PlayerWeapon() const;
    const SkillInfoTable& Skills() const;
    void OpenChoice();
    void ApplySkill(const SkillInfo& info);
};

}  // namespace wm
