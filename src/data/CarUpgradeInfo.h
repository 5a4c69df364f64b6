#pragma once
// The shared upgrade steps: the n-th record holds what upgrade level n adds and
// what buying the next level costs from there.

#include <vector>

#include "data/InfoTables.h"

namespace wm {

struct CarUpgradeInfo {
    explicit CarUpgradeInfo(const CarUpgradeTableData& row)
        : id(row.id), index(row.index), hp(row.hp), atk(row.atk), atkSpd(row.atkspd), movSpd(row.movspd),
          gold(row.gold), cost(row.cost), cost2(row.cost2), cost3(row.cost3) {}
    std::string id;
    int index = 0;
    float hp = 0, atk = 0, atkSpd = 0, movSpd = 0, gold = 0;
    int cost = 0;   // diamonds for the next Aspd or Mspd level
    int cost2 = 0;  // gold for the next Hp, Atk or Gold level
    int cost3 = 0;  // gold shown on the garage's attack button
};

class CarUpgradeInfoTable : public RowInfoTable<CarUpgradeInfo, CarUpgradeTableData> {
public:
    CarUpgradeInfoTable();
    explicit CarUpgradeInfoTable(const std::vector<CarUpgradeTableData>& rows)
        : RowInfoTable("CarUpgradeTable", rows) {}

    // The record of a level, clamped to the rows there are; null for an empty table.
    Ptr GetLevel(int level) const { return GetInfoToIndex(level); }
};

}  // namespace wm
