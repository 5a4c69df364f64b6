#pragma once
// The skill screen (screen name "Skill"): every skill as a card, the current car's slots,
// fitting, removing and upgrading skills, and roulette spins.

#include "ui/GUIControl.h"

namespace wm {

class UI_SkillItemPanel;

class SkillUI : public GUIControl {
public:
    static constexpr const char* kName = "Skill";
    UI_SkillItemPanel* skillItemPanel = nullptr;

    std::string Name() const override { return kName; }
    void OnShow() override;
};

}  // namespace wm
