/*
 * Turns a CSV sheet into the JSON asset of one data table. ConvertCsv picks the converter for the
 * table's name; Convert checks the header against the row schema, lets CsvRowWriter build a JSON
 * row from each record, and reads the finished document back with the game's own parser. On
 * request it also checks references against the other tables of an asset folder. Each stage runs
 * only if the one before left no problems, and the output string is set only at the very end.
 */
#include "CsvConvert.h"

#include <nlohmann/json.hpp>

#include <cstdio>

#include <algorithm>
#include <charconv>
#include <map>
#include <sstream>

#include "Csv.h"
#include "data/TableSet.h"
#include "platform/engine/Assets.h"

namespace wm {
namespace {

using Json = nlohmann::ordered_json;

// Strips spaces and tabs only, so line breaks inside a quoted cell survive at its ends. A cell of
// nothing but blanks becomes empty.
std::string Trim(std::string_view s) {
    const size_t b = s.find_first_not_of(" \t");
    if (b == std::string_view::npos) return {};
    const size_t e = s.find_last_not_of(" \t");
    return std::string(s.substr(b, e - b + 1));
}

// Offset of the first byte that does not belong to well-formed UTF-8, or npos.
size_t BadUtf8At(std::string_view s) {
    size_t i = 0;
    while (i < s.size()) {
        const auto b = static_cast<unsigned char>(s[i]);
        size_t length = 0;
        // The lowest code point that needs this many bytes. It exposes overlong forms: E0 80 80
        // decodes to 0, which is below 0x800.
        unsigned min = 0;
        if (b < 0x80) {
            ++i;
            continue;
        } else if (b >= 0xC2 && b <= 0xDF) {
            length = 2, min = 0x80;
        } else if (b >= 0xE0 && b <= 0xEF) {
            length = 3, min = 0x800;
        } else if (b >= 0xF0 && b <= 0xF4) {
            length = 4, min = 0x10000;
        } else {
            // Bytes that cannot start a character: stray continuation bytes, C0 and C1, which
            // could only begin overlong forms, and everything from F5 up.
            return i;
        }
        if (i + length > s.size()) return i;
        // Keeps the payload bits of the lead byte: the mask is 0x1F for two bytes, 0x0F for three
        // and 0x07 for four. For C3 A9 this gives 3, and the loop makes it (3 << 6) | 0x29 = 0xE9.
        unsigned code = b & (0xFF >> (length + 1));
        for (size_t k = 1; k < length; ++k) {
            const auto c = static_cast<unsigned char>(s[i + k]);
            if ((c & 0xC0) != 0x80) return i;
            code = (code << 6) | (c & 0x3F);
        }
        // The range from D800 to DFFF is reserved for UTF-16 surrogates and is not valid in UTF-8,
        // though its bit pattern looks right.
        if (code < min || code > 0x10FFFF || (code >= 0xD800 && code <= 0xDFFF)) return i;
        i += length;
    }
    return std::string_view::npos;
}

std::string NotUtf8(std::string_view s, size_t at) {
    char hex[8];
    // The cast to unsigned char comes first, since a negative char would be widened to a number
    // like 0xFFFFFFE9. The position is given counting from 1.
    std::snprintf(hex, sizeof hex, "0x%02X", static_cast<unsigned>(static_cast<unsigned char>(s[at])));
    return std::string("not UTF-8 text (byte ") + hex + " at byte " + std::to_string(at + 1) +
           "); export the sheet as \"CSV UTF-8\"";
}

// Builds one JSON row from a CSV record, typed by the row schema.
class CsvRowWriter {
public:
    CsvRowWriter(const std::map<std::string, size_t>& columns, const CsvRecord& record, std::string file,
                 Problems& problems)
        : m_columns(columns), m_record(record), m_file(std::move(file)), m_problems(problems) {
        // The id is looked up ahead of the other fields so that a problem in any column can name
        // its row. The writer keeps references to the columns, the record and the problem list,
        // which must outlive it.
        if (const auto it = columns.find("id"); it != columns.end() && it->second < record.cells.size()) {
            m_id = Trim(record.cells[it->second]);
        }
    }

