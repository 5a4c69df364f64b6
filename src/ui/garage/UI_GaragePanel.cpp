/*
 * Keeps an index into the car list and redraws the garage from the car it points at. Start fills
 * the list and draws for the first time; later shows redraw through OnEnable. Paging moves the
 * index and reopens the screen, while buying and upgrading check, charge, apply the change, save
 * and only then redraw. A skill change from elsewhere arrives as an event and refreshes just the
 * slots.
 */
#include "ui/garage/UI_GaragePanel.h"

#include "core/EventManager.h"
#include "core/GameManager.h"
#include "core/Utility.h"
#include "data/TableManager.h"
#include "platform/engine/GameObject.h"
#include "platform/tween/TransformTweens.h"
#include "platform/tween/TweenManager.h"
#include "platform/widgets/Image.h"
#include "profile/SaveManager.h"
#include "profile/UserManager.h"
#include "ui/GUIManager.h"
#include "ui/UiSound.h"
#include "ui/UiText.h"
#include "ui/garage/GarageWidgets.h"

namespace wm {
namespace {

// These two stats are paid in diamonds from a row's cost, the others in gold from cost2. The price
// shown and the charge both go by this test, so a change here moves them together.
bool IsDiamondStat(CarStatType type) { return type == CarStatType::Aspd || type == CarStatType::Mspd; }

void SetShown(Image* image, bool shown) {
    if (image) image->gameObject()->SetActive(shown);
}

}  // namespace

void UI_GaragePanel::Start() {
    EventManager::on(EVENT_TYPE::CAR_SKILLCHANGE, OnEvent::Bind(this, &UI_GaragePanel::CarSkillChange));
    carInfoes = TableManager::CarInfoTable().GetArray();
    // Until this is set OnEnable does nothing, as the car list is still empty, and OnDestroy has
    // no handler to remove.
    m_started = true;
    Init();
}

void UI_GaragePanel::OnEnable() {
    if (m_started) Init();
}

void UI_GaragePanel::OnDestroy() {
    if (m_started) EventManager::off(EVENT_TYPE::CAR_SKILLCHANGE, OnEvent::Bind(this, &UI_GaragePanel::CarSkillChange));
}

CarInfo* UI_GaragePanel::CurCar() const {
    // An empty list fails here too: index 0 is not below size 0. Callers must therefore check for
    // null unless they have put the index in range themselves.
    if (curIndex < 0 || curIndex >= static_cast<int>(carInfoes.size())) return nullptr;
    return carInfoes[static_cast<size_t>(curIndex)].get();
}

// Redraws the car at curIndex without changing the selection or the profile, so it can be called
// again at will.
void UI_GaragePanel::Init() {
    CarInfo* car = CurCar();
    if (!car) return;
    EventManager::emit(EVENT_TYPE::CAR_SETTING, this, CarSettingPair(car->carPrefab, CarSettingType::Garage));
    // Slots and skill keys are paired by position up to the shorter list; slots beyond the car's
    // keys keep their last picture.
    for (size_t i = 0; i < skillSlots.size() && i < car->skillkeys.size(); ++i) {
        if (skillSlots[i]) skillSlots[i]->SetSkill(car->skillkeys[i]);
    }
    StatLabelSetting();
    UpButtonSetting();
    SetShown(ImageAt(E_IMAGE::BuyButton), !UserManager::IsHaveCar(car->id));
}

void UI_GaragePanel::StatLabelSetting() {
    const CarInfo* car = CurCar();
    if (!car) return;
    for (size_t i = 0; i < carStatLabels.size(); ++i) {
        if (carStatLabels[i]) carStatLabels[i]->SetStats(car->GetStat(static_cast<CarStatType>(i)));
    }
}

void UI_GaragePanel::UpButtonSetting() {
    const CarInfo* car = CurCar();
    if (!car) return;
    const CarUpgradeInfoTable& upgrades = TableManager::CarUpgradeInfoTable();
    const bool owned = UserManager::IsHaveCar(car->id);
    for (size_t i = 0; i < upButtons.size(); ++i) {
        UI_UpButton* button = upButtons[i];
        if (!button) continue;
        const auto type = static_cast<CarStatType>(i);
        const int level = car->GetStatLevel(type);
        // A maxed stat reads the first row; its price is replaced by "Max" anyway.
        const auto row = upgrades.GetLevel(std::max(level, 0));
        std::string price;
        if (IsDiamondStat(type)) {
            button->SetIcon("UI/SmallDiamondIcon");
            price = std::to_string(row ? row->cost : 0);
        } else {
            button->SetIcon("UI/SmallGoldIcon");
            // The attack stat too shows cost2: that is what its upgrade charges.
            price = Utility::ReturnConvertPrice(row ? row->cost2 : 0);
        }
        // The button shows the gain, not the new value: a stat going from 1.5 to 1.75 reads
        // "0.25".
        button->SetButtonStat(price, level, car->GetNextStat(type) - car->GetStat(type));
        button->gameObject()->SetActive(owned);
    }
}

// Steps through the cars and wraps at the ends: with 5 cars, +1 from index 4 gives 0 and -1 from 0
// gives 4. A larger step that overshoots lands on the first or last car, not on the remainder. A
// step of 0 keeps the car and refreshes the screen, which BuyCar relies on.
void UI_GaragePanel::ChangeCar(int num) {
    UiSound::PlaySfx("Button_Click_Nor");
    const int count = static_cast<int>(carInfoes.size());
    if (count == 0) return;
    curIndex += num;
    if (curIndex < 0) curIndex = count - 1;
    if (curIndex >= count) curIndex = 0;
    // Needs no null check: the list is not empty and the index was just brought into range.
    CarInfo* car = CurCar();
    const bool owned = UserManager::IsHaveCar(car->id);
    // Paging past a car the player does not own leaves the car played as it was.
    if (owned) {
        GameManager::SetCurCarKey(car->id);
        EventManager::emit(EVENT_TYPE::OUTGAME_SELECTCARTAP, this, static_cast<const CarInfo*>(car));
    }
    const bool gold = car->priceType == PriceType::GOLD;
    SetTextAt(E_TEXT::BuyText, gold ? Utility::ReturnConvertPrice(car->price) : std::to_string(car->price));
    SetShown(ImageAt(E_IMAGE::GoldIcon), gold);
    SetShown(ImageAt(E_IMAGE::DiaIcon), !gold);
    if (Image* buy = ImageAt(E_IMAGE::BuyButton)) {
        buy->gameObject()->SetActive(!owned);
        Transform& t = buy->transform();
        // Quick paging can land in the middle of the last punch. Ending that tween and resetting
        // the scale makes each punch start from the normal size, so the button cannot drift.
        TweenManager::Kill(&t);
        t.SetLocalScale({1, 1, 1});
        TweenPunchScale(t, {0.2f, 0.2f, 0.2f}, 0.3f, 5, 1.0f);
    }
    // Runs the screen's show work and Init again.
    GUIManager::Hide("Garage");
    GUIManager::Show("Garage");
}

void UI_GaragePanel::Notice(const char* textKey) {
    EventManager::emit(EVENT_TYPE::POPUP_SHOW, this,
                       PopupData(PopupType::MessagePopup, UiText("Notice"), UiText(textKey)));
}

void UI_GaragePanel::BuyCar() {
    CarInfo* car = CurCar();
    // The button is hidden for an owned car; a stray tap must not charge again.
    if (!car || UserManager::IsHaveCar(car->id)) return;
    const bool gold = car->priceType == PriceType::GOLD;
    // Only the currency named by priceType is charged. A refused payment returns before the car is
    // added or anything is saved.
    const bool paid = gold ? UserManager::SpendGold(car->price, this) : UserManager::SpendDia(car->price, this);
    if (!paid) {
        Notice(gold ? "GoldNotice" : "DiaNotice");
        return;
    }
    UserManager::AddCar(car->id);
    // The price and the car reach the save together.
    SaveManager::SaveOwned();
    // Step 0 stays on the car just bought. As it is now owned, it becomes the car played and its
    // buy button is hidden.
    ChangeCar(0);
    Init();
}

void UI_GaragePanel::CarUpgrade(int type) {
    CarInfo* car = CurCar();
    // The stat arrives as a plain int, so its range is checked before the cast to CarStatType.
    if (!car || type < 0 || type >= static_cast<int>(CarStatType::MAX)) return;
    // Upgrades belong to cars the player owns; the buttons of others are hidden.
    if (!UserManager::IsHaveCar(car->id)) return;
    const auto stat = static_cast<CarStatType>(type);
    const int level = car->GetStatLevel(stat);
    // A negative level means the stat is maxed: there is nothing left to buy.
    if (level < 0) return;
    // The row of the current level holds the price of leaving it, the same row UpButtonSetting
    // shows: a stat at level 0 pays row 0. A missing row stops here, before any charge.
    const auto row = TableManager::CarUpgradeInfoTable().GetLevel(level);
    if (!row) return;
    const bool diamonds = IsDiamondStat(stat);
    const bool paid = diamonds ? UserManager::SpendDia(row->cost, this) : UserManager::SpendGold(row->cost2, this);
    if (!paid) {
        Notice(diamonds ? "DiaNotice" : "GoldNotice");
        return;
    }
    // Reached only once the payment went through. The save comes after both the charge and the
    // stat change, so it does not record one without the other, and the redraw then reads the new
    // level.
    car->SetStatLevel(stat);
    SaveManager::SaveOwned();
    UpButtonSetting();
    StatLabelSetting();
    UiSound::PlaySfx("Button_Click_Up");
}

void UI_GaragePanel::ShowSkillPanel() {
    UiSound::PlaySfx("Button_Click_Nor");
    const CarInfo* car = CurCar();
    // The skill screen opens only for an owned car; otherwise the player is asked to buy it first.
    if (car && UserManager::IsHaveCar(car->id)) {
        GUIManager::Show("Skill");
        return;
    }
    Notice("BuyCarPlease");
}

void UI_GaragePanel::Exit() {
    UiSound::PlaySfx("Button_Click_Nor");
    GUIManager::Show("OutGame");
}

void UI_GaragePanel::CarSkillChange(EVENT_TYPE, Component*, const std::any& param) {
    const auto* info = EventParam<const CarInfo*>(param);
    if (!info || !*info) return;
    // Only the car on show: the slots picture that one.
    const CarInfo* car = CurCar();
    // Compares pointers, not ids: the sender must pass the same CarInfo object that this panel's
    // list holds.
    if (!car || car != *info) return;
    // Every slot, emptied ones too: a skill taken off must not stay on show.
    for (size_t i = 0; i < skillSlots.size() && i < car->skillkeys.size(); ++i) {
        if (skillSlots[i]) skillSlots[i]->SetSkill(car->skillkeys[i]);
    }
}

}  // namespace wm
