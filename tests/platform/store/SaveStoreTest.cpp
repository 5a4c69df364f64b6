/*
 * Exercises the save store against real SQLite files, each test in a temp folder of its own. The
 * fixture supplies the path, a store and a log capture; shared helpers write one set of values and
 * check it again, often after a reopen. Other helpers go round the store to plant bad rows or
 * whole broken files. The remaining tests cover nested transactions, read-only saves and a process
 * that ends mid-save, the last two in forked children that report by exit code.
 */
#include <gtest/gtest.h>
#include <sqlite3.h>
#include <sys/wait.h>
#include <unistd.h>

#include <climits>
#include <filesystem>
#include <fstream>
#include <iterator>

#include "platform/engine/Log.h"
#include "platform/store/SaveStore.h"

using namespace wm;
namespace fs = std::filesystem;

namespace {

// Reads the whole file as raw bytes; a file that cannot be opened gives an empty string, so
// callers check existence separately where it matters.
std::string ReadBytes(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

// Replaces the whole content of the file, and closes it on return so the store can open it
// straight away.
void WriteBytes(const fs::path& path, const std::string& bytes) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out << bytes;
}

// Each test gets its own folder and a muted log it can read back.
class SaveStoreTest : public ::testing::Test {
protected:
    void SetUp() override {
        Log::SetMuted(true);
        // Process id, suite and test name keep parallel runs apart. Parameterised tests have
        // slashes in their names, so the path may be several levels deep, which create_directories
        // takes care of.
        const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
        dir = fs::temp_directory_path() /
              ("wm_store_" + std::to_string(::getpid()) + "_" + info->test_suite_name() + "_" + info->name());
        fs::remove_all(dir);
        fs::create_directories(dir);
        path = (dir / "save.db").string();
    }
    void TearDown() override {
        // Closes the database before its folder is deleted, so no open connection is left on a
        // removed file.
        store.Close();
        fs::remove_all(dir);
        Log::SetMuted(false);
    }

    // Writes a row behind the store's back, as a damaged or foreign file would hold it.
    void RawRow(const std::string& key, int type, const std::string& value) {
        // Opens a second connection of its own, so it works while the store is open. The kv table
        // has to exist already, which means a test must call Open first.
        sqlite3* db = nullptr;
        ASSERT_EQ(sqlite3_open(path.c_str(), &db), SQLITE_OK);
        sqlite3_stmt* stmt = nullptr;
        // Key and value are bound rather than pasted into the statement, so the deliberately
        // broken values arrive exactly as written. An existing row with the same key is replaced.
        ASSERT_EQ(sqlite3_prepare_v2(db, "INSERT OR REPLACE INTO kv VALUES(?1, ?2, ?3)", -1, &stmt, nullptr), SQLITE_OK);
        sqlite3_bind_text(stmt, 1, key.c_str(), -1, SQLITE_TRANSIENT);
        sqlite3_bind_int(stmt, 2, type);
        sqlite3_bind_text(stmt, 3, value.c_str(), -1, SQLITE_TRANSIENT);
        EXPECT_EQ(sqlite3_step(stmt), SQLITE_DONE);
        sqlite3_finalize(stmt);
        sqlite3_close(db);
    }