    // In these overloads the member only selects the type; its value is neither read nor set. Text
    // goes in untrimmed, unlike numbers and flags.
    void operator()(const char* name, std::string& member, FieldRole = FieldRole::Plain) {
        if (const std::string* cell = Cell(name)) m_row[name] = *cell;
        (void)member;
    }
    void operator()(const char* name, int32_t&, FieldRole = FieldRole::Plain) { Integer(name); }
    // Whether the number fits 16 bits is not checked here: 70000 is written to the row as it
    // stands.
    void operator()(const char* name, int16_t&, FieldRole = FieldRole::Plain) { Integer(name); }
    void operator()(const char* name, float&, FieldRole = FieldRole::Plain) {
        const std::string* cell = Cell(name);
        if (!cell) return;
        const std::string s = Trim(*cell);
        double value = 0;
        const auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), value);
        // from_chars stops at the first character it cannot use, so the end must be compared as
        // well: "1.5x" reads as 1.5 but is refused.
        if (s.empty() || ec != std::errc() || end != s.data() + s.size()) {
            Fail(name, "expected a number, got \"" + *cell + "\"");
            return;
        }
        m_row[name] = value;
    }
    void operator()(const char* name, bool&, FieldRole = FieldRole::Plain) {
        const std::string* cell = Cell(name);
        if (!cell) return;
        const std::string s = Trim(*cell);
        if (s == "true" || s == "TRUE" || s == "1") {
            m_row[name] = true;
        } else if (s == "false" || s == "FALSE" || s == "0") {
            m_row[name] = false;
        } else {
            Fail(name, "expected true or false, got \"" + *cell + "\"");
        }
    }
    void operator()(const char* name, std::vector<std::string>&, FieldRole = FieldRole::Plain) {
        const std::string* cell = Cell(name);
        if (!cell) return;
        // A blank cell becomes an empty list, not a list with one empty string.
        Json items = Json::array();
        if (!Trim(*cell).empty()) {
            std::stringstream in(*cell);
            std::string item;
            while (std::getline(in, item, '|')) items.push_back(Trim(item));
            // getline yields nothing after a final separator, so the last empty item is added by
            // hand: "a|b|" becomes a, b and an empty string.
            if (cell->back() == '|') items.push_back("");
        }
        m_row[name] = std::move(items);
    }
    template <typename E>
        requires std::is_enum_v<E>
    void operator()(const char* name, E&, FieldRole = FieldRole::Plain) {
        const std::string* cell = Cell(name);
        if (!cell) return;
        const std::string s = Trim(*cell);
        long long number = 0;
        const auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), number);
        if (!s.empty() && ec == std::errc() && end == s.data() + s.size()) {
            // Numbers become names, which read better in review.
            if (const auto value = EnumFromNumber<E>(number)) {
                m_row[name] = EnumName(*value);
                return;
            }
            m_row[name] = number;  // the table check reports it
            return;
        }
        // Any other text is passed on as a name without a check; the table parse that follows has
        // to judge it.
        m_row[name] = s;
    }

    // Moves the row out, so it is to be called once, after all fields were visited.
    Json Take() { return std::move(m_row); }
    bool Ok() const { return m_ok; }

private:
    // Null means there is nothing to convert, and callers then leave the field out without a
    // message of their own. A short record or bad bytes have been reported here by then. The
    // pointer leads into the record and is valid as long as that is.
    const std::string* Cell(const char* name) {
        const auto it = m_columns.find(name);
        if (it == m_columns.end()) return nullptr;  // reported once for the header
        if (it->second >= m_record.cells.size()) {
            Fail(name, "no cell (the line has only " + std::to_string(m_record.cells.size()) + ")");
            return nullptr;
        }
        // Spreadsheets often export in a local code page; such bytes cannot go into a JSON asset.
        const std::string& cell = m_record.cells[it->second];
        if (const size_t bad = BadUtf8At(cell); bad != std::string_view::npos) {
            Fail(name, NotUtf8(cell, bad));
            return nullptr;
        }
        return &cell;
    }
    void Integer(const char* name) {
        const std::string* cell = Cell(name);
        if (!cell) return;
        const std::string s = Trim(*cell);
        long long value = 0;
        const auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), value);
        // The whole cell has to be used up, so "12.0" is refused because reading stops at the
        // point.
        if (s.empty() || ec != std::errc() || end != s.data() + s.size()) {
            Fail(name, "expected an integer, got \"" + *cell + "\"");
            return;
        }
        m_row[name] = value;
    }
    void Fail(const char* name, const std::string& what) {
        m_ok = false;
        // at() throws for an unknown column. That cannot happen here, because Fail is reached only
        // after Cell has found the name.
        const size_t column = m_columns.at(name) + 1;
        m_problems.push_back(ProblemLine(m_file, "line " + std::to_string(m_record.line), m_id,
                                         std::string(name) + " (column " + std::to_string(column) + ")", what));
    }

    const std::map<std::string, size_t>& m_columns;
    const CsvRecord& m_record;
    std::string m_file;
    std::string m_id;
    Problems& m_problems;
    Json m_row = Json::object();
    bool m_ok = true;
};

