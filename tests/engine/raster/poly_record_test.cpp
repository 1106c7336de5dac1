// The polygon record of the corner repair: dark polygons kept while painted, replayed to trim
// the extra right column and top row the scan fill's inclusive edges paint.

#include "engine/raster/poly_record.h"

#include <gtest/gtest.h>

namespace {

struct PolyRecord : ::testing::Test {
    rast_t grid{};
    rpaint_t ctx{};
    poly_fill_t poly{};
    poly_rec_t rec;
    void SetUp() override {
        ASSERT_EQ(0, rast_init(&grid));
        const box_t box{0, 0, 10, 10};
        ASSERT_EQ(0, rast_setup(&grid, 1, 1, 1, &box));
        ASSERT_NE(rast_select(&grid, 0), nullptr);
        ASSERT_EQ(0, rpaint_init(&ctx));
        rctx_attach(&ctx, &grid);
    }
    void TearDown() override {
        poly_rec_clear(&rec);
        EXPECT_EQ(0, rpaint_term(&ctx));
        rast_term(&grid);
    }
    void rect(double x0, double y0, double x1, double y1, int32_t value) {
        ASSERT_EQ(0, rpaint_poly_begin(&poly, &rec, &grid, value));
        rect_t r{1, {(x0 + x1) / 2, (y0 + y1) / 2}, x1 - x0, y1 - y0, 0};
        elem_t e{ELEM_RECT, &r};
        ASSERT_EQ(0, rpaint_poly_elem(&poly, &rec, &e));
        ASSERT_EQ(0, rpaint_poly_end(&poly, &rec));
    }
    bool set(int32_t x, int32_t y) {
        int32_t s = 0;
        rast_state_at(&grid, x, y, &s);
        return s == 1;
    }
};

TEST_F(PolyRecord, OffByDefaultTheReplayChangesNothing) {
    rect(1, 1, 5, 3, 1);
    const int64_t painted = rast_cells(&grid);
    EXPECT_EQ(painted, 5 * 3);
    EXPECT_TRUE(rec.records.empty());
    ASSERT_EQ(0, poly_rec_replay(&rec, &ctx, &grid));
    EXPECT_EQ(rast_cells(&grid), painted);
}

TEST_F(PolyRecord, TheTrimLeavesTheRectanglesOwnCells) {
    poly_rec_on(&rec);
    rect(1, 1, 5, 3, 1);
    rect(7, 5, 9, 9, 1);
    rect(1, 6, 3, 8, 0); // clear polygons are not recorded
    EXPECT_EQ(rec.records.size(), 2u);
    ASSERT_EQ(0, poly_rec_replay(&rec, &ctx, &grid));
    EXPECT_EQ(poly_rec_replaying(&rec), 0);
    // 4 by 2 and 2 by 4 mm: as many cells as square millimetres.
    EXPECT_EQ(rast_cells(&grid), 4 * 2 + 2 * 4);
    EXPECT_TRUE(set(4, 2));
    EXPECT_FALSE(set(5, 1)); // the right column
    EXPECT_FALSE(set(1, 3)); // the top row
    EXPECT_TRUE(set(7, 5));
    EXPECT_FALSE(set(9, 5));
}

} // namespace
