#include "ui/loadout/SkillUI.h"

#include "core/EventManager.h"
#include "core/GameManager.h"
#include "data/TableManager.h"
#include "profile/UserManager.h"
#include "ui/GUIManager.h"
#include "ui/loadout/UI_SkillItemPanel.h"

namespace wm {

void SkillUI::OnShow() {
    GUIControl::OnShow();
    // The enable work of the screen, run on a real show only (not when the screens are
    // woken at start-up to register).
    const CarInfoTable& cars = TableManager::CarInfoTable();
    const std::string& key = GameManager::CurCarKey();
    if (skillItemPanel) skillItemPanel->Init();
    if (cars.IsExist(key)) {
        EventManager::emit(EVENT_TYPE::CAR_SETTING, this,
                           CarSettingPair(cars.GetInfo(key)->carPrefab, CarSettingType::Skill));
    }
    GUIManager::Show("Object");

    GUIManager::Hide("Garage");
    GUIManager::Hide("GameResult");
    UserManager::isNewSkill = false;
    EventManager::emit(EVENT_TYPE::CHANGE_GRAGE, this);
}

}  // namespace wm