template <typename Row>
TableAsset<Row>& SlotOf(TableSet& set) {
    // Types that are not listed reach the last branch, where the return type fits only the AI
    // table, so a forgotten table stops the build instead of filling the wrong slot.
    if constexpr (std::is_same_v<Row, SkillTableData>) return set.skillTable;
    else if constexpr (std::is_same_v<Row, EnemyTableData>) return set.enemyTable;
    else if constexpr (std::is_same_v<Row, EnemyStatTableData>) return set.enemyStatTable;
    else if constexpr (std::is_same_v<Row, EnemyRewardTableData>) return set.enemyRewardTable;
    else if constexpr (std::is_same_v<Row, StageTableData>) return set.stageTable;
    else if constexpr (std::is_same_v<Row, CarTableData>) return set.carTable;
    else if constexpr (std::is_same_v<Row, SpawnTableData>) return set.spawnTable;
    else if constexpr (std::is_same_v<Row, GoodsTableData>) return set.goodsTable;
    else if constexpr (std::is_same_v<Row, ShopTableData>) return set.shopTable;
    else if constexpr (std::is_same_v<Row, MapTableData>) return set.mapTable;
    else if constexpr (std::is_same_v<Row, CarUpgradeTableData>) return set.carUpgradeTable;
    else if constexpr (std::is_same_v<Row, ItemBoxTableData>) return set.itemBoxTable;
    else return set.aiTable;
}

template <typename Row>
bool Convert(const CsvOptions& opt, const std::string& text, std::string& out, Problems& problems) {
    std::vector<CsvRecord> records;
    std::string error;
    if (!ParseCsv(text, records, error)) {
        problems.push_back(opt.input + ": " + error);
        return false;
    }
    if (records.empty()) {
        problems.push_back(opt.input + ": no header row");
        return false;
    }

    // Header: every schema field once, nothing else.
    std::map<std::string, size_t> columns;
    std::vector<std::string> known;
    // A default row is walked just for its field names, so the header is held against the same
    // schema that later reads the cells.
    Row probe;
    probe.Fields([&](const char* name, auto&, FieldRole = FieldRole::Plain) { known.emplace_back(name); });
    const CsvRecord& header = records.front();
    // Positions are stored from 0 and shown from 1, matching the columns of the spreadsheet.
    for (size_t c = 0; c < header.cells.size(); ++c) {
        const std::string name = Trim(header.cells[c]);
        const std::string where = opt.input + ": line " + std::to_string(header.line) + ": column " +
                                  std::to_string(c + 1) + " \"" + name + "\": ";
        if (std::find(known.begin(), known.end(), name) == known.end()) {
            problems.push_back(where + "unknown column for " + TableName<Row>::kName);
        } else if (!columns.emplace(name, c).second) {
            problems.push_back(where + "column given twice");
        }
    }
    for (const std::string& name : known) {
        if (!columns.count(name)) problems.push_back(opt.input + ": missing column \"" + name + "\"");
    }
    // Cells are looked up by column, so nothing is read until the header is complete. The list
    // must be empty on entry as well, or the conversion ends here.
    if (!problems.empty()) return false;

    // Both names go into the document, and dump() throws on text that is not UTF-8, so they are
    // checked beforehand.
    for (const auto& [option, value] : {std::pair{"--sheet", &opt.sheet}, std::pair{"--worksheet", &opt.worksheet}}) {
        if (const size_t bad = BadUtf8At(*value); bad != std::string_view::npos)
            problems.push_back(std::string(option) + ": the name is " + NotUtf8(*value, bad));
    }
    if (!problems.empty()) return false;

    Json doc = Json::object();
    doc["SheetName"] = opt.sheet;
    doc["WorksheetName"] = opt.worksheet;
    doc["dataArray"] = Json::array();
    std::vector<int> lines;
    bool cellsOk = true;
    for (size_t r = 1; r < records.size(); ++r) {
        const CsvRecord& record = records[r];
        bool blank = true;
        for (const std::string& cell : record.cells) blank = blank && Trim(cell).empty();
        if (blank) continue;  // trailing empty rows of the sheet
        // Only surplus cells are caught here; a record that is too short is reported field by
        // field by the writer.
        if (record.cells.size() > header.cells.size()) {
            problems.push_back(ProblemLine(opt.input, "line " + std::to_string(record.line), "", "",
                                           "has " + std::to_string(record.cells.size()) + " cells, the header " +
                                               std::to_string(header.cells.size())));
            cellsOk = false;
            continue;
        }
        CsvRowWriter writer(columns, record, opt.input, problems);
        // The row stays at its defaults; visiting its fields is what makes the writer read the
        // cells.
        Row row;
        row.Fields(writer);
        cellsOk = cellsOk && writer.Ok();
        doc["dataArray"].push_back(writer.Take());
        lines.push_back(record.line);
    }
    // A cell that failed is missing from its JSON row, so parsing now could report the same field
    // a second time.
    if (cellsOk) {
        // The same reading the game does; rows are called by their CSV line.
        const TableAsset<Row> asset =
            ParseTable<Row>(opt.input, doc.dump(), problems, RowNumbering{"line", 0, &lines});
        if (problems.empty() && !opt.checkRefs.empty()) {
            // This changes the asset root for the whole process; ConvertCsv puts the earlier one
            // back.
            if (!Assets::SetRoot(opt.checkRefs)) {
                problems.push_back(opt.checkRefs + ": not an asset folder (it needs DataTable/ and Localization/)");
            } else {
                Problems others;  // problems of the other tables are not this file's
                TableSet set = TableSet::Load(others);
                // The new table replaces the one just loaded, so references are checked in both
                // directions: from this sheet to the others and from the others to it.
                SlotOf<Row>(set) = asset;
                Problems refs;
                CheckReferences(set, refs);
                const std::string self = TableFile<Row>();
                for (const std::string& p : refs) {
                    if (p.rfind(self, 0) == 0) {
                        std::string line = opt.input + p.substr(self.size());
                        const size_t at = line.find(": row ", opt.input.size());
                        // The 6 is the length of ": row ". The match must directly follow the
                        // input name, so the same words later in the message stay untouched.
                        if (at == opt.input.size()) line.replace(at, 6, ": line ");
                        problems.push_back(line);
                    } else problems.push_back(p + " (with the new " + TableName<Row>::kName + ")");
                }
            }
        }
    }
    // Name the spreadsheet column too: "field hp (column 5)".
    for (std::string& p : problems) {
        const size_t at = p.find(": field ");
        if (at == std::string::npos) continue;
        // Skips the 8 characters of ": field ". The name then runs to the next colon or space.
        const size_t start = at + 8;
        const size_t end = p.find_first_of(": ", start);
        const auto col = columns.find(p.substr(start, end - start));
        // Only a name directly followed by ": " gets the column. One that already carries "
        // (column 5)" is followed by a space and a bracket, so it is not marked twice.
        if (col != columns.end() && p.compare(end, 2, ": ") == 0) {
            p.insert(end, " (column " + std::to_string(col->second + 1) + ")");
        }
    }
    if (!problems.empty()) return false;
    // The JSON type keeps insertion order, so fields are written in schema order and the same
    // sheet gives the same text each time.
    out = doc.dump(2) + "\n";
    return true;
}


