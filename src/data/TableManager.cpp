/*
 * Builds the game's data tables from a freshly loaded TableSet and hands out references to them
 * through static accessors. The constructor and DataReset both go through Build, which loads the
 * assets, logs and keeps the problems found, then swaps in a new Tables object. The accessors
 * reach into the current Tables, so a reference taken before a reset still points at the replaced
 * set.
 */
#include "data/TableManager.h"

#include "data/TableSet.h"
#include "platform/engine/Log.h"
#include "platform/store/SaveStore.h"

namespace wm {

// Field order is construction order.
struct TableManager::Tables {
    // Only the skill and car tables take the save store; the others are built from their rows
    // alone. The pointer may be null.
    Tables(const TableSet& set, const SaveStore* store)
        : skillInfoTable(set.skillTable.dataArray, store),
          enemyInfoTable(set.enemyTable.dataArray),
          enemyStatInfoTable(set.enemyStatTable.dataArray),
          enemyRewardInfoTable(set.enemyRewardTable.dataArray),
          stageInfoTable(set.stageTable.dataArray),
          carInfoTable(set.carTable.dataArray, store),
          spawnInfoTable(set.spawnTable.dataArray),
          goodsInfoTable(set.goodsTable.dataArray),
          shopInfoTable(set.shopTable.dataArray),
          mapInfoTable(set.mapTable.dataArray),
          carUpgradeInfoTable(set.carUpgradeTable.dataArray),
          itemBoxInfoTable(set.itemBoxTable.dataArray),
          aiInfoTable(set.aiTable.dataArray) {}

    ::wm::SkillInfoTable skillInfoTable;
    ::wm::EnemyInfoTable enemyInfoTable;
    ::wm::EnemyStatInfoTable enemyStatInfoTable;
    ::wm::EnemyRewardInfoTable enemyRewardInfoTable;
    ::wm::StageInfoTable stageInfoTable;
    ::wm::CarInfoTable carInfoTable;
    ::wm::SpawnInfoTable spawnInfoTable;
    ::wm::GoodsInfoTable goodsInfoTable;
    ::wm::ShopInfoTable shopInfoTable;
    ::wm::MapInfoTable mapInfoTable;
    ::wm::CarUpgradeInfoTable carUpgradeInfoTable;
    ::wm::ItemBoxInfoTable itemBoxInfoTable;
    ::wm::AIInfoTable aiInfoTable;
};

// Building here means m_tables is filled before an accessor dereferences it.
TableManager::TableManager() { Build(); }

void TableManager::Build() {
    // Problems do not stop the build: the tables are made from whatever rows were loaded.
    Problems problems;
    const TableSet set = TableSet::Load(problems);
    for (const std::string& line : problems) Log::Error(line);
    // Moved only after the loop above has logged the lines, and replaces the list of the previous
    // build.
    m_problems = std::move(problems);
    const SaveStore& store = SaveStore::Main();
    // Retiring the old set first keeps it alive for one more build. On the first build this moves
    // a null pointer; on a third, the set from the first is destroyed here.
    m_retired = std::move(m_tables);
    // A store that is not open is passed as null.
    m_tables = std::make_unique<Tables>(set, store.IsOpen() ? &store : nullptr);
}

void TableManager::DataReset() { Instance().Build(); }

// The reference is to a member that the next DataReset overwrites, so copy the list to keep it
// across a reset.
const std::vector<std::string>& TableManager::LoadProblems() { return Instance().m_problems; }

::wm::SkillInfoTable& TableManager::SkillInfoTable() { return Instance().m_tables->skillInfoTable; }
::wm::EnemyInfoTable& TableManager::EnemyInfoTable() { return Instance().m_tables->enemyInfoTable; }
::wm::EnemyStatInfoTable& TableManager::EnemyStatInfoTable() { return Instance().m_tables->enemyStatInfoTable; }
::wm::EnemyRewardInfoTable& TableManager::EnemyRewardInfoTable() { return Instance().m_tables->enemyRewardInfoTable; }
::wm::StageInfoTable& TableManager::StageInfoTable() { return Instance().m_tables->stageInfoTable; }
::wm::CarInfoTable& TableManager::CarInfoTable() { return Instance().m_tables->carInfoTable; }
::wm::SpawnInfoTable& TableManager::SpawnInfoTable() { return Instance().m_tables->spawnInfoTable; }
::wm::GoodsInfoTable& TableManager::GoodsInfoTable() { return Instance().m_tables->goodsInfoTable; }
::wm::ShopInfoTable& TableManager::ShopInfoTable() { return Instance().m_tables->shopInfoTable; }
::wm::MapInfoTable& TableManager::MapInfoTable() { return Instance().m_tables->mapInfoTable; }
::wm::CarUpgradeInfoTable& TableManager::CarUpgradeInfoTable() { return Instance().m_tables->carUpgradeInfoTable; }
::wm::ItemBoxInfoTable& TableManager::ItemBoxInfoTable() { return Instance().m_tables->itemBoxInfoTable; }
::wm::AIInfoTable& TableManager::AIInfoTable() { return Instance().m_tables->aiInfoTable; }

}  // namespace wm
