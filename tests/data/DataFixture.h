/*
 * Builds the input for the data tests: row builders return JSON objects, ValidTables joins them by
 * table name, and TempAssets writes them under a temporary folder that becomes the asset root. A
 * test creates TempAssets first, changes a copy of the tables, writes them and then loads. The
 * rows refer to one another by id or name, so renaming one means changing its users too. The asset
 * root and the log mute are process-wide, so tests that use them must not overlap in one process.
 */
#pragma once
// A throw-away asset root with a small, consistent set of tables that a test
// can then break one piece at a time.

#include <nlohmann/json.hpp>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <string>

#include "platform/engine/Assets.h"
#include "platform/engine/Log.h"

namespace wm::test {

using nlohmann::json;

// Owns the folder for one test. Creating the object switches the global asset root, and destroying
// it puts back the former root if there was one and deletes the folder.
class TempAssets {
public:
    TempAssets() : m_previous(Assets::Root()) {
        // mkdtemp replaces the XXXXXX in place and creates the folder, so it needs a writable
        // string and not a literal or a temporary.
        std::string pattern = (std::filesystem::temp_directory_path() / "wm-data-XXXXXX").string();
        m_dir = mkdtemp(pattern.data());
        std::filesystem::create_directories(m_dir / "DataTable");
        std::filesystem::create_directories(m_dir / "Localization");
        Assets::SetRoot(m_dir.string());
    }
    ~TempAssets() {
        if (!m_previous.empty()) Assets::SetRoot(m_previous);
        // The error_code overload does not throw on a file system error; an exception leaving a
        // destructor would end the program.
        std::error_code ec;
        std::filesystem::remove_all(m_dir, ec);
    }
    // A copy would delete the same folder when it dies, while the other object still uses it.
    TempAssets(const TempAssets&) = delete;
    TempAssets& operator=(const TempAssets&) = delete;

    std::string Dir() const { return m_dir.string(); }

