#include "ui/pause/UI_PausePanel.h"

#include <array>

#include "core/EventManager.h"
#include "core/GameManager.h"
#include "data/TableManager.h"
#include "platform/engine/GameObject.h"
#include "ui/GUIManager.h"
#include "ui/UiSound.h"
#include "ui/pause/InGamePauseUI.h"
#include "ui/skill/UI_SkillItemCell.h"

namespace wm {

void UI_PausePanel::ShowSkills() {
    std::array<std::string, CarInfo::kSkillSlots> keys{};
    const CarInfoTable& cars = TableManager::CarInfoTable();
    if (cars.IsExist(GameManager::CurCarKey())) keys = cars.GetInfo(GameManager::CurCarKey())->skillkeys;
    const SkillInfoTable& skills = TableManager::SkillInfoTable();
    for (size_t i = 0; i < skillItemCells.size(); ++i) {
        UI_SkillItemCell* cell = skillItemCells[i];
        if (!cell) continue;
        const bool filled = i < keys.size() && !keys[i].empty() && skills.IsExist(keys[i]);
        cell->gameObject()->SetActive(filled);
        if (filled) cell->SetShowSkill(skills.GetInfo(keys[i]).get());
    }
}

void UI_PausePanel::CloseButtonTap() {
    UiSound::PlaySfx("Button_Click_Nor");
    GUIManager::Hide(InGamePauseUI::kName);
    GUIManager::Show("InGame");
    GUIManager::Show("JoyStick");
}

void UI_PausePanel::OutButtonTap() {
    UiSound::PlaySfx("Button_Click_Nor");
    GUIManager::Hide(InGamePauseUI::kName);
    EventManager::emit(EVENT_TYPE::OUTGAME_INIT, this);
}

}  // namespace wm
