/*
 * Checks a data folder and collects the problems as lines of text, going on after a bad scene file
 * or an unknown model. Table and look checks read through the global asset root, so
 * ScopedAssetRoot points it at the folder and puts an earlier root back when the check returns.
 * Scene files are first parsed directly from disk; the looks and the models named by table rows
 * follow once the root is set.
 */
#include "data/DataCheck.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>

#include "core/Looks.h"
#include "data/TableSet.h"
#include "platform/engine/Assets.h"
#include "platform/engine/JsonText.h"

namespace wm {

// Switches the asset root for the length of a check and puts the old one back.
class ScopedAssetRoot {
public:
    // The old root is copied before SetRoot replaces it. An empty dir means the current root,
    // which counts as usable only when one is set.
    explicit ScopedAssetRoot(const std::string& dir) : m_previous(Assets::Root()) {
        m_ok = dir.empty() ? !m_previous.empty() : Assets::SetRoot(dir);
    }
    ~ScopedAssetRoot() {
        if (!m_previous.empty()) Assets::SetRoot(m_previous);
    }
    bool Ok() const { return m_ok; }

private:
    std::string m_previous;
    bool m_ok = false;
};

std::vector<std::string> DataCheck::CheckTables(const std::string& dir) {
    std::vector<std::string> problems;
    const ScopedAssetRoot root(dir);
    if (!root.Ok()) {
        problems.push_back((dir.empty() ? std::string("(asset root)") : dir) +
                           ": not an asset folder (it needs DataTable/ and Localization/ folders)");
        return problems;
    }
    TableSet::Load(problems);
    return problems;
}

namespace {

template <typename Row, typename Field>
void CheckModelsOf(const TableAsset<Row>& table, const char* field, const char* prefix, Field name,
                   std::vector<std::string>& problems) {
    const LookStore& store = Looks::Current();
    for (size_t i = 0; i < table.dataArray.size(); ++i) {
        // A car named "Taxi" with the prefix "Car." is looked up as "Car.Taxi"; a miss is reported
        // with the row's index and id so that the table line can be found.
        const std::string model = prefix + name(table.dataArray[i]);
        if (Looks::Find(store, "Models", model)) continue;
        problems.push_back(ProblemLine(TableFile<Row>(), table.RowIndexOf(i), table.dataArray[i].id, field,
                                       "no model \"" + model + "\" in Scene/Looks (it would be drawn as a plain box)"));
    }
}

// The models that table rows name: a car's is "Car.<car>", an enemy's "Enemy.<bodyprefab>".
void CheckModelRefs(std::vector<std::string>& problems) {
    Looks::Reload();  // the files as they are now, even in a folder read before
    // Content without any model (a table fixture) has nothing to hold the rows to; the
    // models the code asks for are reported missing by the look check itself.
    if (LookNames(Looks::Current(), "Models").empty()) return;
    std::vector<std::string> tableProblems;  // reported by CheckTables
    // Loads from the current asset root, so the caller's ScopedAssetRoot must still be alive.
    const TableSet tables = TableSet::Load(tableProblems);
    CheckModelsOf(tables.carTable, "car", "Car.", [](const CarTableData& row) { return row.car; }, problems);
    CheckModelsOf(tables.aiTable, "car", "Car.", [](const AiTableData& row) { return row.car; }, problems);
    CheckModelsOf(tables.enemyTable, "bodyprefab", "Enemy.", [](const EnemyTableData& row) { return row.bodyprefab; },
                  problems);
}

}  // namespace

std::vector<std::string> DataCheck::CheckSceneFiles(const std::string& dir) {
    namespace fs = std::filesystem;
    std::vector<fs::path> files;
    std::error_code ec;
    // With the error code, a missing Scene folder gives an empty loop instead of an exception.
    for (const auto& entry : fs::directory_iterator(fs::path(dir) / "Scene", ec)) {
        if (entry.path().extension() == ".json") files.push_back(entry.path());
    }
    // Directory order is unspecified; sorting keeps the report the same from run to run.
    std::sort(files.begin(), files.end());
    std::vector<std::string> problems;
    for (const fs::path& path : files) {
        const std::string file = "Scene/" + path.filename().string();
        std::ifstream in(path, std::ios::binary);
        std::optional<std::string> text;
        if (in) text = std::string(std::istreambuf_iterator<char>(in), {});
        if (!text) {
            problems.push_back(file + ": cannot be read");
            continue;
        }
        JsonError error;
        const std::optional<nlohmann::json> doc = ParseJson(*text, error);
        if (!doc) {
            problems.push_back(file + ": malformed JSON at " + error.Describe());
            continue;
        }
        // The loop below needs it.key(), which nlohmann::json offers only for objects, so other
        // documents stop here.
        if (!doc->is_object()) {
            problems.push_back(file + ": the top level must be an object of sections");
            continue;
        }
        for (auto it = doc->begin(); it != doc->end(); ++it) {
            if (!it->is_object()) problems.push_back(file + ": section \"" + it.key() + "\" must be an object");
        }
    }
    const ScopedAssetRoot root(dir);
    // If the folder is not accepted as an asset root, the problems of the files alone are
    // returned.
    if (root.Ok()) {
        const std::vector<std::string> looks = Looks::Check();
        problems.insert(problems.end(), looks.begin(), looks.end());
        CheckModelRefs(problems);
    }
    return problems;
}

std::vector<std::string> DataCheck::CheckAll(const std::string& dir, const std::vector<std::string>& codes) {
    std::vector<std::string> problems = CheckTables(dir);
    // Localization is checked only when codes are given; scene files need their own call to
    // CheckSceneFiles.
    if (!codes.empty()) {
        const std::vector<std::string> more = CheckLocalization(dir, codes);
        problems.insert(problems.end(), more.begin(), more.end());
    }
    return problems;
}

std::string DataCheck::Summary(const std::vector<std::string>& problems) {
    if (problems.empty()) return "game data OK";
    return std::to_string(problems.size()) + (problems.size() == 1 ? " problem" : " problems") + " in the game data";
}

}  // namespace wm
