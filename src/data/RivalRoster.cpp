/*
 * Turns the rival section of a JSON file into a lineup for a stage, and checks that section
 * against the game's tables. Reading yields a fallback lineup plus sparse overrides by map id and
 * stage id, which stay unmerged until a lineup is asked for. Shipped keeps one parsed roster in a
 * function-local cache tied to the asset root, while CheckRivalRoster reads and parses the file
 * afresh and leaves that cache alone. Bad input is reported as text lines and the value it would
 * have replaced stays in force.
 */
#include "data/RivalRoster.h"

#include <set>

#include "data/TableSet.h"
#include "platform/engine/Assets.h"
#include "platform/engine/Log.h"

namespace wm {
namespace {

// With the row label and id left empty, a line reads like "Scene/Rivals.json: field Race.count:
// must be a whole number 0..32".
void Problem(Problems& problems, const std::string& where, const std::string& what) {
    problems.push_back(ProblemLine(RivalRoster::kFile, "", "", where, what));
}

// Each field is judged separately, so a bad count does not cost the entry its rows. A rejected
// field stays unset, exactly like an absent one, and the level below shows through. 0 is a valid
// count.
RivalRoster::Entry ReadEntry(const nlohmann::json& value, const std::string& where, Problems& problems) {
    RivalRoster::Entry entry;
    if (!value.is_object()) {
        Problem(problems, where, "must be an object");
        return entry;
    }
    if (auto it = value.find("count"); it != value.end()) {
        if (!it->is_number_integer() || it->get<int64_t>() < 0 || it->get<int64_t>() > RivalRoster::kMaxCars) {
            Problem(problems, where + ".count", "must be a whole number 0.." + std::to_string(RivalRoster::kMaxCars));
        } else {
            entry.count = it->get<int>();
        }
    }
    if (auto it = value.find("rows"); it != value.end()) {
        std::vector<std::string> rows;
        bool ok = it->is_array();
        if (ok) {
            for (const nlohmann::json& row : *it) {
                // One entry that is not a string rejects the whole list, so a lineup never runs on
                // part of its rows.
                if (!row.is_string()) ok = false;
                else rows.push_back(row.get<std::string>());
            }
        }
        if (ok) entry.rows = std::move(rows);
        else Problem(problems, where + ".rows", "must be a list of AiTable ids");
    }
    return entry;
}

void ReadEntries(const nlohmann::json& race, const char* key, std::map<std::string, RivalRoster::Entry>& out,
                 Problems& problems) {
    auto it = race.find(key);
    if (it == race.end()) return;
    const std::string where = std::string("Race.") + key;
    if (!it->is_object()) {
        Problem(problems, where, "must be an object of entries by id");
        return;
    }
    // An entry that is not an object is still stored, but empty: it overrides nothing, yet its id
    // is still checked against the tables later.
    for (const auto& [id, value] : it->items()) out[id] = ReadEntry(value, where + "." + id, problems);
}

// Tests whether the optionals are set, not what they hold, so a count of 0 or an empty row list
// does replace the earlier value.
void Apply(const RivalRoster::Entry& entry, RivalLineup& lineup) {
    if (entry.count) lineup.count = *entry.count;
    if (entry.rows) lineup.rows = *entry.rows;
}

template <typename Row>
std::set<std::string> Ids(const TableAsset<Row>& table) {
    std::set<std::string> ids;
    for (const Row& row : table.dataArray) ids.insert(row.id);
    return ids;
}

// The number of rival car objects the file asks the scene for.
int SeatsOf(const nlohmann::json& root) {
    const auto controller = root.find("AIController");
    // A missing or mistyped setting falls back to 8 without a report. A given number is clamped
    // instead: 40 becomes 32 and -5 becomes 0.
    if (controller == root.end() || !controller->is_object()) return 8;
    const auto count = controller->find("count");
    if (count == controller->end() || !count->is_number_integer()) return 8;
    return static_cast<int>(std::clamp<int64_t>(count->get<int64_t>(), 0, RivalRoster::kMaxCars));
}

}  // namespace

RivalRoster RivalRoster::Read(const nlohmann::json* race, Problems& problems) {
    RivalRoster roster;
    if (!race) return roster;
    if (!race->is_object()) {
        Problem(problems, "Race", "must be an object");
        return roster;
    }
    // The section itself is read as an entry too, since its count and rows sit beside "maps" and
    // "stages". Applying it over the fallback keeps the built-in count of 3 when none is given.
    Apply(ReadEntry(*race, "Race", problems), roster.fallback);
    ReadEntries(*race, "maps", roster.maps, problems);
    ReadEntries(*race, "stages", roster.stages, problems);
    return roster;
}

namespace {
struct ShippedCache {
    std::string root;
    bool loaded = false;
    RivalRoster roster;
};
ShippedCache& Cache() {
    static ShippedCache cache;
    return cache;
}
}  // namespace

const RivalRoster& RivalRoster::Shipped() {
    ShippedCache& cache = Cache();
    // A changed asset root makes the cached roster stale. The loaded flag is set before reading,
    // so a missing or malformed file is not tried again until the root changes or ClearCache runs.
    // Callers hold a reference into this cache, so a reload changes what they see.
    if (cache.loaded && cache.root == Assets::Root()) return cache.roster;
    cache = ShippedCache();
    cache.root = Assets::Root();
    cache.loaded = true;
    Problems problems;
    if (const auto text = Assets::ReadText(kFile)) {
        // With exceptions turned off, a syntax error gives a discarded value, which is not an
        // object, so the one test below covers both cases.
        const nlohmann::json root = nlohmann::json::parse(*text, nullptr, false);
        if (root.is_object()) {
            const auto race = root.find("Race");
            cache.roster = Read(race == root.end() ? nullptr : &*race, problems);
        } else {
            Problem(problems, "", "malformed JSON; the default lineup races");
        }
    }
    for (const std::string& problem : problems) Log::Warning(problem);
    return cache.roster;
}

void RivalRoster::ClearCache() { Cache() = ShippedCache(); }

// The order of the two steps is what lets a stage beat its map. With a fallback of 3 cars, a map
// entry giving rows A001 and A002, and a stage entry giving only count 4, the result is 4 cars
// drawn from A001 and A002. Ids without an entry change nothing.
RivalLineup RivalRoster::For(const std::string& stageId, const std::string& mapId) const {
    RivalLineup lineup = fallback;
    if (auto it = maps.find(mapId); it != maps.end()) Apply(it->second, lineup);
    if (auto it = stages.find(stageId); it != stages.end()) Apply(it->second, lineup);
    return lineup;
}

void CheckRivalRoster(const TableSet& tables, Problems& problems) {
    const auto text = Assets::ReadText(RivalRoster::kFile);
    if (!text) return;
    const nlohmann::json root = nlohmann::json::parse(*text, nullptr, false);
    if (!root.is_object()) {
        Problem(problems, "", "malformed JSON (the top level must be an object)");
        return;
    }
    const auto race = root.find("Race");
    const RivalRoster roster = RivalRoster::Read(race == root.end() ? nullptr : &*race, problems);

    const std::set<std::string> aiRows = Ids(tables.aiTable);
    const std::string aiFile = TableFile<AiTableData>();
    const int seats = SeatsOf(root);
    // Every lineup a stage can get, checked as it resolves.
    auto checkLineup = [&](const RivalLineup& lineup, const std::string& where) {
        for (const std::string& row : lineup.rows) {
            if (!aiRows.count(row))
                Problem(problems, where + ".rows", "unknown AI row \"" + row + "\" (no such row in " + aiFile + ")");
        }
        // The pool counts distinct ids, because each car needs its own row: rows A001, A001, A002
        // give a pool of 2, so a count of 3 is reported.
        const size_t pool = lineup.rows.empty() ? aiRows.size() : std::set<std::string>(lineup.rows.begin(),
                                                                                          lineup.rows.end()).size();
        if (static_cast<size_t>(lineup.count) > pool) {
            Problem(problems, where + ".count",
                    std::to_string(lineup.count) + " cars need as many different rows; " + std::to_string(pool) +
                        " are given");
        }
        if (lineup.count > seats) {
            Problem(problems, where + ".count",
                    std::to_string(lineup.count) + " cars, but AIController.count builds " + std::to_string(seats));
        }
    };
    checkLineup(roster.fallback, "Race");
    const std::set<std::string> mapIds = Ids(tables.mapTable);
    for (const auto& [id, entry] : roster.maps) {
        if (!mapIds.count(id))
            Problem(problems, "Race.maps." + id, "unknown map (no such row in " + TableFile<MapTableData>() + ")");
        // The merged lineup is checked, not the bare entry, so a count inherited from "Race" can
        // be reported here again if it does not suit this map's rows.
        checkLineup(roster.For("", id), "Race.maps." + id);
    }
    const std::set<std::string> stageIds = Ids(tables.stageTable);
    for (size_t i = 0; i < tables.stageTable.dataArray.size(); ++i) {
        const std::string& id = tables.stageTable.dataArray[i].id;
        if (!roster.stages.count(id)) continue;
        // The stage's map is the first whose range ends after it, as the game picks it.
        std::string mapId;
        for (const MapTableData& map : tables.mapTable.dataArray) {
            // The end is exclusive and the index 0-based: with maps ending at 10 and 20, stage
            // index 9 falls to the first and index 10 to the second. Past the last end the map id
            // stays empty.
            if (map.stageendnum > static_cast<int>(i)) {
                mapId = map.id;
                break;
            }
        }
        checkLineup(roster.For(id, mapId), "Race.stages." + id);
    }
    // Ids missing from the stage table were passed over by the loop above, as they have no index
    // to find a map by, so they are reported here.
    for (const auto& [id, entry] : roster.stages) {
        if (!stageIds.count(id))
            Problem(problems, "Race.stages." + id, "unknown stage (no such row in " + TableFile<StageTableData>() + ")");
    }
}

}  // namespace wm
