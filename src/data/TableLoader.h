#pragma once
// Strict reading of the table assets. Every problem becomes one line
// "FILE: row N (id X): field F: what"; a row with a problem is left out, so the
// game never runs on a half-read row. A missing or unreadable file gives an empty table.

#include <nlohmann/json_fwd.hpp>

#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "data/TableSchema.h"

namespace wm {

using Problems = std::vector<std::string>;

// Asset name of each row type ("CarTable" for CarTableData).
template <typename Row> struct TableName;
#define WM_TABLE_NAME(Row, Name) \
    template <> struct TableName<Row> { static constexpr const char* kName = Name; }
WM_TABLE_NAME(CarTableData, "CarTable");
WM_TABLE_NAME(CarUpgradeTableData, "CarUpgradeTable");
WM_TABLE_NAME(SkillTableData, "SkillTable");
WM_TABLE_NAME(EnemyTableData, "EnemyTable");
WM_TABLE_NAME(EnemyStatTableData, "EnemyStatTable");
WM_TABLE_NAME(EnemyRewardTableData, "EnemyRewardTable");
WM_TABLE_NAME(StageTableData, "StageTable");
WM_TABLE_NAME(SpawnTableData, "SpawnTable");
WM_TABLE_NAME(GoodsTableData, "GoodsTable");
WM_TABLE_NAME(ShopTableData, "ShopTable");
WM_TABLE_NAME(MapTableData, "MapTable");
WM_TABLE_NAME(ItemBoxTableData, "ItemBoxTable");
WM_TABLE_NAME(AiTableData, "AiTable");
#undef WM_TABLE_NAME

// "DataTable/CarTable.json"
template <typename Row>
std::string TableFile() {
    return std::string("DataTable/") + TableName<Row>::kName + ".json";
}

// "FILE: row N (id X): field F: what"; parts left empty are dropped.
std::string ProblemLine(std::string_view file, std::string_view rowLabel, std::string_view id,
                        std::string_view field, std::string_view what);
std::string ProblemLine(std::string_view file, int row, std::string_view id, std::string_view field,
                        std::string_view what);

// Reads one row object field by field, collecting problems.
class JsonRowReader {
public:
    JsonRowReader(const nlohmann::json& row, std::string file, std::string rowLabel, Problems& problems);

    void operator()(const char* name, std::string& out, FieldRole role = FieldRole::Plain);
    void operator()(const char* name, int32_t& out, FieldRole role = FieldRole::Plain);
    void operator()(const char* name, int16_t& out, FieldRole role = FieldRole::Plain);
    void operator()(const char* name, float& out, FieldRole role = FieldRole::Plain);
    void operator()(const char* name, bool& out, FieldRole role = FieldRole::Plain);
    void operator()(const char* name, std::vector<std::string>& out, FieldRole role = FieldRole::Plain);
    template <typename E>
        requires std::is_enum_v<E>
    void operator()(const char* name, E& out, FieldRole = FieldRole::Plain) {
        int32_t value = 0;
        if (ReadEnum(name, EnumNames<E>::kName, EnumNames<E>::kValues.data(), EnumNames<E>::kValues.size(), value)) {
            out = static_cast<E>(value);
        }
    }

    // Reports fields the row has that the schema does not know; call after visiting.
    void CheckUnknownFields();
    bool Ok() const { return m_ok; }

private:
    const nlohmann::json* Find(const char* name);
    void Fail(const char* field, std::string_view what);
    // An integer field within [min, max]; false (with a problem when present) otherwise.
    bool ReadInteger(const char* name, int64_t min, int64_t max, std::string_view typeText, int64_t& out);
    bool ReadEnum(const char* name, const char* enumName, const EnumEntry* values, size_t count, int32_t& out);

    const nlohmann::json& m_row;
    std::string m_file;
    std::string m_rowLabel;
    std::string m_id;
    Problems& m_problems;
    std::vector<std::string> m_known;
    bool m_ok = true;
};

// How rows are numbered in messages: "row 0" for JSON assets, "line 2" for a CSV export.
struct RowNumbering {
    const char* word = "row";
    int base = 0;
    // When set, row i is called by numbers[i] (the CSV line it came from).
    const std::vector<int>* numbers = nullptr;

    int NumberOf(size_t i) const {
        return numbers && i < numbers->size() ? (*numbers)[i] : static_cast<int>(i) + base;
    }
};

// Reads a table from JSON text. `file` is only used in messages.
template <typename Row>
TableAsset<Row> ParseTable(std::string_view file, std::string_view text, Problems& problems,
                           RowNumbering numbering = {});

// Reads DataTable/<Name>.json below the asset root; a missing file is a problem and an empty table.
template <typename Row>
TableAsset<Row> LoadTable(Problems& problems);

// LoadTable that writes every problem to the error log; the rows that were read.
template <typename Row>
std::vector<Row> LoadRowsLogged();

}  // namespace wm
