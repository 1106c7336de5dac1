/*
 * Checks the area of the polygon held in a point array, and the small zeroed blocks with their
 * accessor. Each area case fills a fresh array point by point, asks for the area and frees the
 * array again.
 */
#include "engine/kernel/point_array_area.h"

#include "engine/kernel/small_blocks.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

struct AreaCase {
    const char* label;
    std::vector<pt_t> points;
    double area;
};

class ParrArea : public ::testing::TestWithParam<AreaCase> {};

TEST_P(ParrArea, AreaOfTheArraysPolygon) {
    parr_t array{};
    EXPECT_EQ(0, parr_init(&array));
    for (const pt_t& p : GetParam().points)
        ASSERT_EQ(parr_add_point(&array, p), 0);
    // Starts negative so that the zero expected for degenerate arrays has to be written by the
    // call.
    double area = -1;
    EXPECT_EQ(parr_area(&array, &area), 0);
    EXPECT_NEAR(area, GetParam().area, 1e-9);
    EXPECT_EQ(0, parr_free(&array));
}

// The area is positive in either orientation. Repeating the first point at the end adds nothing:
// the triangle still has 2 * 2 / 2 = 2. Fewer than three points give zero with a success status.
INSTANTIATE_TEST_SUITE_P(
    Cases, ParrArea,
    ::testing::Values(AreaCase{"square", {{0, 0}, {2, 0}, {2, 2}, {0, 2}}, 4.0},
                      AreaCase{"clockwise", {{0, 0}, {0, 2}, {2, 2}, {2, 0}}, 4.0},
                      AreaCase{"closed_again", {{0, 0}, {2, 0}, {0, 2}, {0, 0}}, 2.0},
                      AreaCase{"two_points", {{0, 0}, {2, 0}}, 0.0}, AreaCase{"empty", {}, 0.0}),
    [](const auto& info) { return std::string(info.param.label); });

TEST(SmallBlocks, ZeroedBlockAndItsFirstWord) {
    int32_t* block = nullptr;
    ASSERT_EQ(block16_new(&block), 0);
    ASSERT_NE(block, nullptr);
    EXPECT_EQ(block[3], 0);
    block[0] = 42;
    EXPECT_EQ(rec_word(block), 42);
    EXPECT_EQ(rec_word(nullptr), 0);
    block_free(block);
    block_free(nullptr);
    // A null destination also returns 0, so the status alone does not prove that a block exists.
    EXPECT_EQ(block16_new(nullptr), 0);
}

} // namespace