    fs::path dir;
    std::string path;
    SaveStore store;
    LogCapture log;
};

// Shared test data with awkward members on purpose: non-ASCII text, a negative number and lists
// without elements.
const std::vector<std::string> kCars = {"C001", "C004", "차량-한글"};
const std::map<std::string, int> kSkillCards = {{"S001", 0}, {"S010", 7}, {"", -3}};
const std::map<std::string, std::vector<int>> kCarLevels = {{"C001", {0, 1, 2, 3, 4}}, {"C002", {}}};
const std::map<std::string, std::vector<std::string>> kLoadouts = {{"C001", {"S001", "", "", "", "", "S006"}},
                                                                   {"C009", {}}};

// Writes one fixed set that covers each value type. ExpectEveryType holds the matching
// expectations, so a change to one has to be made in the other.
void WriteEveryType(SaveStore& s) {
    s.SetInt("goldData", 1234);
    // The two ends of the int range would show a value narrowed or converted on its way through
    // storage.
    s.SetInt("min", INT_MIN);
    s.SetInt("max", INT_MAX);
    s.SetBool("tutorial", false);
    s.SetBool("BGMMute", true);
    s.SetStringArray("UnlockCars", kCars);
    s.SetStringArray("emptyList", {});
    s.SetIntMap("SkillSave", kSkillCards);
    s.SetIntArrayMap("CarUpLevel", kCarLevels);
    s.SetStringArrayMap("CarInfos", kLoadouts);
}

// The getters return optionals, so comparing with false or an empty list also proves the key is
// present; an absent value would not be equal.
void ExpectEveryType(const SaveStore& s) {
    EXPECT_EQ(s.GetInt("goldData"), 1234);
    EXPECT_EQ(s.GetInt("min"), INT_MIN);
    EXPECT_EQ(s.GetInt("max"), INT_MAX);
    EXPECT_EQ(s.GetBool("tutorial"), false);
    EXPECT_EQ(s.GetBool("BGMMute"), true);
    EXPECT_EQ(s.GetStringArray("UnlockCars"), kCars);
    EXPECT_EQ(s.GetStringArray("emptyList"), std::vector<std::string>{});
    EXPECT_EQ(s.GetIntMap("SkillSave"), kSkillCards);
    EXPECT_EQ(s.GetIntArrayMap("CarUpLevel"), kCarLevels);
    EXPECT_EQ(s.GetStringArrayMap("CarInfos"), kLoadouts);
}

}  // namespace

TEST_F(SaveStoreTest, EveryTypeRoundTripsAndSurvivesReopen) {
    ASSERT_TRUE(store.Open(path));
    WriteEveryType(store);
    ExpectEveryType(store);
    EXPECT_EQ(store.TypeOf("CarInfos"), SaveValueType::StringArrayMap);

    // Closing and reopening makes the second check depend on what reached the file, not on
    // anything the store object still holds.
    store.Close();
    EXPECT_FALSE(store.IsOpen());
    ASSERT_TRUE(store.Open(path));
    ExpectEveryType(store);
    EXPECT_EQ(log.Count(LogLevel::Warning), 0u);
    EXPECT_EQ(log.Count(LogLevel::Error), 0u);
}

// A key that was not stored is a normal situation, as on a first start, so unlike a wrong type it
// must not write a single log line.
TEST_F(SaveStoreTest, AbsentKeysAreQuietlyAbsent) {
    ASSERT_TRUE(store.Open(path));
    EXPECT_FALSE(store.HasKey("goldData"));
    EXPECT_EQ(store.GetInt("goldData"), std::nullopt);
    EXPECT_EQ(store.GetIntMap("SkillSave"), std::nullopt);
    EXPECT_EQ(store.TypeOf("goldData"), std::nullopt);
    EXPECT_TRUE(log.Lines().empty());
}

TEST_F(SaveStoreTest, KeysAreDataNotSql) {
    ASSERT_TRUE(store.Open(path));
    // Pasted into a statement, this key would close the string and delete all rows. That goldData
    // is still 5 shows it was treated as plain data.
    const std::string nasty = "x'); DELETE FROM kv; --";
    store.SetInt("goldData", 5);
    store.SetInt(nasty, 9);
    // Quotes and backslashes have a meaning of their own in the stored JSON text, so these entries
    // test the escaping.
    store.SetStringArray("list", {"a\"b", "c'd", "e\\f"});
    EXPECT_EQ(store.GetInt(nasty), 9);
    EXPECT_EQ(store.GetInt("goldData"), 5);
    EXPECT_EQ(store.GetStringArray("list"), (std::vector<std::string>{"a\"b", "c'd", "e\\f"}));
    store.DeleteKey(nasty);
    EXPECT_FALSE(store.HasKey(nasty));
    EXPECT_TRUE(store.HasKey("goldData"));
}