    // Writes the text as it is, so a test can also store a table that is not valid JSON. The
    // stream is a temporary, so the file is closed and complete when the statement ends.
    void WriteText(const std::string& table, const std::string& text) const {
        std::ofstream(m_dir / "DataTable" / (table + ".json"), std::ios::binary) << text;
    }
    // Wraps the rows in the envelope the loader reads: two sheet names and dataArray.
    void Write(const std::string& table, const json& rows) const {
        WriteText(table, json{{"SheetName", "test"}, {"WorksheetName", table}, {"dataArray", rows}}.dump(1));
    }
    void Remove(const std::string& table) const { std::filesystem::remove(m_dir / "DataTable" / (table + ".json")); }

private:
    std::string m_previous;
    std::filesystem::path m_dir;
};

// Rows with the same name are levels of one skill. Level 2 needs 4 cards and costs 200, and its
// deskey ends in "_lv2", which the localisation test relies on.
inline json SkillRow(const std::string& id, const std::string& name, int level, const std::string& type = "Bullet") {
    return {{"id", id}, {"index", 0}, {"level", level}, {"cards", 2 * level}, {"cost", 100 * level},
            {"name", name}, {"icon", "icon_" + name}, {"background", "bg"}, {"skilltype", type},
            {"projectiletype", "PassShot"}, {"stattype", "None"}, {"activetype", 0}, {"unlocklevel", 0},
            {"description", name + "_desc"}, {"value1", level}, {"value2", 0}, {"value3", 0}, {"value4", 0},
            {"rate1", 0.5}, {"rate2", 0}, {"rate3", 0}, {"deskey", name + "_lv" + std::to_string(level)},
            {"dessample", ""}};
}

// One cap serves all five stats. The "car" column is "Car_" plus the id, the form in which AiTable
// names a car.
inline json CarRow(const std::string& id, int maxLevel) {
    return {{"id", id}, {"index", 0}, {"name", "Car " + id}, {"car", "Car_" + id}, {"hp", 100}, {"atk", 10},
            {"atkspd", 1.0}, {"movspd", 5}, {"gold", 1.0}, {"hpmaxlv", maxLevel}, {"atkmaxlv", maxLevel},
            {"aspdmaxlv", maxLevel}, {"mspdmaxlv", maxLevel}, {"goldmaxlv", maxLevel}, {"price", 500},
            {"pricetype", "GOLD"}};
}

// The amounts grow with the level, so row 0 adds nothing. The three cost columns start at 10, 100
// and 1000, so a test can tell from a price which column it came from.
inline json UpgradeRow(int level) {
    return {{"id", "U" + std::to_string(level)}, {"index", level}, {"hp", 10 * level}, {"atk", level},
            {"atkspd", 0.1 * level}, {"movspd", 0.5 * level}, {"gold", 0.1 * level}, {"cost", 10 + level},
            {"cost2", 100 + level}, {"cost3", 1000 + level}};
}

// The percent columns are limits on a roll out of 1000, not separate shares: up to 10 is god, up
// to 60 legend, up to 260 epic and the rest normal. Pass json::array() for an empty grade, as a
// bare {} would become null.
inline json ItemBoxRow(const std::string& id, const json& normal, const json& epic, const json& legend,
                       const json& god) {
    return {{"id", id}, {"index", 0}, {"icon", "box"}, {"gold", 0}, {"mindia", 0}, {"maxdia", 0}, {"cost", 30},
            {"normalskillper", 740}, {"epicskillper", 260}, {"legendskillper", 60}, {"godskillper", 10},
            {"normalskillid", normal}, {"epicskillid", epic}, {"legendskillid", legend}, {"godskillid", god}};
}

// Every table, small and consistent: no problems at all. Table name -> rows.
inline std::map<std::string, json> ValidTables() {
    std::map<std::string, json> t;
    // Three rows but two skills, since the first two are levels of PassShot.
    t["SkillTable"] = (json::array({SkillRow("S001", "PassShot", 1), SkillRow("S002", "PassShot", 2),
                                            SkillRow("S003", "Nova", 1, "Nova")}));
    t["EnemyTable"] = (json::array({{{"id", "E001"}, {"description", "walker"}, {"bodyprefab", "Zombie01"},
                                             {"enemytype", "Normal"}, {"speed", 2}, {"attackrange", 1},
                                             {"damagerange", 1.5}, {"attackspeed", 1}}}));
    // One link of a chain: a stage names a spawn, the spawn names this row, and this row names an
    // enemy and a reward.
    t["EnemyStatTable"] = (json::array({{{"id", "ES001"}, {"index", 0}, {"hp", 50}, {"attackdamage", 5},
                                                 {"enemykey", "E001"}, {"rewardkey", "R001"}}}));
    t["EnemyRewardTable"] = (json::array({{{"id", "R001"}, {"index", 0}, {"exp", 1}, {"gold", 5},
                                                   {"goldprobablilty", 100}, {"dia", 1}, {"diaprobabilty", 5}}}));
    t["StageTable"] = (json::array({{{"id", "ST001"}, {"index", 0}, {"enemynum", 30}, {"maxenemynum", 10},
                                             {"spawnkey", "SP001"}, {"hpfactor", 1}, {"atkdmgfactor", 1}}}));
    // C001 has to stay, because the data check demands a row for the default car.
    t["CarTable"] = (json::array({CarRow("C001", 5), CarRow("C002", 3)}));
    // Only the first group is in use. Empty keys with a count of 0 or -1 are valid and mean no
    // group.
    t["SpawnTable"] = (json::array({{{"id", "SP001"}, {"index", 0}, {"defaultzkey", "ES001"},
                                             {"z1key", "ES001"}, {"z1num", 5}, {"z2key", ""}, {"z2num", 0},
                                             {"z3key", ""}, {"z3num", 0}, {"z4key", ""}, {"z4num", -1},
                                             {"boss", "ES001"}, {"bossnum", 20}}}));
    t["GoodsTable"] = (json::array({{{"id", "DiaValue"}, {"value1", 100}, {"value2", 0}}}));
    t["ShopTable"] = (json::array({{{"id", "P001"}, {"index", 0}, {"namekey", "Gold1"}, {"image", "gold1"},
                                            {"amount", 1000}, {"pricefac", 0}, {"price", 10}, {"pricetype", "DIA"},
                                            {"itemtype", "GOLD"}}}));
    // The stage ranges meet without overlap: M001 ends at 10 and M002 starts there, the end itself
    // being excluded.
    t["MapTable"] = (json::array({{{"id", "M001"}, {"index", 0}, {"name", "Map1"}, {"prefabname", "Arena1"},
                                           {"stagestartnum", 0}, {"stageendnum", 10}, {"boxid", "L001"}},
                                          {{"id", "M002"}, {"index", 1}, {"name", "Map2"}, {"prefabname", "Arena2"},
                                           {"stagestartnum", 10}, {"stageendnum", 20}, {"boxid", "L001"}}}));
    t["CarUpgradeTable"] = (json::array({UpgradeRow(0), UpgradeRow(1), UpgradeRow(2)}));
    // Boxes name skills by name, not by row id.
    t["ItemBoxTable"] = (json::array({ItemBoxRow("L001", {"Nova"}, {"PassShot"}, json::array(),
                                                         json::array())}));
    t["AiTable"] = (json::array({{{"id", "A001"}, {"index", 0}, {"car", "Car_C001"}, {"name", "Rex"},
                                          {"hp", 1}, {"atk", 0.5}, {"atkspd", 1.2}, {"movspd", 0.9}, {"s1", 0},
                                          {"s2", 0}, {"s3", 0}, {"s4", 0}, {"s5", 0}, {"s6", 0},
                                          {"skill", {"Nova"}}}}));
    return t;
}

// Writes just the tables in the map; a name erased from it leaves that file missing.
inline void WriteTables(const TempAssets& assets, const std::map<std::string, json>& tables) {
    for (const auto& [name, rows] : tables) assets.Write(name, rows);
}

inline void WriteValidSet(const TempAssets& assets) { WriteTables(assets, ValidTables()); }

// Mutes log printing for a test's lifetime while still recording lines.
struct QuietLog {
    // The destructor always switches printing back on, whatever the state was before, so keep just
    // one of these alive at a time.
    QuietLog() { Log::SetMuted(true); }
    ~QuietLog() { Log::SetMuted(false); }
    LogCapture capture;
};

}  // namespace wm::test
