// Counting the heap: the global allocation functions of the benchmark's process replaced by ones
// that count, while a measurement is on, how many blocks are taken and how far the bytes in use
// rise above where they stood when it began. Only C++ allocations are seen (the engine's buffers
// are all standard containers); what C libraries take with malloc is not.
#include "heap.h"

#include <malloc.h>

#include <atomic>
#include <cstdlib>
#include <new>

namespace bench::heap {
namespace {

std::atomic<bool> on{false};
std::atomic<long> calls{0}, inUse{0}, peak{0};

void* take(std::size_t n) {
    void* p = std::malloc(n ? n : 1);
    if (p && on.load(std::memory_order_relaxed)) {
        calls.fetch_add(1, std::memory_order_relaxed);
        const long now = inUse.fetch_add(long(malloc_usable_size(p)), std::memory_order_relaxed) + long(malloc_usable_size(p));
        long seen = peak.load(std::memory_order_relaxed);
        while (now > seen && !peak.compare_exchange_weak(seen, now, std::memory_order_relaxed)) {
        }
    }
    return p;
}

void give(void* p) {
    if (p && on.load(std::memory_order_relaxed)) inUse.fetch_sub(long(malloc_usable_size(p)), std::memory_order_relaxed);
    std::free(p);
}

}  // namespace

void start() {
    calls = 0;
    inUse = 0;
    peak = 0;
    on = true;
}

Counts stop() {
    on = false;
    return {calls.load(), peak.load()};
}

}  // namespace bench::heap

void* operator new(std::size_t n) {
    if (void* p = bench::heap::take(n)) return p;
    throw std::bad_alloc();
}
void* operator new[](std::size_t n) {
    if (void* p = bench::heap::take(n)) return p;
    throw std::bad_alloc();
}
void* operator new(std::size_t n, const std::nothrow_t&) noexcept { return bench::heap::take(n); }
void* operator new[](std::size_t n, const std::nothrow_t&) noexcept { return bench::heap::take(n); }
void operator delete(void* p) noexcept { bench::heap::give(p); }
void operator delete[](void* p) noexcept { bench::heap::give(p); }
void operator delete(void* p, std::size_t) noexcept { bench::heap::give(p); }
void operator delete[](void* p, std::size_t) noexcept { bench::heap::give(p); }
void operator delete(void* p, const std::nothrow_t&) noexcept { bench::heap::give(p); }
void operator delete[](void* p, const std::nothrow_t&) noexcept { bench::heap::give(p); }
