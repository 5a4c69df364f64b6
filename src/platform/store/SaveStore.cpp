/*
 * Stores typed values as JSON text in one SQLite table, kv, with a number beside each value that
 * says which type it is. Opening checks the file before writing to it; a broken or foreign
 * database is renamed and a fresh one started, while a file that can only be read still serves
 * reads. Setters serialise and go through Put(), getters go through Fetch() for the type check and
 * Decode() for the shape check, and anything that fails either is reported as absent. Nested
 * transactions are counted onto a single SQLite transaction, so only the outermost Commit() makes
 * changes permanent.
 */
#include "platform/store/SaveStore.h"

#include <sqlite3.h>

#include <climits>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <nlohmann/json.hpp>
#include <system_error>

#include "platform/engine/Log.h"

namespace wm {
namespace {

namespace fs = std::filesystem;
using nlohmann::json;

// One prepared statement, finalised on every path out of the caller.
class Statement {
public:
    Statement(sqlite3* db, const char* sql) : m_db(db) {
        // A failed prepare leaves the statement null: Bind() then does nothing and Step() returns
        // SQLITE_ERROR, so callers need only check the result of Step().
        if (sqlite3_prepare_v2(db, sql, -1, &m_stmt, nullptr) != SQLITE_OK) m_stmt = nullptr;
    }
    ~Statement() { sqlite3_finalize(m_stmt); }
    Statement(const Statement&) = delete;
    Statement& operator=(const Statement&) = delete;

