// The record pool behind the engine's heap functions while a thread has it open.

#include "engine/base/memory.h"
#include "engine/base/record_pool.h"
#include "engine/base/status.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <set>
#include <thread>
#include <utility>
#include <vector>

namespace {

// Whether this build opens the pool at all (address-sanitizer builds keep it shut).
bool pool_available() {
    const bool opened = record_pool_begin();
    if (opened)
        record_pool_end();
    return opened;
}

#define SKIP_WITHOUT_POOL()                                                                        \
    if (!pool_available())                                                                         \
    GTEST_SKIP() << "the record pool stays shut in this build"

// Every way a block is had, with the pool open, gives a pool block of the size class the
// request needs (up to the pool's largest), aligned as malloc aligns; larger requests and
// requests with the pool shut go to the C heap.
TEST(RecordPool, SmallBlocksOfAnOpenPoolComeFromItAlone) {
    SKIP_WITHOUT_POOL();
    struct case_t {
        int32_t size;
        int32_t held; // the size class; 0: not a pool block
    };
    const case_t cases[] = {{1, 16},  {16, 16}, {17, 32}, {40, 48},
                            {56, 64}, {64, 64}, {65, 0},  {4096, 0}};
    {
        const record_pool_scope_t pool(true);
        ASSERT_TRUE(record_pool_open());
        for (const case_t& c : cases) {
            SCOPED_TRACE(c.size);
            void* blocks[] = {mem_alloc(c.size), mem_sys_alloc(c.size), mem_zeroed(c.size),
                              mem_realloc(nullptr, c.size)};
            for (void* b : blocks) {
                ASSERT_NE(b, nullptr);
                EXPECT_EQ(reinterpret_cast<uintptr_t>(b) % 16, 0u);
                EXPECT_EQ(record_pool_owns(b), c.held > 0);
                EXPECT_EQ(record_pool_block_size(b), c.held);
            }
            const auto* zeros = static_cast<const unsigned char*>(blocks[2]);
            for (int32_t k = 0; k < c.size; ++k)
                ASSERT_EQ(zeros[k], 0) << k;
            for (void* b : blocks)
                mem_release(b);
        }
    }
    EXPECT_FALSE(record_pool_open());
    void* heap = mem_alloc(16);
    EXPECT_FALSE(record_pool_owns(heap));
    mem_release(heap);
    const record_pool_scope_t shut(false);
    EXPECT_FALSE(record_pool_open());
}

// A freed block is the next one of its size; blocks alive at once never overlap, across runs
// and regions.
TEST(RecordPool, FreedBlocksAreTakenAgainAndLiveOnesNeverOverlap) {
    SKIP_WITHOUT_POOL();
    const record_pool_scope_t pool(true);
    void* a = mem_alloc(24);
    mem_release(a);
    EXPECT_EQ(mem_alloc(20), a);
    mem_release(a);
    // More than a run (64 KB) of one size and blocks of every size between them.
    std::vector<unsigned char*> blocks;
    for (int32_t k = 0; k < 6000; ++k) {
        const int32_t size = 1 + k % kRecordPoolLargest;
        auto* b = static_cast<unsigned char*>(mem_alloc(size));
        ASSERT_NE(b, nullptr);
        std::memset(b, k & 0xFF, static_cast<size_t>(size));
        blocks.push_back(b);
    }
    std::vector<std::pair<uintptr_t, uintptr_t>> spans; // each block's bytes as its class holds
    for (size_t k = 0; k < blocks.size(); ++k) {
        const int32_t size = 1 + static_cast<int32_t>(k) % kRecordPoolLargest;
        const auto start = reinterpret_cast<uintptr_t>(blocks[k]);
        spans.push_back({start, start + static_cast<uintptr_t>(record_pool_block_size(blocks[k]))});
        for (int32_t i = 0; i < size; ++i)
            ASSERT_EQ(blocks[k][i], k & 0xFF) << k; // nothing else wrote into it
    }
    std::sort(spans.begin(), spans.end());
    for (size_t k = 1; k < spans.size(); ++k)
        ASSERT_LE(spans[k - 1].second, spans[k].first) << k;
    // Every block lies inside the run of its size: none reaches over the end of its run.
    for (const auto& [start, end] : spans)
        EXPECT_EQ(start >> 16, (end - 1) >> 16);
    EXPECT_GE(record_pool_regions(), 1);
    for (unsigned char* b : blocks)
        mem_release(b);
}

// A pool block resized keeps its bytes: in place while its size class holds the size, else
// moved, to the pool or (beyond its largest) to the C heap; resized with the pool shut too.
TEST(RecordPool, AResizedBlockKeepsItsBytes) {
    SKIP_WITHOUT_POOL();
    struct case_t {
        int32_t first, then;
        bool in_place, pool_after;
    };
    const case_t cases[] = {{20, 32, true, true},
                            {20, 8, true, true},
                            {20, 60, false, true},
                            {20, 200, false, false},
                            {64, 65, false, false}};
    for (const case_t& c : cases) {
        SCOPED_TRACE(c.then);
        const record_pool_scope_t pool(true);
        auto* b = static_cast<unsigned char*>(mem_alloc(c.first));
        for (int32_t k = 0; k < c.first; ++k)
            b[k] = static_cast<unsigned char>(k + 1);
        auto* r = static_cast<unsigned char*>(mem_realloc(b, c.then));
        ASSERT_NE(r, nullptr);
        EXPECT_EQ(r == b, c.in_place);
        EXPECT_EQ(record_pool_owns(r), c.pool_after);
        for (int32_t k = 0; k < std::min(c.first, c.then); ++k)
            ASSERT_EQ(r[k], k + 1) << k;
        mem_release(r);
    }
    void* b = nullptr;
    {
        const record_pool_scope_t pool(true);
        b = mem_alloc(16);
        std::memset(b, 7, 16);
    }
    auto* grown = static_cast<unsigned char*>(mem_resize(b, 100));
    ASSERT_NE(grown, nullptr);
    EXPECT_FALSE(record_pool_owns(grown));
    EXPECT_EQ(grown[15], 7);
    mem_release(grown);
}

// Another thread gives the load's blocks back (a project released elsewhere), while the pool's
// thread goes on taking blocks; the other thread's own blocks stay the C heap's.
TEST(RecordPool, AnyThreadGivesBlocksBack) {
    SKIP_WITHOUT_POOL();
    const record_pool_scope_t pool(true);
    std::vector<void*> made;
    for (int32_t k = 0; k < 20000; ++k)
        made.push_back(mem_alloc(40));
    std::thread other([&made] {
        void* own = mem_alloc(40);
        EXPECT_FALSE(record_pool_owns(own));
        mem_release(own);
        for (void* b : made)
            mem_release(b);
    });
    std::vector<void*> more;
    for (int32_t k = 0; k < 20000; ++k)
        more.push_back(mem_alloc(40));
    other.join();
    std::set<void*> distinct(more.begin(), more.end());
    EXPECT_EQ(distinct.size(), more.size());
    for (void* b : more)
        mem_release(b);
}

// Faults fall on the same requests with the pool open: a refused request is null with the
// heap's failure recorded, for every way of asking.
TEST(RecordPool, SetFaultsRefuseThePoolsRequestsToo) {
    SKIP_WITHOUT_POOL();
    const record_pool_scope_t pool(true);
    void* kept = mem_alloc(16);
    using ask_t = void* (*)(void*);
    const ask_t asks[] = {
        [](void*) { return mem_alloc(16); },
        [](void*) { return mem_zeroed(16); },
        [](void*) { return mem_sys_alloc(16); },
        [](void* b) { return mem_resize(b, 40); },
    };
    for (ask_t ask : asks) {
        err_clear();
        mem_fail_nth(2);
        void* first = ask(kept);
        ASSERT_NE(first, nullptr);
        if (first != kept) {
            if (ask == asks[3]) // the resize moved the kept block
                kept = first;
            else
                mem_release(first);
        }
        EXPECT_EQ(ask(kept), nullptr);
        EXPECT_EQ(err_last(), ST_NO_MEMORY);
        EXPECT_EQ(mem_fail_counted(), 2);
        mem_fail_nth(0);
    }
    err_clear();
    mem_release(kept);
}

} // namespace
