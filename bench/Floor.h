#pragma once
// The library floor beside our own figures: ../shared/floor-bench (Box2D and DetourCrowd
// alone under the same load, at the game's 0.02 s physics step), built and run by its own
// script in the same benchmark run, so that the ratio is read from one run on one machine.
// WM_FLOOR_BENCH names the script when it is not found beside the checkout.

#include <array>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>

namespace wm::bench {

inline std::string FloorScript() {
    if (const char* env = std::getenv("WM_FLOOR_BENCH")) return env;
    // A worktree may sit deeper than the main checkout: look beside every folder above it.
    for (std::filesystem::path dir = WM_BENCH_SOURCE_DIR; !dir.empty(); dir = dir.parent_path()) {
        const std::filesystem::path script = dir / "shared" / "floor-bench" / "run";
        if (std::filesystem::exists(script)) return script.string();
        if (dir == dir.parent_path()) break;
    }
    return {};
}

// Milliseconds of one floor step (Box2D + crowd) with `zombies` agents, or a negative
// number when the floor could not be run (the reason is printed).
inline double FloorMsPerStep(int zombies, int steps = 600, int avoidance = 3) {
    const std::string script = FloorScript();
    if (script.empty()) {
        std::fprintf(stderr, "floor: no shared/floor-bench/run found (set WM_FLOOR_BENCH)\n");
        return -1;
    }
    const std::string cmd = "'" + script + "' " + std::to_string(steps) + " " + std::to_string(avoidance) + " " +
                            std::to_string(zombies) + " 2>&1";
    FILE* pipe = popen(cmd.c_str(), "r");
    if (!pipe) return -1;
    std::string out;
    std::array<char, 512> buf{};
    while (std::fgets(buf.data(), static_cast<int>(buf.size()), pipe)) out += buf.data();
    pclose(pipe);
    const size_t at = out.find("total ");
    if (at == std::string::npos) {
        std::fprintf(stderr, "floor: unexpected output: %s\n", out.c_str());
        return -1;
    }
    std::printf("%s", out.c_str());
    return std::atof(out.c_str() + at + 6) / 1000.0;
}

}  // namespace wm::bench
