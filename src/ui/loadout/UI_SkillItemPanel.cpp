/*
 * Builds a card for each skill in the table and keeps cards, slots and the shared detail popup in
 * step. A tap on a card or a filled slot opens the popup; taking a skill off leaves as
 * OUTGAME_SKILLSELECT, and the slots are redrawn when CAR_SKILLCHANGE comes back. Roulette spins
 * start by activating the roulette popup, after a check that the box can still give something.
 * Update watches for that popup closing and then refreshes the cards.
 */
#include "ui/loadout/UI_SkillItemPanel.h"

#include "ads/AdsManager.h"
#include "core/EventManager.h"
#include "core/GameManager.h"
#include "data/TableManager.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Log.h"
#include "platform/widgets/Text.h"
#include "profile/UserManager.h"
#include "ui/GUIManager.h"
#include "ui/UiSound.h"
#include "ui/UiText.h"
#include "ui/loadout/UI_SkillInfoPopup.h"
#include "ui/loadout/UI_SkillSlot.h"
#include "ui/roulette/UI_SkillRoulettePopup.h"
#include "ui/skill/UI_SkillItemCell.h"

namespace wm {

const CarInfo* UI_SkillItemPanel::CurCar() {
    const CarInfoTable& cars = TableManager::CarInfoTable();
    const std::string& key = GameManager::CurCarKey();
    return cars.IsExist(key) ? cars.GetInfo(key).get() : nullptr;
}

void UI_SkillItemPanel::Start() {
    // OnDestroy removes this by binding the same object and method again, so the two calls must
    // stay alike.
    EventManager::on(EVENT_TYPE::CAR_SKILLCHANGE, OnEvent::Bind(this, &UI_SkillItemPanel::CarSkillChange));
    m_started = true;
    const ItemBoxInfoTable& boxes = TableManager::ItemBoxInfoTable();
    if (boxes.IsExist("L001")) {
        rouletteInfo = boxes.GetInfo("L001");
        if (rouletteCostText) rouletteCostText->SetText(std::to_string(rouletteInfo->cost));
    } else {
        Log::Error("UI_SkillItemPanel: ItemBoxTable has no \"L001\"; the roulette cannot be bought");
    }
    const auto skills = TableManager::SkillInfoTable().GetArray();
    // Without a card factory the loop makes no cards; the slots and the popup still work.
    for (size_t i = 0; i < skills.size() && skillCellPrefab; ++i) {
        UI_SkillItemCell* cell = skillCellPrefab(skillGroupTrans, static_cast<int>(i));
        if (!cell) continue;
        if (!cell->IsContentSet()) cell->SetContent();
        // Only the raw pointer is handed on, and the local array ends with Start, so the record
        // has to live on in the table.
        cell->SetShowSkill(skills[i].get(), [this](const SkillInfo* skill) { ShowSkillInfoPopup(skill); });
        skillCells.push_back(cell);
        cell->gameObject()->SetActive(true);
    }
    if (skillInfoPopup) skillInfoPopup->gameObject()->SetActive(false);
    if (const CarInfo* car = CurCar()) ButtonSetting(*car);
    Init();
}

void UI_SkillItemPanel::OnEnable() {
    // Before Start there are no cards to refresh, and Start ends with its own Init. Later enables
    // bring the cards and slots up to date.
    if (m_started) Init();
}

void UI_SkillItemPanel::OnDestroy() {
    if (m_started) {
        EventManager::off(EVENT_TYPE::CAR_SKILLCHANGE, OnEvent::Bind(this, &UI_SkillItemPanel::CarSkillChange));
    }
}

void UI_SkillItemPanel::Update() {
    // A spin adds a card: the cards show it once the roulette is closed.
    const bool open = skillRoulettePopup && skillRoulettePopup->ActiveSelf();
    // The flag holds the state of the previous frame, so this is true for just the one frame in
    // which the roulette is found closed.
    if (m_rouletteWasOpen && !open) {
        for (UI_SkillItemCell* cell : skillCells) cell->SkillUpDate();
    }
    m_rouletteWasOpen = open;
}

void UI_SkillItemPanel::Init() {
    for (UI_SkillItemCell* cell : skillCells) cell->SkillUpDate();
    if (const CarInfo* car = CurCar()) ButtonSetting(*car);
    if (skillRoulettePopup) skillRoulettePopup->SetActive(false);
    // Init has refreshed the cards already; clearing the flag keeps Update from taking this
    // closing for the end of a spin.
    m_rouletteWasOpen = false;
}

void UI_SkillItemPanel::ButtonSetting(const CarInfo& car) {
    const SkillInfoTable& skills = TableManager::SkillInfoTable();
    // Slot i shows key i, up to the shorter of the two lists: with six slots and four keys, slots
    // 0 to 3 are set and the last two are left as they are.
    for (size_t i = 0; i < buttons.size() && i < car.skillkeys.size(); ++i) {
        if (!buttons[i]) continue;
        const std::string& key = car.skillkeys[i];
        // An empty key is a free slot; a key the skill table does not know is shown as free too,
        // which keeps GetInfo from being asked for it.
        if (!key.empty() && skills.IsExist(key)) {
            buttons[i]->SetSkillInfo(skills.GetInfo(key).get(),
                                     [this](int index, const SkillInfo* skill) { UnequipSkillButtonTap(index, skill); });
        } else {
            buttons[i]->DeInit();
        }
    }
}

void UI_SkillItemPanel::OpenPopup(const SkillInfo* skill) {
    if (!skillInfoPopup || !skill) return;
    // The popup upgrades the record, which the table shares.
    skillInfoPopup->skillInfo = const_cast<SkillInfo*>(skill);
    // Set again on each opening, before the popup is shown, so that its buttons find the skill and
    // both ways back to this panel in place.
    skillInfoPopup->skillIndexInfoCallback = [this](int index, const SkillInfo* s) { UnequipSkill(index, s); };
    skillInfoPopup->SkillPanelInit = [this] { Init(); };
    skillInfoPopup->SetContent(skill);
    skillInfoPopup->gameObject()->SetActive(true);
}

void UI_SkillItemPanel::ShowSkillInfoPopup(const SkillInfo* skill) { OpenPopup(skill); }

void UI_SkillItemPanel::UnequipSkillButtonTap(int index, const SkillInfo* skill) {
    // Stored before the popup opens; an index of -1 names no slot and leaves the earlier one. The
    // popup looks the slot up itself when there is a current car, so this value serves when there
    // is none.
    if (skillInfoPopup && index != -1) skillInfoPopup->slotIndex = index;
    OpenPopup(skill);
}

void UI_SkillItemPanel::UnequipSkill(int index, const SkillInfo*) {
    // A skill not in the car has no slot to empty.
    if (index < 0) return;
    // A slot index with a null skill means empty that slot; the popup's fitting sends the
    // opposite, -1 with a skill.
    EventManager::emit(EVENT_TYPE::OUTGAME_SKILLSELECT, this, SkillSlotPair(index, nullptr));
}

void UI_SkillItemPanel::OpenRoulette() {
    if (skillRoulettePopup) skillRoulettePopup->SetActive(true);
}

bool UI_SkillItemPanel::RouletteCanDraw() {
    // A missing box record stops the test before its id is read, and so counts as nothing to draw.
    if (rouletteInfo && TableManager::ItemBoxInfoTable().HasDrawableSkill(rouletteInfo->id, UserManager::HaveSkillKeys(),
                                                                         TableManager::SkillInfoTable()))
        return true;
    EventManager::emit(EVENT_TYPE::POPUP_SHOW, this,
                       PopupData(PopupType::MessagePopup, UiText("Notice"), UiText("RouletteAllMax")));
    return false;
}

void UI_SkillItemPanel::ShowSkillRoulettePopup() {
    UiSound::PlaySfx("Button_Click_Nor");
    // One spin at a time: a spin under way is not paid for again.
    if (!rouletteInfo || (skillRoulettePopup && skillRoulettePopup->ActiveSelf())) return;
    // Checked before the diamonds go: a spin that can win nothing is not sold.
    if (!RouletteCanDraw()) return;
    // The spin takes the diamonds when it lands, with the card it wins.
    UI_SkillRoulettePopup* roulette =
        skillRoulettePopup ? skillRoulettePopup->GetComponent<UI_SkillRoulettePopup>() : nullptr;
    // The exact price is enough: at a cost of 100, 100 diamonds spin and 99 bring the notice. A
    // negative cost is refused, since any balance would pass the comparison.
    if (roulette && rouletteInfo->cost >= 0 && UserManager::Dia() >= rouletteInfo->cost) {
        // The price has to be in place before OpenRoulette, because activating the popup starts
        // the spin.
        roulette->diaPrice = rouletteInfo->cost;
        OpenRoulette();
        return;
    }
    EventManager::emit(EVENT_TYPE::POPUP_SHOW, this,
                       PopupData(PopupType::MessagePopup, UiText("Notice"), UiText("DiaNotice")));
}

void UI_SkillItemPanel::AdsSkillBuyButtonTap() {
    UiSound::PlaySfx("Button_Click_Nor");
    if (!RouletteCanDraw()) return;
    // Held weakly on purpose: a shared copy inside the callback would keep the token alive, and
    // the test below could never see that the panel is gone. The test must come before any use of
    // this.
    std::weak_ptr<int> alive = m_alive;
    AdsManager::RewardAdsShow([this, alive] {
        if (!alive.expired()) OpenRoulette();
    });
}

void UI_SkillItemPanel::Exit() {
    UiSound::PlaySfx("Button_Click_Nor");
    GUIManager::Show("Garage");
}

void UI_SkillItemPanel::CarSkillChange(EVENT_TYPE, Component*, const std::any& param) {
    const auto* car = EventParam<const CarInfo*>(param);
    // Guards both a parameter of another type and a null car. The slots are drawn from the car in
    // the event, without a lookup of the current one.
    if (car && *car) ButtonSetting(**car);
}

}  // namespace wm
