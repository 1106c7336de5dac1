#pragma once

// The engine's heap: every block goes through mem_realloc and back through mem_release.
//
// Every request is counted while allocation faults are set; a failure records ST_NO_MEMORY
// with err_set and gives null (the caller decides whether to give up with err_raise). While an
// allocation arena is open (mem_arena_begin), the arena on top takes every allocation and
// single releases do nothing. While the calling thread has the record pool open
// (record_pool.h), its blocks of up to 64 bytes come from the pool; releasing and resizing
// tell the pool's blocks apart on any thread.

#include <cstddef>
#include <cstdint>
#include <new>

// A new block (null block) or the block resized. Size 0 releases the block and gives null.
void* mem_realloc(void* block, int32_t size);
void mem_release(void* block);
// Sum of all sizes ever asked of mem_realloc (wraps like the 32-bit counter it is): those of
// the calling thread and of the threads that have ended (another thread's count joins the sum
// when it ends).
int32_t mem_total();
// The calling thread's sum joined to the ended threads' now, as its end would: a kept helper
// thread (kept_threads.h) hands it over after each body it runs.
void mem_total_hand_over();

void* mem_alloc(int32_t size);
void* mem_resize(void* block, int32_t size);
// A new block of zeros, counted like mem_realloc. Outside an arena the system hands large
// blocks out as fresh pages, which take no memory until they are written.
void* mem_zeroed(int32_t size);
// The whole memory pages from `lo` up to `hi` inside one block of the heap given back to the
// system: they read as zeros from then on and take memory again only when written. For records
// whose zero state is their empty one (rows freed, sources released) that nothing reads soon.
void mem_discard(void* lo, void* hi);

void* mem_sys_alloc(int32_t size);
void* mem_sys_resize(void* block, int32_t size);
void mem_sys_free(void* block);

// Allocation faults for tests of the failure paths: from now on the n-th block asked of the
// system (mem_sys_alloc and mem_sys_resize, 1 the next) fails as an exhausted heap would, once;
// 0 switches the faults off. Counting starts anew with each call.
void mem_fail_nth(int32_t n);
// Blocks asked of the system since the last mem_fail_nth, counted only while a fault is set
// (a count without refusals: a fault beyond the last request, such as 1 << 30).
int32_t mem_fail_counted();
// 1 while a fault is set (mem_fail_nth): work that could use helper threads stays on the
// calling thread, so the faults fall on the same requests every run.
int32_t mem_faults_armed();

struct arena_t;
[[nodiscard]] int32_t mem_arena_begin(arena_t* arena);
void mem_arena_end();
void* mem_arena_alloc(int32_t size);
int32_t mem_arena_total();
arena_t* mem_current_arena();

// Typed helper for the engine's records: a zeroed block of one T, or null (ST_NO_MEMORY set).
template <typename T> T* mem_new_zeroed() {
    void* block = mem_realloc(nullptr, static_cast<int32_t>(sizeof(T)));
    return block ? new (block) T{} : nullptr;
}
