#pragma once
// Every skill, keyed by name, with the player's saved levels applied.

#include <map>
#include <string>
#include <vector>

#include "data/InfoTable.h"
#include "data/SkillInfo.h"

namespace wm {

class SaveStore;

class SkillInfoTable : public InfoTable<SkillInfo> {
public:
    static constexpr const char* skillLevelSaveKey = "SkillsLevel";

    // From the asset, with levels from the main save store.
    SkillInfoTable();
    // From rows already read; `store` may be null (no saved levels).
    SkillInfoTable(const std::vector<SkillTableData>& rows, const SaveStore* store);

    // Creates the record of a skill's first row under its name, with its saved level.
    void AddInfo(const SkillTableData& row);
    // Writes id -> level of every record under "SkillsLevel".
    void SaveSkillLevel(SaveStore& store);
    void SaveSkillLevel();

    const std::map<std::string, int>& SkillLevels() const { return skillLevels; }

private:
    std::map<std::string, int> skillLevels;
};

}  // namespace wm
