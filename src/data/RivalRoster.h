#pragma once
// Who races a stage: how many rival cars and which AiTable rows they are drawn from, read
// from the "Race" section of assets/Scene/Rivals.json:
//   "Race": { "count": 3, "rows": [],                       <- every stage without its own entry
//             "maps":   { "M001": { "count": 3, "rows": ["A001", "A002", ...] } },
//             "stages": { "ST010": { "count": 4 } } }        <- a stage entry beats its map's
// An entry may leave out "count" or "rows" to keep the ones it overrides; empty rows mean
// every AiTable row. Each car of a run gets a different row, so names stay apart on the
// scoreboard.

#include <map>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "data/TableLoader.h"

namespace wm {

struct TableSet;

struct RivalLineup {
    int count = 0;
    // AiTable ids; empty: every row.
    std::vector<std::string> rows;
};

class RivalRoster {
public:
    static constexpr const char* kFile = "Scene/Rivals.json";
    static constexpr int kDefaultCount = 3;
    // The most rival cars the scene builds (AIController.count is clamped to it).
    static constexpr int kMaxCars = 32;

    // Reads the section (null: defaults only); every problem goes to `problems` with the field.
    static RivalRoster Read(const nlohmann::json* race, Problems& problems);
    // The shipped file's section, read once per asset root and kept (problems go to the log).
    static const RivalRoster& Shipped();
    static void ClearCache();

    // The lineup of the stage `stageId` on the map `mapId`.
    RivalLineup For(const std::string& stageId, const std::string& mapId) const;

    // One entry; a field left out keeps what it overrides.
    struct Entry {
        std::optional<int> count;
        std::optional<std::vector<std::string>> rows;
    };
    RivalLineup fallback{kDefaultCount, {}};
    std::map<std::string, Entry> maps;
    std::map<std::string, Entry> stages;
};

// Rivals.json against the tables: map, stage and row ids that exist, counts that the
// scene can seat and rows enough for distinct cars.
void CheckRivalRoster(const TableSet& tables, Problems& problems);

}  // namespace wm
