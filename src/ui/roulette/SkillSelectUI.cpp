/*
 * Runs the level-up choice from four events. The opening event checks that a skill can be offered,
 * pauses the game and fills the panel; the select event equips the chosen skill and hides the
 * screen. The other two close a choice left open when the run ends. Weapon and skill table can be
 * set from outside, otherwise they are looked up at each use, so a changed car is picked up.
 */
#include "ui/roulette/SkillSelectUI.h"

#include <algorithm>

#include "core/EventManager.h"
#include "core/GameManager.h"
#include "core/SceneData.h"
#include "data/CarInfo.h"
#include "data/TableManager.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Log.h"
#include "platform/engine/Random.h"
#include "platform/engine/Time.h"
#include "profile/UserManager.h"
#include "skills/SkillItem.h"
#include "skills/Weapon.h"
#include "ui/GUIManager.h"
#include "ui/roulette/UI_SkillSelectPanel.h"
#include "vehicle/Car.h"
#include "vehicle/CarController.h"

namespace wm {
namespace {

// OnAwake and OnVirDestroy both walk this list, which keeps subscribing and unsubscribing in step.
// An event added here without its own case falls into the default branch, which closes the choice.
constexpr EVENT_TYPE kEvents[] = {EVENT_TYPE::INGAME_SKILLSELECTACTIVE, EVENT_TYPE::INGAME_SKILLSELECT,
                                  EVENT_TYPE::OUTGAME_INIT, EVENT_TYPE::INGAME_STAGEEND};

// Walks from the back, swapping each slot with a random one at or before it. This relies on Range
// leaving out its upper bound: on the first pass j == i would lie past the end.
void Shuffle(std::vector<const SkillInfo*>& v) {
    for (size_t i = v.size(); i > 1; --i) {
        const size_t j = static_cast<size_t>(Random::Range(0, static_cast<int>(i)));
        std::swap(v[i - 1], v[j]);
    }
}

}  // namespace

void SkillSelectUI::OnAwake() {
    // The current value is the fallback, so the default of 3 stays when the setting is absent.
    choiceCount = SceneData::Get("RouletteChoice").Int("SkillChoice", "choiceCount", choiceCount);
    for (EVENT_TYPE type : kEvents) EventManager::on(type, OnEvent::Bind(this, &SkillSelectUI::OnChoiceEvent));
}

void SkillSelectUI::OnVirDestroy() {
    for (EVENT_TYPE type : kEvents) EventManager::off(type, OnEvent::Bind(this, &SkillSelectUI::OnChoiceEvent));
}

const SkillInfoTable& SkillSelectUI::Skills() const {
    return skillTable ? *skillTable : TableManager::SkillInfoTable();
}

Weapon* SkillSelectUI::PlayerWeapon() const {
    if (weapon) return weapon;
    auto* controller = GameObject::FindObjectOfType<CarController>();
    Car* car = controller ? controller->CurCar() : nullptr;
    return car ? car->weapon : nullptr;
}

std::vector<const SkillInfo*> SkillSelectUI::Candidates() const {
    const Weapon* w = PlayerWeapon();
    std::vector<const SkillInfo*> owned, others;
    for (const auto& skill : Skills().GetArray()) {
        if (w && w->IsHaveSkill(*skill)) continue;
        (UserManager::IsHaveSkill(skill->name) ? owned : others).push_back(skill.get());
    }
    Shuffle(owned);
    Shuffle(others);
    owned.insert(owned.end(), others.begin(), others.end());
    // Owned skills stand in front, so the cut drops the others first: with a count of 3, two owned
    // and four others, both owned cards stay and one random other joins them. A negative count is
    // treated as 0 and gives an empty offer.
    if (owned.size() > static_cast<size_t>(std::max(choiceCount, 0))) owned.resize(static_cast<size_t>(std::max(choiceCount, 0)));
    return owned;
}

void SkillSelectUI::OnChoiceEvent(EVENT_TYPE type, Component*, const std::any& param) {
    switch (type) {
        case EVENT_TYPE::INGAME_SKILLSELECTACTIVE:
            if (const bool* on = EventParam<bool>(param); on && *on) OpenChoice();
            break;
        case EVENT_TYPE::INGAME_SKILLSELECT:
            if (const auto* info = EventParam<const SkillInfo*>(param); info && *info) ApplySkill(**info);
            GUIManager::Hide(kName);
            break;
        default:
            // The run is over: a choice still up would keep the game paused behind the result or menu.
            if (GUIManager::IsGUIOn(kName)) {
                // Time is restarted only when this screen was up, so a pause set elsewhere is left
                // alone.
                GUIManager::Hide(kName);
                Time::SetTimeScale(1);
            }
            break;
    }
}

void SkillSelectUI::OnHide() {
    GUIControl::OnHide();
    // The panel must be inactive again so that the next OpenChoice really wakes it.
    if (skillSelectPanel) skillSelectPanel->gameObject()->SetActive(false);
}

void SkillSelectUI::OpenChoice() {
    if (GameManager::GameState() != GameState::InGame || GUIManager::IsGUIOn(kName)) return;
    Weapon* w = PlayerWeapon();
    if (!w) {
        Log::Warning("SkillSelect: no player weapon; the level-up offers no skill");
        return;
    }
    // A null entry is a free slot. This and the other checks come before the time scale is set to
    // 0, so a level-up with nothing to offer does not stop the game.
    if (std::find(w->skillItems.begin(), w->skillItems.end(), nullptr) == w->skillItems.end()) {
        Log::Info("SkillSelect: every weapon slot is taken; no skill to offer");
        return;
    }
    const std::vector<const SkillInfo*> offer = Candidates();
    if (offer.empty()) return;
    Time::SetTimeScale(0);
    GUIManager::Show(kName);
    if (!skillSelectPanel) return;
    skillSelectPanel->gameObject()->SetActive(true);
    skillSelectPanel->ShowSkills(offer);
}

void SkillSelectUI::ApplySkill(const SkillInfo& info) {
    Weapon* w = PlayerWeapon();
    if (!w) {
        Log::Warning("SkillSelect: no player weapon for \"" + info.name + "\"");
        return;
    }
    // The select event can arrive without OpenChoice having run, so the skill and the slots are
    // checked again here.
    if (w->IsHaveSkill(info)) return;
    if (std::find(w->skillItems.begin(), w->skillItems.end(), nullptr) == w->skillItems.end()) {
        Log::Warning("SkillSelect: no free weapon slot for \"" + info.name + "\"");
        return;
    }
    // Equipping saves the slots into the car record; a level-up pick lasts this run only.
    CarInfo* car = w->carInfo;
    // A copy of the keys, taken before ChangeSkill overwrites them in the record; without a car
    // record there is nothing to put back.
    const std::vector<std::string> saved = car ? std::vector<std::string>(car->skillkeys.begin(), car->skillkeys.end())
                                               : std::vector<std::string>();
    w->ChangeSkill(-1, &info);
    if (car) car->SetSkill(saved);
}

}  // namespace wm
