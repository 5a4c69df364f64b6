/*
 * Reads scene settings from JSON files and hands out typed values, each with a fallback from the
 * caller. Get loads a file once and caches the parsed result; the typed getters all go through
 * Find, which goes through Section. An absent file, section or key quietly gives the fallback,
 * while a value of the wrong type gives it with a warning that names the file, section and key.
 */
#include "core/SceneData.h"


#include "platform/engine/Assets.h"
#include "platform/engine/Log.h"

namespace wm {

namespace {
// Each entry sits behind its own pointer, so references returned by Get stay valid while the map
// grows.
std::map<std::string, std::unique_ptr<SceneData>, std::less<>>& Cache() {
    static std::map<std::string, std::unique_ptr<SceneData>, std::less<>> cache;
    return cache;
}
}  // namespace

const SceneData& SceneData::Get(std::string_view name) {
    auto& cache = Cache();
    if (auto it = cache.find(name); it != cache.end()) return *it->second;
    const std::string file = "Scene/" + std::string(name) + ".json";
    auto data = std::make_unique<SceneData>();
    data->m_fileName = file;
    // The name becomes part of a file path, so it is checked before anything is read. Whatever
    // happens here, the object is cached below: a missing or malformed file is not tried again
    // until ClearCache.
    if (!Assets::IsSafeComponent(name)) {
        Log::Warning("SceneData: " + file + ": not a valid scene data name; defaults used");
    } else if (auto text = Assets::ReadText(file)) {
        *data = FromText(file, *text);
    }
    // Taken before the move, which leaves data null; the object itself stays where it is.
    const SceneData& ref = *data;
    cache.emplace(std::string(name), std::move(data));
    return ref;
}

// Destroys the cached objects, so references obtained from Get before this call must not be used
// after it.
void SceneData::ClearCache() { Cache().clear(); }

SceneData SceneData::FromText(std::string_view fileName, std::string_view text) {
    SceneData data;
    data.m_fileName = std::string(fileName);
    // The last argument turns parse exceptions off; bad text comes back as a discarded value
    // instead.
    nlohmann::json root = nlohmann::json::parse(text, nullptr, false);
    if (root.is_discarded()) {
        Log::Warning("SceneData: " + data.m_fileName + ": malformed JSON; defaults used");
        return data;
    }
    if (!root.is_object()) {
        Log::Warning("SceneData: " + data.m_fileName + ": the top level must be an object; defaults used");
        return data;
    }
    data.m_root = std::move(root);
    data.m_loaded = true;
    return data;
}

const nlohmann::json* SceneData::Section(std::string_view section) const {
    if (!m_loaded) return nullptr;
    auto it = m_root.find(section);
    if (it == m_root.end()) return nullptr;
    if (!it->is_object()) {
        Warn(section, "must be an object");
        return nullptr;
    }
    return &*it;
}

const nlohmann::json* SceneData::Find(std::string_view section, std::string_view key) const {
    const nlohmann::json* s = Section(section);
    if (!s) return nullptr;
    auto it = s->find(key);
    // A key set to JSON null still counts as found, so the typed getters warn about its type
    // instead of treating it as absent.
    return it == s->end() ? nullptr : &*it;
}

const nlohmann::json* SceneData::Raw(std::string_view section, std::string_view key) const {
    return Find(section, key);
}

void SceneData::Warn(std::string_view where, std::string_view problem) const {
    Log::Warning("SceneData: " + m_fileName + ": " + std::string(where) + ": " + std::string(problem));
}

void SceneData::WrongType(std::string_view section, std::string_view key, const char* expected) const {
    Warn(std::string(section) + "." + std::string(key), std::string("expected ") + expected + "; default used");
}

float SceneData::Float(std::string_view section, std::string_view key, float fallback) const {
    const nlohmann::json* v = Find(section, key);
    if (!v) return fallback;
    // Accepts whole numbers as well as fractions, so both 2 and 2.5 will do.
    if (!v->is_number()) {
        WrongType(section, key, "a number");
        return fallback;
    }
    return v->get<float>();
}

int SceneData::Int(std::string_view section, std::string_view key, int fallback) const {
    const nlohmann::json* v = Find(section, key);
    if (!v) return fallback;
    // Stricter than Float: 3 passes, but 3.0 is parsed as a floating-point number and gets the
    // fallback.
    if (!v->is_number_integer()) {
        WrongType(section, key, "an integer");
        return fallback;
    }
    return v->get<int>();
}

bool SceneData::Bool(std::string_view section, std::string_view key, bool fallback) const {
    const nlohmann::json* v = Find(section, key);
    if (!v) return fallback;
    if (!v->is_boolean()) {
        WrongType(section, key, "true or false");
        return fallback;
    }
    return v->get<bool>();
}

std::string SceneData::String(std::string_view section, std::string_view key, std::string_view fallback) const {
    const nlohmann::json* v = Find(section, key);
    if (!v) return std::string(fallback);
    if (!v->is_string()) {
        WrongType(section, key, "a string");
        return std::string(fallback);
    }
    return v->get<std::string>();
}

bool SceneData::ReadVector(const nlohmann::json& value, Vec3& out) {
    if (!value.is_array() || value.empty() || value.size() > 3) return false;
    // Starts from the caller's values, so a shorter array changes just the leading components: [5]
    // over (1, 2, 3) gives (5, 2, 3). The result is written only after every element has proved to
    // be a number, so a failure leaves out untouched.
    float parts[3] = {out.x, out.y, out.z};
    for (size_t i = 0; i < value.size(); ++i) {
        if (!value[i].is_number()) return false;
        parts[i] = value[i].get<float>();
    }
    out = {parts[0], parts[1], parts[2]};
    return true;
}

bool SceneData::ReadColor(const nlohmann::json& value, Color& out) {
    if (!value.is_array() || value.size() < 3 || value.size() > 4) return false;
    // Unlike ReadVector, nothing is kept from the caller's colour: without a fourth number alpha
    // is 1. Values are clamped, not refused, so [2, 0.5, -1] gives (1, 0.5, 0, 1).
    float parts[4] = {0, 0, 0, 1};
    for (size_t i = 0; i < value.size(); ++i) {
        if (!value[i].is_number()) return false;
        parts[i] = Clamp01(value[i].get<float>());
    }
    out = {parts[0], parts[1], parts[2], parts[3]};
    return true;
}

Vec3 SceneData::Vector(std::string_view section, std::string_view key, Vec3 fallback) const {
    const nlohmann::json* v = Find(section, key);
    if (!v) return fallback;
    // Seeded with the fallback because ReadVector keeps the components that the array leaves out.
    Vec3 out = fallback;
    if (!ReadVector(*v, out)) {
        WrongType(section, key, "[x, y, z] numbers");
        return fallback;
    }
    return out;
}

Color SceneData::ColorValue(std::string_view section, std::string_view key, Color fallback) const {
    const nlohmann::json* v = Find(section, key);
    if (!v) return fallback;
    Color out = fallback;
    if (!ReadColor(*v, out)) {
        WrongType(section, key, "[r, g, b] or [r, g, b, a] numbers 0..1");
        return fallback;
    }
    return out;
}

}  // namespace wm
