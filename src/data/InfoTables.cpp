/*
 * Copies table rows into info records and answers the two lookups that are more than a key search.
 * A default-built table loads its rows and delegates to the constructor taking rows, so both ways
 * of building share the same path. After that the records sit in row order, which GetCurMapInfo
 * relies on and GetRandomAI indexes into.
 */
#include "data/InfoTables.h"

#include "data/TableLoader.h"
#include "platform/engine/Random.h"

namespace wm {

StageInfo::StageInfo(const StageTableData& row)
    : id(row.id), index(row.index), enemyNum(row.enemynum), maxEnemyNum(row.maxenemynum), spawnKey(row.spawnkey),
      hpFactor(row.hpfactor), atkDmgFactor(row.atkdmgfactor) {}

EnemyInfo::EnemyInfo(const EnemyTableData& row)
    : id(row.id), description(row.description), bodyPrefab(row.bodyprefab), enemyType(row.enemytype),
      speed(row.speed), attackRange(row.attackrange), damageRange(row.damagerange), attackSpeed(row.attackspeed) {}

EnemyStatInfo::EnemyStatInfo(const EnemyStatTableData& row)
    : id(row.id), index(row.index), hp(row.hp), attackDamage(row.attackdamage), enemyKey(row.enemykey),
      rewardKey(row.rewardkey) {}

EnemyRewardInfo::EnemyRewardInfo(const EnemyRewardTableData& row)
    : id(row.id), index(row.index), exp(row.exp), gold(row.gold), goldPer(row.goldprobablilty), dia(row.dia),
      diaPer(row.diaprobabilty) {}

// curStage begins at the map's first stage and stays there until SetCurStage is called.
MapInfo::MapInfo(const MapTableData& row)
    : id(row.id), index(row.index), name(row.name), prefabName(row.prefabname), stageStartNum(row.stagestartnum),
      stageEndNum(row.stageendnum), boxKey(row.boxid), curStage(row.stagestartnum) {}

GoodsInfo::GoodsInfo(const GoodsTableData& row) : id(row.id), value1(row.value1), value2(row.value2) {}

ShopInfo::ShopInfo(const ShopTableData& row)
    : id(row.id), index(row.index), productName(row.namekey), image(row.image), amount(row.amount),
      price(row.price), priceType(row.pricetype), itemType(row.itemtype) {}

AIInfo::AIInfo(const AiTableData& row)
    : id(row.id), name(row.name), index(row.index), carkey(row.car), hp(row.hp), atk(row.atk), atkSpd(row.atkspd),
      moveSpd(row.movspd), skillkeys(row.skill) {}

// Groups with a period of 0 or less are left out, so a position in zombieSpawnList is not a group
// number. With periods 5, 0, 8, 0 the list holds groups 1 and 3, at positions 0 and 1.
SpawnInfo::SpawnInfo(const SpawnTableData& row)
    : id(row.id), index(row.index), defaultZKey(row.defaultzkey), bossKey(row.boss), bossNum(row.bossnum) {
    // Points at the row's strings to avoid copying keys that may be dropped; the row outlives the
    // constructor, so the pointers hold.
    const std::pair<const std::string*, int> groups[] = {
        {&row.z1key, row.z1num}, {&row.z2key, row.z2num}, {&row.z3key, row.z3num}, {&row.z4key, row.z4num}};
    for (const auto& [key, num] : groups) {
        if (num > 0) zombieSpawnList.emplace_back(*key, num);
    }
}

EnemyInfoTable::EnemyInfoTable() : EnemyInfoTable(LoadRowsLogged<EnemyTableData>()) {}
EnemyStatInfoTable::EnemyStatInfoTable() : EnemyStatInfoTable(LoadRowsLogged<EnemyStatTableData>()) {}
EnemyRewardInfoTable::EnemyRewardInfoTable() : EnemyRewardInfoTable(LoadRowsLogged<EnemyRewardTableData>()) {}
StageInfoTable::StageInfoTable() : StageInfoTable(LoadRowsLogged<StageTableData>()) {}
SpawnInfoTable::SpawnInfoTable() : SpawnInfoTable(LoadRowsLogged<SpawnTableData>()) {}
GoodsInfoTable::GoodsInfoTable() : GoodsInfoTable(LoadRowsLogged<GoodsTableData>()) {}
ShopInfoTable::ShopInfoTable() : ShopInfoTable(LoadRowsLogged<ShopTableData>()) {}
MapInfoTable::MapInfoTable() : MapInfoTable(LoadRowsLogged<MapTableData>()) {}
AIInfoTable::AIInfoTable() : AIInfoTable(LoadRowsLogged<AiTableData>()) {}

// stageEndNum is exclusive: with ends 10 and 20, stage 9 is on the first map and stage 10 on the
// second. The first match wins and stageStartNum is not looked at, so the rows must be in
// ascending order of stageEndNum.
MapInfoTable::Ptr MapInfoTable::GetCurMapInfo(int stageNum) const {
    for (const Ptr& map : infoDictionary) {
        if (map->stageEndNum > stageNum) return map;
    }
    return infoDictionary.empty() ? nullptr : infoDictionary.back();
}

// The upper bound of Range is exclusive, so the length itself is not drawn. The empty table has to
// be caught first, as there is no index to draw.
AIInfoTable::Ptr AIInfoTable::GetRandomAI() const {
    if (infoDictionary.empty()) return nullptr;
    return infoDictionary[static_cast<size_t>(Random::Range(0, GetLength()))];
}

}  // namespace wm
