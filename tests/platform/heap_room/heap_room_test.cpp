// The heap's room for a long command: made, its first large page is where the next block is cut
// and every large page of it is advised; while the process's large-page supply is paused, or
// under an address sanitizer, none is made; ended, it holds nothing; large blocks are cut from
// the heap once the thresholds are fixed.

#include "platform/heap_room.h"

#include "platform/address_sanitizer.h"
#include "platform/large_page_supply.h"
#include "support/page_mappings.h"

#include <gtest/gtest.h>

#include <malloc.h>

#include <chrono>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <string>

namespace {

using Clock = platform::LargePageSupply::Clock;
constexpr std::size_t kMiB = std::size_t(1) << 20;
constexpr std::uintptr_t kLargePage = std::uintptr_t(2) << 20;

// Whether the system gives large pages on advice at all.
bool system_gives_large_pages() {
    std::ifstream setting("/sys/kernel/mm/transparent_hugepage/enabled");
    std::string text;
    std::getline(setting, text);
    return text.find("[always]") != std::string::npos ||
           text.find("[madvise]") != std::string::npos;
}

void pause_process_supply() {
    const Clock::time_point now = Clock::now();
    platform::process_large_page_supply().note(now, now + std::chrono::milliseconds(10));
}

// A slow large page long past sets a pause that is over.
void end_process_pause() {
    const Clock::time_point long_ago = Clock::now() - std::chrono::seconds(5);
    platform::process_large_page_supply().note(long_ago, long_ago + std::chrono::milliseconds(10));
}

std::size_t bytes_in_use() {
    return mallinfo2().uordblks;
}

// The allocator counts the small blocks it keeps for the thread's next requests as in use: a
// placeholder that small, given back, or the record of the system's setting read on the first
// room's making, stays counted.
constexpr std::size_t kThreadCachedBlock = 1040;

// Nothing more is held than `before` (the bytes in use before a room was made and ended).
void expect_nothing_more_held(std::size_t before, std::size_t bytes) {
    EXPECT_GE(bytes_in_use(), before) << bytes;
    EXPECT_LE(bytes_in_use(), before + kThreadCachedBlock) << bytes;
}

TEST(HeapRoom, MadeTheNextBlockIsCutFromItsFirstLargePageAndEveryLargePageIsAdvised) {
    end_process_pause();
    // Asked before the room is made: its reading's small blocks would be cut from the room.
    const bool offered = system_gives_large_pages();
    platform::HeapRoom room(8 * kMiB);
    if (platform::kAddressSanitized || !offered) {
        EXPECT_EQ(room.first_large_page(), 0u); // steps aside
        return;
    }
    const std::uintptr_t first = room.first_large_page();
    ASSERT_NE(first, 0u);
    EXPECT_EQ(first % kLargePage, 0u);
    // A fresh test process holds no free block this large below the room.
    auto* block = static_cast<unsigned char*>(std::malloc(kMiB));
    ASSERT_NE(block, nullptr);
    EXPECT_EQ(reinterpret_cast<std::uintptr_t>(block), first);
    std::memset(block, 0x5a, kMiB);
    EXPECT_EQ(block[0], 0x5a);
    EXPECT_EQ(block[kMiB - 1], 0x5a);
    EXPECT_TRUE(test_support::mapping_pages(block).advised);
    // The rest of the room is advised unless its first large page came slowly (then the
    // supply is paused, and small pages serve).
    const bool ready = platform::process_large_page_supply().ready();
    EXPECT_EQ(test_support::mapping_pages(reinterpret_cast<void*>(first + kLargePage)).advised,
              ready);
    std::free(block);
}

TEST(HeapRoom, WhileTheSupplyIsPausedNoneIsMade) {
    pause_process_supply();
    const std::size_t before = bytes_in_use();
    {
        platform::HeapRoom room(8 * kMiB);
        EXPECT_EQ(room.first_large_page(), 0u);
    }
    expect_nothing_more_held(before, 8 * kMiB);
    end_process_pause();
}

// Ended, a room gives its placeholder back: the heap holds what it held before, whatever the
// room's size (below a large page none is made; above the limit the limit is).
TEST(HeapRoom, EndedItHoldsNothing) {
    end_process_pause();
    for (std::size_t bytes : {std::size_t(0), kMiB, 3 * kMiB, 8 * kMiB, 64 * kMiB}) {
        const std::size_t before = bytes_in_use();
        {
            platform::HeapRoom room(bytes);
            if (bytes < kLargePage) {
                EXPECT_EQ(room.first_large_page(), 0u) << bytes;
            }
        }
        expect_nothing_more_held(before, bytes);
    }
}

// With the thresholds fixed, a block of megabytes is cut from the main heap (the allocator's
// first thresholds would map it on its own, to be unmapped and faulted in again).
TEST(HeapRoom, LargeBlocksAreCutFromTheHeap) {
    if (platform::kAddressSanitized)
        GTEST_SKIP() << "the sanitizer's allocator keeps no heap of the C library's";
    platform::keep_large_blocks_in_heap();
    for (std::size_t bytes : {kMiB, 4 * kMiB, 24 * kMiB}) {
        void* block = std::malloc(bytes);
        ASSERT_NE(block, nullptr);
        EXPECT_EQ(test_support::mapping_pages(block).name, "[heap]") << bytes;
        std::free(block);
    }
}

} // namespace