// Reads each stored type as each of the others, and expects no value plus exactly one warning that
// names the key, the type it holds and the type asked for.
TEST_F(SaveStoreTest, ReadingAsAnotherTypeIsAbsentAndNamesKeyAndBothTypes) {
    ASSERT_TRUE(store.Open(path));
    WriteEveryType(store);
    struct Stored {
        std::string key;
        SaveValueType type;
    };
    const std::vector<Stored> stored = {{"goldData", SaveValueType::Int},          {"tutorial", SaveValueType::Bool},
                                        {"UnlockCars", SaveValueType::StringArray}, {"SkillSave", SaveValueType::IntMap},
                                        {"CarUpLevel", SaveValueType::IntArrayMap}, {"CarInfos", SaveValueType::StringArrayMap}};
    for (const Stored& s : stored) {
        // Counts on the enumerators running from 0 without gaps and on StringArrayMap being the
        // last; a type added after it would not be covered until this bound and the switch are
        // extended.
        for (int asked = 0; asked <= static_cast<int>(SaveValueType::StringArrayMap); ++asked) {
            const auto askedType = static_cast<SaveValueType>(asked);
            if (askedType == s.type) continue;
            SCOPED_TRACE(s.key + " read as " + SaveStore::TypeName(askedType));
            log.Clear();
            // Starts as true so that a type missing from the switch fails the test instead of
            // passing unnoticed.
            bool present = true;
            switch (askedType) {
                case SaveValueType::Int: present = store.GetInt(s.key).has_value(); break;
                case SaveValueType::Bool: present = store.GetBool(s.key).has_value(); break;
                case SaveValueType::StringArray: present = store.GetStringArray(s.key).has_value(); break;
                case SaveValueType::IntMap: present = store.GetIntMap(s.key).has_value(); break;
                case SaveValueType::IntArrayMap: present = store.GetIntArrayMap(s.key).has_value(); break;
                case SaveValueType::StringArrayMap: present = store.GetStringArrayMap(s.key).has_value(); break;
            }
            EXPECT_FALSE(present);
            ASSERT_EQ(log.Count(LogLevel::Warning), 1u);
            const std::string& line = log.Lines()[0].text;
            EXPECT_NE(line.find("\"" + s.key + "\""), std::string::npos) << line;
            // The space and the semicolon that follow the type name pin its end, so a name that
            // merely begins with the expected one does not match.
            EXPECT_NE(line.find(std::string("holds ") + SaveStore::TypeName(s.type) + " "), std::string::npos) << line;
            EXPECT_NE(line.find(std::string("read as ") + SaveStore::TypeName(askedType) + ";"), std::string::npos)
                << line;
        }
    }
    // The mistaken read changed nothing.
    ExpectEveryType(store);
}

// A key has one value and one type, so a later write under another type replaces both and the old
// type no longer reads.
TEST_F(SaveStoreTest, OverwritingWithAnotherTypeReplacesTheType) {
    ASSERT_TRUE(store.Open(path));
    store.SetInt("key", 3);
    store.SetBool("key", true);
    EXPECT_EQ(store.GetBool("key"), true);
    EXPECT_EQ(store.TypeOf("key"), SaveValueType::Bool);
    EXPECT_EQ(store.GetInt("key"), std::nullopt);
}

