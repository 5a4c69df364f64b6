/*
 * Holds the player's wallet, cars, skill cards and switches in one singleton and guards each
 * change to them. Gold and diamonds share the Take and Give helpers, which keep a balance between
 * 0 and INT_MAX. The Spend calls add an event for listeners, while the Use and Add calls change
 * the balance silently. Nothing here writes to disk; a caller that needs a change kept has to save
 * it.
 */
#include "profile/UserManager.h"

#include <algorithm>
#include <climits>

#include "core/EventManager.h"
#include "data/SkillInfoTable.h"
#include "data/TableManager.h"
#include "platform/engine/Log.h"

namespace wm {
namespace {

// a + b for b >= 0, stopping at INT_MAX.
int SaturatingAdd(int a, int b) { return a > INT_MAX - b ? INT_MAX : a + b; }

// A negative price is refused because subtracting it would add money. A price equal to the balance
// is accepted: 100 pays 100 and leaves 0, while 101 fails and leaves 100.
bool Take(int& wallet, int price, const char* what) {
    if (price < 0) {
        Log::Error(std::string("UserManager.Use") + what + ": negative price " + std::to_string(price) + " refused");
        return false;
    }
    if (wallet < price) return false;
    wallet -= price;
    return true;
}

// Refusing negative amounts also meets SaturatingAdd's precondition, as INT_MAX - b would overflow
// for b < 0. A wallet 5 short of INT_MAX that is given 10 ends at INT_MAX.
void Give(int& wallet, int amount, const char* what) {
    if (amount < 0) {
        Log::Error(std::string("UserManager.Add") + what + ": negative amount " + std::to_string(amount) + " refused");
        return;
    }
    wallet = SaturatingAdd(wallet, amount);
}

}  // namespace

void UserManager::SetGold(int gold) { Instance().gold = std::max(gold, 0); }
void UserManager::SetDia(int dia) { Instance().dia = std::max(dia, 0); }

bool UserManager::UseGold(int price) { return Take(Instance().gold, price, "Gold"); }
bool UserManager::UseDia(int price) { return Take(Instance().dia, price, "Dia"); }

bool UserManager::SpendGold(int price, Component* sender) {
    // Read before the purchase because UseGold changes the balance. Spending 120 out of 500
    // announces (500, 380), and a failed purchase announces nothing.
    const int before = Gold();
    if (!UseGold(price)) return false;
    EventManager::emit(EVENT_TYPE::GOODS_GOLD, sender, IntPair(before, Gold()));
    return true;
}

bool UserManager::SpendDia(int price, Component* sender) {
    const int before = Dia();
    if (!UseDia(price)) return false;
    EventManager::emit(EVENT_TYPE::GOODS_DIA, sender, IntPair(before, Dia()));
    return true;
}

void UserManager::AddGold(int amount) { Give(Instance().gold, amount, "Gold"); }
void UserManager::AddDia(int amount) { Give(Instance().dia, amount, "Dia"); }

// The list is taken as it is, without removing duplicates or checking keys, so the caller has to
// clean it first.
void UserManager::SetHaveCarKey(std::vector<std::string> keys) { Instance().haveCarKey = std::move(keys); }

bool UserManager::AddCar(const std::string& carKey) {
    if (IsHaveCar(carKey)) return false;
    Instance().haveCarKey.push_back(carKey);
    return true;
}

bool UserManager::IsHaveCar(const std::string& carKey) {
    const std::vector<std::string>& cars = Instance().haveCarKey;
    return std::find(cars.begin(), cars.end(), carKey) != cars.end();
}

void UserManager::SetHaveSkillKey(std::map<std::string, int> skills) { Instance().haveSkillKey = std::move(skills); }

std::vector<std::string> UserManager::HaveSkillKeys() {
    std::vector<std::string> keys;
    for (const auto& [key, cards] : Instance().haveSkillKey) keys.push_back(key);
    return keys;
}

bool UserManager::IsHaveSkill(const std::string& skillKey) { return Instance().haveSkillKey.count(skillKey) != 0; }

int UserManager::GetHaveSkillCardNumber(const std::string& skillKey) {
    const auto& skills = Instance().haveSkillKey;
    const auto it = skills.find(skillKey);
    // 0 means either not owned or owned without spares; IsHaveSkill tells the two apart.
    return it == skills.end() ? 0 : it->second;
}

bool UserManager::AddSkillCard(const std::string& key, int num, const SkillInfoTable& skills) {
    auto& owned = Instance().haveSkillKey;
    // Owned skills are handled before the table check, so they gain cards without a table lookup.
    // A `num` of 0 or less changes nothing.
    if (const auto it = owned.find(key); it != owned.end()) {
        if (num > 0) it->second = SaturatingAdd(it->second, num);
        return false;
    }
    if (!skills.IsExist(key)) {
        // Not a skill: nothing is unlocked, so the caller must not announce one.
        Log::Error("UserManger.AddSKillCard: worng key" + key);
        return false;
    }
    // `num` plays no part in an unlock: a first drop of 5 cards still starts at 0 spares.
    owned.emplace(key, 0);
    isNewSkill = true;
    // Holds one key only, so a second unlock replaces the first.
    newSkill = key;
    return true;
}

bool UserManager::AddSkillCard(const std::string& key, int num) {
    return AddSkillCard(key, num, TableManager::SkillInfoTable());
}

void UserManager::UseSkillCard(const std::string& key, int num) {
    auto& owned = Instance().haveSkillKey;
    const auto it = owned.find(key);
    if (it == owned.end()) {
        Log::Warning("없는 카드");
        return;
    }
    // A negative number would add cards in the subtraction below.
    if (num < 0) return;
    // Using 5 of 3 cards leaves 0. The entry is not erased, so the skill stays owned.
    it->second = std::max(it->second - num, 0);
}

void UserManager::DataReset() {
    UserManager& self = Instance();
    // The wallet too: a pause during the reload would write the old one back.
    self.gold = 0;
    self.dia = 0;
    self.haveCarKey = {kDefaultCarKey};
    self.haveSkillKey.clear();
    // Set explicitly because the member's default is true, which counts as done. The sound
    // switches are left as the player set them.
    self.isTutorial = false;
    // No popup for a card of the erased profile.
    isNewSkill = false;
    newSkill.clear();
}

void UserManager::ResetForTests() {
    // The two new-skill fields are static and not part of the instance, so replacing it does not
    // clear them.
    Instance() = UserManager();
    isNewSkill = false;
    newSkill.clear();
}

}  // namespace wm
