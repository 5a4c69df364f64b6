/*
 * Lets the player pick one skill from a list of cells and passes the pick on as an event.
 * ShowSkills rebuilds the cells, a cell's callback stores its skill in currentInfo, and the
 * confirm button reads that field. Enabling the panel empties the list, so ShowSkills has to come
 * after activation or its cells are lost. Only raw SkillInfo pointers are kept, so the records
 * must outlive the choice.
 */
#include "ui/roulette/UI_SkillSelectPanel.h"

#include "core/EventManager.h"
#include "data/SkillInfo.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Log.h"
#include "platform/engine/Time.h"
#include "platform/tween/TransformTweens.h"
#include "platform/tween/TweenManager.h"
#include "platform/widgets/Toggle.h"
#include "ui/UiText.h"
#include "ui/roulette/UI_SkillCell.h"

namespace wm {

void UI_SkillSelectPanel::OnEnable() {
    ClearCells();
    // A choice left over from the last level-up must not be confirmed by accident.
    currentInfo = nullptr;
    SetTextAt(E_TEXT::SkillDescriptionText, "");
    EventManager::emit(EVENT_TYPE::INGAME_SETSPAWN, this, false);
    Transform& t = transform();
    // Deals with a punch left from an earlier opening first, so that two tweens do not work on the
    // same scale.
    TweenManager::Kill(&t, true);
    // The game stands still behind the panel, so the punch runs on real time.
    TweenPunchScale(t, {0.3f, 0.3f, 0.3f}, 0.4f, 10, 1).SetUpdate(true);
}

void UI_SkillSelectPanel::ClearCells() {
    for (UI_SkillCell* cell : cellList) {
        if (!cell) continue;
        cell->gameObject()->SetActive(false);
        GameObject::Destroy(cell->gameObject());
    }
    cellList.clear();
}

void UI_SkillSelectPanel::SetSkillCell(int /*num*/) { ClearCells(); }

void UI_SkillSelectPanel::ShowSkills(const std::vector<const SkillInfo*>& skills) {
    SetSkillCell(static_cast<int>(skills.size()));
    currentInfo = nullptr;
    if (!skillCellPrefab || !skillListTrans) return;
    int index = 0;
    for (const SkillInfo* info : skills) {
        if (!info) continue;
        // The index moves on only when a cell was really made, so names stay without gaps: skills
        // A, null, B give SkillCell0 and SkillCell1.
        UI_SkillCell* cell = skillCellPrefab(&skillListTrans->transform(), index);
        if (!cell) continue;
        cell->Init("SkillCell" + std::to_string(index), info, toggleGroup,
                   [this](const SkillInfo* chosen) { SelectSkillCallback(chosen); });
        cellList.push_back(cell);
        ++index;
    }
    if (toggleGroup) toggleGroup->SetAllTogglesOff(false);
}

void UI_SkillSelectPanel::SelectSkillCallback(const SkillInfo* info) {
    currentInfo = info;
    if (info) SetTextAt(E_TEXT::SkillDescriptionText, UiText(info->description));
}

void UI_SkillSelectPanel::SkillSelectButton() {
    if (!currentInfo) {
        Log::Info(kNoChoice);
        return;
    }
    Time::SetTimeScale(1);
    EventManager::emit(EVENT_TYPE::INGAME_SETSPAWN, this, true);
    Log::Info(std::string("스킬선택: ") + currentInfo->name);
    // The choice is copied and the field cleared before the event, so a listener that reaches this
    // panel again finds no choice pending.
    const SkillInfo* chosen = currentInfo;
    currentInfo = nullptr;
    EventManager::emit(EVENT_TYPE::INGAME_SKILLSELECT, this, chosen);
    gameObject()->SetActive(false);
}

}  // namespace wm
