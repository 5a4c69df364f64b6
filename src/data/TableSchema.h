#pragma once
// Row schemas of every data table.
//
// ---- JSON format of a table asset (for designers) -------------------------
// One file per table: assets/DataTable/<TableName>.json, for example
//   {
//     "SheetName": "Balance.xlsx",        (optional string, default "")
//     "WorksheetName": "Car",             (optional string, default "")
//     "dataArray": [ { "id": "C001", "index": 0, ... }, ... ]
//   }
// An absent or null "dataArray" is an empty table. Every row is an object with
// exactly the lower-case fields listed below: a missing field, an unknown field
// (usually a typo) or a value of the wrong JSON type is an error.
//   string        JSON string ("" allowed unless the field is a key or a resource)
//   int32, int16  JSON integer (2.0 is accepted as 2); int16 must fit -32768..32767
//   float         any JSON number
//   string[]      JSON array of strings; csv2table reads "a|b|c" from a cell
//   enum          the member name as spelled in DataEnums.h ("GOLD", "Bullet",
//                 "FireSpeedUp"; case matters) or its number (1); csv2table writes names
// Keys: every table's "id" is unique, except that SkillTable has one row per
// skill and level: rows sharing a "name" form one skill, and an "id" may only
// be shared by rows of the same "name" (it is the key of the saved level).
// Resource fields (marked RES) name a model, picture or template and must be one
// path component of letters, digits, '_', '-', '.' (not starting with '.').
// Cross references (must name an existing row):
//   EnemyStatTable.enemykey -> EnemyTable.id, .rewardkey -> EnemyRewardTable.id
//   StageTable.spawnkey -> SpawnTable.id
//   SpawnTable.defaultzkey, boss, and zNkey when zNnum > 0 -> EnemyStatTable.id
//   MapTable.boxid -> ItemBoxTable.id
//   ItemBoxTable.*skillid entries, AiTable.skill entries -> SkillTable.name
// Required rows: CarTable "C001", MapTable "M001", GoodsTable "DiaValue",
// SkillTable "PassShot", at least one StageTable and one CarUpgradeTable row.
// MapTable rows are in ascending "stageendnum"; ItemBoxTable thresholds satisfy
// 0 <= godskillper <= legendskillper <= epicskillper <= 1000.
// Localisation: SkillTable "name", "description" and "deskey" are keys that
// every language must have.
// ---------------------------------------------------------------------------

#include <cstdint>
#include <string>
#include <vector>

#include "data/DataEnums.h"

namespace wm {

// Tells the loader how to check a string field beyond its type.
enum class FieldRole { Plain, Resource };
constexpr FieldRole RES = FieldRole::Resource;

// Each row lists its fields in column order through Fields(visitor):
// visitor(name, member[, role]).

struct CarTableData {
    std::string id;
    int32_t index = 0;
    std::string name;
    std::string car;  // RES: car model object
    float hp = 0, atk = 0, atkspd = 0, movspd = 0, gold = 0;
    int32_t hpmaxlv = 0, atkmaxlv = 0, aspdmaxlv = 0, mspdmaxlv = 0, goldmaxlv = 0;
    int32_t price = 0;
    PriceType pricetype = PriceType::None;

    template <typename V> void Fields(V&& v) {
        v("id", id); v("index", index); v("name", name); v("car", car, RES);
        v("hp", hp); v("atk", atk); v("atkspd", atkspd); v("movspd", movspd); v("gold", gold);
        v("hpmaxlv", hpmaxlv); v("atkmaxlv", atkmaxlv); v("aspdmaxlv", aspdmaxlv);
        v("mspdmaxlv", mspdmaxlv); v("goldmaxlv", goldmaxlv); v("price", price); v("pricetype", pricetype);
    }
};

struct CarUpgradeTableData {
    std::string id;
    int32_t index = 0;
    float hp = 0, atk = 0, atkspd = 0, movspd = 0, gold = 0;
    int32_t cost = 0, cost2 = 0, cost3 = 0;

