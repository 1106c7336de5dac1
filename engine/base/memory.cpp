#include "engine/base/memory.h"

#include "engine/base/arena.h"
#include "engine/base/record_pool.h"
#include "engine/base/status.h"

#include <sys/mman.h>
#include <unistd.h>

#include <atomic>
#include <cstdlib>
#include <cstring>

namespace {

// The sizes asked of mem_realloc by threads that have ended. A running thread keeps its own
// sum and adds it here when it ends: one shared counter changed on every block kept the
// raster's helper threads waiting on each other for its cache line.
std::atomic<uint32_t> ended_threads_total{0};

thread_local uint32_t thread_total = 0;

// Adds the thread's sum to the ended threads' when the thread ends (a plain counter for the
// sum itself, so that a block asked for by a later destructor of the thread is still counted
// somewhere safe, if not in the total).
struct thread_total_handover_t {
    ~thread_total_handover_t() {
        ended_threads_total.fetch_add(thread_total, std::memory_order_relaxed);
        thread_total = 0;
    }
};
thread_local thread_total_handover_t thread_total_handover;

void count_size(int32_t size) {
    (void)&thread_total_handover; // made with the thread's first count
    thread_total += static_cast<uint32_t>(size); // wraps like the total it adds to
}

uint32_t arena_running_total = 0;
astack_t* arena_stack = nullptr;

std::atomic<int32_t> fail_at{0};  // the request that fails, 0 for none
std::atomic<int32_t> requests{0}; // requests since faults were set

// Counts the request while faults are set; true when it is the one chosen to fail. Without
// faults nothing is counted, so threads that allocate share no counter.
bool injected_failure() {
    const int32_t at = fail_at.load(std::memory_order_relaxed);
    if (at == 0)
        return false;
    const int32_t n = requests.fetch_add(1, std::memory_order_relaxed) + 1;
    return n == at;
}

void record_exhausted() {
    if (!err_holding()) // a helper thread's waiter records it (err_hold_begin)
        mem_ok_clear();
    err_set(ST_NO_MEMORY);
}

// Whether a request of this size goes to the record pool (record_pool.h).
bool pooled(int32_t size) {
    return size <= kRecordPoolLargest && record_pool_open();
}

// A block of the C heap for a request counted already.
void* heap_block(int32_t size) {
    void* block = std::malloc(static_cast<size_t>(size));
    if (!block)
        record_exhausted();
    return block;
}

// A block of the pool, or of the C heap when the pool has no region to give; the request was
// counted already.
void* pool_block(int32_t size) {
    if (void* block = record_pool_alloc(size))
        return block;
    return heap_block(size);
}

// A pool block resized: kept when it holds the size, else moved into a new block.
void* resize_pool_block(void* block, int32_t size) {
    const int32_t held = record_pool_block_size(block);
    if (size <= held)
        return block;
    void* moved = pooled(size) ? pool_block(size) : heap_block(size);
    if (!moved)
        return nullptr; // the block stays as it was, as realloc leaves it
    std::memcpy(moved, block, static_cast<size_t>(held));
    (void)record_pool_give(block); // a pool block: the caller asked record_pool_owns
    return moved;
}

} // namespace

void mem_fail_nth(int32_t n) {
    requests = 0;
    fail_at = n > 0 ? n : 0;
}

int32_t mem_fail_counted() {
    return requests.load(std::memory_order_relaxed);
}

int32_t mem_faults_armed() {
    return fail_at.load(std::memory_order_relaxed) != 0 ? 1 : 0;
}

void* mem_realloc(void* block, int32_t size) {
    count_size(size);
    if (size <= 0) {
        // A block resized to nothing is gone; keeping it would leak it, since the caller's
        // pointer is overwritten with the null result.
        mem_release(block);
        return nullptr;
    }
    return block ? mem_resize(block, size) : mem_alloc(size);
}

void mem_release(void* block) {
    if (!mem_current_arena())
        mem_sys_free(block);
}

