/*
 * Checks a car's stats, upgrade levels, prices and skill slots on rows parsed from fixture JSON,
 * then the round trip of levels and slots through a SaveStore file. The plain tests build a
 * CarInfo by hand and pass the upgrade or skill table in. The store tests share one database path,
 * opened before and deleted after each test, and build a new CarInfoTable whenever saved data has
 * to be read back.
 */
#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>

#include "data/CarInfoTable.h"
#include "data/CarUpgradeInfo.h"
#include "data/SkillInfoTable.h"
#include "data/TableLoader.h"
#include "DataFixture.h"
#include "platform/store/SaveStore.h"

namespace wm {
namespace {

// Parses a one-row table in memory; maxLevel is the cap for all five stats. at(0) throws if the
// parser dropped the row, so a broken fixture fails here and not in a later check.
CarTableData Car(int maxLevel) {
    Problems problems;
    const auto table = ParseTable<CarTableData>(
        "c", test::json{{"dataArray", {test::CarRow("C001", maxLevel)}}}.dump(), problems);
    return table.dataArray.at(0);
}

// Three upgrade rows, levels 0..2.
CarUpgradeInfoTable Upgrades() {
    Problems problems;
    const auto table = ParseTable<CarUpgradeTableData>(
        "u", test::json{{"dataArray", {test::UpgradeRow(0), test::UpgradeRow(1), test::UpgradeRow(2)}}}.dump(),
        problems);
    return CarUpgradeInfoTable(table.dataArray);
}

// The base hp is 100 and the last row, level 2, adds 20, so level 7 gives 120 and the next level
// can give no more.
TEST(CarInfo, StatsCombineBaseWithTheLevelRowClampedToTheLastRow) {
    const CarUpgradeInfoTable ups = Upgrades();
    CarInfo car(Car(9));
    EXPECT_FLOAT_EQ(car.GetStat(CarStatType::Hp, ups), 100.f);
    car.atkSpdLv = 1;
    // 1.0 - 1.0 * 0.1: a shorter interval is faster fire.
    EXPECT_FLOAT_EQ(car.GetStat(CarStatType::Aspd, ups), 0.9f);
    car.hpLv = 7;  // past the third row: the third row counts
    EXPECT_FLOAT_EQ(car.GetStat(CarStatType::Hp, ups), 120.f);
    EXPECT_FLOAT_EQ(car.GetNextStat(CarStatType::Hp, ups), 120.f);
    car.moveSpdLv = 1;
    // Level 1 looks ahead to row 2, whose movspd is 1.0: 5 + 1 = 6.
    EXPECT_FLOAT_EQ(car.GetNextStat(CarStatType::Mspd, ups), 6.f);
    // MAX is not a stat of its own; asking for it yields 0.
    EXPECT_FLOAT_EQ(car.GetStat(CarStatType::MAX, ups), 0.f);

    // No upgrade rows at all: the base stands instead of a crash.
    EXPECT_FLOAT_EQ(car.GetStat(CarStatType::Atk, CarUpgradeInfoTable(std::vector<CarUpgradeTableData>{})), 10.f);
}

// The cap is 2. Once it is reached GetStatLevel answers -1 in place of the level, while
// GetStatLevelFure still gives the stored 2. A further SetStatLevel changes nothing.
TEST(CarInfo, LevelsStopAtTheMaximum) {
    CarInfo car(Car(2));
    car.SetStatLevel(CarStatType::Atk);
    EXPECT_EQ(car.GetStatLevel(CarStatType::Atk), 1);
    car.SetStatLevel(CarStatType::Atk);
    EXPECT_EQ(car.GetStatLevel(CarStatType::Atk), -1);
    EXPECT_EQ(car.GetStatLevelFure(CarStatType::Atk), 2);
    car.SetStatLevel(CarStatType::Atk);
    EXPECT_EQ(car.atkLv, 2);
    EXPECT_EQ(car.GetMaxLevel(CarStatType::MAX), 0);
    EXPECT_EQ(car.GetStatLevel(CarStatType::MAX), 0);
}

// Fixture row n costs 10 + n in one column and 100 + n in the next, so the price shows which
// column was read: hp at level 1 gives 101 gold, speed clamped to row 2 gives 12 dia.
TEST(CarInfo, UpgradePriceComesFromTheCurrentLevelRow) {
    const CarUpgradeInfoTable ups = Upgrades();
    CarInfo car(Car(9));
    car.hpLv = 1;
    car.moveSpdLv = 7;  // clamped to the last row
    const UpgradePrice hp = car.GetUpgradePrice(CarStatType::Hp, ups);
    EXPECT_EQ(hp.price, 101);
    EXPECT_EQ(hp.priceType, PriceType::GOLD);
    const UpgradePrice mspd = car.GetUpgradePrice(CarStatType::Mspd, ups);
    EXPECT_EQ(mspd.price, 12);
    EXPECT_EQ(mspd.priceType, PriceType::DIA);
    car.goldLv = 9;  // at the maximum nothing is for sale
    EXPECT_EQ(car.GetUpgradePrice(CarStatType::Gold, ups).priceType, PriceType::None);
}

TEST(CarInfo, SavedLevelsAreClampedAndExtraEntriesIgnored) {
    CarInfo car(Car(3));
    car.SetUpgradeLevels({2, 0, 1, 3, 0});
    EXPECT_EQ(car.GetUpgradeLevels(), (std::vector<int>{2, 0, 1, 3, 0}));

    // With a cap of 3, 99 becomes 3 and -4 becomes 0; the two trailing 8s have no stat to go to
    // and are dropped.
    CarInfo damaged(Car(3));
    damaged.SetUpgradeLevels({99, -4, 3, 1, 2, 8, 8});
    EXPECT_EQ(damaged.GetUpgradeLevels(), (std::vector<int>{3, 0, 3, 1, 2}));

    // A cap of 0 leaves no level to reach, so each saved 2 falls back to 0.
    CarInfo locked(Car(0));
    locked.SetUpgradeLevels({2, 2, 2, 2, 2});
    EXPECT_EQ(locked.GetUpgradeLevels(), (std::vector<int>{0, 0, 0, 0, 0}));
}

// Seven keys go in and the seventh is dropped. Of the six kept, Nova, Drone and the second Nova
// have skill rows, so the count is 3: a repeated skill counts once per slot.
TEST(CarInfo, LoadoutKeepsSixSlotsAndCountsOnlyKnownSkills) {
    Problems problems;
    const auto rows = ParseTable<SkillTableData>(
        "s", test::json{{"dataArray", {test::SkillRow("S1", "Nova", 1), test::SkillRow("S2", "Drone", 1)}}}.dump(),
        problems);
    const SkillInfoTable skills(rows.dataArray, nullptr);

    CarInfo car(Car(1));
    car.SetSkill({"Nova", "", "Gone", "Drone", "Nova", "x", "seventh"});
    EXPECT_EQ(car.skillkeys[5], "x");
    // skill4 shows the fourth slot, which is index 3 of skillkeys.
    EXPECT_EQ(car.skill4, "Drone");
    EXPECT_EQ(car.GetSkillIndex("seventh"), -1);
    EXPECT_EQ(car.GetSkillIndex("Nova"), 0);
    EXPECT_TRUE(car.IsHaveSkillKey("Gone"));  // kept in its slot...
    EXPECT_EQ(car.SkillNum(skills), 3);       // ...but not counted
    car.AddSkill(6, "Nova");                  // no seventh slot
    car.AddSkill(-1, "Nova");
    EXPECT_EQ(car.SkillNum(skills), 3);
}

class CarInfoTableStore : public ::testing::Test {
protected:
    void SetUp() override {
        // The process id keeps test processes running side by side from sharing one database file.
        path = (std::filesystem::temp_directory_path() / ("wm-cars-" + std::to_string(::getpid()) + ".db")).string();
        // A file left by an aborted run that had the same process id would otherwise feed old
        // levels into the test.
        std::filesystem::remove(path);
        ASSERT_TRUE(store.Open(path));
        Problems problems;
        rows = ParseTable<CarTableData>(
                   "c", test::json{{"dataArray", {test::CarRow("C001", 3), test::CarRow("C002", 3)}}}.dump(),
                   problems)
                   .dataArray;
    }
    void TearDown() override {
        // The store lets go of its file before the file is deleted.
        store.Close();
        std::filesystem::remove(path);
    }
    std::string path;
    SaveStore store;
    std::vector<CarTableData> rows;
};

TEST_F(CarInfoTableStore, SavedLoadoutsAndLevelsComeBackAndWrongTypesCountAsAbsent) {
    {
        // The inner scope destroys this table before the next one is built, so the values checked
        // below can only have come through the store.
        CarInfoTable cars(rows, &store);
        auto c1 = cars.GetInfo("C001");
        c1->SetStatLevel(CarStatType::Hp);
        c1->AddSkill(2, "Nova");
        cars.SaveCarInfo({"C001", "C002"}, store);
    }
    EXPECT_EQ(store.GetStringArray("UnlockCars"), (std::vector<std::string>{"C001", "C002"}));
    CarInfoTable again(rows, &store);
    EXPECT_EQ(again.GetInfo("C001")->hpLv, 1);
    EXPECT_EQ(again.GetInfo("C001")->skillkeys[2], "Nova");
    EXPECT_EQ(again.GetInfo("C002")->hpLv, 0);

    test::QuietLog quiet;
    // Both saved entries are overwritten with values of another type. Loading must then start from
    // level 0 and empty slots, as if nothing had been saved.
    store.SetInt("CarUpLevel", 5);  // not a map of level arrays
    store.SetBool("CarInfos", true);
    CarInfoTable fresh(rows, &store);
    EXPECT_EQ(fresh.GetInfo("C001")->hpLv, 0);
    EXPECT_EQ(fresh.GetInfo("C001")->skillkeys[2], "");
}

// Later copies of a key are blanked where they stand and nothing moves up: Nova stays at index 0,
// Drone at index 1, and indices 2, 4 and 5 become empty. The log counts slots from 1, so indices 0
// and 2 are reported as slots 1 and 3.
TEST_F(CarInfoTableStore, ASkillSavedInTwoSlotsComesBackInTheFirstOnly) {
    Problems problems;
    const auto skillRows = ParseTable<SkillTableData>(
        "s", test::json{{"dataArray", {test::SkillRow("S1", "Nova", 1), test::SkillRow("S2", "Drone", 1)}}}.dump(),
        problems);
    const SkillInfoTable skills(skillRows.dataArray, nullptr);
    store.SetStringArrayMap("CarInfos", {{"C001", {"Nova", "Drone", "Nova", "", "Drone", "Nova"}}});
    test::QuietLog quiet;
    CarInfoTable cars(rows, &store);
    const auto car = cars.GetInfo("C001");
    EXPECT_EQ(std::vector<std::string>(car->skillkeys.begin(), car->skillkeys.end()),
              (std::vector<std::string>{"Nova", "Drone", "", "", "", ""}));
    EXPECT_EQ(car->skill3, "");
    EXPECT_EQ(car->SkillNum(skills), 2);
    EXPECT_TRUE(quiet.capture.Contains("slots 1 and 3"));
}

}  // namespace
}  // namespace wm
