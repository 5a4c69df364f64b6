/*
 * Feeds raw fuzzer bytes to the game's readers: tables, localisation, scenes, settings, saves, CSV
 * and command lines. Prepare has to run first, because it fills the shared State with a scratch
 * folder and the shipped tables that several entries rely on. An entry takes one byte buffer,
 * writes it under the scratch folder if its reader wants a path, runs the reader and returns 0.
 * Results are dropped, not compared. Callers reach the entries by name through FindEntry.
 */
#include "FuzzEntries.h"

#include <sqlite3.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

#include "CsvConvert.h"
#include "Csv.h"
#include "app/CommandLine.h"
#include "app/Settings.h"
#include "core/GameManager.h"
#include "core/SceneData.h"
#include "data/CarInfoTable.h"
#include "data/DataCheck.h"
#include "data/SkillInfoTable.h"
#include "data/TableSet.h"
#include "platform/engine/Assets.h"
#include "platform/engine/Log.h"
#include "platform/locale/Localization.h"
#include "platform/store/SaveStore.h"
#include "presentation/SoundCatalog.h"
#include "profile/SaveManager.h"
#include "profile/UserManager.h"

namespace wm::fuzz {
namespace {

namespace fs = std::filesystem;

// A view, not a copy: it is valid only while the caller's buffer is, may hold NUL bytes and has no
// terminator.
std::string_view Text(const uint8_t* data, size_t size) { return {reinterpret_cast<const char*>(data), size}; }

struct Shared {
    std::string shippedRoot;
    fs::path scratch;  // this process's own folder for files the readers want on disk
    TableSet shipped;

    // An empty scratch means Prepare never ran, so there is nothing to delete. The error_code form
    // keeps a failed removal from throwing out of a destructor.
    ~Shared() {
        std::error_code ec;
        if (!scratch.empty()) fs::remove_all(scratch, ec);
    }
};

// Built on the first call and destroyed at normal exit, which is when the scratch folder is
// removed.
Shared& State() {
    static Shared s;
    return s;
}

// Truncates, so a short input leaves no tail of a longer earlier one; binary mode keeps the bytes
// as they came.
void WriteFile(const fs::path& path, std::string_view text) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(text.data(), static_cast<std::streamsize>(text.size()));
}

// Parses `text` as one table kind; when it gives rows, checks them against the shipped others.
template <typename Row>
void OneKind(std::string_view text, TableAsset<Row> TableSet::*member) {
    Problems problems;
    TableAsset<Row> table = ParseTable<Row>(TableFile<Row>(), text, problems);
    if (table.dataArray.empty()) return;
    // Works on a copy with just this one table swapped in, so the shipped set stays as loaded for
    // the next input.
    TableSet set = State().shipped;
    set.*member = std::move(table);
    CheckReferences(set, problems);
    (void)LocalizationKeys(set);
}

void ResetProfile() {
    UserManager::ResetForTests();
    GameManager::DataReset();
}

}  // namespace

// Does its work once; later calls return at once. Without it scratch is empty, and the paths the
// entries build from it would be relative to the working directory.
void Prepare() {
    static bool done = false;
    if (done) return;
    done = true;
    Log::SetMuted(true);
    Shared& s = State();
    // Taken before any entry moves the root, so that Localization can put it back.
    s.shippedRoot = Assets::Root();
    // The store syncs on every commit; in memory that costs nothing, so far more inputs are tried.
    std::error_code ec;
    // With the error_code form, a failed look-up of /dev/shm counts as "not a directory" and the
    // temporary folder is used instead of an exception ending the run.
    const fs::path base = fs::is_directory("/dev/shm", ec) ? fs::path("/dev/shm") : fs::temp_directory_path();
    // The process id keeps fuzzers running side by side out of each other's files; the removal
    // below clears what an earlier process with the same id may have left.
    s.scratch = base / ("wm-fuzz-" + std::to_string(::getpid()));
    fs::remove_all(s.scratch);
    fs::create_directories(s.scratch / "root" / "DataTable");
    fs::create_directories(s.scratch / "root" / "Localization");
    fs::create_directories(s.scratch / "store");
    Problems problems;
    s.shipped = TableSet::Load(problems);
}

// Tries the same bytes as each of the thirteen table kinds in turn, then as the sound catalogue
// with an empty settings object, so one input need not say which kind it is.
int Tables(const uint8_t* data, size_t size) {
    const std::string_view text = Text(data, size);
    OneKind(text, &TableSet::skillTable);
    OneKind(text, &TableSet::enemyTable);
    OneKind(text, &TableSet::enemyStatTable);
    OneKind(text, &TableSet::enemyRewardTable);
    OneKind(text, &TableSet::stageTable);
    OneKind(text, &TableSet::carTable);
    OneKind(text, &TableSet::spawnTable);
    OneKind(text, &TableSet::goodsTable);
    OneKind(text, &TableSet::shopTable);
    OneKind(text, &TableSet::mapTable);
    OneKind(text, &TableSet::carUpgradeTable);
    OneKind(text, &TableSet::itemBoxTable);
    OneKind(text, &TableSet::aiTable);
    Problems problems;
    const SceneData noSettings = SceneData::FromText("Scene/SoundCatalog.json", "{}");
    (void)SoundCatalog::FromText(SoundCatalog::kTableFile, text, noSettings, problems);
    return 0;
}

