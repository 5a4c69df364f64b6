// Rules of the shipped content that the loader cannot know: a stage that can
// never reach its boss or a box grade that is empty loads fine and still
// breaks the game.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <cmath>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "data/DataCheck.h"
#include "data/TableSet.h"
#include "platform/engine/Assets.h"
#include "platform/locale/Localization.h"

namespace wm {
namespace {

// The tables are loaded once for the whole suite and shared through static pointers. Tests must
// only read them, or the outcome of one would depend on which ran before it.
class ShippedContent : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        Problems problems;
        tables = new TableSet(TableSet::Load(problems));
        // Kept beyond the load so that one test can demand an empty list, while the others go
        // straight to the rows.
        loadProblems = new Problems(problems);
    }
    static void TearDownTestSuite() {
        delete tables;
        delete loadProblems;
    }

    // Spawn rows name a stat row and not an enemy, so this goes from the stat key to its enemykey
    // and then to the enemy with that id. If either step finds nothing it records a failure and
    // returns a default enemy, which lets the calling test carry on without a null check.
    static const EnemyTableData& EnemyOfStat(const std::string& statKey) {
        for (const auto& stat : tables->enemyStatTable.dataArray) {
            if (stat.id != statKey) continue;
            for (const auto& enemy : tables->enemyTable.dataArray) {
                if (enemy.id == stat.enemykey) return enemy;
            }
        }
        static const EnemyTableData none{};
        ADD_FAILURE() << "no enemy behind stat key " << statKey;
        return none;
    }

    // Keeps table order, which the level checks depend on, and returns an empty list for an
    // unknown name. The pointers refer into the shared tables and are valid until the suite is
    // torn down.
    static std::vector<const SkillTableData*> RowsOf(const std::string& name) {
        std::vector<const SkillTableData*> rows;
        for (const auto& row : tables->skillTable.dataArray) {
            if (row.name == name) rows.push_back(&row);
        }
        return rows;
    }

    static inline TableSet* tables = nullptr;
    static inline Problems* loadProblems = nullptr;
};

TEST_F(ShippedContent, TablesAndTextsHaveNoProblems) {
    EXPECT_THAT(*loadProblems, ::testing::IsEmpty());
    EXPECT_THAT(DataCheck::CheckLocalization("", {"en", "ko"}), ::testing::IsEmpty());
}

TEST_F(ShippedContent, BothLanguagesHaveTheSameKeysIncludingEveryKeyTheCodeAsksFor) {
    const std::vector<std::string> en = Localization::Keys("en");
    // Compares the two lists element by element, so a key present in only one language fails here,
    // whichever side lacks it.
    EXPECT_EQ(en, Localization::Keys("ko"));
    const std::set<std::string> keys(en.begin(), en.end());
    for (const char* key : {"Notice", "GoldNotice", "DiaNotice", "Empty", "Mission", "ZombieKill", "UntilBoss",
                            "Defense", "WatchAds", "SkillRoulette", "NewSkill", "BuyCarPlease", "AdsLoadFaild",
                            "AdLoadFaildMessage"}) {
        EXPECT_TRUE(keys.count(key)) << key;
    }
    // Car and map names are shown as they stand, and also carry a text for screens that translate them.
    for (const auto& car : tables->carTable.dataArray) EXPECT_TRUE(keys.count(car.name)) << car.id;
    for (const auto& map : tables->mapTable.dataArray) EXPECT_TRUE(keys.count(map.name)) << map.id;
    for (const auto& product : tables->shopTable.dataArray) EXPECT_TRUE(keys.count(product.namekey)) << product.id;
}

TEST_F(ShippedContent, MapsSplitTheStagesIntoContiguousRangesStartingWithM001) {
    const auto& maps = tables->mapTable.dataArray;
    ASSERT_EQ(maps.size(), 4u);
    EXPECT_EQ(maps.front().id, "M001");
    // The end number is exclusive: ranges run 0 to 10, 10 to 20, 20 to 30 and 30 to 40, each
    // starting where the last one ended. A gap or an overlap breaks the first check in the loop.
    int next = 0;
    for (const auto& map : maps) {
        EXPECT_EQ(map.stagestartnum, next) << map.id;
        EXPECT_EQ(map.stageendnum - map.stagestartnum, 10) << map.id;
        next = map.stageendnum;
    }
    // The last end must equal the number of stages, 40 with four maps of ten, so no stage is left
    // without a map and no map points past the table.
    EXPECT_EQ(next, static_cast<int>(tables->stageTable.dataArray.size()));
}

