#pragma once
// A skill with its per-level stat blocks and the player's current level of it.

#include <memory>
#include <string>
#include <vector>

#include "data/TableSchema.h"

namespace wm {

// One level of one skill.
class SkillStat {
public:
    SkillStat(int level, int cardsNumber, std::string desKey, int cost, float value1, float value2, float value3,
              float value4, float rate1, float rate2, float rate3);
    explicit SkillStat(const SkillTableData& row);

    int level = 0;
    int cardNumber = 0;  // cards to go from this level to the next
    int cost = 0;        // gold to go from this level to the next
    float value1 = 0, value2 = 0, value3 = 0, value4 = 0;
    float rate1 = 0, rate2 = 0, rate3 = 0;
    std::string desKey;
};

class SkillInfo {
public:
    // Identity, types, description and starting level come from the skill's first row.
    explicit SkillInfo(const SkillTableData& firstRow);

    // Block of a 1-based level; 0, negative and past-the-top levels give the top block.
    const SkillStat& GetSkillStat(int level) const;
    // Level 0 (or below) counts as maximal, as does the top level.
    bool IsMax() const;
    void LevelUp();
    // Appends unless this very block is already listed.
    void AddSkillStats(const std::shared_ptr<SkillStat>& stat);
    const std::vector<std::shared_ptr<SkillStat>>& SkillStats() const { return skillStats; }
    int StatCount() const { return static_cast<int>(skillStats.size()); }

    std::string id;
    std::string name;
    std::string icon;
    std::string background;
    SkillType skillType = SkillType::None;
    ProjectileType projectileType = ProjectileType::None;
    StatType statType = StatType::None;
    ActiveType activeType = ActiveType::None;
    int unlockLevel = 0;
    std::string description;
    int level = 0;

private:
    std::vector<std::shared_ptr<SkillStat>> skillStats;
};

}  // namespace wm
