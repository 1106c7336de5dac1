// Room for large arrays in whole large pages: the capacity that makes the allocator's mapping a
// multiple of the large page, and the advice, which must leave the storage as it was; fresh
// room prepared for large pages, whose first large page may be emptied and refilled, must keep
// the allocator's own bytes and every other block.

#include "platform/large_pages.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <vector>

namespace {

constexpr std::size_t kLargePage = std::size_t(2) << 20;
// What the allocator adds to a request served by a mapping of its own (header and size word).
constexpr std::size_t kOverhead = 32;

TEST(LargePages, CapacityFillsWholeLargePagesOnlyForLargeStorage) {
    const struct Case {
        std::size_t count, element;
        bool rounded; // whether the capacity grows to whole large pages
    } cases[] = {
        {0, 144, false},    {1000, 144, false}, // far below half a large page
        {3640, 144, false}, {3641, 144, true},  // just below and at a quarter of one
        {14563, 144, true}, {14564, 144, true}, // just fills one with the header, and past
        {25830, 144, true}, {10058, 360, true}, // a 309 KB layer's records, figures
        {2097152, 1, true},                     // one large page of bytes, and the header
        {1, 8192, false},   {3, 0, false},      // elements past a small page; none
    };
    for (const Case& c : cases) {
        const std::size_t capacity = platform::large_page_capacity(c.count, c.element);
        EXPECT_GE(capacity, c.count) << c.count << " x " << c.element;
        if (!c.rounded) {
            EXPECT_EQ(capacity, c.count) << c.count << " x " << c.element;
            continue;
        }
        // The request with the allocator's overhead fits the large pages it needs, and one
        // element more would not.
        const std::size_t bytes = capacity * c.element + kOverhead;
        const std::size_t pages = (c.count * c.element + kOverhead + kLargePage - 1) / kLargePage;
        EXPECT_LE(bytes, pages * kLargePage) << c.count << " x " << c.element;
        EXPECT_GT(bytes + c.element, pages * kLargePage) << c.count << " x " << c.element;
    }
}

// The advice changes no byte: a vector given that room and advised keeps what it holds, grows
// into its room and reads back what was written, at every size around the rounding.
TEST(LargePages, AdvisedStorageKeepsItsContent) {
    // Eight-byte values: 0.8 KB (left alone), 1 MB, just below 2 MB and 2.4 MB (rounded).
    for (std::size_t count :
         {std::size_t(100), std::size_t(131072), std::size_t(262140), std::size_t(300000)}) {
        std::vector<std::uint64_t> values;
        values.push_back(7);
        values.reserve(platform::large_page_capacity(count, sizeof(std::uint64_t)));
        platform::advise_large_pages(values.data(), values.capacity() * sizeof(std::uint64_t));
        ASSERT_EQ(values.front(), 7u) << count;
        const std::size_t room = values.capacity();
        for (std::size_t k = 1; k < room; ++k)
            values.push_back(k * 2654435761u);
        EXPECT_EQ(values.capacity(), room) << count;
        EXPECT_EQ(values.front(), 7u) << count;
        for (std::size_t k = 1; k < room; k += 997)
            ASSERT_EQ(values[k], k * 2654435761u) << count << " at " << k;
    }
}

// Fresh room prepared for large pages holds what is written into it, up to its last element and
// past what was announced, and the allocator takes it back and gives it again: its header, in
// the large page that may be emptied and refilled, is kept. The blocks around it keep theirs.
TEST(LargePages, PreparedRoomKeepsWhatIsWrittenAndTheAllocatorsBytes) {
    using Value = std::uint64_t;
    constexpr std::size_t kMiB = std::size_t(1) << 20;
    const struct Case {
        std::size_t count, filled; // elements reserved, and the bytes announced as filled
    } cases[] = {
        {30000, 30000 * sizeof(Value)},     // 0.23 MB: below the floor, left alone
        {100000, 100000 * sizeof(Value)},   // 0.76 MB in one large page, made at once
        {290000, 290000 * sizeof(Value)},   // 2.2 MB: one large page, the second barely used
        {500000, 500000 * sizeof(Value)},   // 3.8 MB: both large pages
        {300000, 0},                        // nothing announced
        {300000, 64 * kMiB},                // more announced than the room holds
    };
    for (const Case& c : cases) {
        // Neighbours from the heap, written before and read after.
        std::vector<Value> before(1000, 0x5a5a5a5a5a5a5a5au);
        std::vector<Value> values;
        values.reserve(platform::large_page_capacity(c.count, sizeof(Value)));
        std::vector<Value> after(1000, 0xa5a5a5a5a5a5a5a5u);
        platform::prepare_large_pages(values.data(), values.capacity() * sizeof(Value), c.filled);
        const std::size_t room = values.capacity();
        for (std::size_t k = 0; k < room; ++k)
            values.push_back(k * 2654435761u);
        EXPECT_EQ(values.capacity(), room) << c.count;
        for (std::size_t k = 0; k < room; k += 997)
            ASSERT_EQ(values[k], k * 2654435761u) << c.count << " at " << k;
        EXPECT_EQ(values.back(), (room - 1) * 2654435761u) << c.count;
        for (std::size_t k = 0; k < before.size(); ++k) {
            ASSERT_EQ(before[k], 0x5a5a5a5a5a5a5a5au) << c.count << " at " << k;
            ASSERT_EQ(after[k], 0xa5a5a5a5a5a5a5a5u) << c.count << " at " << k;
        }
        // Given back and asked for again: a header that was not kept would stop the process.
        std::vector<Value>().swap(values);
        values.reserve(platform::large_page_capacity(c.count, sizeof(Value)));
        values.assign(c.count, 3);
        EXPECT_EQ(values[c.count / 2], 3u) << c.count;
    }
}

// Room that the allocator cuts from its heap (once a large block has been given back, it
// serves blocks of that size from there) is prepared without its first large page being
// emptied: the blocks that share that page keep their bytes.
TEST(LargePages, PreparedRoomFromTheHeapLeavesItsNeighboursAlone) {
    using Value = std::uint64_t;
    { std::vector<Value> large(platform::large_page_capacity(700000, sizeof(Value))); }
    for (std::size_t count : {std::size_t(80000), std::size_t(200000), std::size_t(400000)}) {
        std::vector<std::unique_ptr<std::vector<Value>>> neighbours;
        std::vector<Value> values;
        for (int k = 0; k < 64; ++k)
            neighbours.push_back(std::make_unique<std::vector<Value>>(300, Value(k)));
        values.reserve(platform::large_page_capacity(count, sizeof(Value)));
        for (int k = 64; k < 128; ++k)
            neighbours.push_back(std::make_unique<std::vector<Value>>(300, Value(k)));
        platform::prepare_large_pages(values.data(), values.capacity() * sizeof(Value),
                                      count * sizeof(Value));
        values.assign(count, 9);
        for (std::size_t k = 0; k < neighbours.size(); ++k)
            for (Value v : *neighbours[k])
                ASSERT_EQ(v, Value(k)) << count << " neighbour " << k;
        EXPECT_EQ(values.back(), 9u) << count;
    }
}

} // namespace
