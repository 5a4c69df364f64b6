#pragma once
// The typed key-value save store over SQLite. Every value is stored with its
// type; reading a key as another type logs it and behaves as if the key were
// absent. Writes go straight to the file unless a transaction is open: a full
// save is one transaction, so a crash in the middle leaves the previous save whole.

#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

struct sqlite3;

namespace wm {

enum class SaveValueType { Int, Bool, StringArray, IntMap, IntArrayMap, StringArrayMap };

class SaveStore {
public:
    SaveStore() = default;
    ~SaveStore();
    SaveStore(const SaveStore&) = delete;
    SaveStore& operator=(const SaveStore&) = delete;

    // The process-wide store the game uses.
    static SaveStore& Main();
    // Where the game keeps its save: $XDG_DATA_HOME/wrackmoor/save.db, else ~/.local/share/wrackmoor/save.db.
    static std::string DefaultPath();
    // "int", "bool", "string array", ... for log lines.
    static const char* TypeName(SaveValueType type);

    // Opens (creating folders and file as needed). A file that is not a usable
    // database is moved aside to PATH.corrupt-N and a fresh one is started; the
    // message says so. Returns false only when no store can be had at all.
    bool Open(const std::string& path, std::string* message = nullptr);
    void Close();
    bool IsOpen() const { return m_db != nullptr; }
    // Open, but the file or its folder cannot be written: values read, every write and Commit is refused.
    bool IsReadOnly() const { return m_db != nullptr && m_readOnly; }
    const std::string& FilePath() const { return m_path; }

    void SetInt(const std::string& key, int value);
    void SetBool(const std::string& key, bool value);
    void SetStringArray(const std::string& key, const std::vector<std::string>& value);
    void SetIntMap(const std::string& key, const std::map<std::string, int>& value);
    void SetIntArrayMap(const std::string& key, const std::map<std::string, std::vector<int>>& value);
    void SetStringArrayMap(const std::string& key, const std::map<std::string, std::vector<std::string>>& value);

    std::optional<int> GetInt(const std::string& key) const;
    std::optional<bool> GetBool(const std::string& key) const;
    std::optional<std::vector<std::string>> GetStringArray(const std::string& key) const;
    std::optional<std::map<std::string, int>> GetIntMap(const std::string& key) const;
    std::optional<std::map<std::string, std::vector<int>>> GetIntArrayMap(const std::string& key) const;
    std::optional<std::map<std::string, std::vector<std::string>>> GetStringArrayMap(const std::string& key) const;

    bool HasKey(const std::string& key) const;
    std::optional<SaveValueType> TypeOf(const std::string& key) const;
    void DeleteKey(const std::string& key);
    // Renames the row of `key`, whatever it holds, to "KEY.unreadable-N" so a damaged value is kept
    // for recovery instead of being written over; the new key, or nothing when there was no row.
    std::optional<std::string> KeepAside(const std::string& key);
    void DeleteAll();

    // Nesting is counted; only the outermost Commit writes. A Rollback at any
    // depth dooms the whole transaction: the outermost Commit then discards it
    // and returns false, so a half-finished save never reaches the file.
    void BeginTransaction();
    bool Commit();
    void Rollback();
    int TransactionDepth() const { return m_transactionDepth; }
    // Called after every transaction that reached the file (the crash test keeps a journal of them).
    void SetCommitListener(std::function<void()> listener) { m_onCommit = std::move(listener); }

private:
    enum class OpenResult { Ok, Corrupt, Failed };
    OpenResult TryOpen(std::string* error);
    OpenResult TryOpen(std::string* error, bool asItStands);
    bool MoveAside(std::string* movedTo, std::string* error) const;
    bool Usable() const;
    bool Exec(const char* sql) const;
    void Put(const std::string& key, SaveValueType type, const std::string& json);
    std::optional<std::string> Fetch(const std::string& key, SaveValueType type) const;

    sqlite3* m_db = nullptr;
    std::string m_path;
    bool m_readOnly = false;
    bool m_cannotWrite = false;  // the last failed open failed for want of write access
    int m_transactionDepth = 0;
    bool m_rollbackOnly = false;
    std::function<void()> m_onCommit;
    mutable bool m_warnedClosed = false;
};

}  // namespace wm
