#include "data/DataCheck.h"

#include "data/TableSet.h"
#include "platform/engine/Assets.h"

namespace wm {

// Switches the asset root for the length of a check and puts the old one back.
class ScopedAssetRoot {
public:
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

std::vector<std::string> DataCheck::CheckAll(const std::string& dir, const std::vector<std::string>& codes) {
    std::vector<std::string> problems = CheckTables(dir);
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
