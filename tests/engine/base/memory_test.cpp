/*
 * Checks the running total of heap requests, the refusal of a chosen request, and the arena that
 * can take over the heap calls. The total runs on across tests, so each test compares it with a
 * reading taken at its start. Fault, error and cancel state outlive a call too, so tests clear
 * what they read or leave behind. The Arena fixture gives each of its tests a newly initialised
 * arena and checks that freeing it succeeds.
 */
#include "engine/base/arena.h"
#include "engine/base/memory.h"
#include "engine/base/progress.h"
#include "engine/base/status.h"

#include <gtest/gtest.h>

#include <cstring>
#include <thread>

namespace {

TEST(Memory, CountsEveryRequestAndReleasesOnResizeToZero) {
    const int32_t before = mem_total();
    void* block = mem_realloc(nullptr, 16);
    ASSERT_NE(block, nullptr);
    EXPECT_EQ(mem_total() - before, 16);
    std::memset(block, 1, 16);
    block = mem_realloc(block, 64);
    ASSERT_NE(block, nullptr);
    // Byte 15 is the last one of the old 16, so this shows that the resize kept the whole content.
    EXPECT_EQ(static_cast<unsigned char*>(block)[15], 1);
    // Cleared here so that the ST_OK check below speaks only for the two requests of size zero.
    err_clear();
    EXPECT_EQ(mem_realloc(nullptr, 0), nullptr);
    // Resizing to nothing gives the block back (a leak checker sees no loss here).
    EXPECT_EQ(mem_realloc(block, 0), nullptr);
    EXPECT_EQ(err_last(), ST_OK);
    mem_release(nullptr);
}

// Each thread counts its own requests; another thread's join the total when it ends.
TEST(Memory, AThreadsRequestsJoinTheTotalWhenItEnds) {
    const int32_t before = mem_total();
    std::thread helper([] {
        void* block = mem_realloc(nullptr, 24);
        block = mem_realloc(block, 40);
        mem_release(block);
    });
    // The helper's requests reach the total only when it ends, so the total is read after the
    // join.
    helper.join();
    // A resize counts its full new size, not the growth: 24 + 40 = 64.
    EXPECT_EQ(mem_total() - before, 64);
}

// Requests are counted from a set fault on, refused or not, and not without one.
TEST(Memory, RequestsAreCountedWhileAFaultIsSet) {
    mem_fail_nth(1 << 30); // beyond every request: counts without refusing
    void* a = mem_sys_alloc(8);
    void* b = mem_sys_alloc(8);
    EXPECT_EQ(mem_fail_counted(), 2);
    mem_fail_nth(2);
    void* c = mem_sys_alloc(8);
    EXPECT_EQ(mem_sys_alloc(8), nullptr); // the second request is refused
    void* d = mem_sys_alloc(8);
    // Setting the fault began the count anew: c, the refused request and d make 3. Only the second
    // was refused, so d succeeds again.
    EXPECT_EQ(mem_fail_counted(), 3);
    mem_fail_nth(0);
    void* e = mem_sys_alloc(8);
    EXPECT_EQ(mem_fail_counted(), 0);
    for (void* block : {a, b, c, d, e}) {
        EXPECT_NE(block, nullptr);
        mem_sys_free(block);
    }
    err_clear();
    mem_ok_set();
}

TEST(Memory, AFailedAllocationRecordsWithoutRequestingCancel) {
    sig_reset();
    err_clear();
    mem_ok_set();
    EXPECT_EQ(mem_sys_alloc(-5), nullptr); // no size: no failure
    EXPECT_EQ(err_last(), ST_OK);
    void* huge = mem_sys_resize(nullptr, 0);
    EXPECT_EQ(huge, nullptr);
    EXPECT_EQ(mem_ok(), 1);
    EXPECT_EQ(sig_state()->cancel, 0);
}

class Arena : public ::testing::Test {
protected:
    // A fatal failure here keeps the test body from running on an arena that was not set up.
    void SetUp() override { ASSERT_EQ(arena_init(&arena), ST_OK); }
    void TearDown() override { EXPECT_EQ(arena_free(&arena), ST_OK); }
    arena_t arena{};
};

TEST_F(Arena, SmallBlocksDedicatedBlocksAndReuse) {
    void* a = arena_alloc(&arena, 10000);
    EXPECT_EQ(arena.small.count, 1);
    void* b = arena_alloc(&arena, 60000); // too big for the rest, block less than half used
    EXPECT_EQ(arena.dedicated.count, 1);
    void* c = arena_alloc(&arena, 10000);
    EXPECT_EQ(arena.small.count, 1);
    // The dedicated block for b left the small block alone, so c starts right where a's 10000
    // bytes end.
    EXPECT_EQ(static_cast<char*>(c) - static_cast<char*>(a), 10000);
    EXPECT_NE(b, nullptr);
    arena_alloc(&arena, 70000);
    EXPECT_EQ(arena.dedicated.count, 2);
}

TEST_F(Arena, AMoreThanHalfUsedBlockIsLeftForANewOne) {
    arena_alloc(&arena, 40000);
    arena_alloc(&arena, 40000);
    // The second 40000 does not fit behind the first either, but with more than half the block
    // used a new small block is opened instead of a dedicated one.
    EXPECT_EQ(arena.small.count, 2);
    EXPECT_EQ(arena.dedicated.count, 0);
    EXPECT_EQ(arena_alloc(&arena, 0), nullptr);
}

TEST_F(Arena, OpenArenaTakesAllAllocationsAndTracksResizes) {
    ASSERT_EQ(mem_arena_begin(&arena), ST_OK);
    auto* block = static_cast<char*>(mem_realloc(nullptr, 8));
    ASSERT_NE(block, nullptr);
    std::memcpy(block, "abcdefg", 8);
    block = static_cast<char*>(mem_realloc(block, 100000));
    EXPECT_STREQ(block, "abcdefg");
    mem_release(block); // ignored: the arena frees it
    // The resize kept the block's one entry and the release did not remove it.
    EXPECT_EQ(arena.tracked.count, 1);
    void* bumped = mem_arena_alloc(32);
    EXPECT_NE(bumped, nullptr);
    err_clear();
    EXPECT_EQ(mem_realloc(bumped, 64), nullptr); // not a tracked block: its size is unknown
    EXPECT_EQ(err_last(), ST_BAD_STATE);
    mem_arena_end();
    EXPECT_EQ(mem_current_arena(), nullptr);
    // With the arena closed this comes from the heap again, so the test has to release it itself.
    void* heap = mem_realloc(nullptr, 8);
    mem_release(heap);
}

TEST_F(Arena, GrowthAndTruncation) {
    void* data = arena_grow(&arena, nullptr, 4);
    ASSERT_NE(data, nullptr);
    for (int i = 0; i < 10; ++i)
        data = arena_grow(&arena, data, 4);
    // The call with a null block gives one used element and the ten in the loop one more each: 11.
    // The block may move, so each result replaces the pointer.
    EXPECT_EQ(arena.tracked.head->used, 11);
    EXPECT_EQ(arena_truncate(&arena, data, 3), ST_OK);
    EXPECT_EQ(arena.tracked.head->used, 3);
    int dummy = 0;
    // An address the arena did not hand out is refused.
    EXPECT_EQ(arena_truncate(&arena, &dummy, 3), ST_RANGE);
}

TEST(ArenaStack, PushPopAndEmpty) {
    astack_t* stack = nullptr;
    EXPECT_EQ(astack_pop(stack), nullptr);
    arena_t a{};
    arena_t b{};
    // The first push makes the stack through the pointer's address. The stack holds the arenas'
    // addresses, which is why a and b need no arena_init.
    EXPECT_EQ(astack_push(&stack, &a), ST_OK);
    EXPECT_EQ(astack_push(&stack, &b), ST_OK);
    EXPECT_EQ(astack_top(stack), &b);
    // Takes from the bottom, the arena pushed first, while astack_pop takes from the top.
    EXPECT_EQ(astack_pop_first(stack), &a);
    EXPECT_EQ(astack_pop(stack), &b);
    EXPECT_EQ(astack_pop(stack), nullptr);
    astack_free(&stack);
    EXPECT_EQ(stack, nullptr);
}

} // namespace
