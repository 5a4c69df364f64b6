#pragma once
// Start-up check of the shipped data, also behind `wrackmoor --check-data [DIR]`.
// Each problem is one line "FILE: row N (id X): field F: what".

#include <functional>
#include <iosfwd>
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

    // The keys the game's code asks the localisation for by name.
    static const std::vector<std::string>& CodeKeys();
    // The languages shipped in `dir`: one per "Localization/<code>.json", sorted.
    static std::vector<std::string> Languages(const std::string& dir);

    // Every localisation key the tables ask for, in every language of `codes`.
    static std::vector<std::string> CheckLocalization(const TableSet& tables, const std::vector<std::string>& codes,
                                                      const HasKey& has);
    // Every key of CodeKeys() in every language of `codes`.
    static std::vector<std::string> CheckCodeKeys(const std::vector<std::string>& codes, const HasKey& has);
    // Both against the localisation files of `dir` (the current asset root when empty).
    static std::vector<std::string> CheckLocalization(const std::string& dir, const std::vector<std::string>& codes);

    // Every Scene/*.json of `dir`: readable JSON, one object whose sections are objects;
    // and every look of Scene/Looks/ read strictly.
    static std::vector<std::string> CheckSceneFiles(const std::string& dir);
    // What keeps each language file of `codes` from being read (the current asset root).
    static std::vector<std::string> CheckLocalizationFiles(const std::vector<std::string>& codes);

    // Tables, then localisation when `codes` is not empty.
    static std::vector<std::string> CheckAll(const std::string& dir, const std::vector<std::string>& codes);

    // "3 problems in the game data" / "game data OK".
    static std::string Summary(const std::vector<std::string>& problems);
};

// A check of content read by a part of the game above the data layer (the sound table);
// it runs with the asset root at the folder being checked.
using ContentCheck = std::function<void(std::vector<std::string>& problems)>;

// `wrackmoor --check-data [DIR]`: checks the tables of DIR (the current asset
// root when empty), every language found in DIR/Localization, the scene files
// and `more`, writes each problem on its own line and then the summary line to
// `out`. 0 only when nothing is wrong, else 1.
int RunDataCheck(const std::string& dir, std::ostream& out, const std::vector<ContentCheck>& more = {});

}  // namespace wm
