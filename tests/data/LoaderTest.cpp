/*
 * Checks how table files are loaded and which problem lines they lead to, from a missing file down
 * to one wrong cell or a reference to an unknown row. Most tests write the fixture's valid tables
 * to a temporary asset root, break one thing and look for the exact line that names file, row, id
 * and field. Others hand JSON text straight to ParseTable. Problems are appended to a list owned
 * by the caller, so tests that reuse a list clear it or count across several loads.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <functional>

#include "data/DataCheck.h"
#include "data/TableLoader.h"
#include "data/TableSet.h"
#include "DataFixture.h"

namespace wm {
namespace {

using test::json;
using ::testing::Contains;
using ::testing::HasSubstr;

// The baseline for the tests below: the unchanged fixture gives an empty list, so a problem found
// later comes from the change a test made. It also shows that the check does not demand a
// Scene/Rivals.json.
TEST(DataCheck, TheFixtureSetHasNoProblems) {
    test::TempAssets assets;
    test::WriteValidSet(assets);
    EXPECT_THAT(DataCheck::CheckTables(assets.Dir()), ::testing::IsEmpty());
}

// One way to damage the valid tables, with the line it must cause.
struct BrokenCase {
    const char* what;
    // Receives this case's own copy of the tables and changes it in place, before anything is
    // written to disk.
    std::function<void(std::map<std::string, json>&)> breakIt;
    std::string expected;  // one of the problem lines, exactly
};

// Rows are counted from 0 here, unlike the CSV converter, which counts file lines. Each case
// changes one thing, but that may cause more than one problem, so the expected line only has to be
// among those found.
TEST(DataCheck, EveryKindOfProblemNamesFileRowIdAndField) {
    // A table name that is not in the map would be added by t[...] without an error, so a mistyped
    // name in a new case breaks nothing and shows up only as a missing problem line.
    const std::vector<BrokenCase> cases = {
        {"duplicate key", [](auto& t) { t["CarTable"].push_back(test::CarRow("C001", 1)); },
         "DataTable/CarTable.json: row 2 (id C001): field id: duplicate key \"C001\" (first used at row 0)"},
        {"missing field", [](auto& t) { t["EnemyTable"][0].erase("speed"); },
         "DataTable/EnemyTable.json: row 0 (id E001): field speed: missing"},
        {"wrong type", [](auto& t) { t["StageTable"][0]["hpfactor"] = "1.5"; },
         "DataTable/StageTable.json: row 0 (id ST001): field hpfactor: expected a number, got a string"},
        {"fraction in an integer column", [](auto& t) { t["ShopTable"][0]["price"] = 9.5; },
         "DataTable/ShopTable.json: row 0 (id P001): field price: expected an integer, got a decimal number 9.5"},
        {"int16 out of range", [](auto& t) { t["StageTable"][0]["enemynum"] = 40000; },
         "DataTable/StageTable.json: row 0 (id ST001): field enemynum: 40000 is out of range for int16 "
         "(-32768..32767)"},
        {"int16 below range", [](auto& t) { t["AiTable"][0]["s3"] = -40000; },
         "DataTable/AiTable.json: row 0 (id A001): field s3: -40000 is out of range for int16 (-32768..32767)"},
        {"unsafe resource name", [](auto& t) { t["EnemyTable"][0]["bodyprefab"] = "../../etc/passwd"; },
         "DataTable/EnemyTable.json: row 0 (id E001): field bodyprefab: unsafe resource name \"../../etc/passwd\" "
         "(one path component of letters, digits, '_', '-', '.'; not starting with '.')"},
        {"skill name is a template name", [](auto& t) { t["SkillTable"][2]["name"] = "Nova/../../x"; },
         "DataTable/SkillTable.json: row 2 (id S003): field name: unsafe resource name \"Nova/../../x\" "
         "(one path component of letters, digits, '_', '-', '.'; not starting with '.')"},
        {"unknown enum name", [](auto& t) { t["CarTable"][1]["pricetype"] = "Gold"; },
         "DataTable/CarTable.json: row 1 (id C002): field pricetype: \"Gold\" is not a valid PriceType "
         "(one of None, GOLD, DIA, ADS)"},
        {"undefined enum number", [](auto& t) { t["ShopTable"][0]["itemtype"] = 3; },
         "DataTable/ShopTable.json: row 0 (id P001): field itemtype: 3 is not a valid ItemType "
         "(one of None, GOLD, DIA, GOLDADS, DIAADS)"},
        {"misspelt column", [](auto& t) { t["GoodsTable"][0]["valu3"] = 1; },
         "DataTable/GoodsTable.json: row 0 (id DiaValue): field valu3: unknown field (a misspelt column?)"},
        {"stat names an unknown enemy", [](auto& t) { t["EnemyStatTable"][0]["enemykey"] = "E999"; },
         "DataTable/EnemyStatTable.json: row 0 (id ES001): field enemykey: unknown enemy \"E999\" "
         "(no such row in DataTable/EnemyTable.json)"},
        {"spawn names an unknown stat", [](auto& t) { t["SpawnTable"][0]["z1key"] = "ES404"; },
         "DataTable/SpawnTable.json: row 0 (id SP001): field z1key: unknown enemy stat \"ES404\" "
         "(no such row in DataTable/EnemyStatTable.json)"},
        {"stage names an unknown spawn", [](auto& t) { t["StageTable"][0]["spawnkey"] = "SP9"; },
         "DataTable/StageTable.json: row 0 (id ST001): field spawnkey: unknown spawn \"SP9\" "
         "(no such row in DataTable/SpawnTable.json)"},
        {"map names an unknown box", [](auto& t) { t["MapTable"][1]["boxid"] = "L404"; },
         "DataTable/MapTable.json: row 1 (id M002): field boxid: unknown item box \"L404\" "
         "(no such row in DataTable/ItemBoxTable.json)"},
        {"box names an unknown skill", [](auto& t) { t["ItemBoxTable"][0]["godskillid"] = {"Laser"}; },
         "DataTable/ItemBoxTable.json: row 0 (id L001): field godskillid: unknown skill \"Laser\" "
         "(no such row in DataTable/SkillTable.json)"},
        {"rival names an unknown skill", [](auto& t) { t["AiTable"][0]["skill"] = {"Nova", "Laser"}; },
         "DataTable/AiTable.json: row 0 (id A001): field skill: unknown skill \"Laser\" "
         "(no such row in DataTable/SkillTable.json)"},
        {"skill ids collide across skills", [](auto& t) { t["SkillTable"][2]["id"] = "S001"; },
         "DataTable/SkillTable.json: row 2 (id S001): field id: duplicate key \"S001\" (first used at row 0) by "
         "another skill"},
        {"default car missing", [](auto& t) { t["CarTable"].erase(0); },
         "DataTable/CarTable.json: missing required row \"C001\" (the default car)"},
        {"thresholds out of order", [](auto& t) { t["ItemBoxTable"][0]["godskillper"] = 100; },
         "DataTable/ItemBoxTable.json: row 0 (id L001): field godskillper: draw thresholds must satisfy "
         "0 <= godskillper <= legendskillper <= epicskillper <= 1000"},
        {"row that is not an object", [](auto& t) { t["GoodsTable"].push_back(7); },
         "DataTable/GoodsTable.json: row 1: expected a row object, got a number"},
        {"array entry of the wrong type", [](auto& t) { t["AiTable"][0]["skill"] = {"Nova", 3}; },
         "DataTable/AiTable.json: row 0 (id A001): field skill: entry 1: expected a string, got a number"},
        {"rival without a name", [](auto& t) { t["AiTable"][0]["name"] = ""; },
         "DataTable/AiTable.json: row 0 (id A001): field name: must not be empty (it is the rival's kill tag)"},
        {"rival named as the player", [](auto& t) { t["AiTable"][0]["name"] = "Player"; },
         "DataTable/AiTable.json: row 0 (id A001): field name: \"Player\" is the player's kill tag"},
        {"two rivals of one name",
         [](auto& t) {
             // A copy, since it goes back into the array it came from. Its id is changed so that
             // the clash of names is reported and not a duplicate key.
             json twin = t["AiTable"][0];
             twin["id"] = "A002";
             t["AiTable"].push_back(twin);
         },
         "DataTable/AiTable.json: row 1 (id A002): field name: \"Rex\" is already the name of an earlier row"},
    };
    for (const BrokenCase& c : cases) {
        // Adds the case name to the failures below; without it they would not tell which table
        // entry failed.
        SCOPED_TRACE(c.what);
        test::TempAssets assets;
        // Built anew for each case, so no damage carries over to the next one.
        auto tables = test::ValidTables();
        c.breakIt(tables);
        test::WriteTables(assets, tables);
        EXPECT_THAT(DataCheck::CheckTables(assets.Dir()), Contains(c.expected));
    }
}

// The race lineups of Scene/Rivals.json against the fixture's tables (one AI row, A001).
TEST(DataCheck, RaceLineupsNameKnownRowsMapsAndStagesAndFitTheCars) {
    // The fixture has one AI row, which makes two cars on a stage too many even though the count
    // itself is in range. A map or stage entry may set its own rows or count over the general
    // ones. AIController.count is an upper limit when it is given; most cases leave it out and are
    // not limited by it.
    const struct {
        const char* what;
        const char* rivals;
        std::string expected;  // empty: no problem at all
    } cases[] = {
        {"a lineup that fits", R"({"Race": {"count": 1, "maps": {"M001": {"rows": ["A001"]}}, "stages": {"ST001": {}}}})",
         ""},
        {"unknown row", R"({"Race": {"count": 1, "maps": {"M002": {"rows": ["A001", "A404"]}}}})",
         "Scene/Rivals.json: field Race.maps.M002.rows: unknown AI row \"A404\" (no such row in "
         "DataTable/AiTable.json)"},
        {"unknown map", R"({"Race": {"count": 1, "maps": {"M404": {}}}})",
         "Scene/Rivals.json: field Race.maps.M404: unknown map (no such row in DataTable/MapTable.json)"},
        {"unknown stage", R"({"Race": {"count": 1, "stages": {"ST404": {"count": 0}}}})",
         "Scene/Rivals.json: field Race.stages.ST404: unknown stage (no such row in DataTable/StageTable.json)"},
        {"more cars than different rows", R"({"Race": {"count": 1, "stages": {"ST001": {"count": 2}}}})",
         "Scene/Rivals.json: field Race.stages.ST001.count: 2 cars need as many different rows; 1 are given"},
        {"more cars than the scene builds", R"({"AIController": {"count": 0}, "Race": {"count": 1}})",
         "Scene/Rivals.json: field Race.count: 1 cars, but AIController.count builds 0"},
        {"count of the wrong type", R"({"Race": {"count": "three"}})",
         "Scene/Rivals.json: field Race.count: must be a whole number 0..32"},
        {"rows of the wrong type", R"({"Race": {"count": 1, "rows": "A001"}})",
         "Scene/Rivals.json: field Race.rows: must be a list of AiTable ids"},
        {"malformed file", R"({"Race": )", "Scene/Rivals.json: malformed JSON (the top level must be an object)"},
    };
    // Each case gets its own folder, so a lineup file never outlives its case.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        test::TempAssets assets;
        test::WriteValidSet(assets);
        // TempAssets creates only the DataTable and Localization folders, and opening a file in a
        // missing folder would fail without an exception.
        std::filesystem::create_directories(std::filesystem::path(assets.Dir()) / "Scene");
        // The text goes out unparsed, which is what lets the malformed case reach the check. The
        // stream closes at the end of the statement, before CheckTables reads the file.
        std::ofstream(std::filesystem::path(assets.Dir()) / "Scene" / "Rivals.json") << c.rivals;
        const std::vector<std::string> problems = DataCheck::CheckTables(assets.Dir());
        // A fitting lineup must give no problem of any kind, which is stricter than finding no
        // line about the lineup.
        if (c.expected.empty()) EXPECT_THAT(problems, ::testing::IsEmpty());
        else EXPECT_THAT(problems, Contains(c.expected));
    }
}

// A repeated key is a fault between cars but not between levels of one skill. Three car rows are
// written, the second C001 is dropped with one problem, and two remain. All three skill rows stay,
// although two share S001.
TEST(DataCheck, DuplicateKeepsTheFirstRowAndSharedSkillIdsWithinOneSkillAreFine) {
    test::TempAssets assets;
    auto tables = test::ValidTables();
    json second = test::CarRow("C001", 1);
    // The changed name tells the two C001 rows apart, so the check below can prove that the first
    // one was kept.
    second["name"] = "impostor";
    tables["CarTable"].push_back(second);
    tables["SkillTable"][1]["id"] = "S001";  // both PassShot rows share one id
    test::WriteTables(assets, tables);
    Problems problems;
    // LoadTable takes no path: it finds the file through the asset root that TempAssets has set,
    // and it adds its problems to the shared list.
    const CarTable cars = LoadTable<CarTableData>(problems);
    const SkillTable skills = LoadTable<SkillTableData>(problems);
    // One problem for both loads together: it is the repeated car, so the shared skill id added
    // none.
    EXPECT_EQ(problems.size(), 1u);
    ASSERT_EQ(cars.dataArray.size(), 2u);
    EXPECT_EQ(cars.dataArray[0].name, "Car C001");
    EXPECT_EQ(skills.dataArray.size(), 3u);
}

// Faults that concern the file as a whole are reported without a row or id. Each step must leave a
// list with its own problem, hence the clearing in between.
TEST(TableLoader, FileLevelProblems) {
    test::TempAssets assets;
    Problems problems;
    // Nothing has been written to this folder yet, so the file is missing.
    LoadTable<GoodsTableData>(problems);
    ASSERT_EQ(problems.size(), 1u);
    EXPECT_THAT(problems[0], HasSubstr("DataTable/GoodsTable.json: missing file"));

    problems.clear();
    ParseTable<GoodsTableData>("DataTable/GoodsTable.json", "{\n  \"dataArray\": [\n    {\"id\": \"A\",, }\n]}",
                               problems);
    ASSERT_EQ(problems.size(), 1u);
    EXPECT_THAT(problems[0], HasSubstr("DataTable/GoodsTable.json: malformed JSON at line 3, column 16"));

    problems.clear();
    // Valid JSON of the wrong shape: a single object where the list of rows belongs.
    ParseTable<GoodsTableData>("G.json", R"({"dataArray": {"id": "A"}})", problems);
    EXPECT_THAT(problems, Contains("G.json: field dataArray: expected an array of rows, got an object"));
}

// A missing dataArray and a null one both count as no rows and not as a fault. The list is shared
// by both texts, so the last check covers the two of them.
TEST(TableLoader, AbsentRowsArrayIsAnEmptyTable) {
    Problems problems;
    for (const char* text : {R"({"SheetName": "s", "WorksheetName": "w"})", R"({"dataArray": null})"}) {
        const GoodsTable table = ParseTable<GoodsTableData>("G.json", text, problems);
        EXPECT_TRUE(table.dataArray.empty());
    }
    EXPECT_TRUE(problems.empty());
}

// Number 4 reads as ADS and the name "DIAADS" as its enum value. An amount of 2.0 has no fraction
// and is taken as 2, whereas the price of 9.5 in the broken cases is refused.
TEST(TableLoader, EnumsReadByNameOrNumberAndIntegralDecimalsAreIntegers) {
    Problems problems;
    const ShopTable shop = ParseTable<ShopTableData>("S.json", R"({"dataArray": [
        {"id": "a", "index": 0, "namekey": "n", "image": "i", "amount": 2.0, "pricefac": 1, "price": 3,
         "pricetype": 4, "itemtype": "DIAADS"}]})",
                                                     problems);
    EXPECT_TRUE(problems.empty()) << problems[0];
    // Fatal on purpose: without a row the accesses below would read past the end.
    ASSERT_EQ(shop.dataArray.size(), 1u);
    EXPECT_EQ(shop.dataArray[0].pricetype, PriceType::ADS);
    EXPECT_EQ(shop.dataArray[0].itemtype, ItemType::DIAADS);
    EXPECT_EQ(shop.dataArray[0].amount, 2);
}

// The tables are loaded from disk, but the translations are played by a function, so no language
// files are needed. One missing key in one language must give exactly one line, naming the row
// that uses the key.
TEST(DataCheck, LocalisationKeysMustExistInEveryLanguage) {
    test::TempAssets assets;
    test::WriteValidSet(assets);
    Problems problems;
    const TableSet set = TableSet::Load(problems);
    // Stops here if the tables are faulty, since the exact count of one below makes sense only for
    // a clean set.
    ASSERT_TRUE(problems.empty());
    // "ko" lacks the level-2 description of PassShot; "en" has everything.
    const auto has = [](const std::string& code, const std::string& key) {
        return !(code == "ko" && key == "PassShot_lv2");
    };
    const auto found = DataCheck::CheckLocalization(set, {"en", "ko"}, has);
    ASSERT_EQ(found.size(), 1u);
    EXPECT_EQ(found[0], "DataTable/SkillTable.json: row 1 (id S002): field deskey: localisation key "
                        "\"PassShot_lv2\" missing in ko");
}

// A path that is no asset folder gives one problem for the folder and not one per missing table.
// The summary uses the singular for a count of 1.
TEST(DataCheck, NotAnAssetFolder) {
    const auto problems = DataCheck::CheckTables("/nonexistent/wm-assets");
    ASSERT_EQ(problems.size(), 1u);
    EXPECT_THAT(problems[0], HasSubstr("not an asset folder"));
    EXPECT_EQ(DataCheck::Summary(problems), "1 problem in the game data");
}

}  // namespace
}  // namespace wm
