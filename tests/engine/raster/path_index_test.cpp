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
#include <functional>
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
        keep_with(from, to, &apt);
    }

    // The aperture flashed at `from` (to == from) or drawn from `from` to `to`; it is freed.
    void keep_with(pt_t from, pt_t to, apt_t* apt) {
        pt_t at = from;
        line_t line{from, to};
        const bool flashed = from.x == to.x && from.y == to.y;
        const elem_t elem = flashed ? elem_t{ELEM_POINT, &at} : elem_t{ELEM_LINE, &line};
        EXPECT_EQ(0, rpaint_elem_apt(&ctx, &elem, apt, 0));
        apt_free(apt);
    }
};

// Block b of the path's index lists exactly the crossing edges whose rows reach the block's
// rows, in the fill's order, each marked (~e) where it began in a block before this one; the
// index ends with the last block an edge reaches.
void expect_blocks_list_the_edges_that_reach_them(const rpath_record_t& path) {
    ASSERT_GE(path.block_start.size(), 2u);
    const size_t blocks = path.block_start.size() - 1;
    EXPECT_EQ(path.block_start.front(), 0);
    EXPECT_EQ(static_cast<size_t>(path.block_start.back()), path.block_edges.size());
    EXPECT_LT(path.block_start[blocks - 1], path.block_start[blocks]);
    constexpr int32_t BLOCK_ROWS = 128; // the index's rows a block
    for (size_t b = 0; b < blocks; ++b) {
        std::vector<int32_t> reach;
        const int32_t lo = path.block_base + static_cast<int32_t>(b) * BLOCK_ROWS;
        for (size_t e = 0; e < path.crossing_edges.size(); ++e) {
            const rast_edge_t& edge = path.crossing_edges[e];
            const bool first_block = b == 0 && edge.lower < lo;
            if (first_block || (edge.lower < lo + BLOCK_ROWS && edge.upper >= lo)) {
                const auto listed_as = static_cast<int32_t>(e);
                reach.push_back(edge.lower < lo && b > 0 ? ~listed_as : listed_as);
            }
        }
        const std::vector<int32_t> listed(path.block_edges.begin() + path.block_start[b],
                                          path.block_edges.begin() + path.block_start[b + 1]);
        EXPECT_EQ(listed, reach) << "block " << b;
        for (const int32_t entry : listed)
            EXPECT_EQ(rpath_listed_edge(entry), entry < 0 ? ~entry : entry);
    }
}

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

// Every aperture kind, flashed large and drawn long: each kept path's index lists in block b
// exactly the crossing edges whose rows reach the block's rows, in the fill's order, those that
// began in an earlier block marked.
TEST(PathIndex, EveryApertureKindsBlocksListTheEdgesThatReachThem) {
    using init_t = std::function<int32_t(apt_t*)>;
    const std::vector<init_t> kinds = {
        [](apt_t* a) { return apt_init_round(a, 5.0); },
        [](apt_t* a) { return apt_init_square(a, 4.0); },
        [](apt_t* a) { return apt_init_target(a, 5.0); },
        [](apt_t* a) { return apt_init_octagon(a, 5.0); },
        [](apt_t* a) { return apt_init_rect(a, 3.0, 5.5); },
        [](apt_t* a) { return apt_init_thermal(a, 5.0, 3.0); },
        [](apt_t* a) { return apt_init_donut(a, 5.0, 2.0); },
        [](apt_t* a) { return apt_init_oblong(a, 2.0, 5.5); },
    };
    kept_paths_t paths;
    for (const init_t& init : kinds)
        for (const bool drawn : {false, true}) {
            apt_t apt{};
            ASSERT_EQ(0, init(&apt));
            paths.keep_with({-0.5, -0.8}, drawn ? pt_t{0.7, 0.9} : pt_t{-0.5, -0.8}, &apt);
        }
    size_t indexed = 0;
    for (const rpath_record_t& path : paths.kept) {
        if (path.block_edges.empty())
            continue;
        ++indexed;
        expect_blocks_list_the_edges_that_reach_them(path);
    }
    EXPECT_GE(indexed, paths.kept.size() / 2) << "most figures' paths are indexed";
}

} // namespace

