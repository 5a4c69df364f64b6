#include "platform/engine/Routine.h"

#include <string>

#include "platform/engine/Log.h"

namespace wm {
namespace {

// Frame lengths summed in floats fall a hair short of round durations.
constexpr float kWaitTolerance = 1e-5f;

void ReportFailure(RoutinePromise& p) {
    if (!p.error) return;
    try {
        std::rethrow_exception(p.error);
    } catch (const std::exception& e) {
        Log::Error(std::string("routine failed: ") + e.what());
    } catch (...) {
        Log::Error("routine failed with an unknown error");
    }
    p.error = nullptr;
}

}  // namespace

bool ResumeRoutine(Routine::Handle h) {
    RoutinePromise& p = h.promise();
    p.wait = WaitKind::None;
    h.resume();
    ReportFailure(p);
    return !h.done();
}

bool TickRoutine(Routine::Handle h, float gameDelta, float realDelta) {
    RoutinePromise& p = h.promise();
    switch (p.wait) {
        case WaitKind::None:
        case WaitKind::Frame:
            break;
        case WaitKind::GameSeconds:
            p.elapsed += gameDelta;
            if (p.elapsed + kWaitTolerance < p.duration) return true;
            break;
        case WaitKind::RealSeconds:
            p.elapsed += realDelta;
            if (p.elapsed + kWaitTolerance < p.duration) return true;
            break;
        case WaitKind::Until:
            if (p.until && !p.until()) return true;
            break;
        case WaitKind::Child:
            if (TickRoutine(p.child, gameDelta, realDelta)) return true;
            p.child.destroy();
            p.child = {};
            break;
    }
    return ResumeRoutine(h);
}

}  // namespace wm
