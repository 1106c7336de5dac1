// The 4 x 4 cells over a layer's extents and the masks of boxes in them.

#include "mware/grid_cell_masks.h"

#include <gtest/gtest.h>

namespace {

mware::quarter_grid grid_over(double x0, double y0, double x1, double y1) {
    mware::quarter_grid grid;
    EXPECT_TRUE(mware::make_quarter_grid(x0, y0, x1, y1, grid));
    return grid;
}

TEST(QuarterGrid, LinesDivideTheRectangleInFour) {
    const mware::quarter_grid grid = grid_over(0, 0, 8, 4);
    const double xs[] = {0, 2, 4, 6, 8}, ys[] = {0, 1, 2, 3, 4};
    for (int i = 0; i < 5; ++i) {
        EXPECT_DOUBLE_EQ(grid.x[i], xs[i]) << i;
        EXPECT_DOUBLE_EQ(grid.y[i], ys[i]) << i;
    }
}

TEST(QuarterGrid, RectangleWithoutWidthOrHeightHasNoGrid) {
    mware::quarter_grid grid = grid_over(1, 1, 2, 2);
    EXPECT_FALSE(mware::make_quarter_grid(0, 3, 8, 3, grid));
    EXPECT_FALSE(mware::make_quarter_grid(5, 0, 5, 4, grid));
    EXPECT_DOUBLE_EQ(grid.x[4], 2); // untouched
    EXPECT_DOUBLE_EQ(grid.y[0], 1);
}

struct mask_case {
    const char* name;
    double x0, y0, x1, y1;
    std::int32_t mask;
};

const mask_case mask_cases[] = {
    {"two_by_two_in_the_corner", 0.5, 0.5, 2.5, 1.5, 1 + 2 + 16 + 32},
    {"the_outer_lines_cover_every_cell", 0, 0, 8, 4, 65535},
    {"one_cell", 4.5, 2.5, 5.5, 2.9, 1 << (2 + 4 * 2)},
    {"an_inner_line_counts_beyond_it", 2, 0.5, 3, 0.5, 1 << 1},
    {"on_the_last_line_is_the_last_cell", 8, 4, 8, 4, 1 << 15},
    {"just_beyond_the_outer_line_is_on_it", -0.0005, -0.0005, 8.0005, 4.0005, 65535},
    {"beyond_the_tolerance_is_outside", -0.002, 0, 1, 1, -1},
    {"second_corner_outside", 1, 1, 9, 1, -1},
    {"y_outside", 1, 1, 2, 4.01, -1},
};

class grid_masks : public ::testing::TestWithParam<mask_case> {};

TEST_P(grid_masks, OfABox) {
    const mask_case& c = GetParam();
    const mware::quarter_grid grid = grid_over(0, 0, 8, 4);
    EXPECT_EQ(mware::grid_cell_mask(grid, cutils::TutilsLine(c.x0, c.y0, c.x1, c.y1)), c.mask);
}

INSTANTIATE_TEST_SUITE_P(Cases, grid_masks, ::testing::ValuesIn(mask_cases),
                         [](const auto& info) { return std::string(info.param.name); });

} // namespace
