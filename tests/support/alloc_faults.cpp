#include "support/alloc_faults.h"

#include <cstdlib>
#include <new>

namespace {

long countdown = -1; // allocations left before the failure; -1 when disarmed
bool fired = false;

void* allocate(std::size_t size) {
    if (countdown == 0) {
        countdown = -1;
        fired = true;
        throw std::bad_alloc();
    }
    if (countdown > 0)
        --countdown;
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
