#pragma once
// The pause screen's body: one card per filled skill slot of the current car, and the
// resume and quit buttons.

#include <vector>

#include "ui/UIComponent.h"

namespace wm {

class GameObject;
class UI_SkillItemCell;

class UI_PausePanel : public UIComponent {
public:
    GameObject* SkillParents = nullptr;
    // One per car skill slot, in slot order.
    std::vector<UI_SkillItemCell*> skillItemCells;

    // Fills the cards from the current car's loadout.
    void ShowSkills();
    // Resume: back to the run.
    void CloseButtonTap();
    // Quit: back to the main menu; the run is torn down by the OUTGAME_INIT listeners.
    void OutButtonTap();

protected:
    void OnEnable() override { ShowSkills(); }
};

}  // namespace wm
