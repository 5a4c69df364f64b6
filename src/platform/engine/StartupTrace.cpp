#include "platform/engine/StartupTrace.h"

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <mutex>
#include <string>

#include "platform/engine/Log.h"

namespace wm::startup_trace {
namespace {

double Now() {
    using Clock = std::chrono::steady_clock;
    return std::chrono::duration<double>(Clock::now().time_since_epoch()).count();
}

// Set while the program loads, before main; made before any other static of ours.
struct ProgramStart {
    double seconds = Now();
};
const ProgramStart kProgramStart __attribute__((init_priority(101)));

std::mutex g_lock;  // art prepared on a thread marks too
double g_last = 0;

}  // namespace

double SinceStart() { return Now() - kProgramStart.seconds; }

bool Enabled() {
    static const bool on = [] {
        const char* value = std::getenv("WM_STARTUP_TRACE");
        return value && *value && std::string(value) != "0";
    }();
    return on;
}

void Mark(std::string_view phase) {
    if (!Enabled()) return;
    std::lock_guard guard(g_lock);
    const double at = SinceStart();
    char line[160];
    std::snprintf(line, sizeof line, "start-up: %.*s at %.4f s (+%.4f s)", int(phase.size()), phase.data(), at,
                  at - g_last);
    g_last = at;
    Log::Info(line);
}

}  // namespace wm::startup_trace
