/*
 * Feeds CSV text to ConvertCsv and checks either the JSON it returns or the problem lines it
 * reports. One success test reads the JSON back through ParseTable, which proves that the loader
 * accepts what the converter writes. Failed conversions must return false, leave the JSON empty
 * and give at least one problem. The text stays in memory; only the reference test needs an asset
 * folder on disk.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "CsvConvert.h"
#include "DataFixture.h"

namespace wm {
namespace {

using ::testing::HasSubstr;

const char* const kBoxHeader =
    "id,index,icon,gold,mindia,maxdia,cost,normalskillper,epicskillper,legendskillper,godskillper,"
    "normalskillid,epicskillid,legendskillid,godskillid\n";

// A bar separates list entries and an empty cell becomes an empty list. Quotes protect a comma, so
// "Nova, the big one|x" splits into two entries, not three. The blank row is skipped, which leaves
// two rows.
TEST(Csv2Table, SmallExportBecomesTheAssetTheGameReads) {
    const std::string csv = std::string(kBoxHeader) +
                            "L001,0,box,0,0,0,30,740,260,60,10,Nova|PassShot,PassShot,,\n"
                            "\"L002\",1,box,0,0,0,50,740,260,60,10,\"Nova, the big one|x\",,,\n"
                            ",,,,,,,,,,,,,,\n";  // trailing blank row of the sheet
    std::string json;
    Problems problems;
    // The four settings are the file name used in messages, the sheet name, the worksheet name and
    // the asset folder. With an empty folder, references are not checked, so skill names without a
    // row pass here.
    ASSERT_TRUE(ConvertCsv("ItemBoxTable", {"boxes.csv", "Balance.xlsx", "Box", ""}, csv, json, problems))
        << problems.front();
    const TableAsset<ItemBoxTableData> asset = ParseTable<ItemBoxTableData>("boxes", json, problems);
    ASSERT_TRUE(problems.empty()) << problems.front();
    EXPECT_EQ(asset.SheetName, "Balance.xlsx");
    EXPECT_EQ(asset.WorksheetName, "Box");
    ASSERT_EQ(asset.dataArray.size(), 2u);
    EXPECT_EQ(asset.dataArray[0].normalskillid, (std::vector<std::string>{"Nova", "PassShot"}));
    EXPECT_TRUE(asset.dataArray[0].legendskillid.empty());
    EXPECT_EQ(asset.dataArray[1].normalskillid, (std::vector<std::string>{"Nova, the big one", "x"}));
    EXPECT_EQ(asset.dataArray[1].cost, 50);
}

// pricetype 2 comes out as DIA, while itemtype is already given by name and is accepted as it is.
TEST(Csv2Table, EnumNumbersAreWrittenAsNames) {
    const std::string csv =
        "id,index,namekey,image,amount,pricefac,price,pricetype,itemtype\n"
        "P001,0,Gold1,gold1,1000,0,10,2,GOLD\n";
    std::string json;
    Problems problems;
    ASSERT_TRUE(ConvertCsv("ShopTable", {"shop.csv", "", "Shop", ""}, csv, json, problems)) << problems.front();
    EXPECT_EQ(test::json::parse(json)["dataArray"][0]["pricetype"], "DIA");
}

TEST(Csv2Table, ProblemsNameTheLineAndColumnAndNothingIsProduced) {
    struct Case {
        const char* what;
        std::string table, csv, expected;
    };
    const std::string stageHeader = "id,index,enemynum,maxenemynum,spawnkey,hpfactor,atkdmgfactor\n";
    // Byte positions count from 1 within the cell: in the first bad cell three letters come before
    // 0xE9, so it is byte 4. A cut-off sequence is reported at its lead byte, here byte 3, and
    // 0xC0 can never start valid UTF-8. The misspelt header has no data rows and is still
    // reported.
    const std::vector<Case> cases = {
        {"int16 out of range", "StageTable", stageHeader + "ST001,0,40000,10,SP001,1,1\n",
         "stages.csv: line 2 (id ST001): field enemynum (column 3): 40000 is out of range for int16 (-32768..32767)"},
        {"not a number", "StageTable", stageHeader + "ST001,0,30,10,SP001,lots,1\n",
         "stages.csv: line 2 (id ST001): field hpfactor (column 6): expected a number, got \"lots\""},
        {"missing column", "StageTable", "id,index,enemynum,maxenemynum,spawnkey,hpfactor\nST001,0,1,1,SP001,1\n",
         "stages.csv: missing column \"atkdmgfactor\""},
        {"misspelt column", "StageTable", "id,index,enemynum,maxenemynum,spawnky,hpfactor,atkdmgfactor\n",
         "stages.csv: line 1: column 5 \"spawnky\": unknown column for StageTable"},
        {"duplicate key", "StageTable", stageHeader + "ST001,0,1,1,SP,1,1\nST001,1,1,1,SP,1,1\n",
         "stages.csv: line 3 (id ST001): field id (column 1): duplicate key \"ST001\" (first used at line 2)"},
        {"unclosed quote", "StageTable", stageHeader + "\"ST001,0,1,1,SP,1,1\n", "stages.csv: "},
        // Spreadsheets saved in a local code page: the converter names the cell instead of aborting.
        {"a Windows-1252 byte", "StageTable", stageHeader + "ST001,0,1,1,Caf\xE9,1,1\n",
         "stages.csv: line 2 (id ST001): field spawnkey (column 5): not UTF-8 text (byte 0xE9 at byte 4)"},
        {"a cut-off UTF-8 sequence", "StageTable", stageHeader + "ST001,0,1,1,SP\xEC\x95,1,1\n",
         "field spawnkey (column 5): not UTF-8 text (byte 0xEC at byte 3)"},
        {"an overlong encoding", "StageTable", stageHeader + "ST001,0,1,1,\xC0\xAF,1,1\n",
         "field spawnkey (column 5): not UTF-8 text (byte 0xC0 at byte 1)"},
    };
    for (const Case& c : cases) {
        std::string json;
        Problems problems;
        EXPECT_FALSE(ConvertCsv(c.table, {"stages.csv", "", "", ""}, c.csv, json, problems)) << c.what;
        EXPECT_TRUE(json.empty()) << c.what;
        ASSERT_FALSE(problems.empty()) << c.what;
        // Contains with a substring lets a case give only the telling part of a line and allows
        // further problems beside it.
        EXPECT_THAT(problems, ::testing::Contains(HasSubstr(c.expected))) << c.what << ": " << problems.front();
    }
}

// Passing the asset folder turns the reference check on. The fixture has rows for PassShot and
// Nova, so of "Nova|Laser" only Laser is reported.
TEST(Csv2Table, ReferencesAreCheckedAgainstTheOtherTables) {
    test::TempAssets assets;
    test::WriteValidSet(assets);
    const std::string csv = std::string(kBoxHeader) + "L001,0,box,0,0,0,30,740,260,60,10,Nova|Laser,,,\n";
    std::string json;
    Problems problems;
    EXPECT_FALSE(ConvertCsv("ItemBoxTable", {"boxes.csv", "", "", assets.Dir()}, csv, json, problems));
    EXPECT_THAT(problems, ::testing::Contains("boxes.csv: line 2 (id L001): field normalskillid (column 12): "
                                              "unknown skill \"Laser\" (no such row in DataTable/SkillTable.json)"));
}

}  // namespace
}  // namespace wm