// Follows each stage to its spawn row and on to the enemies behind it, then compares its factors
// with the stage before. For the enemy budget, a bossnum of 20 with a maxenemynum of 10 needs an
// enemynum of at least 31.
TEST_F(ShippedContent, EveryStageReachesItsBossAndGetsHarderInOrder) {
    const auto& stages = tables->stageTable.dataArray;
    std::map<std::string, const SpawnTableData*> spawns;
    for (const auto& spawn : tables->spawnTable.dataArray) spawns[spawn.id] = &spawn;
    for (size_t i = 0; i < stages.size(); ++i) {
        const StageTableData& stage = stages[i];
        SCOPED_TRACE(stage.id);
        // The index column must match the row position, counted from 0, so looking a stage up by
        // either gives the same row.
        EXPECT_EQ(stage.index, static_cast<int>(i));
        // Stops the test before the next line, where operator[] would insert a null pointer for an
        // unknown key and then dereference it.
        ASSERT_TRUE(spawns.count(stage.spawnkey));
        const SpawnTableData& spawn = *spawns[stage.spawnkey];
        EXPECT_GT(spawn.bossnum, 0);
        EXPECT_EQ(EnemyOfStat(spawn.boss).enemytype, EnemyType::Boss);
        EXPECT_NE(EnemyOfStat(spawn.defaultzkey).enemytype, EnemyType::Boss);
        for (const auto& [key, num] : {std::pair{spawn.z1key, spawn.z1num}, std::pair{spawn.z2key, spawn.z2num},
                                       std::pair{spawn.z3key, spawn.z3num}, std::pair{spawn.z4key, spawn.z4num}}) {
            // A slot with a count of zero is unused and its key may name nothing; looking it up
            // would make EnemyOfStat record a failure.
            if (num > 0) {
                EXPECT_NE(EnemyOfStat(key).enemytype, EnemyType::Boss) << key;
            }
        }
        // With a full arena alive when the boss count is reached, the budget must still hold the boss.
        EXPECT_GE(stage.enemynum, spawn.bossnum + stage.maxenemynum + 1);
        EXPECT_GT(stage.maxenemynum, 0);
        EXPECT_GE(stage.hpfactor, 1.0f);
        if (i > 0) {
            // Health has to rise with each stage, while the attack factor may stay level but not
            // drop.
            EXPECT_GT(stage.hpfactor, stages[i - 1].hpfactor);
            EXPECT_GE(stage.atkdmgfactor, stages[i - 1].atkdmgfactor);
        }
    }
}

TEST_F(ShippedContent, EnemiesCoverEveryKindAndRewardsStayInRange) {
    std::map<EnemyType, int> kinds;
    for (const auto& enemy : tables->enemyTable.dataArray) {
        ++kinds[enemy.enemytype];
        EXPECT_GT(enemy.speed, 0.0f) << enemy.id;
        EXPECT_GT(enemy.attackrange, 0.0f) << enemy.id;
        EXPECT_GT(enemy.attackspeed, 0.0f) << enemy.id;
    }
    // operator[] yields 0 for a type with no rows, so missing bosses fail the check instead of
    // going unnoticed. With eight enemies in all, four rows remain for the other types.
    EXPECT_EQ(kinds[EnemyType::Boss], 4);
    EXPECT_EQ(tables->enemyTable.dataArray.size(), 8u);
    for (const auto& reward : tables->enemyRewardTable.dataArray) {
        EXPECT_GT(reward.gold, 0) << reward.id;
        // Both ends are allowed: 0 and 100 pass, 101 does not.
        EXPECT_GE(reward.diaprobabilty, 0) << reward.id;
        EXPECT_LE(reward.diaprobabilty, 100) << reward.id;
    }
    for (const auto& stat : tables->enemyStatTable.dataArray) EXPECT_GE(stat.hp, 1.0f) << stat.id;
}

