#pragma once
// Where start-up time goes: with WM_STARTUP_TRACE set, every phase that ends logs
// "start-up: PHASE at T s (+D s)", T counted from the program's start.

#include <string_view>

namespace wm::startup_trace {

// Seconds since the program was loaded (before main).
double SinceStart();
// Logs the phase that just ended when tracing is on; nothing otherwise.
void Mark(std::string_view phase);
bool Enabled();

}  // namespace wm::startup_trace
