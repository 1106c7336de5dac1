// The polygon scan fill on small polygons: orientation, clipping, winding of several parts,
// circles, degenerate arcs, inclusive edges.

#include "engine/raster/poly_scan_fill.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

struct Fill : ::testing::Test {
    rast_t grid{};
    poly_fill_t poly{};
    void SetUp() override {
        ASSERT_EQ(0, rast_init(&grid));
        const box_t box{0, 0, 10, 10};
        ASSERT_EQ(0, rast_setup(&grid, 1, 1, 1, &box)); // one cell per mm
        ASSERT_NE(rast_select(&grid, 0), nullptr);
    }
    void TearDown() override { rast_term(&grid); }
    void reset() {
        TearDown();
        SetUp();
    }
    // Closed polygons through the corners, each part its own loop, in one fill.
    void fill(const std::vector<std::vector<pt_t>>& parts, int32_t value = 1) {
        ASSERT_EQ(0, poly_begin(&poly, &grid, value));
        for (const auto& corners : parts)
            for (size_t i = 0; i < corners.size(); ++i) {
                line_t l{corners[i], corners[(i + 1) % corners.size()]};
                elem_t e{ELEM_LINE, &l};
                ASSERT_EQ(0, poly_add_elem(&poly, &e));
            }
        ASSERT_EQ(0, poly_end(&poly));
    }
    bool set(int32_t x, int32_t y) {
        int32_t s = 0;
        rast_state_at(&grid, x, y, &s);
        return s == 1;
    }
    std::vector<std::vector<int32_t>> rows() {
        std::vector<std::vector<int32_t>> out;
        for (int32_t y = 0; y < grid.current->rows; ++y)
            out.emplace_back(grid.current->row[y].edge,
                             grid.current->row[y].edge + grid.current->row[y].count);
        return out;
    }
};

std::vector<pt_t> square(double x0, double y0, double x1, double y1, bool cw = false) {
    std::vector<pt_t> p{{x0, y0}, {x1, y0}, {x1, y1}, {x0, y1}};
    if (cw)
        std::swap(p[1], p[3]);
    return p;
}

TEST_F(Fill, BothOrientationsFillTheSameCellsEdgesIncluded) {
    fill({square(1, 1, 5, 3)});
    EXPECT_EQ(rast_cells(&grid), 5 * 3); // columns 1..5, rows 1..3: the top row included
    EXPECT_TRUE(set(5, 3));
    EXPECT_FALSE(set(6, 3));
    EXPECT_FALSE(set(5, 4));
    auto ccw = rows();
    reset();
    fill({square(1, 1, 5, 3, true)});
    EXPECT_EQ(rows(), ccw);
}

TEST_F(Fill, PartsBeyondTheGridAreClipped) {
    const int32_t cols = grid.gx1 - grid.gx0;
    fill({square(-5, 2, 3, 4)});
    EXPECT_EQ(rast_cells(&grid), (3 - grid.gx0 + 1) * 3);
    EXPECT_TRUE(set(grid.gx0, 3));
    reset();
    fill({square(7, 2, 25, 4)});
    EXPECT_EQ(rast_cells(&grid), (grid.gx1 - 7) * 3);
    EXPECT_TRUE(set(grid.gx1 - 1, 2));
    EXPECT_LE(grid.gx1 - 7, cols);
}

TEST_F(Fill, PartsOfOnePolygonFillByNonZeroWinding) {
    // Overlapping parts of one orientation: their union.
    fill({square(1, 1, 5, 5), square(3, 3, 7, 7)});
    EXPECT_EQ(rast_cells(&grid), 25 + 25 - 9);
    reset();
    // A part inside another, turned the other way: a hole.
    fill({square(1, 1, 9, 9), square(3, 3, 6, 6, true)});
    EXPECT_TRUE(set(2, 2));
    EXPECT_FALSE(set(4, 4));
    EXPECT_LT(rast_cells(&grid), 81);
    EXPECT_GT(rast_cells(&grid), 81 - 16);
    reset();
    // A separate part against the net orientation still fills.
    // Each part is closed on its own: nothing is painted along the way from one to the next.
    fill({square(1, 1, 4, 4), square(6, 6, 8, 8, true)});
    EXPECT_EQ(rast_cells(&grid), 16 + 9);
    EXPECT_FALSE(set(5, 5));
}

TEST_F(Fill, CirclesOfEitherDirectionAndDegenerateArcs) {
    auto circle_rows = [&](int32_t dir_code) {
        reset();
        circle_t c{dir_code, {5, 5}, 3};
        elem_t e{ELEM_CIRCLE, &c};
        EXPECT_EQ(0, poly_begin(&poly, &grid, 1));
        EXPECT_EQ(0, poly_add_elem(&poly, &e));
        EXPECT_EQ(0, poly_end(&poly));
        return rows();
    };
    auto ccw = circle_rows(1);
    EXPECT_EQ(circle_rows(2), ccw);
    EXPECT_TRUE(set(5, 5));
    EXPECT_TRUE(set(8, 5));
    EXPECT_FALSE(set(8, 8));

    // A triangle closed by an arc of radius 0 fills like one closed by its chord.
    reset();
    fill({{{1, 1}, {8, 1}, {1, 8}}});
    auto lines = rows();
    reset();
    ASSERT_EQ(0, poly_begin(&poly, &grid, 1));
    line_t a{{1, 1}, {8, 1}}, b{{8, 1}, {1, 8}};
    arc_t d{};
    d.start = {1, 8};
    d.end = {1, 1};
    d.radius = 0;
    for (elem_t e : {elem_t{ELEM_LINE, &a}, elem_t{ELEM_LINE, &b}, elem_t{ELEM_ARC, &d}})
        ASSERT_EQ(0, poly_add_elem(&poly, &e));
    ASSERT_EQ(0, poly_end(&poly));
    EXPECT_EQ(rows(), lines);
}

TEST_F(Fill, ClearPolygonsAndTooFewVertices) {
    fill({square(1, 1, 8, 8)});
    const int64_t full = rast_cells(&grid);
    fill({square(3, 3, 5, 5)}, 0);
    EXPECT_FALSE(set(4, 4));
    EXPECT_LT(rast_cells(&grid), full);
    EXPECT_TRUE(set(2, 2));
    const int64_t cleared = rast_cells(&grid);
    // A single line: two vertices, nothing painted.
    ASSERT_EQ(0, poly_begin(&poly, &grid, 0));
    line_t one{{1, 1}, {2, 1}};
    elem_t e{ELEM_LINE, &one};
    ASSERT_EQ(0, poly_add_elem(&poly, &e));
    ASSERT_EQ(0, poly_end(&poly));
    EXPECT_EQ(rast_cells(&grid), cleared);
    EXPECT_EQ(poly_begin(nullptr, &grid, 1), 0xF001);
}

} // namespace
