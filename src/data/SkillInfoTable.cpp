/*
 * Groups skill rows by name into records and carries the player's levels between those records and
 * the save store. Saved levels are loaded first because AddInfo looks them up as it creates each
 * record.
 */
#include "data/SkillInfoTable.h"

#include <algorithm>

#include "data/TableLoader.h"
#include "platform/store/SaveStore.h"

namespace wm {

SkillInfoTable::SkillInfoTable() : SkillInfoTable(LoadRowsLogged<SkillTableData>(), &SaveStore::Main()) {}

SkillInfoTable::SkillInfoTable(const std::vector<SkillTableData>& rows, const SaveStore* store)
    : InfoTable("SkillTable") {
    // A value of another type reads as absent.
    if (store && store->IsOpen()) {
        if (auto saved = store->GetIntMap(skillLevelSaveKey)) skillLevels = std::move(*saved);
    }
    for (const SkillTableData& row : rows) {
        if (!IsExist(row.name)) AddInfo(row);
        // Each row adds one level block, the first row included, so row order within a skill is
        // level order.
        Find(row.name)->AddSkillStats(std::make_shared<SkillStat>(row));
    }
    // A saved level outside 0..top (a damaged save) would otherwise survive every later save.
    for (const Ptr& skill : infoDictionary) {
        // This has to wait until all rows are in, since the top level is the number of blocks.
        if (skillLevels.count(skill->id)) skill->level = std::clamp(skill->level, 0, skill->StatCount());
    }
}

void SkillInfoTable::AddInfo(const SkillTableData& row) {
    auto skill = std::make_shared<SkillInfo>(row);
    if (const auto it = skillLevels.find(row.id); it != skillLevels.end()) skill->level = it->second;
    InfoTable::AddInfo(row.name, std::move(skill));
}

void SkillInfoTable::SaveSkillLevel(SaveStore& store) {
    std::map<std::string, int> levels;
    for (const Ptr& skill : infoDictionary) levels[skill->id] = skill->level;
    // The map is rebuilt from the records, so saved ids that no longer belong to a record are
    // dropped.
    skillLevels = std::move(levels);
    store.SetIntMap(skillLevelSaveKey, skillLevels);
}

void SkillInfoTable::SaveSkillLevel() { SaveSkillLevel(SaveStore::Main()); }

}  // namespace wm
