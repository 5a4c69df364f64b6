/*
 * Draws skill cards from boxes by rolling a grade and then picking a skill within it. A draw first
 * gathers the owned skills that are at their top level, then tries the grades one after another
 * until one still has a candidate. HasDrawableSkill answers beforehand whether such a draw can
 * succeed, using the same filter but no random numbers. Both depend on the state of the skill
 * table passed in, so an upgrade between the two calls can change the outcome.
 */
#include "data/ItemBoxInfo.h"

#include <algorithm>

#include "data/SkillInfoTable.h"
#include "data/TableLoader.h"
#include "data/TableManager.h"
#include "platform/engine/Log.h"
#include "platform/engine/Random.h"

namespace wm {

ItemBoxInfo::ItemBoxInfo(const ItemBoxTableData& row)
    : id(row.id), index(row.index), icon(row.icon), gold(row.gold), minDia(row.mindia), maxDia(row.maxdia),
      cost(row.cost), normalSkillPer(row.normalskillper), epicSkillPer(row.epicskillper),
      legendSkillPer(row.legendskillper), godSkillPer(row.godskillper), NormalSkillIds(row.normalskillid),
      EpicSkillIds(row.epicskillid), LegendSkillIds(row.legendskillid), GodSkillIds(row.godskillid) {}

ItemBoxInfoTable::ItemBoxInfoTable() : ItemBoxInfoTable(LoadRowsLogged<ItemBoxTableData>()) {}

// The thresholds are cumulative and are tested from the rarest grade up. With god 10, legend 60
// and epic 300, roll 10 is God, 11 to 60 Legend, 61 to 300 Epic and 301 onwards Normal, so Legend
// has 50 chances in 1000. normalSkillPer plays no part.
SkillGrade ItemBoxInfoTable::GradeOf(const ItemBoxInfo& box, int roll) {
    if (roll <= box.godSkillPer) return SkillGrade::God;
    if (roll <= box.legendSkillPer) return SkillGrade::Legend;
    if (roll <= box.epicSkillPer) return SkillGrade::Epic;
    return SkillGrade::Normal;
}

// Filters first and draws once from what is left, which keeps the odds even: from a, b, c with b
// maxed, a and c get one half each. A key listed twice in `skills` keeps its double weight.
std::optional<std::string> ItemBoxInfoTable::RandomSkillCard(const std::vector<std::string>& skills,
                                                             const std::vector<std::string>& maxSkills) {
    std::vector<std::string> list;
    for (const std::string& key : skills) {
        if (std::find(maxSkills.begin(), maxSkills.end(), key) == maxSkills.end()) list.push_back(key);
    }
    if (list.empty()) return std::nullopt;
    return list[static_cast<size_t>(Random::Range(0, static_cast<int>(list.size())))];
}

namespace {

// IsExist is asked first because GetInfo logs an error for an unknown key. Owned keys the table
// does not know are skipped and so do not count as maxed. `log` is off for a mere query, so that
// asking does not fill the log.
std::vector<std::string> MaxSkills(const std::vector<std::string>& haveSkillKeys, const SkillInfoTable& skills,
                                   bool log) {
    std::vector<std::string> maxSkills;
    for (const std::string& owned : haveSkillKeys) {
        if (!skills.IsExist(owned)) continue;
        if (skills.GetInfo(owned)->IsMax()) {
            maxSkills.push_back(owned);
            if (log) Log::Info("maxSkill: " + owned);
        }
    }
    return maxSkills;
}

}  // namespace

// One open candidate in any grade is enough, because the draw falls back through all four. The
// box's odds therefore do not matter here.
bool ItemBoxInfoTable::HasDrawableSkill(const std::string& key, const std::vector<std::string>& haveSkillKeys,
                                        const SkillInfoTable& skills) const {
    if (!IsExist(key)) return false;
    const Ptr box = GetInfo(key);
    const std::vector<std::string> maxSkills = MaxSkills(haveSkillKeys, skills, false);
    for (const auto* grade : {&box->NormalSkillIds, &box->EpicSkillIds, &box->LegendSkillIds, &box->GodSkillIds}) {
        for (const std::string& skill : *grade) {
            if (std::find(maxSkills.begin(), maxSkills.end(), skill) == maxSkills.end()) return true;
        }
    }
    return false;
}

// The roll fixes only the grade to try first; which skill comes out is a second random draw in
// RandomSkillCard.
std::optional<std::string> ItemBoxInfoTable::GetRoletteSkillKey(const std::string& key,
                                                                const std::vector<std::string>& haveSkillKeys,
                                                                const SkillInfoTable& skills) const {
    const Ptr box = GetInfo(key);
    if (!box) return std::nullopt;
    // The upper bound is exclusive, so this gives 1 to 1000.
    const int roll = Random::Range(1, 1001);
    const std::vector<std::string> maxSkills = MaxSkills(haveSkillKeys, skills, true);

    // kWords and grades are both indexed by the number of a SkillGrade, so their order has to
    // follow that enum.
    static const char* const kWords[] = {"Normal ", "Epic ", "Legend ", "God "};
    const std::vector<std::string>* grades[] = {&box->NormalSkillIds, &box->EpicSkillIds, &box->LegendSkillIds,
                                                &box->GodSkillIds};
    const int rolled = static_cast<int>(GradeOf(*box, roll));
    Log::Info(kWords[rolled] + std::to_string(roll));

    // The rolled grade first, then downwards, then upwards: a grade emptied by
    // maxed skills must not turn a paid draw into nothing while others remain.
    std::vector<int> order{rolled};
    // Visits each grade once: a rolled Epic (1) gives the order 1, 0, 2, 3, and a rolled God (3)
    // gives 3, 2, 1, 0.
    for (int g = rolled - 1; g >= 0; --g) order.push_back(g);
    for (int g = rolled + 1; g <= 3; ++g) order.push_back(g);
    for (const int g : order) {
        // An empty grade returns nullopt without using a random number, and the loop moves on to
        // the next.
        if (auto drawn = RandomSkillCard(*grades[g], maxSkills)) {
            if (g != rolled) Log::Info(std::string("fell back to ") + kWords[g]);
            return drawn;
        }
    }
    return std::nullopt;
}

// Uses the skill table held by TableManager; the longer overload lets a caller pass its own.
std::optional<std::string> ItemBoxInfoTable::GetRoletteSkillKey(const std::string& key,
                                                                const std::vector<std::string>& haveSkillKeys) const {
    return GetRoletteSkillKey(key, haveSkillKeys, TableManager::SkillInfoTable());
}

}  // namespace wm
