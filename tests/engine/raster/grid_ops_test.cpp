// Operations of the raster grid by grid coordinates: clipped runs and span lists, pen lengths
// in cells, the fill percentage, and the source tag of the painted edge nearest a point.
#include "engine/raster/raster_grid.h"
#include "engine/raster/span_list.h"
#include "engine/raster/tag_query.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

using Edges = std::vector<int32_t>;

struct Grid {
    rast_t g{};
    Grid(double scale, box_t box) {
        EXPECT_EQ(0, rast_init(&g));
        EXPECT_EQ(0, rast_setup(&g, scale, scale, 1, &box));
    }
    ~Grid() { rast_term(&g); }
    Edges row(int32_t y) const {
        const span_row_t& r = g.current->row[y - g.gy0];
        return {r.edge, r.edge + r.count};
    }
};

TEST(GridRuns, ClippedToTheGrid) {
    Grid grid(1, {0, 0, 10, 4}); // columns 0..9, rows 0..3
    EXPECT_EQ(0, rast_paint_run(&grid.g, 0, -5, 3, 0));
    EXPECT_EQ(grid.row(0), (Edges{1, -4})) << "from column 1";
    EXPECT_EQ(0, rast_paint_run(&grid.g, 1, 12, 20, 0));
    EXPECT_EQ(grid.row(1), Edges{}) << "wholly right of the grid";
    EXPECT_EQ(0, rast_paint_run(&grid.g, 4, 0, 5, 0)); // row y1 lies outside
    EXPECT_EQ(0, rast_paint_run(&grid.g, 2, 7, 40, 0));
    EXPECT_EQ(grid.row(2), (Edges{8, -10}));
    EXPECT_EQ(0, rast_paint_run(&grid.g, 0, 1, 1, 1));
    int32_t state = 0;
    rast_state_at(&grid.g, 1, 0, &state);
    EXPECT_EQ(state, 2) << "cleared";
    rast_state_at(&grid.g, 3, 0, &state);
    EXPECT_EQ(state, 1);
    rast_state_at(&grid.g, 3, 9, &state);
    EXPECT_EQ(state, 2) << "outside the grid";

    spanlist_t list{};
    spanlist_begin(&list, -1);
    for (auto [l, r] : std::vector<std::pair<int32_t, int32_t>>{{0, 1}, {2, 3}, {4, 5}, {6, 7}, {8, 9}})
        spanlist_add(&list, l, r);
    EXPECT_EQ(list.last_row, 3);
    EXPECT_EQ(0, rast_add_spans(&grid.g, &list)); // its first row lies below the grid
    EXPECT_EQ(grid.row(3), (Edges{9, -10}));
    EXPECT_EQ(grid.row(1), (Edges{5, -6}));
    EXPECT_EQ(0, rast_clear_spans(&grid.g, &list));
    EXPECT_EQ(grid.row(3), Edges{});
    spanlist_clear(&list);
    EXPECT_EQ(spanlist_rows(&list), 0);
}

TEST(GridLengths, PenWidthsInCells) {
    struct Case {
        double scale, length;
        int32_t cells;
    };
    for (const Case& c : std::vector<Case>{{10, 0.0999, 0}, {200, 0.0999, 20}, {100.5, 0.0999, 10}}) {
        Grid grid(c.scale, {0, 0, 1, 1});
        EXPECT_EQ(rast_len_cells(&grid.g, c.length), c.cells) << c.scale;
        EXPECT_EQ(rast_len_cells_x(&grid.g, c.length), c.cells) << c.scale;
        EXPECT_EQ(rast_len_cells_y(&grid.g, c.length), c.cells) << c.scale;
    }
    rast_t g{};
    ASSERT_EQ(0, rast_init(&g));
    box_t box{0, 0, 1, 1};
    ASSERT_EQ(0, rast_setup(&g, 200, 10, 1, &box));
    EXPECT_EQ(rast_len_cells_x(&g, 0.0999), 20);
    EXPECT_EQ(rast_len_cells_y(&g, 0.0999), 0);
    EXPECT_FALSE(rast_cells_square(&g));
    rast_term(&g);
}

TEST(GridFill, EmptyAndFullPercent) {
    Grid grid(1, {0, 0, 8, 2});
    double percent = -1;
    rast_fill_percent(&grid.g, &percent);
    EXPECT_EQ(percent, 0);
    EXPECT_EQ(0, rast_add_run(&grid.g, 0, 0, 7));
    EXPECT_EQ(0, rast_add_run(&grid.g, 1, 0, 7));
    rast_fill_percent(&grid.g, &percent);
    EXPECT_EQ(percent, 100);
}

