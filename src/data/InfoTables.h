/*
 * Holds plain copies of the table rows as records, and the tables that own them under their ids.
 * RowInfoTable does the building: it walks the rows in order, makes one shared record from each
 * and hands it to InfoTable::AddInfo, which refuses an id already taken. The macro stamps out the
 * tables that need nothing beyond that, while the map and AI tables are written out for their
 * extra lookup. Links between records are stored as string keys, so following one means a further
 * search in the other table.
 */
#pragma once
// The simple info records (one per row, copied from it) and their tables.

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "data/InfoTable.h"
#include "data/TableSchema.h"

namespace wm {

// The two factors are stored as the row gives them; nothing in the record applies them.
struct StageInfo {
    explicit StageInfo(const StageTableData& row);
    std::string id;
    int index = 0;
    int enemyNum = 0;
    int maxEnemyNum = 0;
    std::string spawnKey;
    float hpFactor = 0;
    float atkDmgFactor = 0;
};

struct EnemyInfo {
    explicit EnemyInfo(const EnemyTableData& row);
    std::string id;
    std::string description;
    std::string bodyPrefab;
    EnemyType enemyType = EnemyType::Normal;
    float speed = 0, attackRange = 0, damageRange = 0, attackSpeed = 0;
};

// One strength entry of an enemy. enemyKey and rewardKey are plain strings and are not checked
// here to lead to a record.
struct EnemyStatInfo {
    explicit EnemyStatInfo(const EnemyStatTableData& row);
    // Scales the stored base without changing it, so calls do not build up: hp 100 at rate 1.5
    // gives 150 each time.
    float GetSpawnHp(float rate) const { return hp * rate; }
    float GetSpawnAttackDamage(float rate) const { return attackDamage * rate; }
    std::string id;
    int index = 0;
    float hp = 0, attackDamage = 0;
    std::string enemyKey, rewardKey;
};

// goldPer and diaPer carry the row's two probability columns; the record makes no roll itself.
struct EnemyRewardInfo {
    explicit EnemyRewardInfo(const EnemyRewardTableData& row);
    std::string id;
    int index = 0;
    float exp = 0;
    int gold = 0, goldPer = 0, dia = 0, diaPer = 0;
};

// Unlike a pure row copy, this one has state that moves during play. Records are shared, so a
// SetCurStage through one pointer is seen by every holder of the same map.
struct MapInfo {
    explicit MapInfo(const MapTableData& row);
    // Stores the number as given, without holding it to the map's own stage range.
    void SetCurStage(int stageNum) { curStage = stageNum; }
    int CurStage() const { return curStage; }
    std::string id;
    int index = 0;
    std::string name;
    std::string prefabName;
    // The map lookup treats stageEndNum as the first stage no longer on this map.
    int stageStartNum = 0, stageEndNum = 0;
    std::string boxKey;
    int curStage = 0;
};

struct GoodsInfo {
    explicit GoodsInfo(const GoodsTableData& row);
    std::string id;
    int value1 = 0, value2 = 0;
};

// priceType says how the entry is paid for and itemType what it gives; the two enums number their
// members differently. productName holds the row's name key, not text ready to show.
struct ShopInfo {
    explicit ShopInfo(const ShopTableData& row);
    std::string id;
    int index = 0;
    std::string productName;
    std::string image;
    int amount = 0, price = 0;
    PriceType priceType = PriceType::None;
    ItemType itemType = ItemType::None;
};

struct AIInfo {
    explicit AIInfo(const AiTableData& row);
    std::string id;
    std::string name;
    int index = 0;
    std::string carkey;
    float hp = 0, atk = 0, atkSpd = 0, moveSpd = 0;
    std::vector<std::string> skillkeys;
};

// The default enemy and the boss stay outside zombieSpawnList, and bossNum is kept even when it is
// 0.
struct SpawnInfo {
    explicit SpawnInfo(const SpawnTableData& row);
    std::string id;
    int index = 0;
    // Special groups 1..4 in order: (enemy stat key, spawn period); only groups with a period above 0.
    std::vector<std::pair<std::string, int>> zombieSpawnList;
    std::string defaultZKey;
    std::string bossKey;
    int bossNum = 0;
};

// A table whose records are built one per row and keyed by the row's id.
template <typename Info, typename Row>
class RowInfoTable : public InfoTable<Info> {
public:
    // `this->` is needed because the base class depends on a template parameter. When an id
    // repeats, the later record is built and then dropped, so the table can be shorter than
    // `rows`.
    RowInfoTable(std::string name, const std::vector<Row>& rows) : InfoTable<Info>(std::move(name)) {
        for (const Row& row : rows) this->AddInfo(row.id, std::make_shared<Info>(row));
    }
};

// Each table: built from rows already read, or (default) from its asset.
#define WM_ROW_TABLE(Table, Info, Row, Name)                                         \
    class Table : public RowInfoTable<Info, Row> {                                   \
    public:                                                                          \
        Table();                                                                     \
        explicit Table(const std::vector<Row>& rows) : RowInfoTable(Name, rows) {}   \
    }
// The quoted name is the one InfoTable puts in its log lines. The default constructors are only
// declared here, which keeps the table loader out of this header.
WM_ROW_TABLE(EnemyInfoTable, EnemyInfo, EnemyTableData, "EnemyTable");
WM_ROW_TABLE(EnemyStatInfoTable, EnemyStatInfo, EnemyStatTableData, "EnemyStatTable");
WM_ROW_TABLE(EnemyRewardInfoTable, EnemyRewardInfo, EnemyRewardTableData, "EnemyRewardTable");
WM_ROW_TABLE(StageInfoTable, StageInfo, StageTableData, "StageTable");
WM_ROW_TABLE(SpawnInfoTable, SpawnInfo, SpawnTableData, "SpawnTable");
WM_ROW_TABLE(GoodsInfoTable, GoodsInfo, GoodsTableData, "GoodsTable");
WM_ROW_TABLE(ShopInfoTable, ShopInfo, ShopTableData, "ShopTable");
#undef WM_ROW_TABLE

// A const table still hands out pointers to changeable records, which is how curStage can be set
// on a map found through GetCurMapInfo.
class MapInfoTable : public RowInfoTable<MapInfo, MapTableData> {
public:
    MapInfoTable();
    explicit MapInfoTable(const std::vector<MapTableData>& rows) : RowInfoTable("MapTable", rows) {}

    // The first map whose stageEndNum is above stageNum; past every map the last one.
    Ptr GetCurMapInfo(int stageNum) const;
};

class AIInfoTable : public RowInfoTable<AIInfo, AiTableData> {
public:
    AIInfoTable();
    explicit AIInfoTable(const std::vector<AiTableData>& rows) : RowInfoTable("AiTable", rows) {}

    // A uniformly drawn record (null for an empty table).
    Ptr GetRandomAI() const;
};

}  // namespace wm
