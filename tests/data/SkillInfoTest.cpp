/*
 * Checks how skill table rows become one entry per skill with levels, and how saved levels are
 * read back and written. Rows() runs JSON rows through the real table parser, and the tests feed
 * the result to SkillInfoTable. The first test passes no save store; the second fills one before
 * building the table, because the levels are expected to be right straight after construction.
 */
#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>

#include "data/SkillInfoTable.h"
#include "data/TableLoader.h"
#include "DataFixture.h"
#include "platform/store/SaveStore.h"

namespace wm {
namespace {

// The parser takes a whole document as text, so the rows are wrapped under "dataArray" and dumped
// first. EXPECT is used because gtest's ASSERT macros cannot return from a function that has a
// result.
std::vector<SkillTableData> Rows(const test::json& rows) {
    Problems problems;
    auto table = ParseTable<SkillTableData>("s", test::json{{"dataArray", rows}}.dump(), problems);
    EXPECT_TRUE(problems.empty());
    return table.dataArray;
}

TEST(SkillInfo, LevelRulesAndStatLookupClamp) {
    const SkillInfoTable table(Rows({test::SkillRow("S1", "Nova", 1, "Nova"), test::SkillRow("S2", "Nova", 2),
                                     test::SkillRow("S3", "Nova", 3)}),
                               nullptr);
    ASSERT_EQ(table.GetLength(), 1);
    auto nova = table.GetInfo("Nova");
    EXPECT_EQ(nova->id, "S1");
    EXPECT_EQ(nova->StatCount(), 3);
    EXPECT_EQ(nova->projectileType, ProjectileType::None);  // only bullets carry one

    struct Case { int level; int expectedBlockLevel; };
    // Levels 1 to 3 pick their own block. Everything outside, 4 as well as 0 and -2, answers with
    // the top block, so a low level does not clamp to 1.
    for (const Case c : {Case{1, 1}, Case{2, 2}, Case{3, 3}, Case{4, 3}, Case{0, 3}, Case{-2, 3}}) {
        EXPECT_EQ(nova->GetSkillStat(c.level).level, c.expectedBlockLevel) << "level " << c.level;
    }
    EXPECT_EQ(nova->GetSkillStat(2).cardNumber, 4);
    EXPECT_EQ(nova->GetSkillStat(2).desKey, "Nova_lv2");

    EXPECT_FALSE(nova->IsMax());
    nova->LevelUp();
    nova->LevelUp();
    EXPECT_EQ(nova->level, 3);
    EXPECT_TRUE(nova->IsMax());
    nova->LevelUp();
    EXPECT_EQ(nova->level, 3);

    nova->level = 0;  // level 0 counts as the top
    EXPECT_TRUE(nova->IsMax());
    nova->LevelUp();
    EXPECT_EQ(nova->level, 3);

    const auto block = nova->SkillStats()[0];
    nova->AddSkillStats(block);  // the same block is not listed twice
    EXPECT_EQ(nova->StatCount(), 3);
}

TEST(SkillInfoTable, SavedLevelsByFirstRowIdAndSaveDropsUnknownIds) {
    const std::string path =
        (std::filesystem::temp_directory_path() / ("wm-skills-" + std::to_string(::getpid()) + ".db")).string();
    // A file left by an earlier run with the same process id would bring old levels in.
    std::filesystem::remove(path);
    SaveStore store;
    ASSERT_TRUE(store.Open(path));
    // "S2" is the second row of Nova: not its key. 9 is past the top and is clamped.
    store.SetIntMap("SkillsLevel", {{"S1", 2}, {"S2", 1}, {"D1", 9}, {"Old", 4}});
    const auto rows = Rows({test::SkillRow("S1", "Nova", 1), test::SkillRow("S2", "Nova", 2),
                            test::SkillRow("S3", "Nova", 3), test::SkillRow("D1", "Drone", 1),
                            test::SkillRow("D2", "Drone", 2)});
    SkillInfoTable table(rows, &store);
    // Had the "S2" entry counted, Nova would be at level 1.
    EXPECT_EQ(table.GetInfo("Nova")->level, 2);
    EXPECT_EQ(table.GetInfo("Drone")->level, 2);
    EXPECT_EQ(table.GetInfo("Nova")->projectileType, ProjectileType::PassShot);

    table.SaveSkillLevel(store);
    // The whole map is compared, so this also proves that "S2" and "Old" are gone and that Drone
    // is written back as 2, not 9.
    EXPECT_EQ(store.GetIntMap("SkillsLevel"), (std::map<std::string, int>{{"S1", 2}, {"D1", 2}}));

    test::QuietLog quiet;
    store.SetStringArray("SkillsLevel", {"S1"});  // wrong type: as if never saved
    EXPECT_EQ(SkillInfoTable(rows, &store).GetInfo("Nova")->level, 1);
    store.Close();
    std::filesystem::remove(path);
}

}  // namespace
}  // namespace wm
