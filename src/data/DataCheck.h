#pragma once
// Start-up check of the shipped data, also behind `wrackmoor --check-data [DIR]`.
// Each problem is one line "FILE: row N (id X): field F: what".

#include <functional>
#include <string>
#include <vector>

namespace wm {

struct TableSet;

class DataCheck {
public:
    // Does `code` have `key`?
    using HasKey = std::function<bool(const std::string& code, const std::string& key)>;

    // Every table and cross reference of the asset folder `dir` (the current
    // asset root when empty). The asset root is restored afterwards.
    static std::vector<std::string> CheckTables(const std::string& dir = "");

    // Every localisation key the tables ask for, in every language of `codes`.
    static std::vector<std::string> CheckLocalization(const TableSet& tables, const std::vector<std::string>& codes,
                                                      const HasKey& has);
    // The same against the game's localisation (wm::Localization::Has).
    static std::vector<std::string> CheckLocalization(const std::string& dir, const std::vector<std::string>& codes);

    // Tables, then localisation when `codes` is not empty.
    static std::vector<std::string> CheckAll(const std::string& dir, const std::vector<std::string>& codes);

    // "3 problems in the game data" / "game data OK".
    static std::string Summary(const std::vector<std::string>& problems);
};

}  // namespace wm
