#pragma once
// Looks as data: particle effects, meshes and the like are named recipes in the files of
// assets/Scene/Looks/*.json, so a designer tunes a glow or a burst without a compiler.
//
//   {
//     "Colors":    { "Fire": [1, 0.45, 0.1] },
//     "Particles": { "Nova.Ring": { ... }, "Nova.Ring.Fire": { "base": "Nova.Ring", ... } },
//     "<Kind>":    { "<Look>": { ... } }
//   }
//
// Each top-level section but "Colors" holds the looks of one kind (a LookKind, which names
// the section and reads one look). A look may start from another of its kind ("base": NAME)
// and change some of its fields; "note" is free text for the designer. Every look is read
// strictly: an unknown field, a wrong type, a value out of range, an unknown name, a missing
// base or a missing look is one problem "Scene/Looks/F.json: look "L": field "x": what".
// The game logs each problem and draws the kind's fallback (a look that is plainly wrong on
// screen) instead of the broken look; `--check-data` lists them.
//
// Files are read on first use and kept; Looks::Reload() reads them again.

#include <functional>
#include <initializer_list>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include <nlohmann/json.hpp>

#include "platform/engine/Math.h"

namespace wm {

// Reads the fields of one JSON object of a look. Absent fields leave their target as it was,
// so a look read over its base changes only what it names. Problems go to the list given.
// One look as written, in the files read (a LookStore).
struct LookEntry {
    std::string file;
    const nlohmann::json* object = nullptr;
};
struct LookStore;

class LookReader {
public:
    // `store` gives the colour names (the files in use when null).
    LookReader(const nlohmann::json& object, std::string file, std::string look, std::vector<std::string>& problems,
               std::string path = {}, const LookStore* store = nullptr);

    bool Has(std::string_view key) const;
    void Float(std::string_view key, float& out, float min, float max);
    void Int(std::string_view key, int& out, int min, int max);
    void Bool(std::string_view key, bool& out);
    void String(std::string_view key, std::string& out);
    // [x, y, z], each within min..max.
    void Vector(std::string_view key, Vec3& out, float min, float max);
    // [r, g, b] or [r, g, b, a] in 0..1; a name from "Colors" ("Fire", also "White", "Clear");
    // or {"of": colour, "toWhite": 0..1, "alpha": 0..1}: that colour lightened and/or with
    // its alpha replaced.
    void ColorValue(std::string_view key, Color& out);
    // A number (min = max) or [min, max], both within lo..hi and min <= max.
    void Range(std::string_view key, float& min, float& max, float lo, float hi);
    // One of `names`.
    template <typename E>
    void Enum(std::string_view key, E& out, std::initializer_list<std::pair<std::string_view, E>> names);
    // A nested object, read by `read`.
    void Object(std::string_view key, const std::function<void(LookReader&)>& read);
    // An array of objects, each read by `read` (given its index); an absent key calls nothing.
    // Returns the number of elements (0 when absent or not an array).
    size_t Objects(std::string_view key, const std::function<void(LookReader&, size_t index)>& read);

    // The value of `key` as written (counted as read), null when absent: for a kind's own
    // syntax, such as a number that may also be a formula.
    const nlohmann::json* Raw(std::string_view key) { return Take(key); }

    // One problem about `key` of this object.
    void Problem(std::string_view key, std::string_view what);
    // Reports every field of the object that nothing read. Call it last.
    void Finish();

    bool Failed() const { return m_failed; }
    const std::string& File() const { return m_file; }
    const std::string& Look() const { return m_look; }

private:
    const nlohmann::json* Take(std::string_view key);
    bool ReadColor(const nlohmann::json& value, std::string_view key, Color& out);
    std::string FieldName(std::string_view key) const;

    const nlohmann::json& m_object;
    std::string m_file, m_look, m_path;
    std::vector<std::string>& m_problems;
    const LookStore* m_store;
    std::vector<std::string> m_read;
    bool m_failed = false;
};

class LookKindBase;

// The raw looks of every file, and the checks over all of them.
class Looks {
public:
    // Drops what was read; the next use reads the files again (a designer's edit shows).
    static void Reload();
    // Every problem of the look files under the current asset root, read afresh (the
    // cache is left alone): broken files, unknown sections, every look of every kind, and
    // every look the code needs (LookKind::Need) that is missing.
    static std::vector<std::string> Check();
    // A colour of the "Colors" sections; `fallback` when it has none of that name.
    static Color NamedColor(std::string_view name, Color fallback);

