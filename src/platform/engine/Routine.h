#pragma once
// Timed routines as C++20 coroutines. A component starts one with StartRoutine;
// it runs at once up to its first wait and is then resumed by the frame loop's
// routine phase. Waits:
//   co_await Wait::Seconds(t)      game time; stands still while the time scale is 0
//   co_await Wait::RealSeconds(t)  real time; runs at any time scale
//   co_await Wait::Frame()         the next frame's routine phase
//   co_await Wait::Until(pred)     checked once per routine phase
//   co_await OtherRoutine()        runs a nested routine to its end
// A wait ends on the first frame whose elapsed time reaches the duration; what is
// left over is not carried into the next wait.

#include <coroutine>
#include <cstddef>
#include <cstdint>
#include <exception>
#include <functional>
#include <utility>

namespace wm {

enum class WaitKind { None, Frame, GameSeconds, RealSeconds, Until, Child };

struct RoutinePromise;

class Routine {
public:
    using promise_type = RoutinePromise;
    using Handle = std::coroutine_handle<RoutinePromise>;

    Routine() = default;
    explicit Routine(Handle h) : m_handle(h) {}
    Routine(Routine&& o) noexcept : m_handle(std::exchange(o.m_handle, {})) {}
    Routine& operator=(Routine&& o) noexcept {
        if (this != &o) {
            Reset();
            m_handle = std::exchange(o.m_handle, {});
        }
        return *this;
    }
    Routine(const Routine&) = delete;
    Routine& operator=(const Routine&) = delete;
    ~Routine() { Reset(); }

    bool Valid() const { return static_cast<bool>(m_handle); }
    Handle Release() { return std::exchange(m_handle, {}); }

    // Awaiting a routine inside another runs it as a nested step.
    bool await_ready() const noexcept { return false; }
    bool await_suspend(std::coroutine_handle<RoutinePromise> parent);
    void await_resume() const noexcept {}

private:
    void Reset() {
        if (m_handle) m_handle.destroy();
        m_handle = {};
    }
    Handle m_handle;
};

struct RoutinePromise {
    WaitKind wait = WaitKind::None;
    float duration = 0;
    float elapsed = 0;
    std::function<bool()> until;
    Routine::Handle child;  // owned while waiting on it
    std::exception_ptr error;

    // Routine frames come from size-class free lists: starting one in a steady frame (a
    // delayed sound, a knock-back) costs no heap allocation once the same size has been freed.
    static void* operator new(std::size_t size);
    static void operator delete(void* frame, std::size_t size) noexcept;

    Routine get_return_object() { return Routine(Routine::Handle::from_promise(*this)); }
    std::suspend_always initial_suspend() noexcept { return {}; }
    std::suspend_always final_suspend() noexcept { return {}; }
    void return_void() noexcept {}
    void unhandled_exception() noexcept { error = std::current_exception(); }
    ~RoutinePromise() {
        if (child) child.destroy();
    }
};

// What a routine waits for; made by the Wait helpers.
struct WaitRequest {
    WaitKind kind;
    float duration = 0;
    std::function<bool()> until;

    bool await_ready() const noexcept { return false; }
    void await_suspend(std::coroutine_handle<RoutinePromise> h) {
        RoutinePromise& p = h.promise();
        p.wait = kind;
        p.duration = duration;
        p.elapsed = 0;
        p.until = std::move(until);
    }
    void await_resume() const noexcept {}
};

namespace Wait {
inline WaitRequest Frame() { return {WaitKind::Frame, 0, {}}; }
inline WaitRequest Seconds(float seconds) { return {WaitKind::GameSeconds, seconds, {}}; }
inline WaitRequest RealSeconds(float seconds) { return {WaitKind::RealSeconds, seconds, {}}; }
inline WaitRequest Until(std::function<bool()> pred) { return {WaitKind::Until, 0, std::move(pred)}; }
}  // namespace Wait

// Runs a routine until it next waits. Returns false once it has finished.
bool ResumeRoutine(Routine::Handle h);
// Advances the wait of a suspended routine by one routine phase and resumes it
// when the wait is over. Returns false once it has finished.
bool TickRoutine(Routine::Handle h, float gameDelta, float realDelta);

inline bool Routine::await_suspend(std::coroutine_handle<RoutinePromise> parent) {
    Handle child = Release();
    if (!child) return false;
    // The nested routine runs straight away up to its first wait, as a started routine does.
    if (!ResumeRoutine(child)) {
        child.destroy();
        return false;
    }
    RoutinePromise& p = parent.promise();
    p.wait = WaitKind::Child;
    p.child = child;
    return true;
}

}  // namespace wm