TEST_F(SaveStoreTest, UnreadableStoredValuesAreLoggedAndAbsent) {
    ASSERT_TRUE(store.Open(path));
    struct Bad {
        std::string key;
        SaveValueType type;
        std::string value;
    };
    // Each row carries a known type whose text does not fit it: broken JSON, JSON of the wrong
    // kind, or a number out of range, such as 99999999999 against an int limit of 2147483647.
    const std::vector<Bad> cases = {
        {"notJson", SaveValueType::Int, "12abc"},
        {"textAsInt", SaveValueType::Int, "\"12\""},
        {"tooBig", SaveValueType::Int, "99999999999"},
        {"fraction", SaveValueType::Int, "1.5"},
        {"numberAsBool", SaveValueType::Bool, "1"},
        {"numbersInList", SaveValueType::StringArray, "[\"C001\", 2]"},
        {"listAsMap", SaveValueType::IntMap, "[1, 2]"},
        {"textInIntMap", SaveValueType::IntMap, "{\"S001\": \"x\"}"},
        {"textInLevels", SaveValueType::IntArrayMap, "{\"C001\": [1, \"x\"]}"},
        {"truncated", SaveValueType::StringArrayMap, "{\"C001\": [\"S001\""},
    };
    for (const Bad& c : cases) RawRow(c.key, static_cast<int>(c.type), c.value);
    // 42 is not a type the store knows, so this row tests the type check itself rather than the
    // value.
    RawRow("futureType", 42, "1");

    for (const Bad& c : cases) {
        SCOPED_TRACE(c.key);
        log.Clear();
        // True until a getter says otherwise, so a case the switch misses shows up as a failure.
        bool present = true;
        switch (c.type) {
            case SaveValueType::Int: present = store.GetInt(c.key).has_value(); break;
            case SaveValueType::Bool: present = store.GetBool(c.key).has_value(); break;
            case SaveValueType::StringArray: present = store.GetStringArray(c.key).has_value(); break;
            case SaveValueType::IntMap: present = store.GetIntMap(c.key).has_value(); break;
            case SaveValueType::IntArrayMap: present = store.GetIntArrayMap(c.key).has_value(); break;
            case SaveValueType::StringArrayMap: present = store.GetStringArrayMap(c.key).has_value(); break;
        }
        EXPECT_FALSE(present);
        EXPECT_TRUE(log.Contains(LogLevel::Warning, "\"" + c.key + "\"")) << c.value;
        // A designer can still see the key exists; only its value is unusable.
        EXPECT_TRUE(store.HasKey(c.key));
    }
    log.Clear();
    EXPECT_EQ(store.GetInt("futureType"), std::nullopt);
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "unknown type 42"));
}

TEST_F(SaveStoreTest, DeleteKeyAndDeleteAll) {
    ASSERT_TRUE(store.Open(path));
    WriteEveryType(store);
    store.DeleteKey("goldData");
    // Deleting a key that does not exist is allowed and must leave the others alone.
    store.DeleteKey("neverThere");
    EXPECT_FALSE(store.HasKey("goldData"));
    EXPECT_TRUE(store.HasKey("tutorial"));

    store.DeleteAll();
    for (const char* key : {"tutorial", "UnlockCars", "SkillSave", "CarUpLevel", "CarInfos"}) {
        EXPECT_FALSE(store.HasKey(key)) << key;
    }
    // The reopen shows that the deletion reached the file, and the write after it that the emptied
    // store is still usable.
    store.Close();
    ASSERT_TRUE(store.Open(path));
    EXPECT_FALSE(store.HasKey("CarInfos"));
    store.SetInt("goldData", 0);
    EXPECT_EQ(store.GetInt("goldData"), 0);
}

TEST_F(SaveStoreTest, OpenCreatesMissingFolders) {
    // Neither a nor b exists yet; Open has to create both before SQLite can create the file, since
    // SQLite does not make folders.
    const std::string nested = (dir / "a" / "b" / "save.db").string();
    ASSERT_TRUE(store.Open(nested));
    store.SetInt("goldData", 1);
    EXPECT_TRUE(fs::exists(nested));
    EXPECT_EQ(store.FilePath(), nested);
}

// Moving a file aside is meant for damaged saves only. When the path turns out to be a folder,
// Open has to fail with a message and leave everything in place.
TEST_F(SaveStoreTest, UnopenableStoreFailsWithoutTouchingTheFile) {
    // A folder where the file should be: nothing to recover, nothing to move.
    fs::create_directories(path);
    std::string message;
    EXPECT_FALSE(store.Open(path, &message));
    EXPECT_NE(message.find(path), std::string::npos) << message;
    EXPECT_TRUE(fs::is_directory(path));
    EXPECT_FALSE(fs::exists(path + ".corrupt-1"));
}

// Writes and transaction calls on a store that was not opened do nothing, and share one warning
// between them instead of one per call, which could flood the log.
TEST_F(SaveStoreTest, NeverOpenedStoreIgnoresWritesWithOneWarning) {
    SaveStore closed;
    closed.SetInt("goldData", 5);
    closed.SetBool("tutorial", true);
    closed.SetIntMap("SkillSave", {{"S001", 1}});
    closed.DeleteAll();
    closed.BeginTransaction();
    EXPECT_FALSE(closed.Commit());
    EXPECT_EQ(log.Count(LogLevel::Warning), 1u);
    EXPECT_EQ(closed.GetInt("goldData"), std::nullopt);
    EXPECT_EQ(closed.GetStringArrayMap("CarInfos"), std::nullopt);
    EXPECT_FALSE(closed.HasKey("goldData"));
    // BeginTransaction above was ignored as well, so no level was opened and nothing is left
    // waiting for a commit.
    EXPECT_EQ(closed.TransactionDepth(), 0);
}

