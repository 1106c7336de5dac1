// A long path's edge index read for a range of rows two ways: sorted (the fill's order) and
// block by block with each edge once (the sweep's). On a ring of tracks and a large pad, whose
// edges reach over many blocks of rows and start and end inside them, both must give the same
// edges for every range: ranges inside one block, across blocks, at the path's ends and past them.
#include "engine/layers/apt_init.h"
#include "engine/raster/elem_paint.h"
#include "engine/raster/path_paint.h"
#include "engine/raster/raster_grid.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

namespace {

constexpr double CELL = 0.002; // mm: a 6 mm figure reaches over 3 000 rows, some 24 blocks

struct kept_paths_t {
    rast_t grid{};
    rpaint_t ctx{};
    std::vector<rpath_record_t> kept;

    kept_paths_t() {
        EXPECT_EQ(0, rast_init(&grid));
        EXPECT_EQ(0, rpaint_init(&ctx));
        const box_t box{-4, -4, 4, 4};
        EXPECT_EQ(0, rast_setup(&grid, 1 / CELL, 1 / CELL, 1, &box));
        rctx_attach(&ctx, &grid);
        rctx_carry_tags(&ctx);
        (void)rast_select_polarity(&grid, 0, SPAN_DARK);
        ctx.record = &kept;
        ctx.fill_off = 1;
    }
    ~kept_paths_t() {
        EXPECT_EQ(0, rpaint_term(&ctx));
        rast_term(&grid);
    }
    kept_paths_t(const kept_paths_t&) = delete;
    kept_paths_t& operator=(const kept_paths_t&) = delete;

    void keep(pt_t from, pt_t to, double width) {
        apt_t apt{};
        ASSERT_EQ(0, apt_init_round(&apt, width));
        pt_t at = from;
        line_t line{from, to};
        const bool flashed = from.x == to.x && from.y == to.y;
        const elem_t elem = flashed ? elem_t{ELEM_POINT, &at} : elem_t{ELEM_LINE, &line};
        EXPECT_EQ(0, rpaint_elem_apt(&ctx, &elem, &apt, 0));
        apt_free(&apt);
    }
};

TEST(PathIndex, EachEdgeOnceGivesTheSortedEdges) {
    kept_paths_t paths;
    paths.keep({0, 0}, {0, 0}, 6.0);        // a large round pad
    paths.keep({-3, -3}, {2.5, 3.2}, 0.8);  // a long slanted track
    paths.keep({-3.5, 3}, {3.5, -2.9}, 1.2); // and another across it
    size_t indexed = 0;
    for (const rpath_record_t& path : paths.kept) {
        if (path.block_edges.empty())
            continue;
        ++indexed;
        const int32_t lo_row = path.first_row - 200, hi_row = path.last_row + 200;
        // Ranges of 1, 100, 1024 and 5000 rows from every 37th row.
        for (const int32_t length : {1, 100, 1024, 5000})
            for (int32_t lo = lo_row; lo <= hi_row; lo += 37) {
                std::vector<int32_t> sorted, once;
                rpath_indexed_edges(path, lo, lo + length - 1, &sorted);
                rpath_indexed_edges_once(path, lo, lo + length - 1, &once);
                std::sort(once.begin(), once.end());
                ASSERT_EQ(sorted, once) << "rows " << lo << " .. " << lo + length - 1;
            }
    }
    EXPECT_EQ(indexed, paths.kept.size()) << "every figure's path is long enough to be indexed";
}

} // namespace
