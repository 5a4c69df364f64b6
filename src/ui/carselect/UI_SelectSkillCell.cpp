/*
 * Draws one skill slot and reports taps on it to the panel through the callbacks given to Init.
 * skillInfo is what the slot holds, null meaning empty, and it is what a tap hands over. A re-roll
 * only flickers the pictures here; the callback passed to RandomSkillSet picks the skill and is
 * expected to store it through SetShowSkill.
 */
#include "ui/carselect/UI_SelectSkillCell.h"

#include "data/TableManager.h"
#include "platform/engine/GameObject.h"
#include "platform/widgets/Image.h"
#include "platform/widgets/Toggle.h"
#include "ui/UiText.h"

namespace wm {

void UI_SelectSkillCell::Init(int index, const std::string& name, IsShufflingCall isShufflingQuery,
                              const SkillInfo* info, ToggleGroup* group, ToggleActiveCallback callBack,
                              ShuffleCallback onShuffled) {
    if (toggle) toggle->SetGroup(group);
    index_ = index;
    skillInfo = info;
    isShufflingCall = std::move(isShufflingQuery);
    toggleActiveCallback = std::move(callBack);
    shuffleCallback = std::move(onShuffled);
    SetTextAt(E_TEXT::NameText, info ? UiText(info->name) : name);
    if (Image* icon = ImageAt(E_IMAGE::IconImage)) icon->SetSprite(info ? "UI/" + info->icon : "UI/Finger");
}

void UI_SelectSkillCell::SetShowSkill(const SkillInfo* info) {
    skillInfo = info;
    Image* card = ImageAt(E_IMAGE::SkillButton);
    Image* icon = ImageAt(E_IMAGE::IconImage);
    SetTextAt(E_TEXT::NameText, info ? UiText(info->name) : UiText("CarSelect_EmptySlot"));
    if (card) card->SetSprite(info ? "UI/" + info->background : "UI/NormalSkill");
    if (icon) icon->SetSprite(info ? "UI/" + info->icon : "UI/Finger");
}

void UI_SelectSkillCell::SkillToggleTap(bool on) {
    Image* mark = ImageAt(E_IMAGE::ActiveImage);
    // A tap during a roll is dropped and its mark hidden. Otherwise the mark follows the toggle,
    // but only switching on reports the slot.
    if (isShufflingCall && isShufflingCall()) {
        if (mark) mark->gameObject()->SetActive(false);
        return;
    }
    if (mark) mark->gameObject()->SetActive(on);
    if (on && toggleActiveCallback) toggleActiveCallback(skillInfo, this);
}

void UI_SelectSkillCell::RandomSkillSet(std::function<void(int)> callBack) {
    if (isShuffling) return;
    isShuffling = true;
    StartRoutine(SkillShuffle(std::move(callBack)));
}

// Each skill shows for 0.05 s, so a table of 20 takes about a second. The callback is taken by
// value so that the coroutine keeps its own copy across the waits.
Routine UI_SelectSkillCell::SkillShuffle(std::function<void(int)> callBack) {
    SetTextAt(E_TEXT::NameText, UiText("CarSelect_Rolling"));
    for (const auto& skill : TableManager::SkillInfoTable().GetArray()) {
        if (Image* card = ImageAt(E_IMAGE::SkillButton)) card->SetSprite("UI/" + skill->background);
        if (Image* icon = ImageAt(E_IMAGE::IconImage)) icon->SetSprite("UI/" + skill->icon);
        co_await Wait::Seconds(0.05f);
    }
    // The order matters: callBack settles skillInfo, shuffleCallback lifts the panel's lock, and
    // only then can the slot be reported as chosen with its new skill.
    isShuffling = false;
    if (callBack) callBack(index_);
    if (shuffleCallback) shuffleCallback();
    if (toggleActiveCallback) toggleActiveCallback(skillInfo, this);
}

}  // namespace wm