// Files the store must not trust: each is moved aside whole and a fresh store starts.
struct BrokenFile {
    const char* name;
    // Creates the broken file at the path and returns its exact bytes, which the test later
    // compares with the copy moved aside.
    std::string (*make)(const std::string& path);
};

// gtest finds this by argument-dependent lookup and prints the case name in its messages instead
// of a dump of the struct's bytes.
void PrintTo(const BrokenFile& file, std::ostream* out) { *out << file.name; }

class SaveStoreBrokenFile : public SaveStoreTest, public ::testing::WithParamInterface<BrokenFile> {};

std::string MakeGarbage(const std::string& path) {
    std::string bytes;
    // A formula instead of random numbers gives the same bytes in every run: 11, 48, 85 and so on,
    // wrapped to one byte.
    for (int i = 0; i < 4096; ++i) bytes.push_back(static_cast<char>((i * 37 + 11) & 0xff));
    WriteBytes(path, bytes);
    return bytes;
}

// A real save cut off part-way, as a full disk or a dying battery leaves it.
std::string MakeTruncatedSave(const std::string& path, size_t keepFraction) {
    {
        // The inner block destroys the store, and with it the connection, before the file is read
        // and cut.
        SaveStore s;
        EXPECT_TRUE(s.Open(path));
        for (int i = 0; i < 300; ++i) s.SetStringArray("key" + std::to_string(i), std::vector<std::string>(20, "C00" + std::to_string(i)));
    }
    std::string bytes = ReadBytes(path);
    // Makes sure the save is big enough that half of it still holds the full 100-byte SQLite
    // header and some data, so the damage lies further in.
    EXPECT_GT(bytes.size(), 8192u);
    // Despite its name keepFraction is a divisor: 2 keeps the first half of the bytes, 4 would
    // keep a quarter.
    bytes.resize(bytes.size() / keepFraction);
    WriteBytes(path, bytes);
    return bytes;
}

// Fixes the divisor so that the function has the single-argument form BrokenFile::make expects.
std::string MakeHalfSave(const std::string& path) { return MakeTruncatedSave(path, 2); }
std::string MakeHeaderOnly(const std::string& path) {
    MakeTruncatedSave(path, 2);
    // 60 bytes end inside SQLite's 100-byte header, so not even that is complete.
    std::string bytes = ReadBytes(path).substr(0, 60);
    WriteBytes(path, bytes);
    return bytes;
}

// A sound database with a table of the right name but other columns; the table name alone must not
// be enough for the store to accept the file.
std::string MakeForeignDatabase(const std::string& path) {
    sqlite3* db = nullptr;
    sqlite3_open(path.c_str(), &db);
    sqlite3_exec(db, "CREATE TABLE kv(a INTEGER); INSERT INTO kv VALUES(1);", nullptr, nullptr, nullptr);
    sqlite3_close(db);
    return ReadBytes(path);
}

// Builds a database from the given SQL, which may hold several statements since sqlite3_exec runs
// them in turn, and returns the bytes of the closed file.
std::string MakeDatabase(const std::string& path, const char* sql) {
    sqlite3* db = nullptr;
    sqlite3_open(path.c_str(), &db);
    sqlite3_exec(db, sql, nullptr, nullptr, nullptr);
    sqlite3_close(db);
    return ReadBytes(path);
}

// Every write would append a second row under the same key, and the first one would win at the next start.
std::string MakeKvWithoutPrimaryKey(const std::string& path) {
    return MakeDatabase(path, "CREATE TABLE kv(key TEXT, type INTEGER, value TEXT);"
                              "INSERT INTO kv VALUES('key1', 0, '5');");
}

// Some other program's database: we must not add our table to it.
std::string MakeOtherProgramsDatabase(const std::string& path) {
    return MakeDatabase(path, "CREATE TABLE contacts(name TEXT, phone TEXT); INSERT INTO contacts VALUES('a', 'b');");
}