    bool Ok() const { return m_stmt != nullptr; }
    void Bind(int index, const std::string& text) {
        // SQLITE_TRANSIENT makes SQLite copy the bytes, so the string may die before Step().
        // Passing the length keeps text with embedded zero bytes whole.
        if (m_stmt) sqlite3_bind_text(m_stmt, index, text.data(), static_cast<int>(text.size()), SQLITE_TRANSIENT);
    }
    void Bind(int index, int value) {
        if (m_stmt) sqlite3_bind_int(m_stmt, index, value);
    }
    int Step() { return m_stmt ? sqlite3_step(m_stmt) : SQLITE_ERROR; }
    int ColumnInt(int column) const { return sqlite3_column_int(m_stmt, column); }
    std::optional<std::string> ColumnText(int column) const {
        // SQLite's pointer is valid only until the next step or finalise, hence the copy. The byte
        // count is asked for after the text, since fetching the text may convert the value and
        // change its length. An SQL NULL becomes nullopt, distinct from an empty string.
        const unsigned char* text = sqlite3_column_text(m_stmt, column);
        if (!text) return std::nullopt;
        return std::string(reinterpret_cast<const char*>(text), static_cast<size_t>(sqlite3_column_bytes(m_stmt, column)));
    }
    // This is the connection's latest error, not the statement's own, so read it before making
    // another call on the same database.
    std::string Error() const { return sqlite3_errmsg(m_db); }

private:
    sqlite3* m_db;
    sqlite3_stmt* m_stmt = nullptr;
};

// Extended result codes carry the primary code in their low byte, so both kinds can be passed in.
// SQLITE_CORRUPT_VTAB is 267, and 267 & 0xff is 11, SQLITE_CORRUPT.
bool IsCorruptCode(int code) {
    const int primary = code & 0xff;
    return primary == SQLITE_NOTADB || primary == SQLITE_CORRUPT;
}

// SQLITE_CANTOPEN counts as well, because that is what SQLite can answer when the folder does not
// let it create a journal file.
bool IsReadOnlyCode(int code) {
    const int primary = code & 0xff;
    return primary == SQLITE_READONLY || primary == SQLITE_CANTOPEN || primary == SQLITE_PERM ||
           primary == SQLITE_AUTH;
}

// Empty when `db` is a save store or still empty; otherwise what makes it someone else's database.
std::string ForeignShape(sqlite3* db) {
    // A new file has no tables at all, so hasKv stays false and the database is accepted as empty.
    // SQLite's internal tables are filtered out by the query.
    bool hasKv = false;
    {
        Statement tables(db, "SELECT name FROM sqlite_master WHERE type = 'table' AND name NOT LIKE 'sqlite_%'");
        while (tables.Step() == SQLITE_ROW) {
            const std::string name = tables.ColumnText(0).value_or("");
            if (name != "kv") return "it holds a table \"" + name + "\" that a save never has";
            hasKv = true;
        }
    }
    if (!hasKv) return {};
    // Every column must be there, and the key must be the primary key: without it a write appends a second row.
    Statement columns(db, "SELECT name, pk FROM pragma_table_info('kv')");
    std::map<std::string, int> found;
    while (columns.Step() == SQLITE_ROW) found[columns.ColumnText(0).value_or("")] = columns.ColumnInt(1);
    for (const char* column : {"key", "type", "value"}) {
        if (!found.count(column)) return std::string("its kv table has no column \"") + column + "\"";
    }
    // All three names were found above, so any other count means extra columns.
    if (found.size() != 3) return "its kv table has other columns than key, type and value";
    // pk is the 1-based position of a column within the primary key and 0 outside it. A composite
    // key over key and type would report 1 and 2, and is refused because one key could then have
    // several rows.
    if (found["key"] != 1 || found["type"] != 0 || found["value"] != 0)
        return "the key of its kv table is not the primary key";
    return {};
}

std::string Quoted(const std::string& key) { return "\"" + key + "\""; }

// Names and keys come from data and may hold broken UTF-8; keep the value rather than lose the write.
std::string Dump(const json& value, const std::string& key) {
    try {
        // The default dump() throws on broken UTF-8. The retry below uses the same compact layout
        // but puts the Unicode replacement character where the bad bytes were.
        return value.dump();
    } catch (const json::type_error&) {
        Log::Warning("SaveStore: key " + Quoted(key) + " holds text that is not valid UTF-8; bad bytes were replaced");
        return value.dump(-1, ' ', false, json::error_handler_t::replace);
    }
}

// Accepts whole numbers that fit an int and refuses the rest, fractions included. The unsigned
// test has to come first: is_number_integer() is also true for unsigned values, and
// 18446744073709551615 read as int64 would turn into -1. The parser stores 3000000000 as unsigned,
// so it is refused for exceeding 2147483647, while -5 takes the signed path.
bool AsInt(const json& j, int& out) {
    if (j.is_number_unsigned()) {
        const auto v = j.get<std::uint64_t>();
        if (v > static_cast<std::uint64_t>(INT_MAX)) return false;
        out = static_cast<int>(v);
        return true;
    }
    if (!j.is_number_integer()) return false;
    const auto v = j.get<std::int64_t>();
    if (v < INT_MIN || v > INT_MAX) return false;
    out = static_cast<int>(v);
    return true;
}

// One bad element refuses the whole array. `out` may then be half filled, so callers must look at
// it only on true; Decode() and AsMap() drop it otherwise.
bool AsIntArray(const json& j, std::vector<int>& out) {
    if (!j.is_array()) return false;
    out.clear();
    for (const json& e : j) {
        int v = 0;
        if (!AsInt(e, v)) return false;
        out.push_back(v);
    }
    return true;
}

bool AsStringArray(const json& j, std::vector<std::string>& out) {
    if (!j.is_array()) return false;
    out.clear();
    for (const json& e : j) {
        if (!e.is_string()) return false;
        out.push_back(e.get<std::string>());
    }
    return true;
}

// `element` converts one JSON value into a V and returns false to refuse it, which refuses the
// whole map. Passing AsIntArray or AsStringArray here gives the nested map types.
template <typename V, typename F>
bool AsMap(const json& j, std::map<std::string, V>& out, F element) {
    if (!j.is_object()) return false;
    out.clear();
    for (auto it = j.begin(); it != j.end(); ++it) {
        V v{};
        if (!element(it.value(), v)) return false;
        out.emplace(it.key(), std::move(v));
    }
    return true;
}

// Parses a stored value; a value that does not have the shape of its type is logged and treated as absent.
template <typename T, typename F>
std::optional<T> Decode(const std::string& key, SaveValueType type, const std::optional<std::string>& text, F convert) {
    // Nothing is logged for missing text: either the key does not exist, which is normal, or
    // Fetch() has already warned.
    if (!text) return std::nullopt;
    // The last argument turns exceptions off; malformed JSON comes back as a discarded value and
    // is handled like a wrong shape.
    const json j = json::parse(*text, nullptr, false);
    T out{};
    if (!j.is_discarded() && convert(j, out)) return out;
    Log::Warning("SaveStore: key " + Quoted(key) + " holds an unreadable " + SaveStore::TypeName(type) +
                 " value; it is treated as absent");
    return std::nullopt;
}

}  // namespace

SaveStore::~SaveStore() {
    // Quiet on purpose: this may run during static destruction, after the log is gone.
    // Closing rolls back an unfinished transaction by itself.
    if (m_db) sqlite3_close_v2(m_db);
}

SaveStore& SaveStore::Main() {
    // Built on the first call and destroyed with the other statics at exit, which is the case the
    // destructor stays quiet for.
    static SaveStore store;
    return store;
}

std::string SaveStore::DefaultPath() {
    const char* xdg = std::getenv("XDG_DATA_HOME");
    // A relative XDG_DATA_HOME is skipped, as the XDG rules ask, so the save does not depend on
    // the working directory. With XDG_DATA_HOME=data and HOME=/home/u the result is
    // /home/u/.local/share/wrackmoor/save.db. Only without a usable HOME does the path become
    // relative.
    if (xdg && xdg[0] == '/') return (fs::path(xdg) / "wrackmoor" / "save.db").string();
    const char* home = std::getenv("HOME");
    if (home && home[0] != '\0') return (fs::path(home) / ".local/share/wrackmoor/save.db").string();
    return "wrackmoor-save.db";
}

const char* SaveStore::TypeName(SaveValueType type) {
    switch (type) {
        case SaveValueType::Int: return "int";
        case SaveValueType::Bool: return "bool";
        case SaveValueType::StringArray: return "string array";
        case SaveValueType::IntMap: return "map string->int";
        case SaveValueType::IntArrayMap: return "map string->int array";
        case SaveValueType::StringArrayMap: return "map string->string array";
    }
    // Reached only by a number cast to the enum that matches no enumerator.
    return "unknown";
}

// Tries a normal read-write open first and falls back to a read-only one when the failure was
// about write access. If the fallback does not succeed either, the first result and its error text
// stand, so Open() does not move a file aside because of what the second attempt found.
SaveStore::OpenResult SaveStore::TryOpen(std::string* error) {
    const OpenResult result = TryOpen(error, false);
    if (result != OpenResult::Failed || !m_cannotWrite) return result;
    // In a folder we may not write, SQLite cannot make its journal files even to read; the file alone still holds
    // every committed save (closing folds the journal back into it), so it is read as it stands.
    std::string readOnlyError;
    if (TryOpen(&readOnlyError, true) == OpenResult::Ok) return OpenResult::Ok;
    return result;
}

SaveStore::OpenResult SaveStore::TryOpen(std::string* error, bool asItStands) {
    // Describes the latest attempt only; the fail lambda below sets it again from the error code.
    m_cannotWrite = false;
    sqlite3* db = nullptr;
    std::string uri = "file:";
    for (const char c : m_path) {
        // In a file URI these three characters would start an escape, a query or a fragment. A
        // path of saves?1.db becomes saves%3F1.db. The buffer holds the percent sign, two digits
        // and the terminator. The read-write open takes the plain path and needs no escaping.
        if (c == '%' || c == '?' || c == '#') {
            char hex[4];
            std::snprintf(hex, sizeof hex, "%%%02X", static_cast<unsigned>(static_cast<unsigned char>(c)));
            uri += hex;
        } else {
            uri += c;
        }
    }
    // `immutable` tells SQLite that the file cannot change, so it takes no locks and does not look
    // for journal files.
    uri += "?immutable=1";
    const int rc = asItStands ? sqlite3_open_v2(uri.c_str(), &db, SQLITE_OPEN_READONLY | SQLITE_OPEN_URI, nullptr)
                              : sqlite3_open_v2(m_path.c_str(), &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
    // SQLite usually returns a handle even when opening fails. It holds the error text and still
    // has to be closed; closing a null handle does nothing.
    if (rc != SQLITE_OK) {
        *error = db ? sqlite3_errmsg(db) : sqlite3_errstr(rc);
        sqlite3_close_v2(db);
        return OpenResult::Failed;
    }
    sqlite3_extended_result_codes(db, 1);
    // Waits up to 2000 ms for another connection's lock before a call gives up with SQLITE_BUSY.
    sqlite3_busy_timeout(db, 2000);

    // The code decides the file's fate: Corrupt lets Open() rename it, Failed leaves it where it
    // is. `what` is already a copy of SQLite's message, which would not outlive the handle. A
    // Statement of the caller may still be alive here; sqlite3_close_v2 puts off the real close
    // until it is finalised, where sqlite3_close would refuse.
    auto fail = [&](int code, const std::string& what) {
        *error = what;
        m_cannotWrite = IsReadOnlyCode(code);
        sqlite3_close_v2(db);
        return IsCorruptCode(code) ? OpenResult::Corrupt : OpenResult::Failed;
    };

    // Checks only read: a file we end up moving aside must keep every byte it had.
    // Garbage and truncated files fail the check of the whole tree.
    {
        // Opening alone does not read the file, so this is the first point where a file that is
        // not a database shows itself. A sound or brand-new one yields a single row "ok";
        // otherwise the first problem found goes into the message.
        Statement check(db, "PRAGMA quick_check");
        if (!check.Ok()) return fail(sqlite3_extended_errcode(db), sqlite3_errmsg(db));
        const int step = check.Step();
        if (step != SQLITE_ROW) return fail(sqlite3_extended_errcode(db), sqlite3_errmsg(db));
        const std::string verdict = check.ColumnText(0).value_or("");
        if (verdict != "ok") return fail(SQLITE_CORRUPT, "integrity check failed: " + verdict);
    }
    // A database of some other shape is not ours to write into; it is moved aside like a broken one.
    if (const std::string foreign = ForeignShape(db); !foreign.empty())
        return fail(SQLITE_NOTADB, "not a save store: " + foreign);

    // A file we may read but not write (read-only file or folder): the profile still loads, nothing claims to save.
    bool readOnly = asItStands || sqlite3_db_readonly(db, "main") == 1;
    if (!readOnly) {
        // The journal mode must change outside a transaction, so it comes before BEGIN. BEGIN
        // IMMEDIATE takes the write lock even when the table already exists, so a store that
        // cannot be written is noticed now and not at the first save. FULL syncs the log at each
        // commit.
        const char* setup =
            "PRAGMA journal_mode=WAL;"
            "PRAGMA synchronous=FULL;"
            "BEGIN IMMEDIATE;"
            "CREATE TABLE IF NOT EXISTS kv(key TEXT PRIMARY KEY NOT NULL, type INTEGER NOT NULL, value TEXT NOT NULL);"
            "COMMIT;";
        if (sqlite3_exec(db, setup, nullptr, nullptr, nullptr) != SQLITE_OK) {
            const int code = sqlite3_extended_errcode(db);
            if (!IsReadOnlyCode(code)) return fail(code, sqlite3_errmsg(db));
            // sqlite3_exec stops at the first failing statement, which may leave the transaction
            // open. Autocommit is off exactly while one is.
            if (!sqlite3_get_autocommit(db)) sqlite3_exec(db, "ROLLBACK", nullptr, nullptr, nullptr);
            readOnly = true;
        }
    }
    // The members change only after every check has passed; a failed attempt has closed its own
    // handle and leaves m_db as it was.
    m_db = db;
    m_readOnly = readOnly;
    return OpenResult::Ok;
}

bool SaveStore::MoveAside(std::string* movedTo, std::string* error) const {
    std::error_code ec;
    for (int n = 1; n < 10000; ++n) {
        const std::string target = m_path + ".corrupt-" + std::to_string(n);
        // A leftover -wal file also blocks a name, since SQLite would take it for the journal of
        // the database moved there.
        if (fs::exists(target, ec) || fs::exists(target + "-wal", ec)) continue;
        fs::rename(m_path, target, ec);
        if (ec) {
            *error = ec.message();
            return false;
        }
        // The journal files belong to the broken database; kept beside it under SQLite's own naming.
        for (const char* suffix : {"-wal", "-shm"}) {
            if (fs::exists(m_path + suffix, ec)) fs::rename(m_path + suffix, target + suffix, ec);
        }
        *movedTo = target;
        return true;
    }
    *error = "too many earlier corrupt saves beside it";
    return false;
}

// Returns true when the store can at least be read. A true result with a non-empty `message` means
// that the old file was moved aside and the store started empty; a read-only open returns true
// with no message.
bool SaveStore::Open(const std::string& path, std::string* message) {
    Close();
    m_path = path;
    m_warnedClosed = false;
    auto report = [&](LogLevel level, const std::string& text) {
        Log::Write(level, text);
        if (message) *message = text;
    };
    if (message) message->clear();

    std::error_code ec;
    const fs::path parent = fs::path(path).parent_path();
    // A bare file name has no parent and needs no folder. An existing folder is not an error.
    if (!parent.empty()) fs::create_directories(parent, ec);
    if (ec) {
        report(LogLevel::Error, "SaveStore: cannot create the folder of " + path + ": " + ec.message());
        return false;
    }

    std::string error;
    const OpenResult first = TryOpen(&error);
    if (first == OpenResult::Ok) return true;
    if (first == OpenResult::Failed) {
        report(LogLevel::Error, "SaveStore: cannot open " + path + ": " + error);
        return false;
    }

    std::string movedTo;
    std::string moveError;
    if (!MoveAside(&movedTo, &moveError)) {
        // Never write over a save we could not move: it may still be recoverable.
        report(LogLevel::Error, "SaveStore: " + path + " is not a usable save (" + error +
                                    ") and could not be moved aside: " + moveError);
        return false;
    }
    std::string retryError;
    // The path is free after the move, so this attempt creates a new file.
    if (TryOpen(&retryError) != OpenResult::Ok) {
        report(LogLevel::Error, "SaveStore: " + path + " was moved to " + movedTo +
                                    " but a fresh save could not be started: " + retryError);
        return false;
    }
    report(LogLevel::Warning, "SaveStore: " + path + " is not a usable save (" + error + "); it was moved to " +
                                  movedTo + " and a fresh save was started");
    return true;
}

void SaveStore::Close() {
    if (!m_db) return;
    if (m_transactionDepth > 0) {
        Log::Warning("SaveStore: " + m_path + " closed inside an unfinished save; its changes are discarded");
        // Has to run while the handle is still open. The depth is reset below, so the next Open()
        // starts outside any transaction.
        Exec("ROLLBACK");
    }
    sqlite3_close_v2(m_db);
    m_db = nullptr;
    m_readOnly = false;
    m_transactionDepth = 0;
    m_rollbackOnly = false;
}

// Every method that changes rows asks this first. It warns once per Open(), so a game that keeps
// saving into a closed or read-only store does not flood the log.
bool SaveStore::Usable() const {
    if (m_db && !m_readOnly) return true;
    if (!m_warnedClosed) {
        m_warnedClosed = true;
        Log::Warning(m_db ? "SaveStore: " + m_path + " cannot be written; changes are not saved"
                          : std::string("SaveStore: the save store is not open; changes are not saved"));
    }
    return false;
}

bool SaveStore::Exec(const char* sql) const {
    char* error = nullptr;
    if (sqlite3_exec(m_db, sql, nullptr, nullptr, &error) == SQLITE_OK) return true;
    Log::Error(std::string("SaveStore: \"") + sql + "\" failed on " + m_path + ": " + (error ? error : "?"));
    // SQLite allocated the message, so SQLite has to free it.
    sqlite3_free(error);
    return false;
}

// Replacing relies on key being the primary key, which TryOpen() has verified: an existing row is
// swapped for the new one, type included, so a key may change its type. Outside a transaction each
// call commits by itself.
void SaveStore::Put(const std::string& key, SaveValueType type, const std::string& json) {
    if (!Usable()) return;
    Statement put(m_db, "INSERT OR REPLACE INTO kv(key, type, value) VALUES(?1, ?2, ?3)");
    put.Bind(1, key);
    put.Bind(2, static_cast<int>(type));
    put.Bind(3, json);
    if (put.Step() != SQLITE_DONE) Log::Error("SaveStore: could not write key " + Quoted(key) + ": " + put.Error());
}

std::optional<std::string> SaveStore::Fetch(const std::string& key, SaveValueType type) const {
    if (!m_db) return std::nullopt;
    Statement get(m_db, "SELECT type, value FROM kv WHERE key = ?1");
    get.Bind(1, key);
    const int rc = get.Step();
    // SQLITE_DONE without a row means that the key does not exist, which is normal and not logged.
    if (rc == SQLITE_DONE) return std::nullopt;
    if (rc != SQLITE_ROW) {
        Log::Error("SaveStore: could not read key " + Quoted(key) + ": " + get.Error());
        return std::nullopt;
    }
    const int stored = get.ColumnInt(0);
    if (stored != static_cast<int>(type)) {
        // The enum's numeric values are stored on disk, so existing enumerators must keep theirs.
        // StringArrayMap is the upper bound here and in TypeOf(); a type added after it has to
        // move both.
        const bool known = stored >= 0 && stored <= static_cast<int>(SaveValueType::StringArrayMap);
        const std::string storedName =
            known ? TypeName(static_cast<SaveValueType>(stored)) : "unknown type " + std::to_string(stored);
        Log::Warning("SaveStore: key " + Quoted(key) + " holds " + storedName + " but was read as " +
                     TypeName(type) + "; it is treated as absent");
        return std::nullopt;
    }
    std::optional<std::string> value = get.ColumnText(1);
    if (!value) {
        Log::Warning("SaveStore: key " + Quoted(key) + " has no value; it is treated as absent");
    }
    return value;
}

// Numbers and booleans hold no text, so dump() cannot meet bad UTF-8 here and Dump() is not
// needed.
void SaveStore::SetInt(const std::string& key, int value) { Put(key, SaveValueType::Int, json(value).dump()); }

void SaveStore::SetBool(const std::string& key, bool value) { Put(key, SaveValueType::Bool, json(value).dump()); }

void SaveStore::SetStringArray(const std::string& key, const std::vector<std::string>& value) {
    Put(key, SaveValueType::StringArray, Dump(json(value), key));
}

void SaveStore::SetIntMap(const std::string& key, const std::map<std::string, int>& value) {
    Put(key, SaveValueType::IntMap, Dump(json(value), key));
}

void SaveStore::SetIntArrayMap(const std::string& key, const std::map<std::string, std::vector<int>>& value) {
    Put(key, SaveValueType::IntArrayMap, Dump(json(value), key));
}

void SaveStore::SetStringArrayMap(const std::string& key,
                                  const std::map<std::string, std::vector<std::string>>& value) {
    Put(key, SaveValueType::StringArrayMap, Dump(json(value), key));
}

std::optional<int> SaveStore::GetInt(const std::string& key) const {
    const SaveValueType type = SaveValueType::Int;
    return Decode<int>(key, type, Fetch(key, type), AsInt);
}

std::optional<bool> SaveStore::GetBool(const std::string& key) const {
    const SaveValueType type = SaveValueType::Bool;
    // Only a JSON true or false is accepted; a stored 1 counts as unreadable.
    return Decode<bool>(key, type, Fetch(key, type), [](const json& j, bool& out) {
        if (!j.is_boolean()) return false;
        out = j.get<bool>();
        return true;
    });
}

std::optional<std::vector<std::string>> SaveStore::GetStringArray(const std::string& key) const {
    const SaveValueType type = SaveValueType::StringArray;
    return Decode<std::vector<std::string>>(key, type, Fetch(key, type), AsStringArray);
}

std::optional<std::map<std::string, int>> SaveStore::GetIntMap(const std::string& key) const {
    const SaveValueType type = SaveValueType::IntMap;
    // The lambda fixes the element type and converter, giving Decode() the two-argument form it
    // calls.
    return Decode<std::map<std::string, int>>(key, type, Fetch(key, type), [](const json& j, auto& out) {
        return AsMap<int>(j, out, AsInt);
    });
}

std::optional<std::map<std::string, std::vector<int>>> SaveStore::GetIntArrayMap(const std::string& key) const {
    const SaveValueType type = SaveValueType::IntArrayMap;
    return Decode<std::map<std::string, std::vector<int>>>(
        key, type, Fetch(key, type), [](const json& j, auto& out) { return AsMap<std::vector<int>>(j, out, AsIntArray); });
}

std::optional<std::map<std::string, std::vector<std::string>>> SaveStore::GetStringArrayMap(
    const std::string& key) const {
    const SaveValueType type = SaveValueType::StringArrayMap;
    return Decode<std::map<std::string, std::vector<std::string>>>(
        key, type, Fetch(key, type),
        [](const json& j, auto& out) { return AsMap<std::vector<std::string>>(j, out, AsStringArray); });
}

// Looks at the stored type number and not at the value, so a getter may still return nullopt for a
// key that this reports as present.
bool SaveStore::HasKey(const std::string& key) const { return TypeOf(key).has_value(); }

std::optional<SaveValueType> SaveStore::TypeOf(const std::string& key) const {
    if (!m_db) return std::nullopt;
    Statement get(m_db, "SELECT type FROM kv WHERE key = ?1");
    get.Bind(1, key);
    if (get.Step() != SQLITE_ROW) return std::nullopt;
    const int stored = get.ColumnInt(0);
    // A number outside the enum makes the key look missing, without a log line.
    if (stored < 0 || stored > static_cast<int>(SaveValueType::StringArrayMap)) return std::nullopt;
    return static_cast<SaveValueType>(stored);
}

// Renames the row, keeping its type and value, so the original key is free for new data. "quests"
// becomes "quests.unreadable-1", or -2 when that name is taken. Returns the new name, or nullopt
// when nothing was moved.
std::optional<std::string> SaveStore::KeepAside(const std::string& key) {
    if (!Usable()) return std::nullopt;
    for (int n = 1; n < 10000; ++n) {
        const std::string target = key + ".unreadable-" + std::to_string(n);
        Statement taken(m_db, "SELECT 1 FROM kv WHERE key = ?1");
        taken.Bind(1, target);
        if (taken.Step() == SQLITE_ROW) continue;
        Statement move(m_db, "UPDATE kv SET key = ?2 WHERE key = ?1");
        move.Bind(1, key);
        move.Bind(2, target);
        if (move.Step() != SQLITE_DONE) {
            Log::Error("SaveStore: could not keep key " + Quoted(key) + " aside: " + move.Error());
            return std::nullopt;
        }
        // An UPDATE that matches no row also ends in SQLITE_DONE; zero changes means that the key
        // was never there.
        if (sqlite3_changes(m_db) == 0) return std::nullopt;
        return target;
    }
    return std::nullopt;
}

void SaveStore::DeleteKey(const std::string& key) {
    if (!Usable()) return;
    Statement del(m_db, "DELETE FROM kv WHERE key = ?1");
    del.Bind(1, key);
    // Deleting a key that does not exist also ends in SQLITE_DONE and is not an error.
    if (del.Step() != SQLITE_DONE) Log::Error("SaveStore: could not delete key " + Quoted(key) + ": " + del.Error());
}

void SaveStore::DeleteAll() {
    if (!Usable()) return;
    // Removes the rows but keeps the table, and inside a transaction it can still be rolled back.
    Exec("DELETE FROM kv");
}

void SaveStore::BeginTransaction() {
    if (!Usable()) return;
    // Only the outermost call talks to SQLite; inner ones just count. IMMEDIATE takes the write
    // lock now, so a busy database shows here and not halfway through a save. If BEGIN fails, the
    // depth stays 0.
    if (m_transactionDepth == 0) {
        if (!Exec("BEGIN IMMEDIATE")) return;
        m_rollbackOnly = false;
    }
    ++m_transactionDepth;
}

bool SaveStore::Commit() {
    if (!m_db || m_readOnly) return false;
    if (m_transactionDepth == 0) {
        Log::Warning("SaveStore: Commit without BeginTransaction on " + m_path);
        return false;
    }
    // An inner commit writes nothing. After two BeginTransaction() calls the first Commit() goes
    // from 2 to 1 and returns true, meaning only that no part has been rolled back so far; the
    // second reaches 0 and issues COMMIT.
    if (--m_transactionDepth > 0) return !m_rollbackOnly;
    if (m_rollbackOnly) {
        m_rollbackOnly = false;
        Exec("ROLLBACK");
        Log::Warning("SaveStore: a part of the save was rolled back, so the whole save was discarded");
        return false;
    }
    if (Exec("COMMIT")) {
        // Runs after the data is committed and with the depth back at 0, so the callback may start
        // a transaction of its own. A single Put() outside a transaction does not trigger it.
        if (m_onCommit) m_onCommit();
        return true;
    }
    // The previous save stays as it was; the caller hears that this one did not make it.
    if (!sqlite3_get_autocommit(m_db)) Exec("ROLLBACK");
    return false;
}

void SaveStore::Rollback() {
    if (!m_db || m_readOnly) return;
    if (m_transactionDepth == 0) {
        Log::Warning("SaveStore: Rollback without BeginTransaction on " + m_path);
        return;
    }
    // There is one SQLite transaction for all levels, so an inner part cannot be undone alone. The
    // flag dooms the whole save instead: Begin, Begin, Rollback, Commit ends with ROLLBACK, and
    // that Commit() returns false.
    if (--m_transactionDepth > 0) {
        m_rollbackOnly = true;
        return;
    }
    m_rollbackOnly = false;
    Exec("ROLLBACK");
}

}  // namespace wm
