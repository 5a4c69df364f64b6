/*
 * Combines a car's base numbers with its upgrade levels and keeps its skill slots. LevelOf maps a
 * stat to its level field, and stat queries, prices and level-ups go through it; StatAt then joins
 * the base value with the upgrade row of a level. A car starts at level 0 with empty slots, and
 * SetUpgradeLevels and SetSkill lay saved progress over that. The overloads without a table
 * argument take the shared one from TableManager.
 */
#include "data/CarInfo.h"

#include <algorithm>

#include "data/CarUpgradeInfo.h"
#include "data/SkillInfoTable.h"
#include "data/TableManager.h"

namespace wm {

CarInfo::CarInfo(const CarTableData& row)
    : id(row.id), index(row.index), name(row.name), carPrefab(row.car), hp(row.hp), hpMaxLv(row.hpmaxlv),
      atk(row.atk), atkMaxLv(row.atkmaxlv), gold(row.gold), goldMaxLv(row.goldmaxlv), moveSpd(row.movspd),
      moveSpdMaxLv(row.mspdmaxlv), atkSpd(row.atkspd), atkSpdMaxLv(row.aspdmaxlv), price(row.price),
      priceType(row.pricetype) {}

int* CarInfo::LevelOf(CarStatType type) {
    return const_cast<int*>(static_cast<const CarInfo*>(this)->LevelOf(type));
}

const int* CarInfo::LevelOf(CarStatType type) const {
    switch (type) {
        case CarStatType::Aspd: return &atkSpdLv;
        case CarStatType::Hp: return &hpLv;
        case CarStatType::Mspd: return &moveSpdLv;
        case CarStatType::Atk: return &atkLv;
        case CarStatType::Gold: return &goldLv;
        // MAX or a value outside the enum has no level, so callers must be ready for null.
        default: return nullptr;
    }
}

int CarInfo::GetMaxLevel(CarStatType type) const {
    switch (type) {
        case CarStatType::Aspd: return atkSpdMaxLv;
        case CarStatType::Hp: return hpMaxLv;
        case CarStatType::Mspd: return moveSpdMaxLv;
        case CarStatType::Atk: return atkMaxLv;
        case CarStatType::Gold: return goldMaxLv;
        default: return 0;
    }
}

float CarInfo::StatAt(CarStatType type, int level, const CarUpgradeInfoTable& upgrades) const {
    const auto row = upgrades.GetLevel(level);
    // Without upgrade rows the base value stands (the data check reports the empty table).
    const CarUpgradeTableData none{};
    const CarUpgradeInfo fallback(none);
    const CarUpgradeInfo& up = row ? *row : fallback;
    // Aspd takes a fraction off the base, the other stats add to it: an interval of 0.5 with
    // atkSpd 0.2 gives 0.4, while hp 100 with an upgrade hp of 20 gives 120.
    switch (type) {
        // A shorter fire interval means faster fire.
        case CarStatType::Aspd: return atkSpd - atkSpd * up.atkSpd;
        case CarStatType::Hp: return hp + up.hp;
        case CarStatType::Mspd: return moveSpd + up.movSpd;
        case CarStatType::Atk: return atk + up.atk;
        case CarStatType::Gold: return gold + up.gold;
        default: return 0;
    }
}

float CarInfo::GetStat(CarStatType type, const CarUpgradeInfoTable& upgrades) const {
    return StatAt(type, GetStatLevelFure(type), upgrades);
}

float CarInfo::GetStat(CarStatType type) const { return GetStat(type, TableManager::CarUpgradeInfoTable()); }

float CarInfo::GetNextStat(CarStatType type, const CarUpgradeInfoTable& upgrades) const {
    // The car's maximum is not consulted, so a maxed stat still gets the value of the following
    // row, or of the last one when the rows end.
    return StatAt(type, GetStatLevelFure(type) + 1, upgrades);
}

float CarInfo::GetNextStat(CarStatType type) const {
    return GetNextStat(type, TableManager::CarUpgradeInfoTable());
}

int CarInfo::GetStatLevel(CarStatType type) const {
    const int* level = LevelOf(type);
    if (!level) return 0;
    // A stat whose maximum is 0 reads as -1 from the start; GetStatLevelFure gives the plain
    // number for table lookups.
    return *level == GetMaxLevel(type) ? -1 : *level;
}

int CarInfo::GetStatLevelFure(CarStatType type) const {
    const int* level = LevelOf(type);
    return level ? *level : 0;
}

void CarInfo::SetStatLevel(CarStatType type) {
    int* level = LevelOf(type);
    if (level && *level < GetMaxLevel(type)) ++*level;
}

UpgradePrice CarInfo::GetUpgradePrice(CarStatType type, const CarUpgradeInfoTable& upgrades) const {
    const int* level = LevelOf(type);
    if (!level || *level >= GetMaxLevel(type)) return {};
    // The row of the current level holds the cost of leaving it: at level 2, row 2 prices the step
    // to level 3.
    const auto row = upgrades.GetLevel(*level);
    if (!row) return {};
    if (type == CarStatType::Aspd || type == CarStatType::Mspd) return {row->cost, PriceType::DIA};
    return {row->cost2, PriceType::GOLD};
}

UpgradePrice CarInfo::GetUpgradePrice(CarStatType type) const {
    return GetUpgradePrice(type, TableManager::CarUpgradeInfoTable());
}

// The order must follow the numeric values of CarStatType, because SetUpgradeLevels turns each
// position back into a stat.
std::vector<int> CarInfo::GetUpgradeLevels() const { return {atkSpdLv, hpLv, moveSpdLv, atkLv, goldLv}; }

void CarInfo::SetUpgradeLevels(const std::vector<int>& levels) {
    const size_t count = std::min<size_t>(levels.size(), static_cast<size_t>(CarStatType::MAX));
    for (size_t i = 0; i < count; ++i) {
        const auto type = static_cast<CarStatType>(i);
        // Positions below MAX all have a level field, so no null test is needed. On a new car with
        // a maximum of 10, a saved 15 becomes 10 and -3 becomes 0.
        int* level = LevelOf(type);
        // A damaged or outdated save must not push a stat past what the car allows.
        if (*level < GetMaxLevel(type)) *level = std::clamp(levels[i], 0, GetMaxLevel(type));
    }
}

void CarInfo::AddSkill(int slot, const std::string& key) {
    if (slot < 0 || slot >= kSkillSlots) return;
    // Each slot is held twice, in skillkeys and in its numbered member, and both must change
    // together or readers of the two would disagree.
    std::string* mirrors[] = {&skill1, &skill2, &skill3, &skill4, &skill5, &skill6};
    *mirrors[slot] = key;
    skillkeys[static_cast<size_t>(slot)] = key;
}

void CarInfo::SetSkill(const std::vector<std::string>& skills) {
    const size_t count = std::min<size_t>(skills.size(), kSkillSlots);
    for (size_t i = 0; i < count; ++i) AddSkill(static_cast<int>(i), skills[i]);
}

bool CarInfo::IsHaveSkillKey(const std::string& key) const { return GetSkillIndex(key) >= 0; }

int CarInfo::GetSkillIndex(const std::string& key) const {
    for (int i = 0; i < kSkillSlots; ++i) {
        // The first match wins, and an empty key finds the first empty slot.
        if (skillkeys[static_cast<size_t>(i)] == key) return i;
    }
    return -1;
}

int CarInfo::SkillNum(const SkillInfoTable& skills) const {
    int n = 0;
    for (const std::string& key : skillkeys) {
        if (!key.empty() && skills.IsExist(key)) ++n;
    }
    return n;
}

int CarInfo::skillNum() const { return SkillNum(TableManager::SkillInfoTable()); }

}  // namespace wm