void mem_total_hand_over() {
    ended_threads_total.fetch_add(thread_total, std::memory_order_relaxed);
    thread_total = 0;
}

int32_t mem_total() {
    // Exact whenever no other thread is running: helper threads add theirs as they end.
    return static_cast<int32_t>(ended_threads_total.load(std::memory_order_relaxed) +
                                thread_total);
}

void* mem_alloc(int32_t size) {
    if (arena_t* arena = mem_current_arena())
        return arena_realloc(arena, nullptr, size);
    return mem_sys_alloc(size);
}

void* mem_zeroed(int32_t size) {
    count_size(size);
    if (size <= 0)
        return nullptr;
    if (arena_t* arena = mem_current_arena()) {
        void* block = arena_realloc(arena, nullptr, size);
        if (block)
            std::memset(block, 0, static_cast<size_t>(size));
        return block;
    }
    if (pooled(size)) {
        if (injected_failure()) {
            record_exhausted();
            return nullptr;
        }
        void* block = pool_block(size);
        if (block)
            std::memset(block, 0, static_cast<size_t>(size));
        return block;
    }
    void* block = injected_failure() ? nullptr : std::calloc(1, static_cast<size_t>(size));
    if (!block)
        record_exhausted();
    return block;
}

void mem_discard(void* lo, void* hi) {
    const auto page = static_cast<uintptr_t>(sysconf(_SC_PAGESIZE));
    const uintptr_t first = (reinterpret_cast<uintptr_t>(lo) + page - 1) & ~(page - 1);
    const uintptr_t last = reinterpret_cast<uintptr_t>(hi) & ~(page - 1);
    // The heap's pages are private: given back they read as zeros. Pages that cannot be given
    // back simply stay as they are.
    if (last > first)
        (void)madvise(reinterpret_cast<void*>(first), last - first, MADV_DONTNEED);
}

void* mem_resize(void* block, int32_t size) {
    if (arena_t* arena = mem_current_arena()) {
        // Only the arena's own tracked blocks can be resized there: of any other block the
        // arena does not know the size, so its content could not be carried over.
        if (!arena_tracks(arena, block)) {
            err_set(ST_BAD_STATE);
            return nullptr;
        }
        return arena_realloc(arena, block, size);
    }
    return mem_sys_resize(block, size);
}

void* mem_sys_alloc(int32_t size) {
    if (size <= 0)
        return nullptr;
    if (pooled(size)) {
        if (injected_failure()) {
            record_exhausted();
            return nullptr;
        }
        return pool_block(size);
    }
    void* block = injected_failure() ? nullptr : std::malloc(static_cast<size_t>(size));
    if (!block)
        record_exhausted();
    return block;
}

void* mem_sys_resize(void* block, int32_t size) {
    if (size <= 0)
        return nullptr;
    if (record_pool_owns(block)) {
        if (injected_failure()) {
            record_exhausted();
            return nullptr;
        }
        return resize_pool_block(block, size);
    }
    void* resized = injected_failure() ? nullptr : std::realloc(block, static_cast<size_t>(size));
    if (!resized)
        record_exhausted();
    return resized;
}

void mem_sys_free(void* block) {
    if (!record_pool_give(block))
        std::free(block); // free(nullptr) does nothing
}

int32_t mem_arena_begin(arena_t* arena) {
    return astack_push(&arena_stack, arena);
}

void mem_arena_end() {
    astack_pop(arena_stack);
    if (arena_stack && arena_stack->count == 0)
        astack_free(&arena_stack);
}

void* mem_arena_alloc(int32_t size) {
    arena_t* arena = mem_current_arena();
    if (!arena)
        return mem_sys_alloc(size);
    arena_running_total += static_cast<uint32_t>(size);
    return arena_alloc(arena, size);
}

int32_t mem_arena_total() {
    return static_cast<int32_t>(arena_running_total);
}

arena_t* mem_current_arena() {
    return astack_top(arena_stack);
}
