// Room for large arrays in whole large pages: the capacity that makes the allocator's mapping a
// multiple of the large page, and the advice, which must leave the storage as it was.

#include "platform/large_pages.h"

#include <gtest/gtest.h>

#include <cstdint>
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
        {7281, 144, false}, {7282, 144, true},  // just below and at half of one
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

} // namespace