// This function hides the class of the same name inside wm::fuzz, hence the ::wm:: prefix;
// Settings and SaveStore below need it for the same reason.
int Localization(const uint8_t* data, size_t size) {
    Shared& s = State();
    const fs::path root = s.scratch / "root";
    WriteFile(root / "Localization" / "en.json", Text(data, size));
    // A second language that has only half of the keys, so the fallback paths run too.
    WriteFile(root / "Localization" / "ko.json", "{\"Notice\": \"알림\"}");
    // The root is shared by the whole process, so it is moved only for this input and set back
    // before returning.
    Assets::SetRoot(root.string());
    ::wm::Localization::Reload();
    ::wm::Localization::SetLanguage("ko");
    for (const std::string& key : ::wm::Localization::Keys("en")) (void)::wm::Localization::Get(key);
    (void)::wm::Localization::Get("Notice");
    (void)DataCheck::CheckCodeKeys({"en", "ko"}, ::wm::Localization::Has);
    (void)DataCheck::CheckLocalization(s.shipped, {"en", "ko"}, ::wm::Localization::Has);
    ::wm::Localization::SetLanguage("");
    ::wm::Localization::Reload();
    Assets::SetRoot(s.shippedRoot);
    return 0;
}

int Scene(const uint8_t* data, size_t size) {
    const SceneData scene = SceneData::FromText("Scene/Fuzz.json", Text(data, size));
    if (!scene.Loaded()) return 0;
    // Every field of every section through every getter: each must fall back, never throw.
    const nlohmann::json root = nlohmann::json::parse(Text(data, size), nullptr, false);
    // The parse runs with exceptions off, so malformed text gives a discarded value. That is not
    // an object either, so this one test stops it along with top-level arrays and plain values.
    if (!root.is_object()) return 0;
    for (auto section = root.begin(); section != root.end(); ++section) {
        (void)scene.Section(section.key());
        // Such a section has no fields to walk, so one look-up by a made-up key shows how a getter
        // copes with the wrong shape.
        if (!section.value().is_object()) {
            (void)scene.Float(section.key(), "x", 1);
            continue;
        }
        for (auto field = section.value().begin(); field != section.value().end(); ++field) {
            const std::string& sec = section.key();
            const std::string& key = field.key();
            (void)scene.Float(sec, key, 1);
            (void)scene.Int(sec, key, 1);
            (void)scene.Bool(sec, key, true);
            (void)scene.String(sec, key, "x");
            (void)scene.Vector(sec, key, Vec3{1, 2, 3});
            (void)scene.ColorValue(sec, key, Color{});
            // Items go to both readers whatever their type, so strings, nulls and nested arrays
            // reach them too.
            if (const nlohmann::json* raw = scene.Raw(sec, key); raw && raw->is_array()) {
                for (const nlohmann::json& item : *raw) {
                    Vec3 v{};
                    Color c{};
                    (void)SceneData::ReadVector(item, v);
                    (void)SceneData::ReadColor(item, c);
                }
            }
        }
    }
    return 0;
}

// Loads the input, applies its language if it names one, then saves the settings back over the
// same file.
int Settings(const uint8_t* data, size_t size) {
    const fs::path path = State().scratch / "settings.json";
    WriteFile(path, Text(data, size));
    const ::wm::Settings settings = ::wm::Settings::Load(path.string());
    if (!settings.language.empty()) ::wm::Localization::SetLanguage(settings.language);
    (void)::wm::Localization::Language();
    ::wm::Localization::SetLanguage("");
    (void)settings.Save(path.string());
    return 0;
}

namespace {

// "key<TAB>type<TAB>value" lines into a fresh store file of the game's shape.
void WriteKvLines(const std::string& path, std::string_view text) {
    sqlite3* db = nullptr;
    if (sqlite3_open(path.c_str(), &db) != SQLITE_OK) {
        // SQLite can hand out a handle even when opening fails, so it is closed here too; closing
        // a null one does nothing.
        sqlite3_close(db);
        return;
    }
    sqlite3_exec(db, "CREATE TABLE kv(key TEXT PRIMARY KEY NOT NULL, type INTEGER NOT NULL, value TEXT NOT NULL)",
                 nullptr, nullptr, nullptr);
    sqlite3_stmt* insert = nullptr;
    sqlite3_prepare_v2(db, "INSERT OR REPLACE INTO kv(key, type, value) VALUES(?, ?, ?)", -1, &insert, nullptr);
    // A failed prepare leaves insert null, which ends the loop before it starts.
    while (!text.empty() && insert) {
        const size_t end = text.find('\n');
        const std::string_view line = text.substr(0, end);
        text = end == std::string_view::npos ? std::string_view() : text.substr(end + 1);
        const size_t tab1 = line.find('\t');
        // A missing first tab is passed on as npos, so the single check below covers both tabs.
        // For "gold<TAB>1<TAB>250", tab1 is 4 and tab2 is 6: the type is the one character at 5
        // and the value the three from 7 on. Further tabs stay in the value.
        const size_t tab2 = tab1 == std::string_view::npos ? tab1 : line.find('\t', tab1 + 1);
        if (tab2 == std::string_view::npos) continue;
        const std::string type(line.substr(tab1 + 1, tab2 - tab1 - 1));
        sqlite3_bind_text(insert, 1, line.data(), static_cast<int>(tab1), SQLITE_TRANSIENT);
        // A type that is not a number becomes 0. It was copied to a string because atoi needs a
        // terminator, which a view lacks.
        sqlite3_bind_int(insert, 2, std::atoi(type.c_str()));
        sqlite3_bind_text(insert, 3, line.data() + tab2 + 1, static_cast<int>(line.size() - tab2 - 1),
                          SQLITE_TRANSIENT);
        // The result is ignored: a refused row is just left out. The reset is needed before the
        // statement can be bound again for the next line; with a repeated key the later line wins.
        sqlite3_step(insert);
        sqlite3_reset(insert);
    }
    sqlite3_finalize(insert);
    sqlite3_close(db);
}

}  // namespace