// A grid whose rows are swept elsewhere (rast_no_rows): its planes count the grid's rows and
// make no records, also where a sizing before had made them; marking the planes as carrying
// tags, setting a polarity and the end touch no record.
TEST(GridRows, CountedWithoutRecordsAfterNoRows) {
    rast_t g{};
    ASSERT_EQ(0, rast_init(&g));
    const box_t box{0, 0, 8, 300};
    ASSERT_EQ(0, rast_setup(&g, 1, 1, 2, &box));
    ASSERT_NE(nullptr, g.planes[0].row); // the records of the rows, as painting needs them
    rast_no_rows(&g);
    ASSERT_EQ(0, rast_setup(&g, 1, 1, 2, &box));
    for (int32_t i = 0; i < 2; ++i) {
        SCOPED_TRACE(i);
        const span_plane_t& plane = g.planes[i];
        EXPECT_EQ(rast_rows(&g), plane.rows);
        EXPECT_EQ(300, plane.rows);
        EXPECT_EQ(nullptr, plane.row);
        EXPECT_EQ(0, plane.capacity);
        span_plane_carry_tags(&g.planes[i]);
    }
    ASSERT_EQ(0, rast_set_polarity(&g, 1, SPAN_CLEAR));
    EXPECT_EQ(SPAN_CLEAR, g.planes[1].polarity);
    rast_term(&g);
}

TEST(TagQueries, NearestEdgeWithinReach) {
    Grid grid(10, {0, 0, 5, 0.3}); // columns 0..49, rows 0..2
    span_plane_carry_tags(grid.g.current);
    span_row_t* row = &grid.g.current->row[1];
    ASSERT_EQ(0, span_add_run_tagged(row, 11, 20, 7, 8)); // grid x 10..19
    ASSERT_EQ(0, span_add_run_tagged(row, 31, 35, 9, 10));
    struct Case {
        int32_t column, reach, tag;
    };
    for (const Case& c : std::vector<Case>{{15, 0, 7},   // inside the first run: its nearer edge
                                           {19, 0, 8},
                                           {22, 1, 0},   // two columns right of its end
                                           {22, 2, 8},
                                           {28, 3, 9},
                                           {40, 4, 0},
                                           {40, 5, 10}}) {
        int32_t tag = -1;
        rast_tag_near(&grid.g, 1, c.column, c.reach, &tag);
        EXPECT_EQ(tag, c.tag) << "column " << c.column << " reach " << c.reach;
    }
    int32_t tag = -1;
    rast_tag_near(&grid.g, 0, 15, 5, &tag);
    EXPECT_EQ(tag, 0) << "row without edges";
    rast_tag_near(&grid.g, 7, 15, 5, &tag);
    EXPECT_EQ(tag, 0) << "row outside";

    // world points: the row of the point first, then below and above
    rast_tag_query_t q{&grid.g, {1.4, 0.2}, 0.0, -1};
    rast_tag_near_point(&q);
    EXPECT_EQ(q.tag, 7) << "row 2 is empty, row 1 below has the run";
    q = {&grid.g, {1.6, 0.0}, 0.0, -1};
    rast_tag_near_point(&q);
    EXPECT_EQ(q.tag, 8) << "row 0 is empty, row 1 above; nearer the run's end";
    q = {&grid.g, {9.0, 0.1}, 1.0, -1};
    rast_tag_near_point(&q);
    EXPECT_EQ(q.tag, 0) << "outside the grid";
}

TEST(PairLists, GrowAndPaint) {
    pairs_t pairs;
    pairs_init(&pairs);
    for (int32_t i = 0; i < 40; ++i)
        ASSERT_EQ(0, pairs_add16(&pairs, 3 * i + 1, 3 * i + 2));
    EXPECT_EQ(pairs.count, 40);
    EXPECT_EQ(pairs.capacity, 48);
    span_row_t row{};
    EXPECT_EQ(0, pairs_paint(&pairs, &row));
    EXPECT_EQ(row.count, 80);
    EXPECT_EQ(row.edge[79], -119);
    pairs_clear(&pairs);
    EXPECT_EQ(0, pairs_add256(&pairs, 1, 2));
    EXPECT_EQ(pairs.capacity, 48);
    pairs_free(&pairs);
    pairs_init(&pairs);
    EXPECT_EQ(0, pairs_add256(&pairs, 1, 2));
    EXPECT_EQ(pairs.capacity, 256);
    pairs_free(&pairs);
    span_row_free(&row);
}

} // namespace
