/*
 * Reads and writes the settings as one JSON object. Loading starts from the defaults and replaces
 * a field only when its key holds a usable value, so one bad entry does not cost the others.
 */
#include "app/Settings.h"

#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>

#include "platform/engine/Log.h"
#include "platform/render/Antialiasing.h"

namespace wm {

Settings Settings::Load(const std::string& path) {
    Settings s;
    std::ifstream in(path);
    if (!in) return s;
    std::stringstream text;
    text << in.rdbuf();
    // With exceptions switched off, broken text comes back as a discarded value, tested below.
    const nlohmann::json j = nlohmann::json::parse(text.str(), nullptr, false);
    if (j.is_discarded() || !j.is_object()) {
        Log::Warning(path + ": not a settings file, using the defaults");
        return s;
    }
    if (j.contains("language") && j["language"].is_string()) s.language = j["language"].get<std::string>();
    if (j.contains("fullscreen") && j["fullscreen"].is_boolean()) s.fullscreen = j["fullscreen"].get<bool>();
    if (j.contains("capFrameRate") && j["capFrameRate"].is_boolean()) s.capFrameRate = j["capFrameRate"].get<bool>();
    if (j.contains("antialiasing")) {
        const nlohmann::json& aa = j["antialiasing"];
        // Parse only checks the word here; the text itself is stored.
        if (aa.is_string() && Antialiasing::Parse(aa.get<std::string>())) {
            s.antialiasing = aa.get<std::string>();
        } else {
            Log::Warning(path + ": \"antialiasing\" must be \"auto\", \"on\" or \"off\"; using \"auto\"");
        }
    }
    return s;
}

bool Settings::Save(const std::string& path) const {
    std::error_code ec;
    // The error code keeps a failure from throwing; a folder that is still missing shows up when
    // the file fails to open.
    std::filesystem::create_directories(std::filesystem::path(path).parent_path(), ec);
    // Built from nothing, so keys unknown to this struct are dropped from the file.
    nlohmann::json j;
    j["language"] = language;
    j["fullscreen"] = fullscreen;
    j["capFrameRate"] = capFrameRate;
    j["antialiasing"] = antialiasing;
    std::ofstream out(path);
    if (!out) {
        Log::Warning(path + ": settings could not be written");
        return false;
    }
    out << j.dump(2) << "\n";
    return static_cast<bool>(out);
}

}  // namespace wm
