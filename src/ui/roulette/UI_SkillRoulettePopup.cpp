/*
 * Plays one spin each time the popup is enabled: a coroutine flips through the picture of every
 * skill, draws a skill key from an item box, and only then takes the price, adds the card and
 * saves. isRouletteActive is the lock between the coroutine and BackgroundTap, which closes the
 * popup only after the draw is settled. diaPrice has to be set before the spin lands; it is back
 * at 0 when the spin ends or the popup is disabled, so one price pays for one spin at most.
 */
#include "ui/roulette/UI_SkillRoulettePopup.h"

#include <utility>

#include "core/EventManager.h"
#include "core/GameManager.h"
#include "data/TableManager.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Log.h"
#include "platform/widgets/Image.h"
#include "platform/widgets/Text.h"
#include "profile/SaveManager.h"
#include "profile/UserManager.h"
#include "ui/GUIManager.h"
#include "ui/UiSound.h"
#include "ui/UiText.h"

namespace wm {
namespace {

void SetActive(GameObject* obj, bool active) {
    if (obj) obj->SetActive(active);
}

}  // namespace

const SkillInfoTable& UI_SkillRoulettePopup::Skills() const {
    return skillTable ? *skillTable : TableManager::SkillInfoTable();
}

const ItemBoxInfoTable& UI_SkillRoulettePopup::Boxes() const {
    return itemBoxTable ? *itemBoxTable : TableManager::ItemBoxInfoTable();
}

void UI_SkillRoulettePopup::OnEnable() {
    GUIManager::Hide("Object");
    isRouletteActive = true;
    StartRoutine(SkillShuffle());
}

void UI_SkillRoulettePopup::OnDisable() {
    // Switched off mid-spin (the scene goes): the next opening starts a fresh spin, unpaid.
    isRouletteActive = false;
    diaPrice = 0;
}

void UI_SkillRoulettePopup::ShowSkill(const std::string& background, const std::string& icon) {
    if (backgroundImage) backgroundImage->SetSprite("UI/" + background);
    if (iconImage) iconImage->SetSprite("UI/" + icon);
}

// Falls back step by step: the fixed box when the result screen is not up, else the current map's
// box, else the box of the map found through MaxStage(), and the fixed box again if that lookup
// gives nothing.
std::string UI_SkillRoulettePopup::ChooseBoxKey() const {
    if (!GUIManager::IsGUIOn("GameResult")) return kSkillBoxKey;
    const MapInfoTable& maps = TableManager::MapInfoTable();
    if (maps.IsExist(GameManager::CurMapKey())) return maps.GetInfo(GameManager::CurMapKey())->boxKey;
    Log::Warning("SkillRoulette: no map \"" + GameManager::CurMapKey() + "\"; drawing from the current stage's map");
    const auto map = maps.GetCurMapInfo(GameManager::MaxStage());
    return map ? map->boxKey : kSkillBoxKey;
}

Routine UI_SkillRoulettePopup::SkillShuffle() {
    UiSound::PlaySfx("Skill_Spin");
    const SkillInfoTable& skills = Skills();
    const auto all = skills.GetArray();
    SetActive(rouletteStartPar, true);
    SetActive(rouletteEndPar, false);
    if (skillNameText) skillNameText->SetText(UiText("SkillRoulette"));
    for (const auto& skill : all) {
        ShowSkill(skill->background, skill->icon);
        // At 0.05 s a picture, 40 skills take about two seconds. Control leaves the coroutine
        // here, so taps can arrive mid-spin and are turned away by isRouletteActive.
        co_await Wait::Seconds(kStepSeconds);
    }

    // No co_await follows, so the draw, the payment, the card and the save run without a frame
    // between them.
    m_lastBoxKey = ChooseBoxKey();
    const auto drawn = Boxes().GetRoletteSkillKey(m_lastBoxKey, UserManager::HaveSkillKeys(), skills);
    // A drawn key the skill table does not know counts as an empty draw, which keeps GetInfo below
    // from being asked for a missing skill.
    m_lastSkillKey = drawn && skills.IsExist(*drawn) ? *drawn : std::string();
    if (m_lastSkillKey.empty()) {
        // Every skill of the box is at its top level: nothing to win, the last picture stays.
        Log::Warning("SkillRoulette: box \"" + m_lastBoxKey + "\" has no skill left to draw");
        if (skillNameText) skillNameText->SetText(UiText("RouletteAllMax"));
        isRouletteActive = false;
    } else {
        const auto info = skills.GetInfo(m_lastSkillKey);
        if (skillNameText) skillNameText->SetText(UiText(info->name));
        ShowSkill(info->background, info->icon);
        isRouletteActive = false;
        // Reads the price and zeroes the field in one step, so it cannot be taken twice. A price
        // of 0 skips SpendDia and goes straight to the card; with 30, the card depends on SpendDia
        // succeeding.
        const int price = std::exchange(diaPrice, 0);
        if (price > 0 && !UserManager::SpendDia(price, this)) {
            Log::Error("SkillRoulette: the spin's " + std::to_string(price) + " diamonds are no longer there; no card");
        } else {
            // The event goes out only when AddSkillCard returns true, while the save below happens
            // either way.
            if (UserManager::AddSkillCard(m_lastSkillKey, 1, skills)) EventManager::emit(EVENT_TYPE::CHANGE_GRAGE, this);
            // The card and its price reach the file together, at once.
            if (saveStore) {
                SaveManager::SaveOwned(*saveStore);
            } else {
                SaveManager::SaveOwned();
            }
        }
    }
    // Needed for the branch with nothing to win, which never reads the price: no diamonds are
    // taken and the next spin does not inherit the cost.
    diaPrice = 0;
    SetActive(rouletteStartPar, false);
    SetActive(rouletteEndPar, true);
    UiSound::StopLoopSfx("Skill_Spin");
    UiSound::PlaySfx("Skill_Spin_End");
}

// With the result screen up, this undoes the hiding of "Object" done in OnEnable; otherwise the
// skill screen is hidden and shown anew.
void UI_SkillRoulettePopup::BackgroundTap() {
    if (isRouletteActive) return;
    if (GUIManager::IsGUIOn("GameResult")) {
        GUIManager::Show("Object");
    } else {
        GUIManager::Hide("Skill");
        GUIManager::Show("Skill");
    }
    UiSound::StopLoopSfx("Skill_Spin");
    gameObject()->SetActive(false);
}

}  // namespace wm
