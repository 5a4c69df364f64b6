#pragma once
// Skill-card boxes: a price and four grades (normal, epic, legend, god) with
// their odds and candidate skills.

#include <optional>
#include <string>
#include <vector>

#include "data/InfoTables.h"

namespace wm {

class SkillInfoTable;

struct ItemBoxInfo {
    explicit ItemBoxInfo(const ItemBoxTableData& row);
    std::string id;
    int index = 0;
    std::string icon;
    int gold = 0, minDia = 0, maxDia = 0;
    int cost = 0;  // diamonds per draw on the skill screen
    int normalSkillPer = 0;
    // Cumulative thresholds on a roll of 1..1000: god <= legend <= epic; above epic is normal.
    int epicSkillPer = 0, legendSkillPer = 0, godSkillPer = 0;
    std::vector<std::string> NormalSkillIds, EpicSkillIds, LegendSkillIds, GodSkillIds;
};

enum class SkillGrade { Normal = 0, Epic = 1, Legend = 2, God = 3 };

class ItemBoxInfoTable : public RowInfoTable<ItemBoxInfo, ItemBoxTableData> {
public:
    ItemBoxInfoTable();
    explicit ItemBoxInfoTable(const std::vector<ItemBoxTableData>& rows) : RowInfoTable("ItemBoxTable", rows) {}

    // Draws one skill key from box `key`. Skills the player owns at their top
    // level are never drawn. When the rolled grade has nothing left, the nearest
    // lower grade that has is used, then the nearest higher; nothing only when
    // the whole box is exhausted (or the box does not exist).
    std::optional<std::string> GetRoletteSkillKey(const std::string& key, const std::vector<std::string>& haveSkillKeys,
                                                  const SkillInfoTable& skills) const;
    std::optional<std::string> GetRoletteSkillKey(const std::string& key,
                                                  const std::vector<std::string>& haveSkillKeys) const;

    // Whether GetRoletteSkillKey would give a skill: checked before a draw is paid for.
    bool HasDrawableSkill(const std::string& key, const std::vector<std::string>& haveSkillKeys,
                          const SkillInfoTable& skills) const;

    // A uniformly drawn entry of `skills` that is not in `maxSkills`.
    static std::optional<std::string> RandomSkillCard(const std::vector<std::string>& skills,
                                                      const std::vector<std::string>& maxSkills);
    // The grade a roll of 1..1000 lands in.
    static SkillGrade GradeOf(const ItemBoxInfo& box, int roll);
};

}  // namespace wm