namespace {

// A zigzag of `teeth` teeth from y = 0 up to `height` mm and back, kept as one path whose box is
// cut at `box_top` mm: the box a vertex that is not a number leaves (the box takes the points
// after it), so that the edges reach past the blocks of the box's rows.
const rpath_record_t& keep_zigzag_boxed(kept_paths_t* paths, int32_t teeth, double height,
                                        double box_top) {
    std::vector<pt_t> pts;
    for (int32_t k = 0; k < teeth; ++k) {
        pts.push_back({-3.0 + 0.05 * k, 0.0});
        pts.push_back({-2.975 + 0.05 * k, height - 0.01 * k});
    }
    pts.push_back({-3.0 + 0.05 * teeth, -0.5});
    pts.push_back({-3.0, -0.5});
    rpaint_t* ctx = &paths->ctx;
    EXPECT_EQ(0, rpath_begin(ctx, 1));
    EXPECT_EQ(0, rast_vlist_add_all(&ctx->vlist, pts.data(), static_cast<int32_t>(pts.size())));
    ctx->vlist.box.ymax = box_top;
    EXPECT_EQ(0, rpath_end(ctx));
    return paths->kept.back();
}

} // namespace

// Edges reaching over blocks past those of the path's box, below it and far above it: the index
// still lists each edge in every block it reaches, and reads for the rows of those blocks give
// the same edges both ways.
TEST(PathIndex, EdgesPastTheBoxesBlocksAreListedInEveryBlockTheyReach) {
    for (const double box_top : {1.0, 2.5, 3.2}) {
        kept_paths_t paths;
        const rpath_record_t& path = keep_zigzag_boxed(&paths, 60, 4.0, box_top);
        ASSERT_FALSE(path.block_edges.empty()) << "a long path of many rows is indexed";
        const int32_t box_rows = path.last_row - path.block_base;
        const int32_t last_block = static_cast<int32_t>(path.block_start.size()) - 2;
        ASSERT_GT(last_block, box_rows / 128) << "the index reaches past the box's last block";
        expect_blocks_list_the_edges_that_reach_them(path);
        for (int32_t lo = path.first_row - 300; lo <= path.block_base + 2100; lo += 53) {
            std::vector<int32_t> sorted, once;
            rpath_indexed_edges(path, lo, lo + 199, &sorted);
            rpath_indexed_edges_once(path, lo, lo + 199, &once);
            std::sort(once.begin(), once.end());
            ASSERT_EQ(sorted, once) << "rows " << lo << " .. " << lo + 199;
        }
    }
}

namespace {

// The sweep's read of the rows lo .. hi, as its order is defined: every entry of the first block
// the rows reach (marks taken off), then the unmarked entries of the later blocks up to the last
// block they reach, in the index's order.
std::vector<int32_t> edges_once_as_listed(const rpath_record_t& path, int32_t lo, int32_t hi) {
    constexpr int32_t BLOCK_ROWS = 128;
    const auto blocks = static_cast<int32_t>(path.block_start.size()) - 1;
    const int32_t b0 = std::max(0, lo - path.block_base) / BLOCK_ROWS;
    const int32_t b1 = std::min(blocks - 1, std::max(0, hi - path.block_base) / BLOCK_ROWS);
    std::vector<int32_t> edges;
    for (int32_t b = b0; b <= b1; ++b)
        for (int32_t k = path.block_start[b]; k < path.block_start[b + 1]; ++k) {
            const int32_t entry = path.block_edges[static_cast<size_t>(k)];
            if (b == b0)
                edges.push_back(entry < 0 ? ~entry : entry);
            else if (entry >= 0)
                edges.push_back(entry);
        }
    return edges;
}

} // namespace

// The edges read once come in the index's order, whatever the list they are read into held
// before: one list is read into for every range, longer and shorter ones in turn.
TEST(PathIndex, EachEdgeOnceKeepsTheIndexsOrderInAListReadIntoAgain) {
    kept_paths_t paths;
    paths.keep({0, 0}, {0, 0}, 6.0);
    paths.keep({-3, -3}, {2.5, 3.2}, 0.8);
    std::vector<int32_t> once{-7, 12, 3}; // a list holding entries before its first read
    for (const rpath_record_t& path : paths.kept) {
        ASSERT_FALSE(path.block_edges.empty());
        for (const int32_t length : {5000, 1, 700, 130, 2})
            for (int32_t lo = path.first_row - 150; lo <= path.last_row + 150; lo += 97) {
                rpath_indexed_edges_once(path, lo, lo + length - 1, &once);
                ASSERT_EQ(once, edges_once_as_listed(path, lo, lo + length - 1))
                    << "rows " << lo << " .. " << lo + length - 1;
            }
    }
}
