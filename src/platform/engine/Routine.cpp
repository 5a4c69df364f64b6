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

// Frames are rounded up to kFrameGrain; larger ones than the last class go to the heap.
constexpr std::size_t kFrameGrain = 64;
constexpr std::size_t kFrameClasses = 64;
constexpr std::size_t kFramesPerBlock = 16;

struct FreeFrame {
    FreeFrame* next;
};

// Per thread, so no lock; a frame freed on another thread simply joins that thread's list.
// The blocks are kept for the life of the process.
thread_local FreeFrame* t_freeFrames[kFrameClasses] = {};

std::size_t FrameClass(std::size_t size) { return (size + kFrameGrain - 1) / kFrameGrain; }

}  // namespace

// The sanitizers should see every frame's own lifetime.
#if defined(__SANITIZE_ADDRESS__)
constexpr bool kPoolFrames = false;
#else
constexpr bool kPoolFrames = true;
#endif

void* RoutinePromise::operator new(std::size_t size) {
    const std::size_t cls = kPoolFrames ? FrameClass(size) : kFrameClasses;
    if (cls >= kFrameClasses) return ::operator new(size);
    if (!t_freeFrames[cls]) {
        // A few at once: a burst of one kind of routine (a horde's hit sounds) then grows
        // the list once instead of at each new peak.
        char* block = static_cast<char*>(::operator new(cls * kFrameGrain * kFramesPerBlock));
        for (std::size_t i = 0; i < kFramesPerBlock; ++i) {
            auto* frame = reinterpret_cast<FreeFrame*>(block + i * cls * kFrameGrain);
            frame->next = t_freeFrames[cls];
            t_freeFrames[cls] = frame;
        }
    }
    FreeFrame* frame = t_freeFrames[cls];
    t_freeFrames[cls] = frame->next;
    return frame;
}

void RoutinePromise::operator delete(void* frame, std::size_t size) noexcept {
    if (!frame) return;
    const std::size_t cls = kPoolFrames ? FrameClass(size) : kFrameClasses;
    if (cls >= kFrameClasses) {
        ::operator delete(frame);
        return;
    }
    auto* free = static_cast<FreeFrame*>(frame);
    free->next = t_freeFrames[cls];
    t_freeFrames[cls] = free;
}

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
