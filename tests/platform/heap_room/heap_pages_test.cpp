// Small pages of the heap put in place before a short command: the block it took and gave back
// has its whole pages in place, the next block of that size is cut there, nothing more is held
// afterwards, and below a page nothing is taken.

#include "platform/address_sanitizer.h"
#include "platform/heap_pages.h"

#include <gtest/gtest.h>

#include <malloc.h>
#include <sys/mman.h>
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <vector>

namespace {

constexpr std::size_t kKiB = std::size_t(1) << 10;
constexpr std::uintptr_t kPage = 4096;
// Linux's request to put a range's pages in place (MADV_POPULATE_WRITE, since 5.14).
constexpr int kPopulate = 23;

// Whether the system puts pages in place on request: an older one refuses the advice.
bool system_populates() {
    void* probe =
        ::mmap(nullptr, kPage, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
    if (probe == MAP_FAILED)
        return false;
    const bool done = ::madvise(probe, kPage, kPopulate) == 0;
    ::munmap(probe, kPage);
    return done;
}

// How many of the whole pages of [begin, begin + bytes) are in place.
std::size_t pages_in_place(std::uintptr_t begin, std::size_t bytes, std::size_t* whole) {
    const std::uintptr_t first = (begin + kPage - 1) & ~(kPage - 1);
    const std::uintptr_t last = (begin + bytes) & ~(kPage - 1);
    *whole = last > first ? (last - first) / kPage : 0;
    if (*whole == 0)
        return 0;
    std::vector<unsigned char> state(*whole);
    if (::mincore(reinterpret_cast<void*>(first), last - first, state.data()) != 0)
        return 0;
    std::size_t present = 0;
    for (unsigned char s : state)
        present += s & 1u;
    return present;
}

bool pages_put_in_place_here() {
    return !platform::kAddressSanitized && system_populates();
}

TEST(HeapPages, TheBlockGivenBackHasItsPagesInPlaceAndTheNextBlockIsCutThere) {
    if (!pages_put_in_place_here())
        GTEST_SKIP() << "the system puts no pages in place on request here";
    for (std::size_t bytes : {8 * kKiB, 100 * kKiB, 264 * kKiB, platform::heap_pages_limit}) {
        const std::uintptr_t block = platform::put_heap_pages_in_place(bytes);
        // Asked before anything else is: the check's own small blocks would be cut there.
        void* next = std::malloc(bytes);
        ASSERT_NE(block, 0u) << bytes;
        EXPECT_EQ(reinterpret_cast<std::uintptr_t>(next), block) << bytes;
        std::size_t whole = 0;
        const std::size_t present = pages_in_place(block, bytes, &whole);
        EXPECT_GE(whole, bytes / kPage - 1) << bytes;
        EXPECT_EQ(present, whole) << bytes;
        std::free(next);
    }
}

// Past the limit only the limit is put in place: the block taken is no larger.
TEST(HeapPages, AtMostTheLimitIsTaken) {
    if (!pages_put_in_place_here())
        GTEST_SKIP() << "the system puts no pages in place on request here";
    const std::uintptr_t block = platform::put_heap_pages_in_place(4 * platform::heap_pages_limit);
    ASSERT_NE(block, 0u);
    void* next = std::malloc(platform::heap_pages_limit);
    EXPECT_EQ(reinterpret_cast<std::uintptr_t>(next), block);
    std::free(next);
}

TEST(HeapPages, NothingIsTakenForLessThanAPage) {
    for (std::size_t bytes : {std::size_t(0), std::size_t(1), std::size_t(kPage - 1)})
        EXPECT_EQ(platform::put_heap_pages_in_place(bytes), 0u) << bytes;
}

TEST(HeapPages, AfterwardsNothingMoreIsHeld) {
    const std::size_t before = mallinfo2().uordblks;
    (void)platform::put_heap_pages_in_place(200 * kKiB);
    EXPECT_EQ(mallinfo2().uordblks, before);
}

} // namespace
