/*
 * Loads all data tables into one TableSet and checks what a single table's loader cannot see:
 * references between tables, value ranges, ordering and required rows. Load reads every table
 * first and then runs CheckReferences, which calls the small helpers above it. Findings are
 * appended to the shared Problems list as text, and no check changes or removes a row or stops the
 * others. LocalizationKeys is separate: it walks the skill rows and lists the text keys they use,
 * with the row each came from.
 */
#include "data/TableSet.h"

#include <map>
#include <set>
#include <sstream>
#include <tuple>

#include "data/RivalRoster.h"

namespace wm {
namespace {

// Collects the ids as a lookup set for CheckRef. Duplicate ids collapse into one entry, so this
// cannot reveal them.
template <typename Row>
std::set<std::string> IdsOf(const TableAsset<Row>& table) {
    std::set<std::string> ids;
    for (const Row& row : table.dataArray) ids.insert(row.id);
    return ids;
}

// Skills are referenced by name, not id, because a skill has one row per level: three rows sharing
// a name give one entry here.
std::set<std::string> SkillNames(const SkillTable& table) {
    std::set<std::string> names;
    for (const SkillTableData& row : table.dataArray) names.insert(row.name);
    return names;
}

// Reports `key` unless it is one of `known`.
template <typename Row>
void CheckRef(const TableAsset<Row>& table, size_t i, const char* field, const std::string& key,
              const std::set<std::string>& known, const std::string& what, const std::string& targetFile,
              Problems& problems) {
    // The match is exact and case-sensitive. An empty key gets no exemption, so callers with
    // optional keys must skip the call themselves.
    if (known.count(key)) return;
    // i indexes dataArray, while the message needs the row's place in the file. If the loader
    // dropped file row 2, the row now at index 2 is reported as 3.
    problems.push_back(ProblemLine(TableFile<Row>(), table.RowIndexOf(i), table.dataArray[i].id, field,
                                   "unknown " + what + " \"" + key + "\" (no such row in " + targetFile + ")"));
}

// The bound is inclusive. Taking int64_t lets int16 and int32 fields share this check without
// loss.
template <typename Row>
void CheckAtLeast(const TableAsset<Row>& table, size_t i, const char* field, int64_t value, int64_t least,
                  const std::string& what, Problems& problems) {
    if (value >= least) return;
    problems.push_back(ProblemLine(TableFile<Row>(), table.RowIndexOf(i), table.dataArray[i].id, field,
                                   std::to_string(value) + " is below " + std::to_string(least) + " (" + what + ")"));
}

// Both ends are allowed: with 0..100, the values 0 and 100 pass and 101 is reported.
template <typename Row>
void CheckWithin(const TableAsset<Row>& table, size_t i, const char* field, int64_t value, int64_t min, int64_t max,
                 Problems& problems) {
    if (value >= min && value <= max) return;
    problems.push_back(ProblemLine(TableFile<Row>(), table.RowIndexOf(i), table.dataArray[i].id, field,
                                   std::to_string(value) + " is outside " + std::to_string(min) + ".." +
                                       std::to_string(max)));
}

// Separate from CheckWithin because gold is a float here, and converting it to an integer would
// drop the fraction: -0.5 would become 0 and pass.
template <typename Row>
void CheckBonus(const TableAsset<Row>& table, size_t i, float gold, Problems& problems) {
    // Written as the accepted range, so a NaN fails both comparisons and is reported too.
    if (gold >= 0 && gold <= kMaxGoldBonus) return;
    // A stream prints 0.5 as "0.5", where std::to_string would give "0.500000".
    std::ostringstream value;
    value << gold << " is outside the gold bonus range 0.." << kMaxGoldBonus;
    problems.push_back(ProblemLine(TableFile<Row>(), table.RowIndexOf(i), table.dataArray[i].id, "gold", value.str()));
}

// Looks only at rows the loader kept, so a required row that was left out for its own problems is
// reported as missing as well. There is no row to point at, so the message names just the file.
template <typename Row>
void RequireRow(const TableAsset<Row>& table, const std::string& id, const std::string& why, Problems& problems) {
    for (const Row& row : table.dataArray) {
        if (row.id == id) return;
    }
    problems.push_back(TableFile<Row>() + ": missing required row \"" + id + "\" (" + why + ")");
}

template <typename Row>
void RequireAnyRow(const TableAsset<Row>& table, const std::string& why, Problems& problems) {
    if (table.dataArray.empty()) problems.push_back(TableFile<Row>() + ": no rows (" + why + ")");
}

// Checks that every skill listed in a box exists and that the draw thresholds do not decrease from
// god to legend to epic. An empty skill list passes.
void CheckGrades(const ItemBoxTable& boxes, const std::set<std::string>& skills, Problems& problems) {
    const std::string skillFile = TableFile<SkillTableData>();
    for (size_t i = 0; i < boxes.dataArray.size(); ++i) {
        const ItemBoxTableData& box = boxes.dataArray[i];
        // Pairs each field name with a pointer to its list, so one loop covers the four grades
        // without copying the vectors.
        const std::pair<const char*, const std::vector<std::string>*> grades[] = {
            {"normalskillid", &box.normalskillid},
            {"epicskillid", &box.epicskillid},
            {"legendskillid", &box.legendskillid},
            {"godskillid", &box.godskillid}};
        for (const auto& [field, keys] : grades) {
            for (const std::string& key : *keys) CheckRef(boxes, i, field, key, skills, "skill", skillFile, problems);
        }
        // Equal neighbours are fine. For example god 10, legend 50, epic 200 passes, while god 10,
        // legend 50, epic 40 fails because 50 is above 40.
        const bool ordered = 0 <= box.godskillper && box.godskillper <= box.legendskillper &&
                             box.legendskillper <= box.epicskillper && box.epicskillper <= 1000;
        // One message covers the whole chain and is filed under godskillper, whichever pair is out
        // of order.
        if (!ordered) {
            problems.push_back(ProblemLine(TableFile<ItemBoxTableData>(), boxes.RowIndexOf(i), box.id, "godskillper",
                                           "draw thresholds must satisfy 0 <= godskillper <= legendskillper <= "
                                           "epicskillper <= 1000"));
        }
    }
}

// The player's weapon's kill tag.
constexpr const char* kPlayerKillTag = "Player";

// A rival's name is the kill tag of its weapon: it must name one car and never the player.
void CheckRivalNames(const AiTable& table, Problems& problems) {
    std::set<std::string> seen;
    for (size_t i = 0; i < table.dataArray.size(); ++i) {
        const std::string& name = table.dataArray[i].name;
        std::string what;
        // The order of the tests matters: a name enters seen only if it is neither empty nor the
        // player's tag, so two empty names both get the "empty" message instead of a duplicate
        // one. With names A, B, A only the third row is reported.
        if (name.empty()) what = "must not be empty (it is the rival's kill tag)";
        else if (name == kPlayerKillTag) what = "\"" + name + "\" is the player's kill tag";
        else if (!seen.insert(name).second) what = "\"" + name + "\" is already the name of an earlier row";
        if (!what.empty())
            problems.push_back(ProblemLine(TableFile<AiTableData>(), table.RowIndexOf(i), table.dataArray[i].id, "name", what));
    }
}

}  // namespace

// The set is returned even when problems were found; the caller decides what to do with them.
// Problems from loading come first in the list, in the order of the calls below, followed by those
// from the cross checks.
TableSet TableSet::Load(Problems& problems) {
    TableSet set;
    set.skillTable = LoadTable<SkillTableData>(problems);
    set.enemyTable = LoadTable<EnemyTableData>(problems);
    set.enemyStatTable = LoadTable<EnemyStatTableData>(problems);
    set.enemyRewardTable = LoadTable<EnemyRewardTableData>(problems);
    set.stageTable = LoadTable<StageTableData>(problems);
    set.carTable = LoadTable<CarTableData>(problems);
    set.spawnTable = LoadTable<SpawnTableData>(problems);
    set.goodsTable = LoadTable<GoodsTableData>(problems);
    set.shopTable = LoadTable<ShopTableData>(problems);
    set.mapTable = LoadTable<MapTableData>(problems);
    set.carUpgradeTable = LoadTable<CarUpgradeTableData>(problems);
    set.itemBoxTable = LoadTable<ItemBoxTableData>(problems);
    set.aiTable = LoadTable<AiTableData>(problems);
    // Must come after every LoadTable call: a table still empty at this point would make each
    // reference to it look unknown.
    CheckReferences(set, problems);
    return set;
}

// Needs a fully loaded set and only appends to problems. One bad row can cause several messages:
// when the loader leaves out an enemy row, the stat rows naming it are reported too.
void CheckReferences(const TableSet& t, Problems& problems) {
    // The key sets are built once up front, so the loops below look keys up instead of rescanning
    // the target tables.
    const std::set<std::string> enemies = IdsOf(t.enemyTable);
    const std::set<std::string> rewards = IdsOf(t.enemyRewardTable);
    const std::set<std::string> stats = IdsOf(t.enemyStatTable);
    const std::set<std::string> spawns = IdsOf(t.spawnTable);
    const std::set<std::string> boxes = IdsOf(t.itemBoxTable);
    const std::set<std::string> skills = SkillNames(t.skillTable);

    for (size_t i = 0; i < t.enemyStatTable.dataArray.size(); ++i) {
        const EnemyStatTableData& row = t.enemyStatTable.dataArray[i];
        CheckRef(t.enemyStatTable, i, "enemykey", row.enemykey, enemies, "enemy", TableFile<EnemyTableData>(),
                 problems);
        CheckRef(t.enemyStatTable, i, "rewardkey", row.rewardkey, rewards, "reward",
                 TableFile<EnemyRewardTableData>(), problems);
    }
    // Maps a spawn id to its bossnum for the budget check on stages. emplace keeps the first row
    // if an id occurs twice.
    std::map<std::string, int32_t> bossNumOfSpawn;
    for (const SpawnTableData& row : t.spawnTable.dataArray) bossNumOfSpawn.emplace(row.id, row.bossnum);
    for (size_t i = 0; i < t.stageTable.dataArray.size(); ++i) {
        const StageTableData& row = t.stageTable.dataArray[i];
        CheckRef(t.stageTable, i, "spawnkey", row.spawnkey, spawns, "spawn", TableFile<SpawnTableData>(), problems);
        // Without a budget or room for one zombie nothing spawns and the run never ends.
        CheckAtLeast(t.stageTable, i, "enemynum", row.enemynum, 1, "the spawn budget of the run", problems);
        CheckAtLeast(t.stageTable, i, "maxenemynum", row.maxenemynum, 1, "the zombies alive at once", problems);
        const auto spawn = bossNumOfSpawn.find(row.spawnkey);
        // The first two conditions avoid a second message for a budget below 1 or an unknown
        // spawn, both reported above. The boss takes one unit of the budget, so bossnum must be
        // smaller than enemynum: with a budget of 20, a bossnum of 19 leaves room for the boss and
        // 20 does not.
        if (row.enemynum >= 1 && spawn != bossNumOfSpawn.end() && spawn->second >= row.enemynum) {
            problems.push_back(ProblemLine(TableFile<StageTableData>(), t.stageTable.RowIndexOf(i), row.id, "enemynum",
                                           "budget " + std::to_string(row.enemynum) + " is used up before the " +
                                               std::to_string(spawn->second) + " kills that bring the boss of spawn \"" +
                                               row.spawnkey + "\" (the boss counts in the budget)"));
        }
    }
    for (size_t i = 0; i < t.spawnTable.dataArray.size(); ++i) {
        CheckAtLeast(t.spawnTable, i, "bossnum", t.spawnTable.dataArray[i].bossnum, 1,
                     "the zombies that must go before the boss comes", problems);
    }
    // A run pays at most a budget of kills; bounded rewards keep its tally and payout inside an int.
    for (size_t i = 0; i < t.enemyRewardTable.dataArray.size(); ++i) {
        const EnemyRewardTableData& row = t.enemyRewardTable.dataArray[i];
        CheckWithin(t.enemyRewardTable, i, "gold", row.gold, 0, kMaxKillReward, problems);
        CheckWithin(t.enemyRewardTable, i, "dia", row.dia, 0, kMaxKillReward, problems);
        CheckWithin(t.enemyRewardTable, i, "diaprobabilty", row.diaprobabilty, 0, 100, problems);
    }
    // The car's own bonus and the bonus of each upgrade row are held to the same limit, but
    // separately; their sum is not checked here.
    for (size_t i = 0; i < t.carTable.dataArray.size(); ++i) {
        CheckBonus(t.carTable, i, t.carTable.dataArray[i].gold, problems);
    }
    for (size_t i = 0; i < t.carUpgradeTable.dataArray.size(); ++i) {
        CheckBonus(t.carUpgradeTable, i, t.carUpgradeTable.dataArray[i].gold, problems);
    }
    const std::string statFile = TableFile<EnemyStatTableData>();
    for (size_t i = 0; i < t.spawnTable.dataArray.size(); ++i) {
        const SpawnTableData& row = t.spawnTable.dataArray[i];
        // The default and boss keys are checked unconditionally, so they must name a stat row even
        // in a spawn whose four groups are all off.
        CheckRef(t.spawnTable, i, "defaultzkey", row.defaultzkey, stats, "enemy stat", statFile, problems);
        CheckRef(t.spawnTable, i, "boss", row.boss, stats, "enemy stat", statFile, problems);
        // A group with no period never spawns, so its key may stay empty.
        const std::tuple<const char*, const std::string*, int32_t> groups[] = {
            {"z1key", &row.z1key, row.z1num}, {"z2key", &row.z2key, row.z2num},
            {"z3key", &row.z3key, row.z3num}, {"z4key", &row.z4key, row.z4num}};
        for (const auto& [field, key, num] : groups) {
            // With z3num 0 an empty z3key passes; with z3num 5 the same empty key is reported as
            // unknown.
            if (num > 0) CheckRef(t.spawnTable, i, field, *key, stats, "enemy stat", statFile, problems);
        }
    }
    for (size_t i = 0; i < t.mapTable.dataArray.size(); ++i) {
        const MapTableData& row = t.mapTable.dataArray[i];
        CheckRef(t.mapTable, i, "boxid", row.boxid, boxes, "item box", TableFile<ItemBoxTableData>(), problems);
        // Start and end may not be equal: a map with both at 10 is reported.
        if (row.stageendnum <= row.stagestartnum) {
            problems.push_back(ProblemLine(TableFile<MapTableData>(), t.mapTable.RowIndexOf(i), row.id, "stageendnum",
                                           "must be greater than stagestartnum"));
        }
        // Compares with the previous kept row, and i > 0 keeps i - 1 from wrapping around on the
        // first. The order is strict, so ends of 10, 20, 20 report the third map.
        if (i > 0 && row.stageendnum <= t.mapTable.dataArray[i - 1].stageendnum) {
            problems.push_back(ProblemLine(TableFile<MapTableData>(), t.mapTable.RowIndexOf(i), row.id, "stageendnum",
                                           "maps must be in ascending stageendnum order"));
        }
    }
    CheckGrades(t.itemBoxTable, skills, problems);
    CheckRivalNames(t.aiTable, problems);
    for (size_t i = 0; i < t.aiTable.dataArray.size(); ++i) {
        // Each unknown name in the list gets its own message, all under the same field.
        for (const std::string& key : t.aiTable.dataArray[i].skill) {
            CheckRef(t.aiTable, i, "skill", key, skills, "skill", TableFile<SkillTableData>(), problems);
        }
    }
    CheckRivalRoster(t, problems);

    RequireRow(t.carTable, "C001", "the default car", problems);
    RequireRow(t.mapTable, "M001", "the default map", problems);
    RequireRow(t.goodsTable, "DiaValue", "the diamond exchange constant", problems);
    // RequireRow compares ids, but this skill is identified by its name, so the name set is used
    // instead.
    if (!skills.count("PassShot")) {
        problems.push_back(TableFile<SkillTableData>() +
                           ": missing required skill \"PassShot\" (its rate sets pass-through damage)");
    }
    RequireAnyRow(t.stageTable, "the first stage is played at start", problems);
    RequireAnyRow(t.carUpgradeTable, "car stats read their level rows from it", problems);
}

// Lists each key with the file, row and field it came from, so a missing text can be traced to its
// row. A skill with three level rows yields five entries: name and description once, deskey three
// times.
std::vector<LocalizationRef> LocalizationKeys(const TableSet& t) {
    std::vector<LocalizationRef> refs;
    const std::string file = TableFile<SkillTableData>();
    std::set<std::string> seenSkills;
    for (size_t i = 0; i < t.skillTable.dataArray.size(); ++i) {
        const SkillTableData& row = t.skillTable.dataArray[i];
        // The position in the file, not in dataArray, as in the problem messages.
        const int at = t.skillTable.RowIndexOf(i);
        // The record takes name and description from the first row of its skill only.
        if (seenSkills.insert(row.name).second) {
            refs.push_back({file, at, row.id, "name", row.name});
            refs.push_back({file, at, row.id, "description", row.description});
        }
        // Taken from every level row and not deduplicated, so levels sharing a deskey list it
        // repeatedly.
        refs.push_back({file, at, row.id, "deskey", row.deskey});
    }
    return refs;
}

}  // namespace wm
