/*
 * Formats stat numbers and fills the garage's small widgets by writing to texts and images looked
 * up by enum. The upgrade button, stat label and skill slot only draw what is pushed into them.
 * The menu's garage button instead listens for CHANGE_GRAGE, taking its mark from the profile's
 * flag, and a tap hides the mark.
 */
#include "ui/garage/GarageWidgets.h"

#include <cmath>
#include <cstdio>

#include "core/EventManager.h"
#include "data/TableManager.h"
#include "platform/engine/GameObject.h"
#include "platform/widgets/Image.h"
#include "profile/UserManager.h"
#include "ui/UiText.h"

namespace wm {

// Prints four decimals, then strips the tail: 12.4 gives "12.4000" and ends as "12.4", 100 gives
// "100.0000" and ends as "100". The point stops the stripping, so the zeros of a whole number
// survive. A tiny negative such as -0.00001 is left as "-0" and shown as "0".
std::string FormatStatValue(float value) {
    char buffer[32];
    std::snprintf(buffer, sizeof buffer, "%.4f", static_cast<double>(value));
    std::string s = buffer;
    while (!s.empty() && s.back() == '0') s.pop_back();
    if (!s.empty() && s.back() == '.') s.pop_back();
    return s == "-0" ? "0" : s;
}

std::string FormatF2(float value) {
    char buffer[32];
    std::snprintf(buffer, sizeof buffer, "%.2f", static_cast<double>(value));
    return buffer;
}

void UI_UpButton::SetIcon(const std::string& sprite) {
    if (Image* icon = ImageAt(E_IMAGE::DiaIcon)) icon->SetSprite(sprite);
}

void UI_UpButton::SetButtonStat(const std::string& price, int level, float gain) {
    SetTextAt(E_TEXT::UpCost, level < 0 ? "Max" : price);
    if (Image* icon = ImageAt(E_IMAGE::DiaIcon)) icon->gameObject()->SetActive(level >= 0);
    // Levels count from 0 but are shown from 1, so level 0 puts a 1 after the caption.
    SetTextAt(E_TEXT::LvText, level == -1 ? UiText("Garage_LvMax") : UiText("Garage_Lv") + std::to_string(level + 1));
    SetTextAt(E_TEXT::UpNumText, FormatF2(gain));
}

void UI_UpLabel::SetStats(float stat) { SetTextAt(E_TEXT::UpPointText, FormatStatValue(stat)); }

void UI_GarageSlot::SetSkill(const std::string& key) {
    const SkillInfoTable& skills = TableManager::SkillInfoTable();
    Image* card = ImageAt(E_IMAGE::GarageSlot);
    Image* icon = ImageAt(E_IMAGE::TitleImage);
    if (!key.empty() && skills.IsExist(key)) {
        // A plain pointer that owns nothing: it stays valid only while the table's entry lives.
        skillInfo = skills.GetInfo(key).get();
        SetTextAt(E_TEXT::SlotLvText, UiText("Skill_Lv") + std::to_string(skillInfo->level));
        if (card) card->SetSprite("UI/" + skillInfo->background);
        if (icon) {
            icon->SetSprite("UI/" + skillInfo->icon);
            icon->gameObject()->SetActive(true);
        }
        return;
    }
    skillInfo = nullptr;
    SetTextAt(E_TEXT::SlotLvText, UiText("Empty"));
    if (card) card->SetSprite("UI/NormalSkill");
    if (icon) {
        icon->SetSprite("");
        icon->gameObject()->SetActive(false);
    }
}

void UI_GarageButton::Start() {
    EventManager::on(EVENT_TYPE::CHANGE_GRAGE, OnEvent::Bind(this, &UI_GarageButton::ChangeGarage));
    // Lets OnDestroy skip the unsubscribing when Start never ran.
    m_subscribed = true;
    SetNewIcon(false);
}

void UI_GarageButton::OnDestroy() {
    if (m_subscribed) EventManager::off(EVENT_TYPE::CHANGE_GRAGE, OnEvent::Bind(this, &UI_GarageButton::ChangeGarage));
}

void UI_GarageButton::ChangeGarage(EVENT_TYPE, Component*, const std::any&) { SetNewIcon(UserManager::isNewSkill); }

// Hides the mark but leaves UserManager::isNewSkill alone, so the next CHANGE_GRAGE goes by that
// flag again.
void UI_GarageButton::Tap() { SetNewIcon(false); }

void UI_GarageButton::SetNewIcon(bool on) {
    if (Image* mark = ImageAt(E_IMAGE::NewIcon)) mark->gameObject()->SetActive(on);
}

}  // namespace wm
