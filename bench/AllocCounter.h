#pragma once
// Counts heap allocations for the benchmarks that report allocations per frame. Include
// it in exactly one file of a benchmark program: it replaces malloc, calloc, realloc and the
// global operator new, so the libraries' own allocations (Box2D, Detour, the C++ library)
// count as well as ours.
//
// WM_ALLOC_TRACE=N prints the call stacks of the first N allocations made while
// TraceAllocations(true) is on: where a steady frame still allocates.

#include <execinfo.h>
#include <unistd.h>

#include <atomic>
#include <cstddef>
#include <cstdlib>
#include <new>

extern "C" void* __libc_malloc(size_t);
extern "C" void* __libc_calloc(size_t, size_t);
extern "C" void* __libc_realloc(void*, size_t);
extern "C" void __libc_free(void*);

namespace wm::bench {
inline std::atomic<long> g_allocations{0};
inline std::atomic<long> g_traceLeft{0};
inline thread_local bool t_inTrace = false;
inline long Allocations() { return g_allocations.load(std::memory_order_relaxed); }

inline void NoteAllocation() {
    g_allocations.fetch_add(1, std::memory_order_relaxed);
    if (g_traceLeft.load(std::memory_order_relaxed) <= 0 || t_inTrace) return;
    t_inTrace = true;
    if (g_traceLeft.fetch_sub(1) > 0) {
        void* frames[24];
        const int n = backtrace(frames, 24);
        const char line[] = "--- allocation:\n";
        (void)!write(2, line, sizeof line - 1);
        backtrace_symbols_fd(frames, n, 2);
    }
    t_inTrace = false;
}

inline void TraceAllocations(bool on) {
    if (!on) {
        g_traceLeft = 0;
        return;
    }
    const char* env = std::getenv("WM_ALLOC_TRACE");
    if (!env) return;
    void* warm[2];
    backtrace(warm, 2);  // loads the unwinder before counting starts
    g_traceLeft = std::atol(env);
}
}  // namespace wm::bench

extern "C" {
[[gnu::noinline]] void* malloc(size_t size) {
    wm::bench::NoteAllocation();
    return __libc_malloc(size);
}
[[gnu::noinline]] void* calloc(size_t n, size_t size) {
    wm::bench::NoteAllocation();
    return __libc_calloc(n, size);
}
[[gnu::noinline]] void* realloc(void* p, size_t size) {
    wm::bench::NoteAllocation();
    return __libc_realloc(p, size);
}
[[gnu::noinline]] void free(void* p) { __libc_free(p); }
}

[[gnu::noinline]] void* operator new(std::size_t size) {
    if (void* p = malloc(size ? size : 1)) return p;
    throw std::bad_alloc();
}
// All kept out of line: inlined, the compiler sees malloc() and free() meet operator
// new and delete and warns of a mismatch that is not there.
[[gnu::noinline]] void operator delete(void* p) noexcept { free(p); }
[[gnu::noinline]] void operator delete(void* p, std::size_t) noexcept { free(p); }
