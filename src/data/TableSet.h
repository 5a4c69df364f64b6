#pragma once
// Every table asset read at once, so that rows can be checked against one another.

#include <string>
#include <vector>

#include "data/TableLoader.h"

namespace wm {

struct TableSet {
    SkillTable skillTable;
    EnemyTable enemyTable;
    EnemyStatTable enemyStatTable;
    EnemyRewardTable enemyRewardTable;
    StageTable stageTable;
    CarTable carTable;
    SpawnTable spawnTable;
    GoodsTable goodsTable;
    ShopTable shopTable;
    MapTable mapTable;
    CarUpgradeTable carUpgradeTable;
    ItemBoxTable itemBoxTable;
    AiTable aiTable;

    // Reads every asset below the asset root, then checks the references between them.
    static TableSet Load(Problems& problems);
};

// The most gold or diamonds one kill may pay, and the most a car or an upgrade level may add to
// the gold bonus: a full budget of kills (at most 32767) at the largest reward, times the
// largest bonus, still fits the run's tally and payout in an int.
constexpr int32_t kMaxKillReward = 2000;
constexpr float kMaxGoldBonus = 5.0f;

// Dangling keys between tables, rows the game cannot start without, orderings the
// lookups rely on, and numbers a run cannot work with (no spawn budget, no boss).
void CheckReferences(const TableSet& tables, Problems& problems);

// A localisation key a table row asks for, with where it was asked.
struct LocalizationRef {
    std::string file;
    int row = 0;
    std::string id;
    std::string field;
    std::string key;
};
std::vector<LocalizationRef> LocalizationKeys(const TableSet& tables);

}  // namespace wm
