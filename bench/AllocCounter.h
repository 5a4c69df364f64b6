#pragma once
// Counts heap allocations for the benchmarks that report allocations per frame. Include
// it in exactly one file of a benchmark program: it replaces the global operator new.

#include <atomic>
#include <cstdlib>
#include <new>

namespace wm::bench {
inline std::atomic<long> g_allocations{0};
inline long Allocations() { return g_allocations.load(std::memory_order_relaxed); }
}  // namespace wm::bench

[[gnu::noinline]] void* operator new(std::size_t size) {
    wm::bench::g_allocations.fetch_add(1, std::memory_order_relaxed);
    if (void* p = std::malloc(size ? size : 1)) return p;
    throw std::bad_alloc();
}
// All kept out of line: inlined, the compiler sees malloc() and free() meet operator
// new and delete and warns of a mismatch that is not there.
[[gnu::noinline]] void operator delete(void* p) noexcept { std::free(p); }
[[gnu::noinline]] void operator delete(void* p, std::size_t) noexcept { std::free(p); }
