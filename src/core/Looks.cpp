/*
 * Turns the JSON files of the looks folder into one store indexed by section and name, and
 * supplies the strict reader with which kinds read single looks from it. Current reads the files
 * on first use and again after Reload or a change of asset root; the generation counter then
 * moves, which tells the kinds to drop what they built. Faults don't stop a read: they are
 * collected as lines in a list of problems, which is either logged or returned by Check. Kinds and
 * needed names have to be registered before the checks can cover them.
 */
#include "core/Looks.h"

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <set>

#include "core/ModelLooks.h"
#include "core/ParticleLooks.h"
#include "platform/engine/Assets.h"
#include "platform/engine/JsonText.h"
#include "platform/engine/Log.h"

namespace wm {

namespace {

constexpr const char* kFolder = "Scene/Looks";
constexpr const char* kColors = "Colors";

std::string Quoted(std::string_view text) { return "\"" + std::string(text) + "\""; }

// 0.25, 100000, -1: as a designer wrote it, not "0.250000".
std::string Num(double v) {
    // Seven significant digits also hide the widening of a float limit: 0.1f arrives here as
    // 0.10000000149 and still prints as 0.1. From ten million up the text turns to exponent form,
    // 1e+07.
    char text[32];
    std::snprintf(text, sizeof text, "%.7g", v);
    return text;
}

std::string OutOfRange(double v, double min, double max) {
    return Num(v) + " is out of range " + Num(min) + ".." + Num(max);
}

std::string JsonKind(const nlohmann::json& v) {
    if (v.is_null()) return "null";
    if (v.is_boolean()) return "true/false";
    if (v.is_number()) return "a number";
    if (v.is_string()) return "a text";
    if (v.is_array()) return "an array";
    return "an object";
}

// A palette colour: [r, g, b] or [r, g, b, a], each 0..1.
bool PlainColor(const nlohmann::json& v, Color& out) {
    if (!v.is_array() || v.size() < 3 || v.size() > 4) return false;
    // Alpha starts at 1, so three numbers give an opaque colour: [1, 0.45, 0.1] becomes (1, 0.45,
    // 0.1, 1).
    float parts[4] = {0, 0, 0, 1};
    for (size_t i = 0; i < v.size(); ++i) {
        if (!v[i].is_number()) return false;
        const double d = v[i].get<double>();
        if (d < 0 || d > 1) return false;
        parts[i] = static_cast<float>(d);
    }
    // Written only after each part has passed, so a refused colour leaves the caller's value
    // alone.
    out = {parts[0], parts[1], parts[2], parts[3]};
    return true;
}

}  // namespace

// ---- LookReader ----

LookReader::LookReader(const nlohmann::json& object, std::string file, std::string look,
                       std::vector<std::string>& problems, std::string path, const LookStore* store)
    : m_object(object), m_file(std::move(file)), m_look(std::move(look)), m_path(std::move(path)),
      m_problems(problems), m_store(store) {}

// Joins the path of a nested reader to the key, so "of" inside "color" is reported as "color.of".
std::string LookReader::FieldName(std::string_view key) const {
    return m_path.empty() ? std::string(key) : m_path + "." + std::string(key);
}

// Adds a line to the caller's shared list but marks only this reader as failed. A nested reader's
// failure must therefore be copied to its parent, as Object, Objects and ReadColor do.
void LookReader::Problem(std::string_view key, std::string_view what) {
    m_failed = true;
    m_problems.push_back(m_file + ": look " + Quoted(m_look) + ": field " + Quoted(FieldName(key)) + ": " +
                         std::string(what));
}

// Unlike Take, this doesn't count the key as read; a key that is merely tested is still reported
// by Finish.
bool LookReader::Has(std::string_view key) const { return m_object.is_object() && m_object.contains(key); }

const nlohmann::json* LookReader::Take(std::string_view key) {
    if (!m_object.is_object()) return nullptr;
    auto it = m_object.find(key);
    if (it == m_object.end()) return nullptr;
    // Counted as read before its type is checked, so a wrong value gives one problem and not an
    // "unknown field" on top.
    m_read.emplace_back(key);
    return &*it;
}

void LookReader::Float(std::string_view key, float& out, float min, float max) {
    const nlohmann::json* v = Take(key);
    if (!v) return;
    if (!v->is_number()) return Problem(key, "expected a number, not " + JsonKind(*v));
    const double d = v->get<double>();
    // Compared as double, before narrowing; on a problem `out` keeps its old value.
    if (d < min || d > max) {
        return Problem(key, OutOfRange(d, min, max));
    }
    out = static_cast<float>(d);
}

void LookReader::Int(std::string_view key, int& out, int min, int max) {
    const nlohmann::json* v = Take(key);
    if (!v) return;
    // A number written with a fraction is refused, even 2.0.
    if (!v->is_number_integer()) return Problem(key, "expected a whole number, not " + JsonKind(*v));
    const long long n = v->get<long long>();
    // Compared in 64 bits, because casting first could wrap a large number into the allowed range.
    if (n < min || n > max) {
        return Problem(key, OutOfRange(static_cast<double>(n), min, max));
    }
    out = static_cast<int>(n);
}

void LookReader::Bool(std::string_view key, bool& out) {
    const nlohmann::json* v = Take(key);
    if (!v) return;
    if (!v->is_boolean()) return Problem(key, "expected true or false, not " + JsonKind(*v));
    out = v->get<bool>();
}

void LookReader::String(std::string_view key, std::string& out) {
    const nlohmann::json* v = Take(key);
    if (!v) return;
    if (!v->is_string()) return Problem(key, "expected a text, not " + JsonKind(*v));
    out = v->get<std::string>();
}

void LookReader::Vector(std::string_view key, Vec3& out, float min, float max) {
    const nlohmann::json* v = Take(key);
    if (!v) return;
    if (!v->is_array() || v->size() != 3 || !std::all_of(v->begin(), v->end(), [](const auto& e) { return e.is_number(); }))
        return Problem(key, "expected [x, y, z] numbers");
    // Gathered here first, so a bad third number can't leave `out` half changed.
    float parts[3];
    for (size_t i = 0; i < 3; ++i) {
        const double d = (*v)[i].get<double>();
        if (d < min || d > max) {
            return Problem(key, OutOfRange(d, min, max));
        }
        parts[i] = static_cast<float>(d);
    }
    out = {parts[0], parts[1], parts[2]};
}

bool LookReader::ReadColor(const nlohmann::json& value, std::string_view key, Color& out) {
    if (value.is_string()) {
        const std::string name = value.get<std::string>();
        // Tested before the palette, so an entry called White or Clear there isn't reached from a
        // look.
        if (name == "White") return out = Color::White(), true;
        if (name == "Clear") return out = Color::Clear(), true;
        Color found;
        // A store that was passed in wins over the cached files, which lets a check resolve names
        // in the files it has just read.
        const LookStore& store = m_store ? *m_store : Looks::Current();
        const LookEntry* entry = Looks::Find(store, kColors, name);
        // The entry must itself be a plain array of numbers, so a palette name can't lead to
        // another name or go round in a circle.
        if (!entry || !PlainColor(*entry->object, found)) {
            Problem(key, "no colour " + Quoted(name) + " in \"Colors\"");
            return false;
        }
        out = found;
        return true;
    }
    if (value.is_array()) {
        if (value.size() < 3 || value.size() > 4 ||
            !std::all_of(value.begin(), value.end(), [](const auto& e) { return e.is_number(); })) {
            Problem(key, "expected [r, g, b] or [r, g, b, a] numbers 0..1");
            return false;
        }
        float parts[4] = {0, 0, 0, 1};
        for (size_t i = 0; i < value.size(); ++i) {
            const double d = value[i].get<double>();
            if (d < 0 || d > 1) {
                Problem(key, OutOfRange(d, 0, 1));
                return false;
            }
            parts[i] = static_cast<float>(d);
        }
        out = {parts[0], parts[1], parts[2], parts[3]};
        return true;
    }
    if (value.is_object()) {
        // The mix gets a reader of its own, with the key as its path. Its "of" goes through
        // ReadColor again, so it may be an array, a name or a further mix.
        LookReader mix(value, m_file, m_look, m_problems, FieldName(key), m_store);
        Color base = out;
        if (const nlohmann::json* of = mix.Take("of")) {
            if (!mix.ReadColor(*of, "of", base)) {
                // The problem is already listed, but the flag was set on `mix` and not on this
                // reader. Leaving here skips Finish, so unknown fields of this mix aren't reported
                // until "of" is right.
                m_failed = true;
                return false;
            }
        } else {
            mix.Problem("of", "missing: the colour to start from");
        }
        float toWhite = 0;
        mix.Float("toWhite", toWhite, 0, 1);
        // -1 lies outside the 0..1 that Float accepts, so it can only mean that no alpha was
        // given; 0 is a real alpha.
        float alpha = -1;
        mix.Float("alpha", alpha, 0, 1);
        mix.Finish();
        if (mix.Failed()) {
            m_failed = true;
            return false;
        }
        // With [1, 0.45, 0.1] and toWhite 0.5 the colour goes halfway to white: (1, 0.725, 0.55).
        // Alpha is set afterwards, so the blend can't change a written alpha.
        if (toWhite > 0) base = Color::Lerp(base, Color::White(), toWhite);
        if (alpha >= 0) base.a = alpha;
        out = base;
        return true;
    }
    Problem(key, "expected a colour: [r, g, b(, a)], a colour name or {\"of\": ..., \"toWhite\": ..., \"alpha\": ...}");
    return false;
}

void LookReader::ColorValue(std::string_view key, Color& out) {
    const nlohmann::json* v = Take(key);
    if (!v) return;
    Color c = out;
    if (ReadColor(*v, key, c)) out = c;
}

void LookReader::Range(std::string_view key, float& min, float& max, float lo, float hi) {
    const nlohmann::json* v = Take(key);
    if (!v) return;
    double a = 0, b = 0;
    if (v->is_number()) {
        // One number sets both ends: 2 gives min 2 and max 2.
        a = b = v->get<double>();
    } else if (v->is_array() && v->size() == 2 && (*v)[0].is_number() && (*v)[1].is_number()) {
        a = (*v)[0].get<double>();
        b = (*v)[1].get<double>();
    } else {
        return Problem(key, "expected a number or [min, max]");
    }
    // These tests come before the first write, so both targets change together or not at all.
    if (a < lo || a > hi) return Problem(key, OutOfRange(a, lo, hi));
    if (b < lo || b > hi) return Problem(key, OutOfRange(b, lo, hi));
    if (a > b) return Problem(key, "the first number (min) is above the second (max)");
    min = static_cast<float>(a);
    max = static_cast<float>(b);
}

void LookReader::Object(std::string_view key, const std::function<void(LookReader&)>& read) {
    const nlohmann::json* v = Take(key);
    if (!v) return;
    if (!v->is_object()) return Problem(key, "expected an object, not " + JsonKind(*v));
    LookReader inner(*v, m_file, m_look, m_problems, FieldName(key), m_store);
    read(inner);
    // Called here on behalf of `read`, which must not call it too, or unknown fields would be
    // listed twice.
    inner.Finish();
    if (inner.Failed()) m_failed = true;
}

size_t LookReader::Objects(std::string_view key, const std::function<void(LookReader&, size_t index)>& read) {
    const nlohmann::json* v = Take(key);
    if (!v) return 0;
    if (!v->is_array()) {
        Problem(key, "expected an array, not " + JsonKind(*v));
        return 0;
    }
    for (size_t i = 0; i < v->size(); ++i) {
        const std::string where = FieldName(key) + "[" + std::to_string(i) + "]";
        if (!(*v)[i].is_object()) {
            // Written out instead of calling Problem, which would put the path in front of `where`
            // a second time.
            m_failed = true;
            m_problems.push_back(m_file + ": look " + Quoted(m_look) + ": field " + Quoted(where) +
                                 ": expected an object, not " + JsonKind((*v)[i]));
            continue;
        }
        LookReader inner((*v)[i], m_file, m_look, m_problems, where, m_store);
        read(inner, i);
        inner.Finish();
        if (inner.Failed()) m_failed = true;
    }
    // Refused elements count too, so this is the length of the array as written.
    return v->size();
}

void LookReader::Finish() {
    if (!m_object.is_object()) return;
    for (auto it = m_object.begin(); it != m_object.end(); ++it) {
        // Keys must match exactly, case included, so "Alpha" is reported where "alpha" is meant.
        if (std::find(m_read.begin(), m_read.end(), it.key()) == m_read.end()) Problem(it.key(), "unknown field");
    }
}

// ---- the files ----

struct LookStore {
    // The asset root these files came from; Current compares it to notice a switch.
    std::string root;
    // Keeps the parsed files alive; entries point into them.
    std::vector<std::unique_ptr<nlohmann::json>> docs;
    // section -> look -> where it is
    std::map<std::string, std::map<std::string, LookEntry, std::less<>>, std::less<>> sections;
    // What reading the files turned up; faults inside single looks are found later by their kinds.
    std::vector<std::string> problems;
};

namespace {

std::vector<LookKindBase*>& Kinds() {
    // A function-local static exists as soon as it is asked for, so kinds can register during
    // static initialisation, whatever the order of the source files. Needs works the same way for
    // LookNeeds objects.
    static std::vector<LookKindBase*> kinds;
    return kinds;
}

std::map<std::string, std::vector<std::string>>& Needs() {
    static std::map<std::string, std::vector<std::string>> needs;
    return needs;
}

// Every kind the checks know; a kind comes into being on its first use, so name it here.
void KnownKinds() {
    ParticleLooks();
    ModelLookKind();
}

int& GenerationCounter() {
    // Users test it only for being different, so it does no harm that a Reload and the read after
    // it advance it by two.
    static int generation = 0;
    return generation;
}

std::unique_ptr<LookStore>& CurrentStore() {
    static std::unique_ptr<LookStore> store;
    return store;
}

std::unique_ptr<LookStore> ReadStore() {
    namespace fs = std::filesystem;
    auto store = std::make_unique<LookStore>();
    store->root = Assets::Root();
    std::vector<fs::path> files;
    std::error_code ec;
    // With the error code, a missing folder yields no entries instead of an exception, and the
    // store stays empty.
    for (const auto& entry : fs::directory_iterator(fs::path(Assets::Path(kFolder)), ec)) {
        if (entry.path().extension() == ".json") files.push_back(entry.path());
    }
    // Directory order is unspecified. Sorting fixes which file wins a duplicate name: of A.json
    // and B.json, A.json keeps the look.
    std::sort(files.begin(), files.end());
    // Has to run before Kinds() is walked, or sections of kinds not used so far would be called
    // unknown.
    KnownKinds();
    std::set<std::string> known{kColors};
    for (const LookKindBase* kind : Kinds()) known.insert(kind->Section());
    for (const fs::path& path : files) {
        const std::string file = std::string(kFolder) + "/" + path.filename().string();
        const std::optional<std::string> text = Assets::ReadText(file);
        if (!text) {
            store->problems.push_back(file + ": cannot be read");
            continue;
        }
        JsonError error;
        std::optional<nlohmann::json> doc = ParseJson(*text, error);
        if (!doc) {
            store->problems.push_back(file + ": malformed JSON at " + error.Describe());
            continue;
        }
        if (!doc->is_object()) {
            store->problems.push_back(file + ": the top level must be an object of sections (\"Particles\", ...)");
            continue;
        }
        // Moved to the heap before pointers into it are taken: when `docs` grows, only the
        // unique_ptrs move and the entries made below stay valid.
        store->docs.push_back(std::make_unique<nlohmann::json>(std::move(*doc)));
        const nlohmann::json& root = *store->docs.back();
        for (auto section = root.begin(); section != root.end(); ++section) {
            if (!known.count(section.key())) {
                store->problems.push_back(file + ": section " + Quoted(section.key()) + " is no kind of look");
                continue;
            }
            if (!section->is_object()) {
                store->problems.push_back(file + ": section " + Quoted(section.key()) + " must be an object of looks");
                continue;
            }
            auto& looks = store->sections[section.key()];
            for (auto look = section->begin(); look != section->end(); ++look) {
                if (auto it = looks.find(look.key()); it != looks.end()) {
                    store->problems.push_back(file + ": look " + Quoted(look.key()) + " is already in " +
                                              it->second.file + "; this one is ignored");
                    continue;
                }
                // Colours are arrays, so they pass the object test by; CheckColors judges their
                // form.
                const bool isColor = section.key() == kColors;
                if (!isColor && !look->is_object()) {
                    store->problems.push_back(file + ": look " + Quoted(look.key()) + " must be an object");
                    continue;
                }
                looks.emplace(look.key(), LookEntry{file, &*look});
            }
        }
    }
    return store;
}

void CheckColors(const LookStore& store, std::vector<std::string>& problems) {
    for (const std::string& name : LookNames(store, kColors)) {
        // Not null, since the name was listed from this same store.
        const LookEntry* entry = Looks::Find(store, kColors, name);
        // A palette colour is a plain colour; names and mixes are for looks.
        Color ignored;
        if (!PlainColor(*entry->object, ignored))
            problems.push_back(entry->file + ": colour " + Quoted(name) + ": expected [r, g, b] or [r, g, b, a] numbers 0..1");
    }
}

void Unique(std::vector<std::string>& lines) {
    std::set<std::string> seen;
    std::vector<std::string> out;
    for (std::string& line : lines) {
        // The set keeps its own copy, so the line can be moved out afterwards. The first of
        // several equal lines keeps its place.
        if (seen.insert(line).second) out.push_back(std::move(line));
    }
    lines = std::move(out);
}

}  // namespace

const LookStore& Looks::Current() {
    std::unique_ptr<LookStore>& store = CurrentStore();
    // Replacing the store frees the old one, so references and LookEntry pointers from earlier
    // calls die here when the root has changed.
    if (!store || store->root != Assets::Root()) {
        store = ReadStore();
        // Advanced before logging, so LogLookProblems starts afresh for these files.
        ++GenerationCounter();
        std::vector<std::string> problems = store->problems;
        CheckColors(*store, problems);
        LogLookProblems(problems);
    }
    return *store;
}

void Looks::Reload() {
    // Frees the store at once: entries and references obtained from it are dead after this call.
    CurrentStore().reset();
    ++GenerationCounter();
}

int Looks::Generation() {
    // Runs first because a changed asset root is noticed only there, and that moves the counter.
    Current();
    return GenerationCounter();
}

// Null stands for an unknown section as well as an unknown name. The result points into `store`
// and lives no longer than it.
const LookEntry* Looks::Find(const LookStore& store, const std::string& section, std::string_view name) {
    auto s = store.sections.find(section);
    if (s == store.sections.end()) return nullptr;
    auto it = s->second.find(name);
    return it == s->second.end() ? nullptr : &it->second;
}


// Called from the base constructor, before the derived kind is complete, so the pointer is just
// stored. It isn't owned and there is no way to remove it: the kind has to outlive every later
// check.
void Looks::Register(LookKindBase* kind) { Kinds().push_back(kind); }

// Names add up over several calls. Repeats are kept; Check drops the doubled lines.
void Looks::Need(const std::string& section, const std::vector<std::string>& names) {
    auto& list = Needs()[section];
    list.insert(list.end(), names.begin(), names.end());
}

LookNeeds::LookNeeds(std::string section, std::vector<std::string> names) { Looks::Need(section, names); }

Color Looks::NamedColor(std::string_view name, Color fallback) {
    const LookStore& store = Current();
    const LookEntry* entry = Find(store, kColors, name);
    if (!entry) return fallback;
    Color out;
    // An entry that isn't a plain colour gives the fallback as well. White and Clear have no
    // special meaning here, unlike in ReadColor.
    return PlainColor(*entry->object, out) ? out : fallback;
}

std::vector<std::string> Looks::Check() {
    KnownKinds();
    const std::unique_ptr<LookStore> store = ReadStore();
    std::vector<std::string> problems = store->problems;
    CheckColors(*store, problems);
    for (const LookKindBase* kind : Kinds()) kind->CheckAll(*store, problems);
    for (const auto& [section, names] : Needs()) {
        for (const std::string& name : names) {
            if (!Find(*store, section, name))
                problems.push_back(std::string(kFolder) + ": look " + Quoted(name) + " is missing from " + Quoted(section));
        }
    }
    Unique(problems);
    return problems;
}

void LogLookProblems(const std::vector<std::string>& problems) {
    // A broken base is met again by each look built on it: say it once per read of the files.
    static std::set<std::string> said;
    // Differs from the counter, which starts at 0 and only grows, so the first call always takes
    // the reset below.
    static int saidIn = -1;
    if (saidIn != GenerationCounter()) {
        said.clear();
        saidIn = GenerationCounter();
    }
    for (const std::string& problem : problems) {
        if (said.insert(problem).second) Log::Warning("Looks: " + problem);
    }
}

std::vector<std::string> LookNames(const LookStore& store, const std::string& section) {
    std::vector<std::string> names;
    auto s = store.sections.find(section);
    if (s == store.sections.end()) return names;
    // The map is ordered by name, which makes the list sorted.
    for (const auto& [name, entry] : s->second) names.push_back(name);
    return names;
}

}  // namespace wm
