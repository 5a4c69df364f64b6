#pragma once
// Reads a spreadsheet's CSV export: comma separated, fields in double quotes may
// hold commas, line breaks and doubled quotes ("").

#include <string>
#include <string_view>
#include <vector>

namespace wm {

struct CsvRecord {
    int line = 0;  // line of the file the record starts on (1-based)
    std::vector<std::string> cells;
};

// False with `error` set when a quoted field is never closed.
bool ParseCsv(std::string_view text, std::vector<CsvRecord>& records, std::string& error);

}  // namespace wm
