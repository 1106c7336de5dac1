#include "engine/raster/fill_crossings.h"

#include "engine/base/arena.h"
#include "engine/base/memory.h"
#include "engine/base/progress.h"
#include "engine/base/status.h"
#include "engine/raster/span_row.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <random>
#include <vector>

namespace {

struct crossing_t {
    int32_t row, value, tag;
};

// The crossings in the order of every row, as fill_crossings_sort gives them and as the sorted
// inserts of one row per grid row (span_row_insert_tagged) left them.
void expect_insert_order(const std::vector<crossing_t>& in, int32_t rows) {
    fill_crossings_t c;
    fill_crossings_begin(&c, rows);
    for (const crossing_t& x : in)
        ASSERT_EQ(fill_crossings_add(&c, x.row, x.value, x.tag), 0);
    ASSERT_EQ(fill_crossings_sort(&c), 0);
    span_plane_t plane;
    span_plane_init(&plane);
    ASSERT_EQ(span_plane_resize(&plane, rows), 0);
    span_plane_carry_tags(&plane);
    for (const crossing_t& x : in)
        ASSERT_EQ(span_row_insert_tagged(&plane.row[x.row], x.value, x.tag), 0);
    for (int32_t r = 0; r < rows; ++r) {
        const span_row_t& row = plane.row[r];
        ASSERT_EQ(c.start[r + 1] - c.start[r], row.count) << "row " << r;
        for (int32_t i = 0; i < row.count; ++i) {
            const fill_cross_t& got = c.sorted[c.start[r] + i];
            EXPECT_EQ(fill_cross_value(got), row.edge[i]) << "row " << r << " at " << i;
            EXPECT_EQ(got.tag, row.tag[i]) << "row " << r << " at " << i;
        }
    }
    span_plane_free(&plane);
    fill_crossings_free(&c);
}

// Rising and falling crossings at the same columns, in every order the edges could give them:
// the rising ones first (the later before the earlier), then the falling ones (the earlier
// before the later); column 0 counts as falling.
TEST(FillCrossings, RowsTakeTheOrderOfSortedInserts) {
    const std::vector<std::vector<crossing_t>> cases = {
        {{0, 5, 1}, {0, -9, 2}},
        {{0, -9, 1}, {0, 5, 2}},
        {{0, 7, 1}, {0, 7, 2}, {0, -7, 3}, {0, -7, 4}, {0, 7, 5}},
        {{0, -7, 1}, {0, 7, 2}, {0, -7, 3}, {0, 7, 4}},
        {{1, 3, 1}, {0, 4, 2}, {1, -3, 3}, {0, -4, 4}, {2, 0, 5}, {2, 6, 6}, {2, 0, 7}},
    };
    for (const auto& c : cases)
        expect_insert_order(c, 3);
}

// Rows of many crossings, sorted rather than put in place one by one, on few columns so that
// ties abound.
TEST(FillCrossings, LongRowsWithManyTiesTakeTheOrderOfSortedInserts) {
    std::mt19937 random(7);
    for (int32_t round = 0; round < 20; ++round) {
        std::vector<crossing_t> in;
        for (int32_t i = 0; i < 400; ++i) {
            const auto column = static_cast<int32_t>(random() % 12) + 1;
            in.push_back({static_cast<int32_t>(random() % 4), random() % 2 ? column : -column, i + 1});
        }
        expect_insert_order(in, 4);
    }
}

// Without memory for its rows' order, the sort says so.
TEST(FillCrossings, ASortWithoutMemoryIsReported) {
    fill_crossings_t c;
    fill_crossings_begin(&c, 2);
    ASSERT_EQ(fill_crossings_add(&c, 0, 3, 0), 0);
    mem_fail_nth(1);
    EXPECT_EQ(fill_crossings_sort(&c), ST_NO_MEMORY);
    mem_fail_nth(0);
    mem_ok_set();
    sig_reset(); // the failure also asks the run to stop
    fill_crossings_free(&c);
}

} // namespace