// Our table beside someone else's: still not a file we made.
std::string MakeKvBesideOtherTables(const std::string& path) {
    return MakeDatabase(path, "CREATE TABLE kv(key TEXT PRIMARY KEY NOT NULL, type INTEGER NOT NULL, value TEXT NOT NULL);"
                              "INSERT INTO kv VALUES('key1', 0, '5'); CREATE TABLE notes(t TEXT);");
}

// Runs once per broken file: the original must survive byte for byte under a new name, the message
// and log must say where it went, and the path must hold a working empty store.
TEST_P(SaveStoreBrokenFile, IsMovedAsideAndAFreshStoreStarts) {
    const std::string original = GetParam().make(path);
    // Making the file may itself use a store and log, so the capture is emptied to leave only what
    // Open reports.
    log.Clear();
    std::string message;
    ASSERT_TRUE(store.Open(path, &message));

    const std::string aside = path + ".corrupt-1";
    ASSERT_TRUE(fs::exists(aside));
    // Compared with == inside EXPECT_TRUE so that a failure prints the short message instead of
    // kilobytes of binary data.
    EXPECT_TRUE(ReadBytes(aside) == original) << "the player's bytes must be kept untouched";
    EXPECT_NE(message.find(path), std::string::npos) << message;
    EXPECT_NE(message.find(aside), std::string::npos) << message;
    EXPECT_TRUE(log.Contains(LogLevel::Warning, aside));

    // Several of the broken files contain key1, so finding it here would mean that old content
    // leaked into the fresh store.
    EXPECT_FALSE(store.HasKey("key1"));
    store.SetInt("goldData", 7);
    store.Close();
    // Opening again shows that the store recognises the file it has just made and does not move
    // that aside too.
    ASSERT_TRUE(store.Open(path));
    EXPECT_EQ(store.GetInt("goldData"), 7);
}

// The last argument names each case after its file, so a failure reads as Garbage or HalfSave
// instead of a number. gtest needs these names to be unique and free of spaces.
INSTANTIATE_TEST_SUITE_P(Files, SaveStoreBrokenFile,
                         ::testing::Values(BrokenFile{"Garbage", MakeGarbage}, BrokenFile{"HalfSave", MakeHalfSave},
                                           BrokenFile{"HeaderOnly", MakeHeaderOnly},
                                           BrokenFile{"ForeignDatabase", MakeForeignDatabase},
                                           BrokenFile{"KvWithoutPrimaryKey", MakeKvWithoutPrimaryKey},
                                           BrokenFile{"OtherProgramsDatabase", MakeOtherProgramsDatabase},
                                           BrokenFile{"KvBesideOtherTables", MakeKvBesideOtherTables}),
                         [](const auto& info) { return std::string(info.param.name); });

// KeepAside moves a value to the first free numbered name and keeps its type. With .unreadable-1
// taken it must choose .unreadable-2, and a key that does not exist gives no name.
TEST_F(SaveStoreTest, UnreadableValueIsKeptAsideNotLost) {
    ASSERT_TRUE(store.Open(path));
    RawRow("goldData", static_cast<int>(SaveValueType::Int), "12abc");
    store.SetInt("goldData.unreadable-1", 1);  // an earlier copy stays as it is
    EXPECT_EQ(store.KeepAside("goldData"), "goldData.unreadable-2");
    EXPECT_FALSE(store.HasKey("goldData"));
    EXPECT_EQ(store.GetInt("goldData.unreadable-1"), 1);
    EXPECT_EQ(store.TypeOf("goldData.unreadable-2"), SaveValueType::Int);
    EXPECT_EQ(store.KeepAside("noSuchKey"), std::nullopt);
}

// A save the player may read but not write: the profile loads, and no write pretends to have worked.
// The checks run in a child process without the rights to write, since root may write anything.
struct ReadOnlyCase {
    // Names the case and gives the permission bits that the save file and its folder get before
    // the child tries to open them.
    const char* name;
    fs::perms file;
    fs::perms folder;
};

void PrintTo(const ReadOnlyCase& c, std::ostream* out) { *out << c.name; }

class SaveStoreReadOnly : public SaveStoreTest, public ::testing::WithParamInterface<ReadOnlyCase> {};

