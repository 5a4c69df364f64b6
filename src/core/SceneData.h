#pragma once
// Tunable numbers of scene and template objects, read from assets/Scene/<Name>.json so
// that a designer can change speeds, offsets and shake amounts without a rebuild:
//   { "CarMovement": { "m_Speed": 12, "m_TurnSpeed": 180 }, "CameraControl": { ... } }
// Every getter takes the default the code would use. A missing file or key gives the
// default silently; a malformed file or a value of the wrong type gives the default
// with one warning naming the file and the field.

#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

#include "platform/engine/Math.h"

namespace wm {

class SceneData {
public:
    // The numbers of assets/Scene/<name>.json, read on first use and kept.
    static const SceneData& Get(std::string_view name);
    // Forgets every file read (tests, after a designer edits a file).
    static void ClearCache();
    // Reads from a text instead of a file (tests); `fileName` names it in warnings.
    static SceneData FromText(std::string_view fileName, std::string_view text);

    bool Loaded() const { return m_loaded; }
    const std::string& FileName() const { return m_fileName; }

    // `section` is an object at the top level, `key` a field of it.
    float Float(std::string_view section, std::string_view key, float fallback) const;
    int Int(std::string_view section, std::string_view key, int fallback) const;
    bool Bool(std::string_view section, std::string_view key, bool fallback) const;
    std::string String(std::string_view section, std::string_view key, std::string_view fallback) const;
    // [x, y, z] (a missing y or z stays the fallback's).
    Vec3 Vector(std::string_view section, std::string_view key, Vec3 fallback) const;
    Color ColorValue(std::string_view section, std::string_view key, Color fallback) const;
    // The raw value (null when absent), for layouts made of arrays.
    const nlohmann::json* Raw(std::string_view section, std::string_view key) const;
    const nlohmann::json* Section(std::string_view section) const;

    // The same field checks for values found inside arrays; `where` names the spot.
    static bool ReadVector(const nlohmann::json& value, Vec3& out);
    static bool ReadColor(const nlohmann::json& value, Color& out);
    void Warn(std::string_view where, std::string_view problem) const;

private:
    const nlohmann::json* Find(std::string_view section, std::string_view key) const;
    void WrongType(std::string_view section, std::string_view key, const char* expected) const;

    std::string m_fileName;
    nlohmann::json m_root;
    bool m_loaded = false;
};

}  // namespace wm
