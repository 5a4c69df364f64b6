#pragma once
// The level-up skill choice: a row of skill cards, the chosen card's description and a
// confirm button. While it is up the spawner rests; confirming resumes the game and
// announces the skill (INGAME_SKILLSELECT).

#include <functional>
#include <vector>

#include "ui/UIComponent.h"

namespace wm {

class SkillInfo;
class ToggleGroup;
class Transform;
class UI_SkillCell;
class Widget;

class UI_SkillSelectPanel : public UIComponent {
    WM_UI_ENUM(E_TEXT, SkillDescriptionText)

public:
    static constexpr const char* kNoChoice = "스킬을 선택해주세요";

    // Makes one cell under the list (the panel's cell template).
    std::function<UI_SkillCell*(Transform* list, int index)> skillCellPrefab;
    Widget* skillListTrans = nullptr;
    ToggleGroup* toggleGroup = nullptr;
    std::vector<UI_SkillCell*> cellList;
    const SkillInfo* currentInfo = nullptr;

    const UiEnumInfo* GetEnumText() const override { return &E_TEXT_Info(); }

    // Empties the list.
    void SetSkillCell(int num);
    // One card per skill, in order, none chosen yet.
    void ShowSkills(const std::vector<const SkillInfo*>& skills);
    void SelectSkillCallback(const SkillInfo* info);
    void SkillSelectButton();

protected:
    void OnEnable() override;

private:
    void ClearCells();
};

}  // namespace wm
