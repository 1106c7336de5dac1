#include "support/alloc_faults.h"

#include <atomic>
#include <cstdlib>
#include <new>

namespace {

// Atomic: the code under test may allocate on several threads; exactly one allocation fails,
// whichever thread makes it.
std::atomic<long> countdown{-1}; // allocations left before the failure; -1 when disarmed
std::atomic<bool> fired{false};

void* allocate(std::size_t size) {
    long left = countdown.load();
    while (left >= 0 && !countdown.compare_exchange_weak(left, left - 1)) {
    }
    if (left == 0) { // this allocation took the count from 0 to -1: it is the one that fails
        fired = true;
        throw std::bad_alloc();
    }
    if (void* p = std::malloc(size ? size : 1))
        return p;
    throw std::bad_alloc();
}

} // namespace

namespace alloc_faults {

void fail_after(long n) {
    fired = false;
    countdown = n;
}

bool disarm() {
    countdown = -1;
    return fired;
}

} // namespace alloc_faults

void* operator new(std::size_t size) {
    return allocate(size);
}
void* operator new[](std::size_t size) {
    return allocate(size);
}
void operator delete(void* p) noexcept {
    std::free(p);
}
void operator delete[](void* p) noexcept {
    std::free(p);
}
void operator delete(void* p, std::size_t) noexcept {
    std::free(p);
}
void operator delete[](void* p, std::size_t) noexcept {
    std::free(p);
}
