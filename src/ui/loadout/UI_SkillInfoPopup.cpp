/*
 * Fills the popup for one skill and carries out its taps. The owner sets skillInfo and both
 * callbacks before showing it, because the taps work on skillInfo and not on the record passed to
 * SetContent. Fitting goes out as an event, taking off goes back through skillIndexInfoCallback,
 * and an upgrade changes the shared skill record here, then redraws. The same card test decides
 * whether the upgrade button shows and whether a tap on it counts, so the two cannot disagree.
 */
#include "ui/loadout/UI_SkillInfoPopup.h"

#include <algorithm>

#include "core/EventManager.h"
#include "core/GameManager.h"
#include "core/Utility.h"
#include "data/TableManager.h"
#include "platform/engine/GameObject.h"
#include "platform/widgets/Image.h"
#include "profile/SaveManager.h"
#include "profile/UserManager.h"
#include "ui/UiSound.h"
#include "ui/UiText.h"

namespace wm {
namespace {

void SetShown(Image* image, bool shown) {
    if (image) image->gameObject()->SetActive(shown);
}

// Cards decide the upgrade; gold is checked on the tap.
bool CanUpgradeWithCards(const SkillInfo& skill) {
    const int cards = UserManager::GetHaveSkillCardNumber(skill.name);
    const int need = skill.GetSkillStat(skill.level).cardNumber;
    // With a need of 5, 5 cards pass and 4 do not. The test against 0 matters when the need itself
    // is 0: a skill without a single card is still refused.
    return cards >= need && cards != 0 && !skill.IsMax();
}

}  // namespace

// Borrowed from the car table, so callers must not keep or delete it; null when the current key is
// not in the table.
const CarInfo* UI_SkillInfoPopup::CurCar() {
    const CarInfoTable& cars = TableManager::CarInfoTable();
    const std::string& key = GameManager::CurCarKey();
    return cars.IsExist(key) ? cars.GetInfo(key).get() : nullptr;
}

void UI_SkillInfoPopup::SetContent(const SkillInfo* skill) {
    if (!skill) return;
    const int level = skill->level;
    const SkillStat& now = skill->GetSkillStat(level);
    const SkillStat& next = skill->GetSkillStat(level + 1);
    const int cards = UserManager::GetHaveSkillCardNumber(skill->name);

    const bool upgrade = CanUpgradeWithCards(*skill);
    SetShown(ImageAt(E_IMAGE::SkillUpgradeCostLabel), upgrade);
    SetShown(ImageAt(E_IMAGE::SkillUpgradeButton), upgrade);
    // This holds only when there is no current car; with one, the end of the method decides the
    // button again.
    SetShown(ImageAt(E_IMAGE::SkillEquipButton), cards > 0);
    if (Image* icon = ImageAt(E_IMAGE::SkillIconImage)) icon->SetSprite("UI/" + skill->icon);
    if (Image* back = ImageAt(E_IMAGE::SkillIconLabel)) back->SetSprite("UI/" + skill->background);
    SetTextAt(E_TEXT::SkillDesText01, UiText(now.desKey));
    SetTextAt(E_TEXT::SkillDesText02, UiText(next.desKey));
    SetTextAt(E_TEXT::SkillNameText, UiText("Skill_Lv") + " " + std::to_string(level) + "\n" + UiText(skill->name));
    if (Text* cost = TextAt(E_TEXT::UpgradeCostText)) {
        cost->SetText(Utility::ReturnConvertPrice(now.cost));
        // Red warns that the gold falls short: at a cost of 500, 499 gold shows red and 500 shows
        // black. The button stays, and the tap itself checks the gold.
        cost->color = UserManager::Gold() < now.cost ? Color{0.9f, 0.15f, 0.12f, 1} : Color{0, 0, 0, 1};
    }

    const CarInfo* car = CurCar();
    if (!car) return;
    const bool fitted = car->IsHaveSkillKey(skill->name);
    SetShown(ImageAt(E_IMAGE::SkillUnequipButton), fitted);
    SetShown(ImageAt(E_IMAGE::SkillEquipButton), !fitted && UserManager::IsHaveSkill(skill->name));
}

void UI_SkillInfoPopup::Equip() {
    // A locked skill cannot be fitted; its button is hidden, this guards a stray call.
    if (skillInfo && UserManager::IsHaveSkill(skillInfo->name)) {
        EventManager::emit(EVENT_TYPE::OUTGAME_SKILLSELECT, this, SkillSlotPair(-1, skillInfo));
    }
    Exit();
}

void UI_SkillInfoPopup::Unequip() {
    // The slot is looked up afresh, since the popup may have been opened from a card, which sets
    // no slotIndex. Without a current car the last slotIndex is used.
    if (const CarInfo* car = CurCar(); car && skillInfo) slotIndex = car->GetSkillIndex(skillInfo->name);
    if (skillIndexInfoCallback) skillIndexInfoCallback(slotIndex, nullptr);
    Exit();
}

void UI_SkillInfoPopup::Upgrade() {
    if (!skillInfo) return;
    // Without the cards a tap must not buy a level for gold alone.
    if (CanUpgradeWithCards(*skillInfo)) {
        const SkillStat& stat = skillInfo->GetSkillStat(skillInfo->level);
        const int cost = stat.cost;
        const int cards = stat.cardNumber;
        // Gold goes first: if it cannot be spent, the cards and the level stay untouched. The save
        // follows all three changes, so it holds them together.
        if (UserManager::SpendGold(cost, this)) {
            UserManager::UseSkillCard(skillInfo->name, cards);
            skillInfo->LevelUp();
            SaveManager::SaveOwned();
            SetContent(skillInfo);
        } else {
            EventManager::emit(EVENT_TYPE::POPUP_SHOW, this,
                               PopupData(PopupType::MessagePopup, UiText("Notice"), UiText("GoldNotice")));
        }
    }
    // Runs after a refused tap too, so the panel's cards and slots match the data either way.
    if (SkillPanelInit) SkillPanelInit();
    UiSound::PlaySfx("Button_Click_Nor");
}

void UI_SkillInfoPopup::Exit() {
    UiSound::PlaySfx("Button_Click_Nor");
    gameObject()->SetActive(false);
}

}  // namespace wm
