#pragma once
// The generic id-keyed table of info records, kept in the asset's row order.
// Records are shared: screens may hold on to them after the table is replaced.

#include <algorithm>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "platform/engine/Log.h"

namespace wm {

template <typename T>
class InfoTable {
public:
    using Ptr = std::shared_ptr<T>;

    explicit InfoTable(std::string name) : tableName(std::move(name)) {}
    virtual ~InfoTable() = default;

    const std::string& TableName() const { return tableName; }

    // The record under `id`; null (and an error line) when there is none, so
    // callers that are not sure ask IsExist first.
    Ptr GetInfo(const std::string& id) const {
        const auto it = m_positions.find(id);
        if (it == m_positions.end()) {
            Log::Error(tableName + ": no record \"" + id + "\"");
            return nullptr;
        }
        return infoDictionary[it->second];
    }
    bool IsExist(const std::string& id) const { return m_positions.count(id) != 0; }
    int GetLength() const { return static_cast<int>(infoDictionary.size()); }
    std::vector<Ptr> GetArray() const { return infoDictionary; }

    // Positions start..end inclusive, limited to the records there are.
    std::vector<Ptr> GetArray(int start, int end) const {
        start = std::max(start, 0);
        end = std::min(end, GetLength() - 1);
        if (start > end) return {};
        return std::vector<Ptr>(infoDictionary.begin() + start, infoDictionary.begin() + end + 1);
    }

    // The record at a position; past the end the last one (the last stage is
    // replayed once every stage is cleared). Null only for an empty table.
    Ptr GetInfoToIndex(int index) const {
        if (infoDictionary.empty()) return nullptr;
        const int clamped = std::clamp(index, 0, GetLength() - 1);
        return infoDictionary[static_cast<size_t>(clamped)];
    }

protected:
    // False when the key is taken; the first record keeps it.
    bool AddInfo(const std::string& key, Ptr info) {
        if (!m_positions.try_emplace(key, infoDictionary.size()).second) {
            Log::Error(tableName + ": duplicate key \"" + key + "\" ignored");
            return false;
        }
        infoDictionary.push_back(std::move(info));
        return true;
    }
    Ptr Find(const std::string& key) const {
        const auto it = m_positions.find(key);
        return it == m_positions.end() ? nullptr : infoDictionary[it->second];
    }

    std::string tableName;
    // Records in position order; m_positions maps each key to its position.
    std::vector<Ptr> infoDictionary;

private:
    std::unordered_map<std::string, size_t> m_positions;
};

}  // namespace wm