TEST_F(ShippedContent, CarsAreBoughtWithDiamondsAndTheDefaultCarIsFree) {
    const auto& cars = tables->carTable.dataArray;
    ASSERT_EQ(cars.size(), 6u);
    EXPECT_EQ(cars.front().id, "C001");
    EXPECT_EQ(cars.front().price, 0);
    std::set<std::string> names;
    for (size_t i = 0; i < cars.size(); ++i) {
        SCOPED_TRACE(cars[i].id);
        EXPECT_EQ(cars[i].pricetype, PriceType::DIA);
        EXPECT_TRUE(names.insert(cars[i].car).second);
        EXPECT_GT(cars[i].atkspd, 0.0f);
        // Bullets carry whole-number damage, so attack must not lose anything to truncation.
        EXPECT_EQ(cars[i].atk, std::floor(cars[i].atk));
        if (i > 0) {
            // Strictly rising from the first car's price of 0, so every later car costs something
            // and no two cost the same.
            EXPECT_GT(cars[i].price, cars[i - 1].price);
        }
    }
}

TEST_F(ShippedContent, UpgradeRowsAreTotalsFromAZeroLevel) {
    const auto& rows = tables->carUpgradeTable.dataArray;
    // Finds the highest level cap over all cars and all five stats, because one upgrade table
    // serves them all.
    int maxLevel = 0;
    for (const auto& car : tables->carTable.dataArray) {
        for (int level : {car.hpmaxlv, car.atkmaxlv, car.aspdmaxlv, car.mspdmaxlv, car.goldmaxlv}) {
            maxLevel = std::max(maxLevel, level);
        }
    }
    // The row number is the level, with row 0 for a car without upgrades, so a highest cap of 20
    // needs 21 rows. Raising a cap on any car means adding rows here. The count is at least one,
    // which makes rows[0] below valid.
    ASSERT_EQ(static_cast<int>(rows.size()), maxLevel + 1);
    EXPECT_EQ(rows[0].hp, 0.0f);
    EXPECT_EQ(rows[0].atk, 0.0f);
    EXPECT_EQ(rows[0].atkspd, 0.0f);
    EXPECT_EQ(rows[0].movspd, 0.0f);
    // The coin pick-up pays reward gold times the first row's gold.
    EXPECT_EQ(rows[0].gold, 1.0f);
    // Starts at 1 because each row is compared with the one before it. The values are totals, so a
    // row that repeated the previous total would sell a level that adds nothing.
    for (size_t n = 1; n < rows.size(); ++n) {
        SCOPED_TRACE(rows[n].id);
        EXPECT_GT(rows[n].hp, rows[n - 1].hp);
        EXPECT_GT(rows[n].atk, rows[n - 1].atk);
        // Whole numbers for the same reason as the cars' attack: bullet damage drops the fraction.
        EXPECT_EQ(rows[n].atk, std::floor(rows[n].atk));
        EXPECT_GT(rows[n].atkspd, rows[n - 1].atkspd);
        EXPECT_LT(rows[n].atkspd, 1.0f);
        EXPECT_GT(rows[n].movspd, rows[n - 1].movspd);
        EXPECT_GT(rows[n].gold, rows[n - 1].gold);
        EXPECT_GT(rows[n].cost, rows[n - 1].cost);
        EXPECT_GT(rows[n].cost2, rows[n - 1].cost2);
        // The garage's attack button shows cost3 while the upgrade charges cost2.
        EXPECT_EQ(rows[n].cost3, rows[n].cost2);
    }
}

TEST_F(ShippedContent, EverySkillFamilyIsThereWithLevelsFromOneAndRisingPrices) {
    const std::vector<std::string> names = {
        "Line", "DiagonalShot", "RearShot", "SideShot", "PowerUp", "FireSpeedUp", "Booster", "Critical",
        "KnockBack", "PassShot", "SplitShot", "BigBullet", "MinigunDrone", "MineDrone", "AssistantDrone",
        "FireNova", "ThunderNova", "BlizzardNova", "FireBall", "IceBall", "StunBall", "RotateShield",
        "LightnigShield", "StunShield", "EnergyShield"};
    std::set<std::string> shipped;
    for (const auto& row : tables->skillTable.dataArray) shipped.insert(row.name);
    // Set equality works both ways: a family gone from the table fails, and so does a new one that
    // has not been added to the list above.
    EXPECT_EQ(shipped, std::set<std::string>(names.begin(), names.end()));
    for (const std::string& name : names) {
        SCOPED_TRACE(name);
        const auto rows = RowsOf(name);
        ASSERT_FALSE(rows.empty());
        for (size_t i = 0; i < rows.size(); ++i) {
            // Levels must follow table order without gaps: the third row of a family has i = 2 and
            // must carry level 3. A skipped, repeated or swapped level fails at the first row out
            // of place.
            EXPECT_EQ(rows[i]->level, static_cast<int>(i) + 1);
            // The levels of a family share one id, so an id alone does not pick out a single row;
            // the level is needed too.
            EXPECT_EQ(rows[i]->id, rows[0]->id);
            EXPECT_GE(rows[i]->cards, 1);
            if (i > 0) {
                EXPECT_GT(rows[i]->cost, rows[i - 1]->cost);
                // The number of cards may stay the same from one level to the next, unlike the
                // cost, which must rise.
                EXPECT_GE(rows[i]->cards, rows[i - 1]->cards);
            }
        }
    }
}