// The parent writes a full save, remembers its bytes and takes the write permissions away. A child
// then tries each kind of write, and the parent finally checks that the file is unchanged.
TEST_P(SaveStoreReadOnly, ReadsTheSaveAndRefusesEveryWrite) {
    ASSERT_TRUE(store.Open(path));
    WriteEveryType(store);
    store.Close();
    const std::string before = ReadBytes(path);
    fs::permissions(path, GetParam().file);
    fs::permissions(dir, GetParam().folder);

    // Failures recorded by gtest in the child would be lost to the parent, so each check has its
    // own exit code. _exit also skips destructors and TearDown, which would otherwise act on the
    // parent's test folder.
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        // Permission bits do not stop root, so a root process gives up its rights first. The group
        // must change before the user, because afterwards the process may no longer change it.
        if (getuid() == 0 && (setgid(65534) != 0 || setuid(65534) != 0)) _exit(10);
        SaveStore s;
        if (!s.Open(path)) _exit(11);
        if (!s.IsReadOnly()) _exit(12);
        if (s.GetInt("goldData") != 1234 || s.GetStringArray("UnlockCars") != kCars) _exit(13);
        s.BeginTransaction();
        s.SetInt("goldData", 5);
        // SetInt reports nothing to its caller here, so Commit is the place where the refusal must
        // become visible.
        if (s.Commit()) _exit(14);
        if (s.GetInt("goldData") != 1234) _exit(15);
        if (s.KeepAside("goldData")) _exit(16);
        _exit(0);
    }
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    // Restored before the exit code is checked, since a failing ASSERT leaves the test and
    // TearDown needs a writable folder to delete the file.
    fs::permissions(dir, fs::perms::owner_all);
    fs::permissions(path, fs::perms::owner_read | fs::perms::owner_write);
    // The exit status means something only if the child ended by itself and was not killed by a
    // signal.
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 0) << "10 no user to drop to, 11 not opened, 12 not said to be read-only, "
                                         "13 values not read, 14 a commit claimed success, 15 a write landed, "
                                         "16 a value was moved";
    EXPECT_TRUE(ReadBytes(path) == before);
}

// Read permission for everyone, not just the owner, because the child may be running as a
// different user from the one who made the file.
constexpr fs::perms kReadable = fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read;
constexpr fs::perms kOpenFolder = fs::perms::all;
// Files can be listed and opened, which needs the execute bits, but none can be created. SQLite
// puts its journal beside the database, so this alone stands in the way of writing.
constexpr fs::perms kClosedFolder = kReadable | fs::perms::owner_exec | fs::perms::group_exec | fs::perms::others_exec;

