#pragma once
// Owns one table of each kind, built together on first access and again by
// DataReset. Construction order: skill, enemy, enemy stat, enemy reward, stage,
// car, spawn, goods, shop, map, car upgrade, item box, AI.

#include <memory>
#include <string>
#include <vector>

#include "core/Singleton.h"
#include "data/CarInfoTable.h"
#include "data/CarUpgradeInfo.h"
#include "data/InfoTables.h"
#include "data/ItemBoxInfo.h"
#include "data/SkillInfoTable.h"

namespace wm {

class TableManager : public Singleton<TableManager> {
public:
    static ::wm::SkillInfoTable& SkillInfoTable();
    static ::wm::EnemyInfoTable& EnemyInfoTable();
    static ::wm::EnemyStatInfoTable& EnemyStatInfoTable();
    static ::wm::EnemyRewardInfoTable& EnemyRewardInfoTable();
    static ::wm::StageInfoTable& StageInfoTable();
    static ::wm::CarInfoTable& CarInfoTable();
    static ::wm::SpawnInfoTable& SpawnInfoTable();
    static ::wm::GoodsInfoTable& GoodsInfoTable();
    static ::wm::ShopInfoTable& ShopInfoTable();
    static ::wm::MapInfoTable& MapInfoTable();
    static ::wm::CarUpgradeInfoTable& CarUpgradeInfoTable();
    static ::wm::ItemBoxInfoTable& ItemBoxInfoTable();
    static ::wm::AIInfoTable& AIInfoTable();

    // Builds every table anew from the assets and the save store (after the
    // save was deleted: no saved loadouts or levels).
    static void DataReset();
    // What went wrong reading the assets the current tables were built from.
    static const std::vector<std::string>& LoadProblems();

private:
    friend class Singleton<TableManager>;
    struct Tables;

    TableManager();
    void Build();

    std::unique_ptr<Tables> m_tables;
    // The set replaced by the last DataReset: screens holding on to it live until the scene reload.
    std::unique_ptr<Tables> m_retired;
    std::vector<std::string> m_problems;
};

}  // namespace wm