TEST_F(ShippedContent, SkillValuesStayInsideWhatTheSkillsCanUse) {
    for (const auto& row : tables->skillTable.dataArray) {
        SCOPED_TRACE(row.name + " level " + std::to_string(row.level));
        // Negative numbers are ruled out for every skill first, so the cases below only add the
        // limits of their own type.
        for (float v : {row.value1, row.value2, row.value3, row.value4, row.rate1, row.rate2, row.rate3}) {
            EXPECT_GE(v, 0.0f);
        }
        switch (row.skilltype) {
            case SkillType::Bullet:
                // This relies on the order of the enum: each value declared from Line to SideShot
                // falls under the bullet count rule, including one inserted between them later.
                if (row.projectiletype >= ProjectileType::Line && row.projectiletype <= ProjectileType::SideShot) {
                    // A fire point set launches batches of one to four bullets.
                    EXPECT_GE(row.value1, 1.0f);
                    EXPECT_LE(row.value1, 4.0f);
                    // Together with the limits above this leaves exactly 1, 2, 3 and 4; a value
                    // such as 2.5 lies within the range but fails here.
                    EXPECT_EQ(row.value1, std::floor(row.value1));
                }
                if (row.projectiletype == ProjectileType::Critical) {
                    EXPECT_LE(row.rate1, 1.0f);
                }
                if (row.projectiletype == ProjectileType::PassShot) {
                    EXPECT_LE(row.rate1, 1.0f);
                }
                if (row.projectiletype == ProjectileType::SplitShot) {
                    EXPECT_GT(row.rate1, 0.0f);
                }
                break;
            case SkillType::Stat:
                // Both ends are excluded, so a stat skill at 0 or at a full 1 fails.
                EXPECT_GT(row.rate1, 0.0f);
                EXPECT_LT(row.rate1, 1.0f);
                break;
            case SkillType::Drone:
            case SkillType::Nova:
            case SkillType::MagicBall:
                EXPECT_GT(row.value1, 0.0f);  // an interval or a search radius
                break;
            case SkillType::Shield:
                EXPECT_GT(row.value1, 0.0f);
                if (row.name == "EnergyShield") {
                    EXPECT_GE(row.value1, 2.0f);  // one hit fewer than value1 is absorbed
                    EXPECT_GT(row.value2, 0.0f);
                }
                break;
            default:
                // Catches a row whose type has no case above, so a new skill type cannot ship
                // without limits of its own.
                ADD_FAILURE() << "skill type without a skill family";
        }
    }
    // Checked by name because the other drones are not held to a positive value2.
    for (const auto* row : RowsOf("MinigunDrone")) EXPECT_GT(row->value2, 0.0f);
}

TEST_F(ShippedContent, ItemBoxesDrawEveryGradeAndCoverEverySkill) {
    const auto& boxes = tables->itemBoxTable.dataArray;
    ASSERT_EQ(boxes.size(), 5u);
    // The drawable names are collected over all boxes and grades, so a skill needs to appear in
    // only one of them to pass the last check.
    std::set<std::string> boxIds, drawable;
    for (const auto& box : boxes) {
        SCOPED_TRACE(box.id);
        boxIds.insert(box.id);
        // The four checks demand 0 < god < legend < epic < 1000, which leaves a gap between all
        // neighbours. Values of 10, 50 and 200 pass; two equal ones, or an epic value of 1000,
        // fail.
        EXPECT_GT(box.godskillper, 0);
        EXPECT_LT(box.godskillper, box.legendskillper);
        EXPECT_LT(box.legendskillper, box.epicskillper);
        EXPECT_LT(box.epicskillper, 1000);
        EXPECT_GT(box.cost, 0);
        for (const auto* grade : {&box.normalskillid, &box.epicskillid, &box.legendskillid, &box.godskillid}) {
            // Counts entries per box and grade, so a short list in one box is not made up for by a
            // longer one in another.
            EXPECT_GE(grade->size(), 3u);
            drawable.insert(grade->begin(), grade->end());
        }
    }
    EXPECT_TRUE(boxIds.count("L001"));
    for (const auto& row : tables->skillTable.dataArray) EXPECT_TRUE(drawable.count(row.name)) << row.name;
}

