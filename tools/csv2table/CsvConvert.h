#pragma once
// Turns a spreadsheet's CSV export into the JSON of a data-table asset, checked
// exactly as the game reads it.
//
// The header row names the columns (the row fields of the table, any order, each
// once). String arrays are written "a|b|c" in one cell; enums by name or number
// (numbers are written back as names). Problems name the CSV line and column.

#include <string>
#include <vector>

#include "data/TableLoader.h"

namespace wm {

struct CsvOptions {
    std::string input;      // the CSV's name in messages
    std::string sheet;      // "SheetName" of the asset
    std::string worksheet;  // "WorksheetName" of the asset
    // When set, the rows are also checked against the other tables of this asset folder.
    std::string checkRefs;
};

// Tables the converter knows ("CarTable", ...).
std::vector<std::string> CsvTableNames();

// True with `json` set when the CSV is a valid `table`; otherwise every problem is in `problems`.
bool ConvertCsv(const std::string& table, const CsvOptions& options, const std::string& text, std::string& json,
                Problems& problems);

}  // namespace wm
