#pragma once

// The small blocks of a large load, in whole large pages of their own.
//
// A Gerber layer of a few hundred kilobytes stores tens of thousands of items, each an item
// record and an element record of a few dozen bytes. From the C heap every block costs a split
// of the heap's top, every small page of them a first touch by the kernel (a sixth of such a
// load's processor time on this system), and the end of the project a free and a merge of
// neighbours per block. While a thread has the pool open (record_pool_begin), the heap
// functions (memory.h) take that thread's blocks of up to kRecordPoolLargest bytes from the
// pool: regions of 2 MB aligned to a large page and asked for as large pages (one fault clears
// the whole region where the system has a large page, in the time of some twenty small pages),
// cut into runs of 16 KB of one block size (16, 32, 48 or 64 bytes). A freed block goes on its
// size's free list for the pool's next block. Any thread may free or resize a pool block (memory.h
// asks record_pool_owns); the regions are kept for later loads, never given back. Where the system
// refuses a region the heap functions fall back to the C heap.

#include <cstddef>
#include <cstdint>

constexpr int32_t kRecordPoolLargest = 64;

// Opens the pool for the calling thread (opens nest: each counts); false, and the pool left
// shut, in builds with the address sanitizer, whose checks of the heap would not see the pool's
// blocks. Each open that gave true is closed by one record_pool_end.
bool record_pool_begin();
void record_pool_end();

// record_pool_begin for the scope's lifetime, when `wanted`.
class record_pool_scope_t {
public:
    explicit record_pool_scope_t(bool wanted);
    ~record_pool_scope_t();
    record_pool_scope_t(const record_pool_scope_t&) = delete;
    record_pool_scope_t& operator=(const record_pool_scope_t&) = delete;

private:
    bool opened_;
};

// Whether the calling thread takes its small blocks from the pool.
bool record_pool_open();
// A block of `size` bytes (1..kRecordPoolLargest), 16-byte aligned, its content undefined;
// null when no region can be had.
void* record_pool_alloc(int32_t size);
// Whether the block is one of the pool's (null: no).
bool record_pool_owns(const void* block);
// The bytes a pool block holds (its size class).
int32_t record_pool_block_size(const void* block);
// Gives a pool block back to its free list: true; false (and nothing done) for any other block.
bool record_pool_give(void* block);
// Regions the pool has taken so far (for tests and benchmarks).
int32_t record_pool_regions();