    template <typename V> void Fields(V&& v) {
        v("id", id); v("index", index); v("hp", hp); v("atk", atk); v("atkspd", atkspd);
        v("movspd", movspd); v("gold", gold); v("cost", cost); v("cost2", cost2); v("cost3", cost3);
    }
};

struct SkillTableData {
    std::string id;
    int32_t index = 0, level = 0, cards = 0, cost = 0;
    std::string name;        // RES: skill key, template name and localisation key
    std::string icon;        // RES
    std::string background;  // RES
    SkillType skilltype = SkillType::None;
    ProjectileType projectiletype = ProjectileType::None;
    StatType stattype = StatType::None;
    ActiveType activetype = ActiveType::None;
    int32_t unlocklevel = 0;
    std::string description;
    float value1 = 0, value2 = 0, value3 = 0, value4 = 0;
    float rate1 = 0, rate2 = 0, rate3 = 0;
    std::string deskey;
    std::string dessample;

    template <typename V> void Fields(V&& v) {
        v("id", id); v("index", index); v("level", level); v("cards", cards); v("cost", cost);
        v("name", name, RES); v("icon", icon, RES); v("background", background, RES);
        v("skilltype", skilltype); v("projectiletype", projectiletype); v("stattype", stattype);
        v("activetype", activetype); v("unlocklevel", unlocklevel); v("description", description);
        v("value1", value1); v("value2", value2); v("value3", value3); v("value4", value4);
        v("rate1", rate1); v("rate2", rate2); v("rate3", rate3); v("deskey", deskey); v("dessample", dessample);
    }
};

struct EnemyTableData {
    std::string id;
    std::string description;
    std::string bodyprefab;  // RES
    EnemyType enemytype = EnemyType::Normal;
    float speed = 0, attackrange = 0, damagerange = 0, attackspeed = 0;

    template <typename V> void Fields(V&& v) {
        v("id", id); v("description", description); v("bodyprefab", bodyprefab, RES); v("enemytype", enemytype);
        v("speed", speed); v("attackrange", attackrange); v("damagerange", damagerange);
        v("attackspeed", attackspeed);
    }
};

struct EnemyStatTableData {
    std::string id;
    int32_t index = 0;
    float hp = 0, attackdamage = 0;
    std::string enemykey, rewardkey;

    template <typename V> void Fields(V&& v) {
        v("id", id); v("index", index); v("hp", hp); v("attackdamage", attackdamage);
        v("enemykey", enemykey); v("rewardkey", rewardkey);
    }
};

struct EnemyRewardTableData {
    std::string id;
    int32_t index = 0;
    float exp = 0;
    int32_t gold = 0, goldprobablilty = 0, dia = 0, diaprobabilty = 0;

    template <typename V> void Fields(V&& v) {
        v("id", id); v("index", index); v("exp", exp); v("gold", gold); v("goldprobablilty", goldprobablilty);
        v("dia", dia); v("diaprobabilty", diaprobabilty);
    }
};

struct StageTableData {
    std::string id;
    int16_t index = 0, enemynum = 0, maxenemynum = 0;
    std::string spawnkey;
    float hpfactor = 0, atkdmgfactor = 0;

    template <typename V> void Fields(V&& v) {
        v("id", id); v("index", index); v("enemynum", enemynum); v("maxenemynum", maxenemynum);
        v("spawnkey", spawnkey); v("hpfactor", hpfactor); v("atkdmgfactor", atkdmgfactor);
    }
};

struct SpawnTableData {
    std::string id;
    int32_t index = 0;
    std::string defaultzkey;
    std::string z1key; int32_t z1num = 0;
    std::string z2key; int32_t z2num = 0;
    std::string z3key; int32_t z3num = 0;
    std::string z4key; int32_t z4num = 0;
    std::string boss; int32_t bossnum = 0;

    template <typename V> void Fields(V&& v) {
        v("id", id); v("index", index); v("defaultzkey", defaultzkey);
        v("z1key", z1key); v("z1num", z1num); v("z2key", z2key); v("z2num", z2num);
        v("z3key", z3key); v("z3num", z3num); v("z4key", z4key); v("z4num", z4num);
        v("boss", boss); v("bossnum", bossnum);
    }
};

struct GoodsTableData {
    std::string id;
    int32_t value1 = 0, value2 = 0;

