/*
 * Splits CSV text into records in one pass over the bytes, with a flag for whether the position is
 * inside quotes. Finished cells move into the current record and finished records into the
 * caller's list, each with the line it began on. Records read before an unclosed quote was noticed
 * stay in that list.
 */
#include "Csv.h"

namespace wm {

bool ParseCsv(std::string_view text, std::vector<CsvRecord>& records, std::string& error) {
    // Spreadsheets like to start UTF-8 exports with a byte order mark.
    if (text.substr(0, 3) == "\xEF\xBB\xBF") text.remove_prefix(3);
    int line = 1;
    CsvRecord record{line, {}};
    std::string cell;
    bool quoted = false;
    // Tells an empty line, which is dropped, from a line holding just "" or a comma, which is a
    // record.
    bool any = false;  // anything read on this record yet
    int quoteLine = 0;
    for (size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (quoted) {
            if (c == '"') {
                // Inside quotes "" stands for one quote: "a ""b""" reads as a "b".
                if (i + 1 < text.size() && text[i + 1] == '"') {
                    cell += '"';
                    ++i;
                } else {
                    quoted = false;
                }
            } else {
                // Breaks inside a cell count too, so later records keep their true line numbers.
                if (c == '\n') ++line;
                cell += c;
            }
            continue;
        }
        if (c == '"') {
            quoted = true;
            quoteLine = line;
            any = true;
        } else if (c == ',') {
            record.cells.push_back(std::move(cell));
            cell.clear();
            any = true;
        } else if (c == '\r' || c == '\n') {
            if (c == '\r' && i + 1 < text.size() && text[i + 1] == '\n') ++i;
            if (any || !cell.empty()) {
                record.cells.push_back(std::move(cell));
                records.push_back(std::move(record));
            }
            cell.clear();
            any = false;
            ++line;
            record = CsvRecord{line, {}};
        } else {
            cell += c;
            any = true;
        }
    }
    if (quoted) {
        error = "line " + std::to_string(quoteLine) + ": quoted field is never closed";
        return false;
    }
    // The last record may end without a line break.
    if (any || !cell.empty()) {
        record.cells.push_back(std::move(cell));
        records.push_back(std::move(record));
    }
    return true;
}

}  // namespace wm