TEST_F(ShippedContent, RivalsHaveUniqueNamesThatAreNeverThePlayersTag) {
    const auto& rivals = tables->aiTable.dataArray;
    EXPECT_GE(rivals.size(), 8u);
    // Each map draws its lineup from rows of its own; the seats per stage are checked with Rivals.json.
    EXPECT_LE(rivals.size(), 24u);
    std::set<std::string> cars, names;
    // Rivals refer to a car by its car column and not by its id, so that column is the one
    // collected here.
    for (const auto& car : tables->carTable.dataArray) cars.insert(car.car);
    for (const auto& rival : rivals) {
        SCOPED_TRACE(rival.id);
        EXPECT_FALSE(rival.name.empty());
        EXPECT_NE(rival.name, "Player");
        EXPECT_TRUE(names.insert(rival.name).second);
        EXPECT_TRUE(cars.count(rival.car));
        for (float f : {rival.hp, rival.atk, rival.atkspd, rival.movspd}) EXPECT_GT(f, 0.0f);
    }
}

TEST_F(ShippedContent, ShopSellsFourGoldPacksAndTwoVideos) {
    int packs = 0;
    // Starting from 0 also makes the first pack's rate positive.
    float lastRate = 0;
    std::set<ItemType> videos;
    for (const auto& product : tables->shopTable.dataArray) {
        SCOPED_TRACE(product.id);
        EXPECT_GT(product.amount, 0);
        if (product.itemtype == ItemType::GOLD) {
            ++packs;
            EXPECT_EQ(product.pricetype, PriceType::DIA);
            // Bigger packs give more gold per diamond.
            const float rate = static_cast<float>(product.amount) / static_cast<float>(product.price);
            // Compares each pack with the previous one in table order. 100 gold for 10 diamonds is
            // a rate of 10, so a next pack of 300 for 20, a rate of 15, passes, while 200 for 20
            // would fail as no better deal.
            EXPECT_GT(rate, lastRate);
            lastRate = rate;
        } else {
            EXPECT_EQ(product.pricetype, PriceType::ADS);
            // Any item type other than GOLD lands here and must be paid by watching an ad; the set
            // comparison below then rejects types beyond the two expected.
            videos.insert(product.itemtype);
        }
    }
    EXPECT_EQ(packs, 4);
    EXPECT_EQ(videos, (std::set<ItemType>{ItemType::GOLDADS, ItemType::DIAADS}));
    // Must stop the test on failure, because the next line reads row 0.
    ASSERT_EQ(tables->goodsTable.dataArray.size(), 1u);
    EXPECT_GT(tables->goodsTable.dataArray[0].value1, 0);
}

TEST_F(ShippedContent, SoundCatalogueNamesEverySoundOnceAndLoopsTheOnesStoppedByName) {
    const auto text = Assets::ReadText("DataTable/SoundTable.json");
    ASSERT_TRUE(text.has_value());
    // Malformed JSON throws here, as at() and get() do below for a missing field or a wrong type.
    // Googletest reports such an exception as a failure of this test.
    const auto doc = nlohmann::json::parse(*text);
    std::set<std::string> keys, loops;
    for (const auto& row : doc.at("dataArray")) {
        EXPECT_TRUE(keys.insert(row.at("key").get<std::string>()).second) << row.at("key");
        // Collected so the loop flag can be checked by name afterwards; sounds outside that list
        // may loop or not.
        if (row.at("loop").get<bool>()) loops.insert(row.at("key").get<std::string>());
        EXPECT_GT(row.at("volume").get<float>(), 0.0f);
        EXPECT_LE(row.at("volume").get<float>(), 1.0f);
    }
    EXPECT_EQ(keys.size(), 31u);
    for (const char* key : {"In_Boos_Warnnig", "Skill_Spin", "Out_Main_BGM", "In_Main_BGM"}) {
        // A key fails here both when its row is missing and when the row is there but does not
        // loop.
        EXPECT_TRUE(loops.count(key)) << key;
    }
}

}  // namespace
}  // namespace wm