    template <typename V> void Fields(V&& v) { v("id", id); v("value1", value1); v("value2", value2); }
};

struct ShopTableData {
    std::string id;
    int32_t index = 0;
    std::string namekey;
    std::string image;  // RES
    int32_t amount = 0;
    float pricefac = 0;
    int32_t price = 0;
    PriceType pricetype = PriceType::None;
    ItemType itemtype = ItemType::None;

    template <typename V> void Fields(V&& v) {
        v("id", id); v("index", index); v("namekey", namekey); v("image", image, RES); v("amount", amount);
        v("pricefac", pricefac); v("price", price); v("pricetype", pricetype); v("itemtype", itemtype);
    }
};

struct MapTableData {
    std::string id;
    int32_t index = 0;
    std::string name;
    std::string prefabname;  // RES
    int32_t stagestartnum = 0, stageendnum = 0;
    std::string boxid;

    template <typename V> void Fields(V&& v) {
        v("id", id); v("index", index); v("name", name); v("prefabname", prefabname, RES);
        v("stagestartnum", stagestartnum); v("stageendnum", stageendnum); v("boxid", boxid);
    }
};

struct ItemBoxTableData {
    std::string id;
    int32_t index = 0;
    std::string icon;  // RES
    int32_t gold = 0, mindia = 0, maxdia = 0, cost = 0;
    int32_t normalskillper = 0, epicskillper = 0, legendskillper = 0, godskillper = 0;
    std::vector<std::string> normalskillid, epicskillid, legendskillid, godskillid;

    template <typename V> void Fields(V&& v) {
        v("id", id); v("index", index); v("icon", icon, RES); v("gold", gold); v("mindia", mindia);
        v("maxdia", maxdia); v("cost", cost); v("normalskillper", normalskillper);
        v("epicskillper", epicskillper); v("legendskillper", legendskillper); v("godskillper", godskillper);
        v("normalskillid", normalskillid); v("epicskillid", epicskillid); v("legendskillid", legendskillid);
        v("godskillid", godskillid);
    }
};

struct AiTableData {
    std::string id;
    int32_t index = 0;
    std::string car;  // RES: body key of the rival car model
    std::string name;
    float hp = 0, atk = 0, atkspd = 0, movspd = 0;
    int16_t s1 = 0, s2 = 0, s3 = 0, s4 = 0, s5 = 0, s6 = 0;
    std::vector<std::string> skill;

    template <typename V> void Fields(V&& v) {
        v("id", id); v("index", index); v("car", car, RES); v("name", name); v("hp", hp); v("atk", atk);
        v("atkspd", atkspd); v("movspd", movspd); v("s1", s1); v("s2", s2); v("s3", s3); v("s4", s4);
        v("s5", s5); v("s6", s6); v("skill", skill);
    }
};

// The asset shape shared by every table.
template <typename Row>
struct TableAsset {
    std::string SheetName;
    std::string WorksheetName;
    std::vector<Row> dataArray;
    // Not in the file: the position each kept row had there, for messages
    // (rows with problems are left out of dataArray).
    std::vector<int> rowIndex;

    int RowIndexOf(size_t i) const { return i < rowIndex.size() ? rowIndex[i] : static_cast<int>(i); }
};

using CarTable = TableAsset<CarTableData>;
using CarUpgradeTable = TableAsset<CarUpgradeTableData>;
using SkillTable = TableAsset<SkillTableData>;
using EnemyTable = TableAsset<EnemyTableData>;
using EnemyStatTable = TableAsset<EnemyStatTableData>;
using EnemyRewardTable = TableAsset<EnemyRewardTableData>;
using StageTable = TableAsset<StageTableData>;
using SpawnTable = TableAsset<SpawnTableData>;
using GoodsTable = TableAsset<GoodsTableData>;
using ShopTable = TableAsset<ShopTableData>;
using MapTable = TableAsset<MapTableData>;
using ItemBoxTable = TableAsset<ItemBoxTableData>;
using AiTable = TableAsset<AiTableData>;

}  // namespace wm
