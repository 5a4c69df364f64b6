/*
 * Parses table assets from JSON into typed rows and describes each problem in a line that names
 * the file and, where known, the row and field. LoadTable fetches the text and ParseTable walks
 * it, giving each row object its own JsonRowReader, which the row's Fields method calls once per
 * column. The reader remembers the names it was asked for and whether anything failed, and
 * ParseTable keeps a row only if its reader is still good and its key is acceptable. Problems
 * gather in a list owned by the caller, and nothing is logged before LoadRowsLogged.
 */
#include "data/TableLoader.h"

#include <nlohmann/json.hpp>

#include <cmath>
#include <limits>
#include <map>

#include "platform/engine/Assets.h"
#include "platform/engine/JsonText.h"
#include "platform/engine/Log.h"

namespace wm {
namespace {

using nlohmann::json;

std::string TypeWord(const json& value) {
    switch (value.type()) {
        case json::value_t::null: return "null";
        case json::value_t::boolean: return "a boolean";
        case json::value_t::string: return "a string";
        case json::value_t::array: return "an array";
        case json::value_t::object: return "an object";
        case json::value_t::number_float: return "a decimal number";
        // Signed and unsigned integers both end up here.
        default: return "a number";
    }
}

// The replace handler turns invalid UTF-8 into a replacement character, where the default handler
// would throw in the middle of reporting a problem.
std::string Quote(std::string_view s) {
    // json::dump escapes control and quote characters, so odd bytes in data cannot garble a message.
    return json(std::string(s)).dump(-1, ' ', false, json::error_handler_t::replace);
}

// Accepts a decimal that holds a whole value, so 3.0 reads as 3 while 3.5 gives nothing.
std::optional<int64_t> IntegerOf(const json& value) {
    if (value.is_number_integer()) return value.get<int64_t>();
    if (value.is_number_unsigned()) {
        const uint64_t u = value.get<uint64_t>();
        if (u > static_cast<uint64_t>(std::numeric_limits<int64_t>::max())) return std::numeric_limits<int64_t>::max();
        return static_cast<int64_t>(u);
    }
    if (value.is_number_float()) {
        const double d = value.get<double>();
        // Converting a double outside the int64 range is undefined, and 9.0e18 lies just below
        // that limit of about 9.22e18.
        if (std::isfinite(d) && std::floor(d) == d && std::fabs(d) < 9.0e18) return static_cast<int64_t>(d);
    }
    return std::nullopt;
}

std::string RowLabel(const RowNumbering& numbering, size_t index) {
    return std::string(numbering.word) + " " + std::to_string(numbering.NumberOf(index));
}

}  // namespace

// The id is printed only along with a row label. File "F.json", label "row 3", id "A1", field
// "cost" and text "missing" give "F.json: row 3 (id A1): field cost: missing".
std::string ProblemLine(std::string_view file, std::string_view rowLabel, std::string_view id,
                        std::string_view field, std::string_view what) {
    std::string line(file);
    if (!rowLabel.empty()) {
        line += ": ";
        line += rowLabel;
        if (!id.empty()) line += " (id " + std::string(id) + ")";
    }
    if (!field.empty()) line += ": field " + std::string(field);
    line += ": ";
    line += what;
    return line;
}

std::string ProblemLine(std::string_view file, int row, std::string_view id, std::string_view field,
                        std::string_view what) {
    return ProblemLine(file, "row " + std::to_string(row), id, field, what);
}

// The id is picked out before any field is visited, so messages about fields read earlier than the
// id can name the row too. The row and the problem list are held by reference and must outlive the
// reader.
JsonRowReader::JsonRowReader(const json& row, std::string file, std::string rowLabel, Problems& problems)
    : m_row(row), m_file(std::move(file)), m_rowLabel(std::move(rowLabel)), m_problems(problems) {
    const auto it = row.find("id");
    if (it != row.end() && it->is_string()) m_id = it->get<std::string>();
}

const json* JsonRowReader::Find(const char* name) {
    // The name is noted even if the field is absent, because CheckUnknownFields compares the row
    // against this list. Every field asked for is required, and a null counts as present and then
    // fails the type check.
    m_known.emplace_back(name);
    const auto it = m_row.find(name);
    if (it == m_row.end()) {
        Fail(name, "missing");
        return nullptr;
    }
    return &*it;
}

void JsonRowReader::Fail(const char* field, std::string_view what) {
    // Nothing sets this back to true, so one failure condemns the row. Reading still goes on,
    // which lets a single pass report all the bad fields of a row.
    m_ok = false;
    m_problems.push_back(ProblemLine(m_file, m_rowLabel, m_id, field, what));
}

void JsonRowReader::operator()(const char* name, std::string& out, FieldRole role) {
    const json* value = Find(name);
    if (!value) return;
    if (!value->is_string()) {
        Fail(name, "expected a string, got " + TypeWord(*value));
        return;
    }
    out = value->get<std::string>();
    // The text has already been stored by now, but the failure makes ParseTable drop the row, so
    // the bad name does not reach the table.
    if (role == FieldRole::Resource && !Assets::IsSafeComponent(out)) {
        Fail(name, "unsafe resource name " + Quote(out) +
                       " (one path component of letters, digits, '_', '-', '.'; not starting with '.')");
    }
}

// The range is checked in 64 bits before the callers narrow the value, so an int16 field given
// 40000 is reported rather than wrapped to a negative number. The output is written only on
// success.
bool JsonRowReader::ReadInteger(const char* name, int64_t min, int64_t max, std::string_view typeText,
                                int64_t& out) {
    const json* value = Find(name);
    if (!value) return false;
    const std::optional<int64_t> n = IntegerOf(*value);
    if (!n) {
        Fail(name, "expected an integer, got " + TypeWord(*value) + (value->is_number() ? " " + value->dump() : ""));
        return false;
    }
    if (*n < min || *n > max) {
        Fail(name, value->dump() + " is out of range for " + std::string(typeText));
        return false;
    }
    out = *n;
    return true;
}

void JsonRowReader::operator()(const char* name, int32_t& out, FieldRole) {
    int64_t n = 0;
    if (ReadInteger(name, std::numeric_limits<int32_t>::min(), std::numeric_limits<int32_t>::max(), "int32", n)) {
        out = static_cast<int32_t>(n);
    }
}

void JsonRowReader::operator()(const char* name, int16_t& out, FieldRole) {
    int64_t n = 0;
    if (ReadInteger(name, std::numeric_limits<int16_t>::min(), std::numeric_limits<int16_t>::max(),
                    "int16 (-32768..32767)", n)) {
        out = static_cast<int16_t>(n);
    }
}

void JsonRowReader::operator()(const char* name, float& out, FieldRole) {
    const json* value = Find(name);
    if (!value) return;
    if (!value->is_number()) {
        Fail(name, "expected a number, got " + TypeWord(*value));
        return;
    }
    const double d = value->get<double>();
    // The value is tested as a double because 1e39 is finite there but beyond the largest float,
    // about 3.4e38.
    if (!std::isfinite(d) || std::fabs(d) > std::numeric_limits<float>::max()) {
        Fail(name, value->dump() + " is out of range for float");
        return;
    }
    out = static_cast<float>(d);
}

void JsonRowReader::operator()(const char* name, bool& out, FieldRole) {
    const json* value = Find(name);
    if (!value) return;
    // The numbers 0 and 1 are not taken as booleans.
    if (!value->is_boolean()) {
        Fail(name, "expected true or false, got " + TypeWord(*value));
        return;
    }
    out = value->get<bool>();
}

void JsonRowReader::operator()(const char* name, std::vector<std::string>& out, FieldRole role) {
    const json* value = Find(name);
    if (!value) return;
    if (!value->is_array()) {
        Fail(name, "expected an array of strings, got " + TypeWord(*value));
        return;
    }
    // Entries collect in a local list, so a bad one leaves the output untouched. Reading stops at
    // the first bad entry, and its 0-based position goes into the message.
    std::vector<std::string> items;
    for (size_t i = 0; i < value->size(); ++i) {
        const json& item = (*value)[i];
        if (!item.is_string()) {
            Fail(name, "entry " + std::to_string(i) + ": expected a string, got " + TypeWord(item));
            return;
        }
        items.push_back(item.get<std::string>());
        if (role == FieldRole::Resource && !Assets::IsSafeComponent(items.back())) {
            Fail(name, "entry " + std::to_string(i) + ": unsafe resource name " + Quote(items.back()));
            return;
        }
    }
    out = std::move(items);
}

// Accepts an exact, case-sensitive name or a number equal to a listed value; 2.0 matches 2 through
// IntegerOf. The output only ever comes from the list, so the cast to the enum in the header
// cannot produce an unlisted value.
bool JsonRowReader::ReadEnum(const char* name, const char* enumName, const EnumEntry* values, size_t count,
                             int32_t& out) {
    const json* value = Find(name);
    if (!value) return false;
    std::string allowed;
    for (size_t i = 0; i < count; ++i) allowed += (i ? ", " : "") + std::string(values[i].first);
    if (value->is_string()) {
        const std::string s = value->get<std::string>();
        for (size_t i = 0; i < count; ++i) {
            if (s == values[i].first) {
                out = values[i].second;
                return true;
            }
        }
        Fail(name, Quote(s) + " is not a valid " + std::string(enumName) + " (one of " + allowed + ")");
        return false;
    }
    if (const std::optional<int64_t> n = IntegerOf(*value)) {
        for (size_t i = 0; i < count; ++i) {
            if (*n == values[i].second) {
                out = values[i].second;
                return true;
            }
        }
        Fail(name, std::to_string(*n) + " is not a valid " + std::string(enumName) + " (one of " + allowed + ")");
        return false;
    }
    Fail(name, "expected a " + std::string(enumName) + " name or number, got " + TypeWord(*value));
    return false;
}

// Must run after the row's fields have been visited: before that the list of known names is empty
// and every field would be reported. An unknown field fails the row just as a bad value does.
void JsonRowReader::CheckUnknownFields() {
    for (auto it = m_row.begin(); it != m_row.end(); ++it) {
        bool known = false;
        for (const std::string& k : m_known) known = known || k == it.key();
        if (!known) Fail(it.key().c_str(), "unknown field (a misspelt column?)");
    }
}

// Malformed JSON, a top level that is not an object, or a dataArray that is not an array ends the
// read with no rows. A problem inside a row costs only that row, and stray or mistyped top-level
// fields are reported while the rows are still read.
template <typename Row>
TableAsset<Row> ParseTable(std::string_view file, std::string_view text, Problems& problems,
                           RowNumbering numbering) {
    TableAsset<Row> asset;
    JsonError error;
    std::optional<json> parsed = ParseJson(text, error);
    if (!parsed) {
        // A number too large for any type sits in a row and a field, named like every other problem of a row.
        const std::vector<JsonError::Step>& at = error.path;
        const std::string where = "line " + std::to_string(error.line) + ", column " + std::to_string(error.column);
        // The path leads from the top of the document to the error. Steps "dataArray", index 4,
        // "cost" mean row 4, field cost; the field stays empty when the path stops at the row or
        // goes on into an array.
        const bool inRow = at.size() >= 2 && !at[0].inArray && at[0].key == "dataArray" && at[1].inArray;
        if (error.numberTooLarge && inRow) {
            const std::string field = at.size() >= 3 && !at[2].inArray ? at[2].key : std::string();
            problems.push_back(ProblemLine(file, RowLabel(numbering, at[1].index), "", field,
                                           error.what + " (" + where + "): too large for any number type"));
        } else {
            problems.push_back(std::string(file) + ": malformed JSON at " + where + ": " + error.what +
                               (inRow ? " (in " + RowLabel(numbering, at[1].index) + ")" : ""));
        }
        return asset;
    }
    json doc = std::move(*parsed);
    if (!doc.is_object()) {
        problems.push_back(std::string(file) + ": expected an object with \"SheetName\", \"WorksheetName\" and "
                                               "\"dataArray\", got " + TypeWord(doc));
        return asset;
    }
    for (const char* field : {"SheetName", "WorksheetName"}) {
        const auto it = doc.find(field);
        // A null name is treated like an absent one, with no problem reported.
        if (it == doc.end() || it->is_null()) continue;
        if (!it->is_string()) {
            problems.push_back(ProblemLine(file, "", "", field, "expected a string, got " + TypeWord(*it)));
            continue;
        }
        (std::string_view(field) == "SheetName" ? asset.SheetName : asset.WorksheetName) = it->get<std::string>();
    }
    for (auto it = doc.begin(); it != doc.end(); ++it) {
        if (it.key() != "SheetName" && it.key() != "WorksheetName" && it.key() != "dataArray") {
            problems.push_back(ProblemLine(file, "", "", it.key(), "unknown field"));
        }
    }
    const auto rowsIt = doc.find("dataArray");
    // An asset saved without rows is an empty table, not a failure.
    if (rowsIt == doc.end() || rowsIt->is_null()) return asset;
    if (!rowsIt->is_array()) {
        problems.push_back(ProblemLine(file, "", "", "dataArray", "expected an array of rows, got " +
                                                                      TypeWord(*rowsIt)));
        return asset;
    }

    // Key -> first row that used it (for skills also the name that row belongs to).
    std::map<std::string, std::pair<size_t, std::string>> firstById;
    for (size_t i = 0; i < rowsIt->size(); ++i) {
        const json& value = (*rowsIt)[i];
        const std::string label = RowLabel(numbering, i);
        if (!value.is_object()) {
            problems.push_back(ProblemLine(file, label, "", "", "expected a row object, got " + TypeWord(value)));
            continue;
        }
        Row row;
        // A fresh reader for each row keeps the failure flag and the list of known names from
        // leaking into the next row.
        JsonRowReader reader(value, std::string(file), label, problems);
        row.Fields(reader);
        reader.CheckUnknownFields();
        // Rows rejected here or for an empty key never reach the key map, so a later valid row may
        // use the same id without being called a duplicate.
        if (!reader.Ok()) continue;
        if (row.id.empty()) {
            problems.push_back(ProblemLine(file, label, "", "id", "empty key"));
            continue;
        }
        std::string group;
        if constexpr (std::is_same_v<Row, SkillTableData>) group = row.name;
        // try_emplace leaves an existing entry as it is, so later rows are always compared with
        // the first holder of the key. If row 0 is skill "Fire" with id S1, another "Fire" row
        // with S1 is kept as a further level, but an "Ice" row with S1 is reported as first used
        // at row 0. In other tables any repeat is dropped.
        const auto [it, inserted] = firstById.try_emplace(row.id, i, group);
        if (!inserted) {
            const bool sameSkill = std::is_same_v<Row, SkillTableData> && it->second.second == group;
            if (!sameSkill) {
                std::string what = "duplicate key " + Quote(row.id) + " (first used at " +
                                   RowLabel(numbering, it->second.first) + ")";
                if (std::is_same_v<Row, SkillTableData>) what += " by another skill";
                problems.push_back(ProblemLine(file, label, row.id, "id", what));
                continue;
            }
        }
        asset.dataArray.push_back(std::move(row));
        // Kept in step with dataArray so that a surviving row can be traced to its source: if row
        // 1 of rows 0 to 2 is dropped, this holds 0 and 2.
        asset.rowIndex.push_back(numbering.NumberOf(i));
    }
    return asset;
}

template <typename Row>
TableAsset<Row> LoadTable(Problems& problems) {
    const std::string file = TableFile<Row>();
    const std::optional<std::string> text = Assets::ReadText(file);
    if (!text) {
        problems.push_back(file + ": missing file (looked in " + Assets::Path(file) + ")");
        return {};
    }
    // Uses the default numbering, so messages count rows from 0.
    return ParseTable<Row>(file, *text, problems);
}

// The caller gets only the rows, so a missing file and a table without rows look the same to it;
// the difference shows only in the log.
template <typename Row>
std::vector<Row> LoadRowsLogged() {
    Problems problems;
    TableAsset<Row> asset = LoadTable<Row>(problems);
    for (const std::string& line : problems) Log::Error(line);
    return std::move(asset.dataArray);
}

// The template bodies live in this source file, so other files can link only against the row types
// instantiated here. A new row type needs a line in this list as well as its table name in the
// header.
#define WM_INSTANTIATE(Row)                                                                                  \
    template TableAsset<Row> ParseTable<Row>(std::string_view, std::string_view, Problems&, RowNumbering); \
    template TableAsset<Row> LoadTable<Row>(Problems&);                                                   \
    template std::vector<Row> LoadRowsLogged<Row>();
WM_INSTANTIATE(CarTableData)
WM_INSTANTIATE(CarUpgradeTableData)
WM_INSTANTIATE(SkillTableData)
WM_INSTANTIATE(EnemyTableData)
WM_INSTANTIATE(EnemyStatTableData)
WM_INSTANTIATE(EnemyRewardTableData)
WM_INSTANTIATE(StageTableData)
WM_INSTANTIATE(SpawnTableData)
WM_INSTANTIATE(GoodsTableData)
WM_INSTANTIATE(ShopTableData)
WM_INSTANTIATE(MapTableData)
WM_INSTANTIATE(ItemBoxTableData)
WM_INSTANTIATE(AiTableData)
#undef WM_INSTANTIATE

}  // namespace wm