using Converter = bool (*)(const CsvOptions&, const std::string&, std::string&, Problems&);

// Built on the first call and kept. Adding a table takes an entry here and a branch in SlotOf.
const std::map<std::string, Converter>& Converters() {
    static const std::map<std::string, Converter> table = {
        {"CarTable", &Convert<CarTableData>},           {"CarUpgradeTable", &Convert<CarUpgradeTableData>},
        {"SkillTable", &Convert<SkillTableData>},       {"EnemyTable", &Convert<EnemyTableData>},
        {"EnemyStatTable", &Convert<EnemyStatTableData>}, {"EnemyRewardTable", &Convert<EnemyRewardTableData>},
        {"StageTable", &Convert<StageTableData>},       {"SpawnTable", &Convert<SpawnTableData>},
        {"GoodsTable", &Convert<GoodsTableData>},       {"ShopTable", &Convert<ShopTableData>},
        {"MapTable", &Convert<MapTableData>},           {"ItemBoxTable", &Convert<ItemBoxTableData>},
        {"AiTable", &Convert<AiTableData>}};
    return table;
}


}  // namespace

// The names come out in alphabetical order, because the map is sorted by key.
std::vector<std::string> CsvTableNames() {
    std::vector<std::string> names;
    for (const auto& [name, fn] : Converters()) names.push_back(name);
    return names;
}

// On false the json string is left as it was and problems holds the reasons. The caller should
// pass an empty list, since older entries also make the conversion fail.
bool ConvertCsv(const std::string& table, const CsvOptions& options, const std::string& text, std::string& json,
                Problems& problems) {
    const auto it = Converters().find(table);
    if (it == Converters().end()) {
        problems.push_back("unknown table \"" + table + "\"");
        return false;
    }
    // The reference check swaps the asset root; the caller's root comes back afterwards.
    const std::string previousRoot = options.checkRefs.empty() ? std::string() : Assets::Root();
    const bool ok = it->second(options, text, json, problems);
    if (!previousRoot.empty()) Assets::SetRoot(previousRoot);
    return ok && problems.empty();
}

}  // namespace wm
