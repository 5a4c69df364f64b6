/*
 * Checks the read side of the tables: lookups by id, position and stage progress, values that
 * records derive from their row, and the full set built by TableManager. The first tests make
 * tables directly from JSON rows and touch no files. The last one needs a temporary asset root and
 * calls DataReset, because TableManager holds its tables globally and would otherwise keep those
 * of an earlier root.
 */
#include <gtest/gtest.h>

#include "data/InfoTables.h"
#include "data/TableLoader.h"
#include "data/TableManager.h"
#include "DataFixture.h"
#include "platform/engine/Random.h"

namespace wm {
namespace {

// Parses rows that are expected to be valid. The message after EXPECT_TRUE is evaluated only on
// failure, so front() is not called on an empty list.
template <typename Row>
std::vector<Row> Rows(const test::json& rows) {
    Problems problems;
    auto table = ParseTable<Row>("t", test::json{{"dataArray", rows}}.dump(), problems);
    EXPECT_TRUE(problems.empty()) << problems.front();
    return table.dataArray;
}

// The index goes into both id and enemynum, so a lookup shows which row it returned: index 1 has
// 11 enemies.
test::json Stage(int i) {
    return {{"id", "ST" + std::to_string(i)}, {"index", i}, {"enemynum", 10 + i}, {"maxenemynum", 5},
            {"spawnkey", "SP"}, {"hpfactor", 1.5}, {"atkdmgfactor", 2}};
}

test::json Map(const std::string& id, int start, int end) {
    return {{"id", id}, {"index", 0}, {"name", id}, {"prefabname", "A"}, {"stagestartnum", start},
            {"stageendnum", end}, {"boxid", "L001"}};
}

// With five stages, 5 and 999 end at ST4 and -3 at ST0. GetArray includes both ends, so 2 to 4 is
// three rows, 3 to 99 is cut to two, and a reversed range is empty. An unknown id is not clamped:
// it gives nullptr and logs an error.
TEST(InfoTable, PositionLookupsClamp) {
    const StageInfoTable stages(Rows<StageTableData>({Stage(0), Stage(1), Stage(2), Stage(3), Stage(4)}));
    EXPECT_EQ(stages.GetInfoToIndex(2)->id, "ST2");
    EXPECT_EQ(stages.GetInfoToIndex(5)->id, "ST4");   // the last stage is replayed
    EXPECT_EQ(stages.GetInfoToIndex(999)->id, "ST4");
    EXPECT_EQ(stages.GetInfoToIndex(-3)->id, "ST0");
    EXPECT_EQ(stages.GetInfoToIndex(1)->enemyNum, 11);

    const auto middle = stages.GetArray(2, 4);
    ASSERT_EQ(middle.size(), 3u);
    EXPECT_EQ(middle[0]->id, "ST2");
    EXPECT_EQ(middle[2]->id, "ST4");
    EXPECT_EQ(stages.GetArray(3, 99).size(), 2u);
    EXPECT_TRUE(stages.GetArray(4, 2).empty());

    test::QuietLog quiet;
    EXPECT_EQ(stages.GetInfo("nope"), nullptr);
    EXPECT_TRUE(quiet.capture.Contains(LogLevel::Error, "StageTable: no record \"nope\""));
    // Clamping needs at least one row; an empty table has none to return.
    EXPECT_EQ(StageInfoTable(std::vector<StageTableData>{}).GetInfoToIndex(0), nullptr);
}

// Stage 9 is still in M001, but 10 is that map's end and already belongs to M002. From 40 on no
// map ends above the stage, so the last one is kept.
TEST(MapInfoTable, ProgressPicksTheFirstMapEndingAboveIt) {
    const MapInfoTable maps(Rows<MapTableData>({Map("M001", 0, 10), Map("M002", 10, 25), Map("M003", 25, 40)}));
    struct Case { int stage; const char* map; };
    for (const Case c : {Case{0, "M001"}, Case{9, "M001"}, Case{10, "M002"}, Case{24, "M002"}, Case{25, "M003"},
                         Case{39, "M003"}, Case{40, "M003"}, Case{500, "M003"}}) {
        EXPECT_EQ(maps.GetCurMapInfo(c.stage)->id, c.map) << "stage " << c.stage;
    }
    EXPECT_EQ(maps.GetInfo("M002")->CurStage(), 10);
}

TEST(InfoRecords, DerivedValuesAndSpawnGroups) {
    const auto stats = Rows<EnemyStatTableData>({{{"id", "ES"}, {"index", 0}, {"hp", 40}, {"attackdamage", 3},
                                                  {"enemykey", "E"}, {"rewardkey", "R"}}});
    const EnemyStatInfo stat(stats[0]);
    EXPECT_FLOAT_EQ(stat.GetSpawnHp(1.5f), 60.f);
    EXPECT_FLOAT_EQ(stat.GetSpawnAttackDamage(2.f), 6.f);

    // Groups with a count of 0 or less are left out and the others keep their order: B with 0 and
    // C with -2 go, A and E stay.
    const auto spawns = Rows<SpawnTableData>({{{"id", "SP"}, {"index", 0}, {"defaultzkey", "D"}, {"z1key", "A"},
                                               {"z1num", 3}, {"z2key", "B"}, {"z2num", 0}, {"z3key", "C"},
                                               {"z3num", -2}, {"z4key", "E"}, {"z4num", 7}, {"boss", "X"},
                                               {"bossnum", 12}}});
    const SpawnInfo spawn(spawns[0]);
    const std::vector<std::pair<std::string, int>> groups{{"A", 3}, {"E", 7}};
    EXPECT_EQ(spawn.zombieSpawnList, groups);
    EXPECT_EQ(spawn.bossKey, "X");
}

TEST(TableManager, BuildsFromTheAssetsAndDataResetRebuilds) {
    test::TempAssets assets;
    test::WriteValidSet(assets);
    // Must follow the writing of the files, since it builds the tables from the asset root now in
    // force.
    TableManager::DataReset();
    EXPECT_TRUE(TableManager::LoadProblems().empty());
    EXPECT_EQ(TableManager::SkillInfoTable().GetLength(), 2);
    EXPECT_EQ(TableManager::CarInfoTable().GetLength(), 2);
    EXPECT_EQ(TableManager::GoodsInfoTable().GetInfo("DiaValue")->value1, 100);
    EXPECT_EQ(TableManager::MapInfoTable().GetCurMapInfo(12)->id, "M002");

    const auto car = TableManager::CarInfoTable().GetInfo("C001");
    car->hpLv = 2;
    car->AddSkill(0, "Nova");
    // The key is stored, yet the skill table has no such row, so the count below stays at 1.
    car->AddSkill(1, "Missing");
    EXPECT_EQ(car->skillNum(), 1);
    EXPECT_FLOAT_EQ(car->GetStat(CarStatType::Hp), 120.f);

    TableManager::DataReset();
    const auto fresh = TableManager::CarInfoTable().GetInfo("C001");
    EXPECT_NE(fresh, car);
    EXPECT_EQ(fresh->hpLv, 0);
    EXPECT_EQ(car->hpLv, 2);  // a record held by a screen stays valid

    // The fixture has one rival, so the draw gives Rex's car whatever the seed is.
    Random::Seed(7);
    EXPECT_EQ(TableManager::AIInfoTable().GetRandomAI()->carkey, "Car_C001");
}

}  // namespace
}  // namespace wm
