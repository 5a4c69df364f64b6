#pragma once
// A player car: base stats, the player's upgrade levels, the six-slot skill loadout.

#include <array>
#include <string>
#include <vector>

#include "data/TableSchema.h"

namespace wm {

class CarUpgradeInfoTable;
class SkillInfoTable;

enum class CarStatType : int32_t { Aspd = 0, Hp = 1, Mspd = 2, Atk = 3, Gold = 4, MAX = 5 };

// What buying the next level of a stat costs; priceType None when nothing is for sale.
struct UpgradePrice {
    int price = 0;
    PriceType priceType = PriceType::None;
};

class CarInfo {
public:
    static constexpr int kSkillSlots = 6;

    explicit CarInfo(const CarTableData& row);

    // Base value combined with the upgrade row of the current level (clamped to the last row).
    float GetStat(CarStatType type, const CarUpgradeInfoTable& upgrades) const;
    float GetStat(CarStatType type) const;
    // The same one level higher: what the next upgrade would give.
    float GetNextStat(CarStatType type, const CarUpgradeInfoTable& upgrades) const;
    float GetNextStat(CarStatType type) const;

    int GetMaxLevel(CarStatType type) const;
    // The current level, or -1 at the maximum.
    int GetStatLevel(CarStatType type) const;
    int GetStatLevelFure(CarStatType type) const;
    // One level up, unless at the maximum.
    void SetStatLevel(CarStatType type);
    // Price of the next level: Hp, Atk and Gold in gold (cost2), Aspd and Mspd in diamonds (cost).
    UpgradePrice GetUpgradePrice(CarStatType type, const CarUpgradeInfoTable& upgrades) const;
    UpgradePrice GetUpgradePrice(CarStatType type) const;
    // Cars priced in gold are bought with gold, every other car with diamonds.
    PriceType BuyCurrency() const { return priceType == PriceType::GOLD ? PriceType::GOLD : PriceType::DIA; }

    // [atkSpdLv, hpLv, moveSpdLv, atkLv, goldLv]
    std::vector<int> GetUpgradeLevels() const;
    // Levels from a save; each is clamped to 0..that stat's maximum, extra entries are ignored.
    void SetUpgradeLevels(const std::vector<int>& levels);

    // Slot 0..5; other slots are ignored. An empty key empties the slot.
    void AddSkill(int index, const std::string& key);
    // The first six keys fill the slots in order; more are ignored.
    void SetSkill(const std::vector<std::string>& skills);
    bool IsHaveSkillKey(const std::string& key) const;
    int GetSkillIndex(const std::string& key) const;
    // Filled slots whose key names a skill of the table.
    int SkillNum(const SkillInfoTable& skills) const;
    int skillNum() const;

    std::string id;
    int index = 0;
    std::string name;
    std::string carPrefab;
    float hp = 0;
    int hpLv = 0, hpMaxLv = 0;
    float atk = 0;
    int atkLv = 0, atkMaxLv = 0;
    float gold = 0;
    int goldLv = 0, goldMaxLv = 0;
    float moveSpd = 0;
    int moveSpdLv = 0, moveSpdMaxLv = 0;
    float atkSpd = 0;
    int atkSpdLv = 0, atkSpdMaxLv = 0;
    int skillCount = 0;
    // "" is an empty slot.
    std::array<std::string, kSkillSlots> skillkeys;
    std::string skill1, skill2, skill3, skill4, skill5, skill6;
    int price = 0;
    PriceType priceType = PriceType::None;

private:
    int* LevelOf(CarStatType type);
    const int* LevelOf(CarStatType type) const;
    float StatAt(CarStatType type, int level, const CarUpgradeInfoTable& upgrades) const;
};

}  // namespace wm