    // The files under the current asset root, read on first use.
    static const LookStore& Current();
    static const LookEntry* Find(const LookStore& store, const std::string& section, std::string_view name);
    static void Register(LookKindBase* kind);
    static void Need(const std::string& section, const std::vector<std::string>& names);
    // Bumped by every Reload, so kinds drop what they built.
    static int Generation();
};

class LookKindBase {
public:
    explicit LookKindBase(std::string section) : m_section(std::move(section)) { Looks::Register(this); }
    virtual ~LookKindBase() = default;
    LookKindBase(const LookKindBase&) = delete;
    LookKindBase& operator=(const LookKindBase&) = delete;
    const std::string& Section() const { return m_section; }
    // Reads every look of this kind in `store` and adds each look's problems.
    virtual void CheckAll(const LookStore& store, std::vector<std::string>& problems) const = 0;

private:
    std::string m_section;
};

// The names of looks the code asks for, so `--check-data` can tell that one is missing.
// Declare one at namespace scope in the file that asks for them:
//   const LookNeeds kNeeds("Particles", {"Drone.MuzzleFlash", "Drone.Blast"});
struct LookNeeds {
    LookNeeds(std::string section, std::vector<std::string> names);
};

// One kind of look: the section of the look files it lives in, how one look is read (over
// its base, or over `defaults` when it has none) and what is shown when a look is missing or
// broken. Declare one per kind as a function-local static, and name that function in
// KnownKinds() of core/Looks.cpp so that checks know the section:
//   const LookKind<ParticleSettings>& ParticleLooks() {
//       static const LookKind<ParticleSettings> kind("Particles", ReadParticles, {}, kFallback);
//       return kind;
//   }
template <typename T>
class LookKind : public LookKindBase {
public:
    using ReadFn = std::function<void(LookReader&, T&)>;
    LookKind(std::string section, ReadFn read, T defaults, T fallback)
        : LookKindBase(std::move(section)), m_read(std::move(read)), m_defaults(std::move(defaults)),
          m_fallback(std::move(fallback)) {}

    // The look `name`; the fallback (logged once per read of the files) when it is missing or
    // broken. The reference holds until the next Looks::Reload: copy what is kept.
    const T& Get(std::string_view name) const;
    // Reads `name` into `out`; false (with the problems) when it is missing or broken.
    bool Read(const LookStore& store, std::string_view name, T& out, std::vector<std::string>& problems) const;

    void CheckAll(const LookStore& store, std::vector<std::string>& problems) const override;

private:
    bool ReadChain(const LookStore& store, std::string_view name, T& out, std::vector<std::string>& problems,
                   int depth) const;

    ReadFn m_read;
    T m_defaults;
    T m_fallback;
    mutable std::map<std::string, std::unique_ptr<T>, std::less<>> m_built;
    mutable int m_generation = -1;
};

// Logs problems once each (implemented in Looks.cpp).
void LogLookProblems(const std::vector<std::string>& problems);
// The names of the looks of `section` in `store`, sorted.
std::vector<std::string> LookNames(const LookStore& store, const std::string& section);

template <typename E>
void LookReader::Enum(std::string_view key, E& out, std::initializer_list<std::pair<std::string_view, E>> names) {
    const nlohmann::json* v = Take(key);
    if (!v) return;
    std::string known;
    if (v->is_string()) {
        const std::string text = v->get<std::string>();
        for (const auto& [name, value] : names) {
            if (name == text) {
                out = value;
                return;
            }
        }
    }
    for (const auto& [name, value] : names) known += (known.empty() ? "" : ", ") + std::string(name);
    Problem(key, (v->is_string() ? "unknown name \"" + v->get<std::string>() + "\"" : std::string("expected a name")) +
                     "; one of " + known);
}

template <typename T>
bool LookKind<T>::ReadChain(const LookStore& store, std::string_view name, T& out,
                            std::vector<std::string>& problems, int depth) const {
    const LookEntry* entry = Looks::Find(store, Section(), name);
    if (!entry) return false;
    const nlohmann::json& object = *entry->object;
    LookReader reader(object, entry->file, std::string(name), problems, {}, &store);
    bool ok = true;
    if (reader.Has("base")) {
        std::string base;
        reader.String("base", base);
        if (depth > 16) {
            reader.Problem("base", "bases go round in a circle");
            ok = false;
        } else if (!ReadChain(store, base, out, problems, depth + 1)) {
            if (!Looks::Find(store, Section(), base))
                reader.Problem("base", "no look \"" + base + "\" in \"" + Section() + "\"");
            ok = false;
        }
    } else {
        out = m_defaults;
    }
    std::string note;
    reader.String("note", note);
    m_read(reader, out);
    reader.Finish();
    return ok && !reader.Failed();
}

template <typename T>
bool LookKind<T>::Read(const LookStore& store, std::string_view name, T& out,
                       std::vector<std::string>& problems) const {
    if (!Looks::Find(store, Section(), name)) {
        problems.push_back("Scene/Looks: look \"" + std::string(name) + "\" is missing from \"" + Section() + "\"");
        return false;
    }
    return ReadChain(store, name, out, problems, 0);
}

template <typename T>
const T& LookKind<T>::Get(std::string_view name) const {
    const LookStore& store = Looks::Current();
    if (m_generation != Looks::Generation()) {
        m_built.clear();
        m_generation = Looks::Generation();
    }
    if (auto it = m_built.find(name); it != m_built.end()) return *it->second;
    auto built = std::make_unique<T>(m_defaults);
    std::vector<std::string> problems;
    if (!Read(store, name, *built, problems)) {
        *built = m_fallback;
        problems.push_back("Scene/Looks: look \"" + std::string(name) + "\" is shown as the fallback");
    }
    LogLookProblems(problems);
    const T& ref = *built;
    m_built.emplace(std::string(name), std::move(built));
    return ref;
}

template <typename T>
void LookKind<T>::CheckAll(const LookStore& store, std::vector<std::string>& problems) const {
    for (const std::string& name : LookNames(store, Section())) {
        T out = m_defaults;
        ReadChain(store, name, out, problems, 0);
    }
}

}  // namespace wm
