/*
 * Checks how an item box turns a roll into a grade, how a card is picked within a grade, and which
 * grade steps in when the rolled one has nothing left. A full draw takes the box id, the keys
 * already owned and the skill table that tells which of them are at their top level. The random
 * tests seed the global generator first so that runs repeat.
 */
#include <gtest/gtest.h>

#include <set>

#include "data/ItemBoxInfo.h"
#include "data/SkillInfoTable.h"
#include "data/TableLoader.h"
#include "DataFixture.h"
#include "platform/engine/Random.h"

namespace wm {
namespace {

using test::json;

ItemBoxInfoTable Boxes(const json& rows) {
    Problems problems;
    auto table = ParseTable<ItemBoxTableData>("b", json{{"dataArray", rows}}.dump(), problems);
    EXPECT_TRUE(problems.empty()) << problems.front();
    return ItemBoxInfoTable(table.dataArray);
}

// Skills A..E with two levels each; `maxed` ones are at their top level.
SkillInfoTable Skills(const std::set<std::string>& maxed) {
    json rows = json::array();
    for (const std::string name : {"A", "B", "C", "D", "E"}) {
        rows.push_back(test::SkillRow(name + "1", name, 1));
        rows.push_back(test::SkillRow(name + "2", name, 2));
    }
    Problems problems;
    SkillInfoTable table(ParseTable<SkillTableData>("s", json{{"dataArray", rows}}.dump(), problems).dataArray,
                         nullptr);
    // GetInfo hands out the table's own record, so setting the level here changes what later draws
    // see.
    for (const std::string& name : maxed) table.GetInfo(name)->level = 2;
    return table;
}

// Both sides of each limit are tried: 10 is still god and 11 legend, 60 legend and 61 epic, 260
// epic and 261 normal.
TEST(ItemBox, RollThresholdsAreCumulative) {
    const auto boxes = Boxes(json::array({test::ItemBoxRow("L001", {"A"}, {"B"}, {"C"}, {"D"})}));
    ASSERT_TRUE(boxes.IsExist("L001"));
    const ItemBoxInfo& box = *boxes.GetInfo("L001");
    struct Case { int roll; SkillGrade grade; };
    for (const Case c : {Case{1, SkillGrade::God}, Case{10, SkillGrade::God}, Case{11, SkillGrade::Legend},
                         Case{60, SkillGrade::Legend}, Case{61, SkillGrade::Epic}, Case{260, SkillGrade::Epic},
                         Case{261, SkillGrade::Normal}, Case{1000, SkillGrade::Normal}}) {
        EXPECT_EQ(ItemBoxInfoTable::GradeOf(box, c.roll), c.grade) << "roll " << c.roll;
    }
}

// The first list holds the candidates, the second the skills to leave out. If none remain the
// result is nullopt.
TEST(ItemBox, RandomSkillCardSkipsMaxedSkillsAndWeighsDuplicates) {
    EXPECT_EQ(ItemBoxInfoTable::RandomSkillCard({"A", "A", "B"}, {"A"}), "B");
    EXPECT_EQ(ItemBoxInfoTable::RandomSkillCard({"A", "A"}, {"A"}), std::nullopt);
    EXPECT_EQ(ItemBoxInfoTable::RandomSkillCard({}, {}), std::nullopt);

    Random::Seed(11);
    int a = 0;
    for (int i = 0; i < 3000; ++i) a += ItemBoxInfoTable::RandomSkillCard({"A", "A", "B"}, {}) == "A";
    // Two of the three entries are A, so about 2000 of 3000 draws should be. One standard
    // deviation is near 0.009, which leaves the 0.05 margin wide enough for chance.
    EXPECT_NEAR(a / 3000.0, 2.0 / 3.0, 0.05);
}

TEST(ItemBox, EmptiedGradeFallsBackLowerThenHigher) {
    test::QuietLog quiet;
    // Only the god grade has a skill left once A, B and C are maxed; the rest is exhausted.
    const auto boxes = Boxes(json::array({test::ItemBoxRow("L001", {"A"}, {"B"}, {"C"}, {"D"})}));
    const auto skills = Skills({"A", "B", "C"});
    Random::Seed(3);
    for (int i = 0; i < 50; ++i) {
        // Whatever grade is rolled, D is the one skill left, so all 50 draws must give it; a
        // normal roll has to climb past epic and legend. "Unknown" has no skill row and must not
        // count as maxed.
        EXPECT_EQ(boxes.GetRoletteSkillKey("L001", {"A", "B", "C", "Unknown"}, skills), "D");
    }
    EXPECT_TRUE(quiet.capture.Contains("maxSkill: A"));
    EXPECT_FALSE(quiet.capture.Contains("maxSkill: Unknown"));

    // With god maxed too nothing is left.
    const auto allMaxed = Skills({"A", "B", "C", "D"});
    EXPECT_EQ(boxes.GetRoletteSkillKey("L001", {"A", "B", "C", "D"}, allMaxed), std::nullopt);
    // A missing box draws nothing instead of failing.
    EXPECT_EQ(boxes.GetRoletteSkillKey("L404", {}, allMaxed), std::nullopt);
}

// God is rolled in about 10 of 1000 draws, so 4000 draws give around 40 to look at. Legend is
// empty, so the next grade down, epic with B, has to win over normal with A.
TEST(ItemBox, FallbackPrefersTheNearestLowerGrade) {
    test::QuietLog quiet;
    // God rolls (1..10 of 1000) find god maxed; legend is empty, epic has B, normal has A.
    const auto boxes = Boxes(json::array({test::ItemBoxRow("L001", {"A"}, {"B"}, json::array(), {"D"})}));
    const auto skills = Skills({"D"});
    Random::Seed(5);
    std::set<std::string> fromGodRolls;
    for (int i = 0; i < 4000; ++i) {
        // Cleared before each draw so that a "God " line found afterwards belongs to this draw and
        // not to an earlier one.
        quiet.capture.Clear();
        const auto key = boxes.GetRoletteSkillKey("L001", {"D"}, skills);
        ASSERT_TRUE(key.has_value());
        if (quiet.capture.Contains("God ")) fromGodRolls.insert(*key);
    }
    EXPECT_EQ(fromGodRolls, (std::set<std::string>{"B"}));
}

}  // namespace
}  // namespace wm
