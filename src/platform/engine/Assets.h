#pragma once
// Finds the shipped content wherever the binary was started from: an explicit
// --assets folder, the install tree next to the binary, or the source tree of a build.

#include <optional>
#include <string>
#include <string_view>

namespace wm {

class Assets {
public:
    // Uses `dir` as the asset root; returns false when it does not hold the content.
    static bool SetRoot(const std::string& dir);
    // The root in use, located on first call when none was set.
    static const std::string& Root();
    // Absolute path of a file below the root ("DataTable/CarTable.json").
    static std::string Path(std::string_view relative);
    // Reads a whole file below the root; nullopt when it cannot be read.
    static std::optional<std::string> ReadText(std::string_view relative);

    // A name built from data (a picture, a skill, a template) may only be one
    // path component of letters, digits, '_', '-' and '.', not starting with '.'.
    static bool IsSafeComponent(std::string_view name);
};

}  // namespace wm
