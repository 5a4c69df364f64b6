/*
 * Pages through the car table, sells cars and re-rolls skills for diamonds. Init loads the cars
 * and wires the cells; CarChangeButton redraws everything that depends on curIndex and announces
 * the car to the scene. A re-roll runs from SelectSkillCallback, which sets the slot and price,
 * through SkillShuffle, which checks and locks the panel, to the cell's flicker, which calls back
 * into RollSkill and then ShuffleCallback. isShuffling guards that whole stretch, and OnDisable
 * finishes it early if the panel goes away.
 */
#include "ui/carselect/UI_CarSelectPanel.h"

#include <utility>

#include "core/EventManager.h"
#include "data/TableManager.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Log.h"
#include "platform/engine/Random.h"
#include "platform/tween/TransformTweens.h"
#include "platform/tween/TweenManager.h"
#include "platform/widgets/Button.h"
#include "platform/widgets/Image.h"
#include "profile/SaveManager.h"
#include "profile/UserManager.h"
#include "ui/GUIManager.h"
#include "ui/UiText.h"
#include "ui/carselect/UI_SelectSkillCell.h"

namespace wm {
namespace {

// Returns null for an empty key and for a key the skill table lacks; the callers draw both as an
// empty slot. The pointer is not owning, so the table's entry has to outlive its use.
const SkillInfo* SkillOf(const std::string& key) {
    const SkillInfoTable& skills = TableManager::SkillInfoTable();
    return !key.empty() && skills.IsExist(key) ? skills.GetInfo(key).get() : nullptr;
}

constexpr const char* kAddSkillKey = "CarSelect_AddSkillHint";

}  // namespace

// Null until Init has loaded the list, and also when the car table is empty, so callers check it
// before use.
CarInfo* UI_CarSelectPanel::CurCar() const {
    if (curIndex < 0 || curIndex >= static_cast<int>(carInfoes.size())) return nullptr;
    return carInfoes[static_cast<size_t>(curIndex)].get();
}

void UI_CarSelectPanel::SetShown(Button* button, bool shown) {
    if (button) button->gameObject()->SetActive(shown);
}

void UI_CarSelectPanel::Notice(const char* textKey) {
    EventManager::emit(EVENT_TYPE::POPUP_SHOW, this,
                       PopupData(PopupType::MessagePopup, UiText("Notice"), UiText(textKey)));
}

void UI_CarSelectPanel::Init() {
    carInfoes = TableManager::CarInfoTable().GetArray();
    // A step of 0 redraws without paging: curIndex survives from the last visit, so the panel
    // reopens on the same car.
    CarChangeButton(0);
    const CarInfo* car = CurCar();
    if (!car) return;
    for (size_t i = 0; i < car->skillkeys.size() && i < skillCells.size(); ++i) {
        const SkillInfo* skill = SkillOf(car->skillkeys[i]);
        // The cells ask for the panel's isShuffling, not their own, so a roll in one slot blocks
        // taps on the others too. The name passed here is used only when the skill is null.
        skillCells[i]->Init(static_cast<int>(i), skill ? skill->name : UiText("Empty"), [this] { return isShuffling; },
                            skill, toggleGroup,
                            [this](const SkillInfo* info, UI_SelectSkillCell* cell) { SelectSkillCallback(info, cell); },
                            [this] { ShuffleCallback(); });
    }
}

void UI_CarSelectPanel::CarChangeButton(int num) {
    const int count = static_cast<int>(carInfoes.size());
    if (count == 0) return;
    // Paging wraps at both ends. With 5 cars, stepping -1 from index 0 gives -1 and lands on 4;
    // stepping +1 from 4 gives 5 and lands on 0.
    curIndex += num;
    if (curIndex < 0) curIndex = count - 1;
    if (curIndex >= count) curIndex = 0;
    CarInfo* car = CurCar();
    SetTextAt(E_TEXT::CarNameText, UiText(car->name));
    SetTextAt(E_TEXT::CarBuyText, std::to_string(car->price));
    const bool owned = UserManager::IsHaveCar(car->id);
    SetShown(ButtonAt(E_BUTTON::BuyButton), !owned);
    if (Image* lock = ImageAt(E_IMAGE::LockPanel)) lock->gameObject()->SetActive(!owned);

    // The description text is shared by the slots, so each pass overwrites the one before; a
    // chosen slot that holds a skill replaces it again further down.
    for (size_t i = 0; i < car->skillkeys.size() && i < skillCells.size(); ++i) {
        const SkillInfo* skill = SkillOf(car->skillkeys[i]);
        skillCells[i]->SetShowSkill(skill);
        if (skill) {
            SetTextAt(E_TEXT::SkillDescriptionText, UiText(skill->description));
        } else {
            SetTextAt(E_TEXT::SkillDescriptionText, UiText(kAddSkillKey));
            SetShown(ButtonAt(E_BUTTON::SelectSkillButton), true);
        }
        skillCells[i]->gameObject()->SetActive(true);
    }
    // The car table has no slot-count column, so an unset count means every slot.
    const int slots = car->skillCount > 0 ? car->skillCount : CarInfo::kSkillSlots;
    // Has the last word on visibility, after the loop above switched its cells on. With a
    // skillCount of 4 and 6 cells, cells 0 to 3 show and 4 and 5 are hidden.
    for (size_t j = 0; j < skillCells.size(); ++j) {
        skillCells[j]->gameObject()->SetActive(static_cast<int>(j) < slots);
    }
    if (curSkillCell) {
        const size_t slot = static_cast<size_t>(curSkillCell->index_);
        if (slot < car->skillkeys.size()) {
            if (const SkillInfo* skill = SkillOf(car->skillkeys[slot])) {
                SetTextAt(E_TEXT::SkillDescriptionText, UiText(skill->description));
            }
        }
        SetShown(ButtonAt(E_BUTTON::SelectSkillButton), curSkillCell->index_ != 0);
    }
    // Sent for cars the player does not own as well, so they can be seen in the scene while
    // browsing; RevertToOwnedCar undoes that on the way out.
    EventManager::emit(EVENT_TYPE::OUTGAME_SELECTCARTAP, this, static_cast<const CarInfo*>(car));
}

// Runs when a slot is tapped and again when its flicker ends. The second call gets past the
// isShuffling check because ShuffleCallback has already cleared the flag, and it refreshes the
// price and text for the new skill.
void UI_CarSelectPanel::SelectSkillCallback(const SkillInfo* info, UI_SelectSkillCell* cell) {
    if (isShuffling) return;
    const CarInfo* car = CurCar();
    if (!car || !cell) return;
    curSkillCell = cell;
    const auto goods = TableManager::GoodsInfoTable().IsExist("DiaValue")
                           ? TableManager::GoodsInfoTable().GetInfo("DiaValue")
                           : nullptr;
    // A filled slot costs value1 times the car's SkillNum, an empty one twice that: with value1 at
    // 10 and SkillNum at 3, 30 against 60. Without a "DiaValue" row the price is 0.
    const int base = (goods ? goods->value1 : 0) * car->SkillNum(TableManager::SkillInfoTable());
    if (info) {
        curPrice = base;
        curSkillInfo = info;
        SetTextAt(E_TEXT::SkillPriceText, std::to_string(base));
        SetTextAt(E_TEXT::SkillDescriptionText, UiText(info->description));
        SetShown(ButtonAt(E_BUTTON::SelectSkillButton), cell->index_ != 0);
        return;
    }
    curPrice = 2 * base;
    curSkillInfo = nullptr;
    SetTextAt(E_TEXT::SkillPriceText, std::to_string(2 * base));
    SetTextAt(E_TEXT::SkillDescriptionText, UiText(kAddSkillKey));
    Button* reroll = ButtonAt(E_BUTTON::SelectSkillButton);
    SetShown(reroll, true);
    // The flag keeps a further tap from starting a second punch on the same button before the
    // first has completed.
    if (reroll && !isSkillButtonAnimating) {
        isSkillButtonAnimating = true;
        TweenPunchScale(reroll->transform(), {0.2f, 0.2f, 0.2f}, 0.2f, 6, 0.5f).OnComplete([this] {
            isSkillButtonAnimating = false;
        });
    }
}

void UI_CarSelectPanel::SkillShuffle() {
    if (isShuffling || !curSkillCell) return;
    const CarInfo* car = CurCar();
    // Skills are rolled for the player's own cars only.
    if (!car || !UserManager::IsHaveCar(car->id)) {
        Notice("BuyCarPlease");
        return;
    }
    // Checked before the diamonds go: a re-roll with nothing left to draw is not sold.
    if (RerollPool(*car).empty()) {
        Notice("RerollNothingLeft");
        return;
    }
    if (curPrice < 0 || UserManager::Dia() < curPrice) {
        Notice("DiaNotice");
        return;
    }
    // Only noted here; RollSkill takes the diamonds once the flicker is over. While isShuffling is
    // set, SelectSkillCallback ignores taps, so they cannot change the slot or the price mid-roll.
    m_rollPrice = curPrice;
    isShuffling = true;
    for (Button* b : DisableButtons) SetShown(b, false);
    curSkillCell->RandomSkillSet([this](int index) { RollSkill(index); });
}

// Matches on the skill's name, which also serves as its key. If the table has 20 skills and the
// car carries 6 of them, 14 are left to draw. The pointers still belong to the table.
std::vector<const SkillInfo*> UI_CarSelectPanel::RerollPool(const CarInfo& car) {
    std::vector<const SkillInfo*> pool;
    for (const auto& skill : TableManager::SkillInfoTable().GetArray()) {
        if (!car.IsHaveSkillKey(skill->name)) pool.push_back(skill.get());
    }
    return pool;
}

void UI_CarSelectPanel::RollSkill(int index) {
    CarInfo* car = CurCar();
    if (!car || index < 0 || index >= CarInfo::kSkillSlots) return;
    const std::vector<const SkillInfo*> pool = RerollPool(*car);
    if (pool.empty()) {
        Log::Warning("UI_CarSelectPanel: every skill is already in the car; the slot keeps its skill");
        return;
    }
    const SkillInfo* drawn = pool[static_cast<size_t>(Random::Range(0, static_cast<int>(pool.size())))];
    // The exchange zeroes m_rollPrice as it is read, so one roll's price cannot be charged twice.
    // Payment comes before AddSkill, so a failed one leaves the car as it was.
    if (!UserManager::SpendDia(std::exchange(m_rollPrice, 0), this)) {
        Log::Warning("UI_CarSelectPanel: the re-roll's diamonds are no longer there; the slot keeps its skill");
        return;
    }
    car->AddSkill(index, drawn->name);
    // The rolled skill is the player's from now on, so the skill screen can show and upgrade it.
    if (!UserManager::IsHaveSkill(drawn->name)) UserManager::AddSkillCard(drawn->name, 1);
    // The diamonds paid for the roll and the skill it gave are saved together.
    SaveManager::SaveOwned();
    // Also updates the cell's skillInfo, which the cell passes to SelectSkillCallback right after
    // the roll.
    if (static_cast<size_t>(index) < skillCells.size()) skillCells[static_cast<size_t>(index)]->SetShowSkill(drawn);
    EventManager::emit(EVENT_TYPE::CAR_SKILLCHANGE, this, static_cast<const CarInfo*>(car));
    // The car in the scene takes the new loadout.
    EventManager::emit(EVENT_TYPE::OUTGAME_SELECTCARTAP, this, static_cast<const CarInfo*>(car));
}

void UI_CarSelectPanel::ShuffleCallback() {
    for (Button* b : DisableButtons) SetShown(b, true);
    isShuffling = false;
}

void UI_CarSelectPanel::OnDisable() {
    // Leaving mid-roll stops the flicker; the roll was bought, so the slot still gets its skill (and
    // the diamonds go with it).
    if (!isShuffling || !curSkillCell) return;
    // The stopped flicker no longer clears the cell's own flag, and while it is set RandomSkillSet
    // refuses to start. The roll and the unlock then follow in the same order as at a normal end.
    curSkillCell->isShuffling = false;
    RollSkill(curSkillCell->index_);
    ShuffleCallback();
}

void UI_CarSelectPanel::BuyCar() {
    CarInfo* car = CurCar();
    if (!car || UserManager::IsHaveCar(car->id)) return;
    // Nothing is added unless the payment succeeds; the redraw at the end then hides the buy
    // button and the lock.
    if (!UserManager::SpendDia(car->price, this)) {
        Notice("DiaNotice");
        return;
    }
    UserManager::AddCar(car->id);
    SaveManager::SaveOwned();
    CarChangeButton(0);
}

// Puts the last car in the owned list back into the scene if the player leaves while looking at
// one they have not bought. curIndex stays put, so the panel itself still points at the browsed
// car.
void UI_CarSelectPanel::RevertToOwnedCar() {
    const CarInfo* car = CurCar();
    if (!car || UserManager::IsHaveCar(car->id)) return;
    const auto& owned = UserManager::HaveCarKey();
    const CarInfoTable& cars = TableManager::CarInfoTable();
    if (owned.empty() || !cars.IsExist(owned.back())) return;
    EventManager::emit(EVENT_TYPE::OUTGAME_SELECTCARTAP, this, static_cast<const CarInfo*>(cars.GetInfo(owned.back()).get()));
}

void UI_CarSelectPanel::StartGame() {
    RevertToOwnedCar();
    GUIManager::Show("MapSelect");
    EventManager::emit(EVENT_TYPE::ZOOM_CAR, this, false);
}

void UI_CarSelectPanel::Close() {
    RevertToOwnedCar();
    // The main menu does not hide this screen, which draws over it: without this the
    // back button would leave the player stuck on the car select.
    GUIManager::Hide("CarSelect");
    GUIManager::Show("OutGame");
    EventManager::emit(EVENT_TYPE::ZOOM_CAR, this, false);
}

}  // namespace wm