// Both cases use a read-only file and differ in the folder: in the first it is writable, in the
// second it is closed to new files as well.
INSTANTIATE_TEST_SUITE_P(Saves, SaveStoreReadOnly,
                         ::testing::Values(ReadOnlyCase{"ReadOnlyFile", kReadable, kOpenFolder},
                                           ReadOnlyCase{"ReadOnlyFolder", kReadable, kClosedFolder}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(SaveStoreTest, EarlierCorruptCopiesAreNeverOverwritten) {
    WriteBytes(path, "first broken save, not a database at all, long enough to have a header........");
    ASSERT_TRUE(store.Open(path));
    store.Close();
    // Overwrites the fresh database made by the first Open with new garbage. The copy number 1 is
    // taken by now, so the second Open has to use 2.
    WriteBytes(path, "second broken save, also garbage but different from the first one..............");
    ASSERT_TRUE(store.Open(path));
    EXPECT_EQ(ReadBytes(path + ".corrupt-1").substr(0, 5), "first");
    EXPECT_EQ(ReadBytes(path + ".corrupt-2").substr(0, 6), "second");
}

// The transaction changes a number, empties a list and deletes a key, so the rollback has to undo
// each of the three kinds of change.
TEST_F(SaveStoreTest, RollbackKeepsThePreviousSave) {
    ASSERT_TRUE(store.Open(path));
    WriteEveryType(store);
    store.BeginTransaction();
    store.SetInt("goldData", 999);
    store.SetStringArray("UnlockCars", {});
    store.DeleteKey("CarInfos");
    store.Rollback();
    EXPECT_EQ(store.TransactionDepth(), 0);
    ExpectEveryType(store);
}

TEST_F(SaveStoreTest, OnlyTheOutermostCommitWrites) {
    ASSERT_TRUE(store.Open(path));
    store.SetInt("goldData", 1);
    // A second connection sees only what has been committed to the file, which makes it the judge
    // of when a save becomes visible.
    SaveStore other;
    ASSERT_TRUE(other.Open(path));

    store.BeginTransaction();
    store.SetInt("goldData", 2);
    store.BeginTransaction();
    store.SetInt("diaData", 3);
    // An inner commit reports success but only closes its level, taking the depth from 2 to 1; the
    // data is published when the outer one brings it to 0.
    EXPECT_TRUE(store.Commit());
    EXPECT_EQ(other.GetInt("goldData"), 1) << "an inner commit must not publish half a save";
    EXPECT_FALSE(other.HasKey("diaData"));
    EXPECT_TRUE(store.Commit());
    EXPECT_EQ(other.GetInt("goldData"), 2);
    EXPECT_EQ(other.GetInt("diaData"), 3);
}

// Rolling back an inner level spoils the outer one too, since keeping only its half would store a
// mix of old and new values.
TEST_F(SaveStoreTest, InnerRollbackDiscardsTheWholeSave) {
    ASSERT_TRUE(store.Open(path));
    store.SetInt("goldData", 1);
    store.BeginTransaction();
    store.SetInt("goldData", 2);
    store.BeginTransaction();
    store.SetInt("diaData", 3);
    store.Rollback();
    // The outer level is still open at this point, but already lost: this write is dropped with
    // the rest and the commit below returns false.
    store.SetInt("maxStage", 4);
    EXPECT_FALSE(store.Commit());
    EXPECT_EQ(store.GetInt("goldData"), 1);
    EXPECT_FALSE(store.HasKey("diaData"));
    EXPECT_FALSE(store.HasKey("maxStage"));
    // Unbalanced calls are reported, not fatal.
    EXPECT_FALSE(store.Commit());
    // A surplus Rollback must not push the depth below 0, or the next BeginTransaction would start
    // from a wrong level.
    store.Rollback();
    EXPECT_EQ(store.TransactionDepth(), 0);
}

TEST_F(SaveStoreTest, CrashInTheMiddleOfASaveLeavesThePreviousSaveWhole) {
    ASSERT_TRUE(store.Open(path));
    WriteEveryType(store);
    // Closed before the fork because an SQLite connection must not be carried over into a child
    // process; the child opens one of its own.
    store.Close();

    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        SaveStore dying;
        if (!dying.Open(path)) _exit(2);
        dying.BeginTransaction();
        // These values differ from the ones WriteEveryType stored, so if any part of the
        // unfinished save got through, the final comparison would show it.
        dying.SetInt("goldData", 5);
        dying.SetStringArray("UnlockCars", {"C999"});
        _exit(0);  // no commit, no close, no destructors: the process just ends
    }
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFEXITED(status));
    ASSERT_EQ(WEXITSTATUS(status), 0);

    ASSERT_TRUE(store.Open(path));
    ExpectEveryType(store);
}

// Close does not commit on the caller's behalf: the open transaction is dropped with a warning,
// the old value of 1 stays, and the reopened store starts again at depth 0.
TEST_F(SaveStoreTest, ClosingInsideASaveDiscardsIt) {
    ASSERT_TRUE(store.Open(path));
    store.SetInt("goldData", 1);
    store.BeginTransaction();
    store.SetInt("goldData", 2);
    store.Close();
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "unfinished"));
    ASSERT_TRUE(store.Open(path));
    EXPECT_EQ(store.GetInt("goldData"), 1);
    EXPECT_EQ(store.TransactionDepth(), 0);
}

// Only the address is compared and the path tested for being non-empty; the test itself opens
// nothing and writes nothing at the default location.
TEST(SaveStoreMain, IsOneProcessWideStore) {
    EXPECT_EQ(&SaveStore::Main(), &SaveStore::Main());
    EXPECT_FALSE(SaveStore::DefaultPath().empty());
}
