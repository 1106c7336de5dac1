// The process's resident memory: read from the system and parsed from its text.
#include "platform/resident_memory.h"

#include <gtest/gtest.h>

#include <cstddef>
#include <cstring>
#include <memory>

namespace {

TEST(ResidentMemory, ReadsTheSecondFieldOfStatmInPages) {
    struct statm_case_t {
        const char* text;
        std::size_t page;
        std::size_t bytes;
    };
    const statm_case_t cases[] = {
        {"10335 3160 2048 1 0 4218 0\n", 4096, std::size_t{3160} * 4096},
        {"1 0 0 0 0 0 0", 4096, 0},
        {"99 7", 16384, std::size_t{7} * 16384},
        {"", 4096, 0},
        {"12", 4096, 0},
        {"x 12", 4096, 0},
        {"12 y", 4096, 0},
        {"  8   5\n", 4096, std::size_t{5} * 4096},
        {"-3 5", 4096, 0},
    };
    for (const statm_case_t& c : cases)
        EXPECT_EQ(platform::resident_bytes_from_statm(c.text, c.page), c.bytes) << c.text;
}

TEST(ResidentMemory, GrowsWhenTheProcessTouchesFreshPages) {
    const std::size_t before = platform::resident_bytes();
    ASSERT_GT(before, 0u);
    constexpr std::size_t TOUCHED = std::size_t(64) << 20;
    std::unique_ptr<char[]> block(new char[TOUCHED]);
    std::memset(block.get(), 1, TOUCHED);
    const std::size_t after = platform::resident_bytes();
    // Most of the block's pages are resident now (a sanitizer's shadow may add more).
    EXPECT_GT(after, before + TOUCHED / 2);
    EXPECT_EQ(block[TOUCHED - 1], 1);
}

} // namespace