int SaveStore(const uint8_t* data, size_t size) {
    Shared& s = State();
    const fs::path dir = s.scratch / "store";
    // Clears the whole folder, not just save.db, so a journal left beside an earlier database
    // cannot be applied to this one.
    fs::remove_all(dir);
    fs::create_directories(dir);
    const std::string path = (dir / "save.db").string();
    const std::string_view text = Text(data, size);
    // The header ends in a NUL byte, so its length of 16 is given; counted as a C string it would
    // stop at 15. Input with this prefix is used as a database file as it stands, anything else as
    // key lines.
    if (text.rfind(std::string_view("SQLite format 3\0", 16), 0) == 0) {
        WriteFile(path, text);
    } else {
        WriteKvLines(path, text);
    }
    // Profile state is global, so it is reset before the load and again at the end; otherwise an
    // input's outcome would depend on the ones before it.
    ResetProfile();
    {
        ::wm::SaveStore store;
        if (store.Open(path)) {
            // Both tables are given the store's address; declared after it, they are destroyed
            // before it.
            CarInfoTable cars(s.shipped.carTable.dataArray, &store);
            SkillInfoTable skills(s.shipped.skillTable.dataArray, &store);
            SaveManager::Init(store, cars);
            // What a run's payout and a purchase do with what was loaded.
            UserManager::AddGold(1000);
            UserManager::AddDia(10);
            (void)UserManager::UseGold(500);
            SaveManager::SaveGoods(store);
            (void)SaveManager::SaveAll(store, cars, skills);
            store.Close();
            // The file as written must open again.
            if (store.Open(path)) store.Close();
        }
    }
    ResetProfile();
    return 0;
}

int Csv(const uint8_t* data, size_t size) {
    std::string_view text = Text(data, size);
    const size_t end = text.find('\n');
    // The first line names the table and the rest is the CSV: "Car\nid,hp\n1,20" gives "Car" and
    // "id,hp\n1,20". Without a newline the whole input is the name and the CSV is empty.
    const std::string table(text.substr(0, end == std::string_view::npos ? text.size() : end));
    text = end == std::string_view::npos ? std::string_view() : text.substr(end + 1);
    std::vector<CsvRecord> records;
    std::string error;
    (void)ParseCsv(text, records, error);
    CsvOptions options;
    options.input = "fuzz.csv";
    std::string json;
    Problems problems;
    (void)ConvertCsv(table, options, std::string(text), json, problems);
    return 0;
}

int CommandLine(const uint8_t* data, size_t size) {
    std::vector<std::string> args;
    std::string current;
    for (size_t i = 0; i < size; ++i) {
        const char c = static_cast<char>(data[i]);
        // Splits at NUL or newline, so "--seed\n1" gives two arguments. Two separators in a row
        // give an empty argument, while one at the very end adds none.
        if (c == '\0' || c == '\n') {
            args.push_back(std::move(current));
            // A moved-from string has no specified content, so it is cleared before reuse.
            current.clear();
        } else {
            current.push_back(c);
        }
    }
    if (!current.empty()) args.push_back(std::move(current));
    (void)ParseCommandLine(args);
    return 0;
}

const std::vector<Entry>& Entries() {
    static const std::vector<Entry> entries = {
        {"tables", &Tables, "DataTable"},       {"localization", &Localization, "Localization"},
        {"scene", &Scene, "Scene"},             {"settings", &Settings, ""},
        {"savestore", &SaveStore, ""},          {"csv", &Csv, ""},
        {"commandline", &CommandLine, ""},
    };
    return entries;
}

// Matches the whole name, case included, and returns null when none fits. The pointer leads into
// the static list, which is never changed, so it stays valid while the program runs.
const Entry* FindEntry(std::string_view name) {
    for (const Entry& e : Entries()) {
        if (name == e.name) return &e;
    }
    return nullptr;
}

}  // namespace wm::fuzz
