/*
 * Keeps one content root for the whole process and resolves relative names against it. Root
 * searches on first use, beside the executable and then in the folders compiled in, unless SetRoot
 * has already stored a folder. A root once found is kept; a failed search leaves it empty, so the
 * next call searches again.
 */
#include "platform/engine/Assets.h"

#include <filesystem>
#include <fstream>
#include <sstream>
#include <system_error>

namespace wm {
namespace {

namespace fs = std::filesystem;

std::string& RootRef() {
    static std::string root;
    return root;
}

bool LooksLikeAssets(const fs::path& dir) {
    std::error_code ec;
    // The error_code overloads make a missing or unreadable folder count as false instead of
    // throwing.
    return fs::is_directory(dir / "DataTable", ec) && fs::is_directory(dir / "Localization", ec);
}

std::string Locate() {
    std::error_code ec;
    const fs::path exe = fs::read_symlink("/proc/self/exe", ec);
    if (!ec) {
        const fs::path bin = exe.parent_path();
        // For /opt/game/bin/run this tries /opt/game/share/wrackmoor/assets first, then
        // /opt/game/bin/assets.
        for (const fs::path& candidate : {bin / "../share/wrackmoor/assets", bin / "assets"}) {
            if (LooksLikeAssets(candidate)) return fs::weakly_canonical(candidate, ec).string();
        }
    }
#ifdef WM_INSTALL_ASSETS
    if (LooksLikeAssets(WM_INSTALL_ASSETS)) return WM_INSTALL_ASSETS;
#endif
#ifdef WM_SOURCE_ASSETS
    if (LooksLikeAssets(WM_SOURCE_ASSETS)) return WM_SOURCE_ASSETS;
#endif
    return {};
}

}  // namespace

bool Assets::SetRoot(const std::string& dir) {
    if (!LooksLikeAssets(dir)) return false;
    std::error_code ec;
    RootRef() = fs::weakly_canonical(dir, ec).string();
    return true;
}

const std::string& Assets::Root() {
    std::string& root = RootRef();
    if (root.empty()) root = Locate();
    return root;
}

std::string Assets::Path(std::string_view relative) {
    return (fs::path(Root()) / fs::path(relative)).string();
}

std::optional<std::string> Assets::ReadText(std::string_view relative) {
    std::ifstream in(Path(relative), std::ios::binary);
    if (!in) return std::nullopt;
    std::ostringstream buf;
    buf << in.rdbuf();
    // An empty file gives an empty string; nullopt is kept for a file that does not open.
    return buf.str();
}

bool Assets::IsSafeComponent(std::string_view name) {
    // Refusing a leading dot also rules out "." and "..".
    if (name.empty() || name.size() > 128 || name.front() == '.') return false;
    for (const char c : name) {
        const bool ok = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_' ||
                        c == '-' || c == '.';
        if (!ok) return false;
    }
    return true;
}

}  // namespace wm
