#pragma once
// Announces the skill unlocked last and leads to the skill screen.

#include "platform/engine/Component.h"
#include "ui/popup/IPopup.h"

namespace wm {

class Text;
class UI_SkillItemCell;

class NewSkillPopup : public Component, public IPopup {
public:
    Text* titleText = nullptr;
    UI_SkillItemCell* skillCell = nullptr;

    void SetContent(const PopupData& data) override;
    // Its button: to the skill screen, and the popup closes.
    void GoToSkill();
};

}  // namespace wm
