#include "engine/raster/path_spares.h"

#include "engine/raster/path_paint.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

namespace {

constexpr double CELL = 0.001;
constexpr double PI = 3.14159265358979323846;

// A closed path: its loops of points (a hole turning against its outline).
using path_t = std::vector<std::vector<pt_t>>;

// A regular polygon of n corners about (cx, cy), counter-clockwise or clockwise.
std::vector<pt_t> polygon(double cx, double cy, double radius, int32_t n, bool ccw = true) {
    std::vector<pt_t> pts;
    for (int32_t i = 0; i < n; ++i) {
        const double a = (ccw ? 1 : -1) * 2 * PI * i / n;
        pts.push_back({cx + radius * std::cos(a), cy + radius * std::sin(a)});
    }
    return pts;
}

// A grid of 1 um cells over a 4 mm square with one dark plane; its context keeps the paths
// ended, filling none, with the spares given or none.
struct keeper_t {
    rast_t grid{};
    rpaint_t ctx{};
    keeper_t() {
        EXPECT_EQ(0, rast_init(&grid));
        EXPECT_EQ(0, rpaint_init(&ctx));
        const box_t box{-2, -2, 2, 2};
        EXPECT_EQ(0, rast_setup(&grid, 1 / CELL, 1 / CELL, 1, &box));
        rctx_attach(&ctx, &grid);
        rctx_carry_tags(&ctx);
    }
    ~keeper_t() {
        EXPECT_EQ(0, rpaint_term(&ctx));
        rast_term(&grid);
    }
    keeper_t(const keeper_t&) = delete;
    keeper_t& operator=(const keeper_t&) = delete;

    // The record of the path kept, its records reused from `spares` (null: new ones); with
    // `edges_only`, without its vertices (rpaint_t::edges_only).
    rpath_record_t keep(const path_t& path, rpath_spares_t* spares, int32_t edges_only = 0) {
        std::vector<rpath_record_t> kept;
        ctx.record = &kept;
        ctx.spares = spares;
        ctx.fill_off = 1;
        ctx.edges_only = edges_only;
        EXPECT_EQ(0, rpath_begin(&ctx, 1));
        for (const std::vector<pt_t>& loop : path) {
            EXPECT_EQ(0, rast_vlist_break(&ctx.vlist));
            for (pt_t p : loop) {
                ctx.vlist.source = static_cast<int32_t>(ctx.vlist.count) + 1;
                EXPECT_EQ(0, rast_vlist_add(&ctx.vlist, p));
            }
        }
        EXPECT_EQ(0, rpath_end(&ctx));
        ctx.record = nullptr;
        ctx.spares = nullptr;
        ctx.fill_off = 0;
        ctx.edges_only = 0;
        EXPECT_EQ(kept.size(), 1u);
        return kept.empty() ? rpath_record_t{} : std::move(kept.front());
    }
};

void expect_same_edges(const std::vector<rast_edge_t>& a, const std::vector<rast_edge_t>& b) {
    ASSERT_EQ(a.size(), b.size());
    for (size_t i = 0; i < a.size(); ++i) {
        EXPECT_EQ(a[i].x0, b[i].x0) << i;
        EXPECT_EQ(a[i].x1, b[i].x1) << i;
        EXPECT_EQ(a[i].lower, b[i].lower) << i;
        EXPECT_EQ(a[i].upper, b[i].upper) << i;
        EXPECT_EQ(a[i].tag, b[i].tag) << i;
        EXPECT_EQ(a[i].falling, b[i].falling) << i;
        EXPECT_EQ(a[i].steady, b[i].steady) << i;
        EXPECT_EQ(a[i].flat, b[i].flat) << i;
    }
}

void expect_same_record(const rpath_record_t& a, const rpath_record_t& b) {
    ASSERT_EQ(a.pt.size(), b.pt.size());
    for (size_t i = 0; i < a.pt.size(); ++i) {
        EXPECT_EQ(a.pt[i].x, b.pt[i].x) << i;
        EXPECT_EQ(a.pt[i].y, b.pt[i].y) << i;
    }
    EXPECT_EQ(a.tag, b.tag);
    EXPECT_EQ(a.loop_start, b.loop_start);
    EXPECT_EQ(a.box.xmin, b.box.xmin);
    EXPECT_EQ(a.box.ymin, b.box.ymin);
    EXPECT_EQ(a.box.xmax, b.box.xmax);
    EXPECT_EQ(a.box.ymax, b.box.ymax);
    EXPECT_EQ(a.mode, b.mode);
    EXPECT_EQ(a.orientation, b.orientation);
    expect_same_edges(a.crossing_edges, b.crossing_edges);
    EXPECT_EQ(a.block_edges, b.block_edges);
    EXPECT_EQ(a.block_start, b.block_start);
    EXPECT_EQ(a.block_base, b.block_base);
    EXPECT_EQ(a.first_row, b.first_row);
    EXPECT_EQ(a.last_row, b.last_row);
    EXPECT_EQ(a.shift, b.shift);
    EXPECT_EQ(a.near, b.near);
}

// Paths of every kind a record holds: few points, many (an edge index over blocks of rows),
// loops (loop starts), and one near the grid's corner (another column shift).
struct spare_case_t {
    const char* name;
    path_t path;
};

const std::vector<spare_case_t>& spare_cases() {
    static const std::vector<spare_case_t> cases = {
        {"triangle", {{{0, 0}, {0.3, 0.1}, {0.1, 0.4}}}},
        {"indexed disc", {polygon(0.2, -0.3, 1.2, 300)}},
        {"ring with a hole", {polygon(0, 0, 0.8, 40), polygon(0, 0, 0.4, 24, false)}},
        {"corner square", {{{-1.99, -1.99}, {-1.5, -1.99}, {-1.5, -1.5}, {-1.99, -1.5}}}},
    };
    return cases;
}

TEST(PathSpares, ReusedRecordKeepsThePathAsANewOneDoes) {
    keeper_t keeper;
    for (const spare_case_t& c : spare_cases()) {
        SCOPED_TRACE(c.name);
        const rpath_record_t fresh = keeper.keep(c.path, nullptr);
        // Every other case's record handed back, so the path takes one that held another path
        // (a larger one, a smaller one, with and without an index and loops).
        rpath_spares_t spares;
        for (const spare_case_t& other : spare_cases())
            if (&other != &c)
                rpath_spare_give(&spares, keeper.keep(other.path, nullptr));
        for (int32_t round = 0; round < 3; ++round) {
            const size_t before = rpath_spare_count(&spares);
            rpath_record_t reused = keeper.keep(c.path, &spares);
            expect_same_record(fresh, reused);
            // Handed back and taken again by the same path: its own room serves it.
            rpath_spare_give(&spares, std::move(reused));
            if (round > 0) {
                EXPECT_EQ(rpath_spare_count(&spares), before);
            }
        }
    }
}

// A path kept with its edges only, in a new record and in records other paths kept so held,
// is the record of the path kept whole without its vertices, tags and loop starts; handed back,
// its edge list's room serves the same path again.
TEST(PathSpares, ARecordKeptWithItsEdgesOnlyIsTheWholeOneWithoutItsVertices) {
    keeper_t keeper;
    for (const spare_case_t& c : spare_cases()) {
        SCOPED_TRACE(c.name);
        rpath_record_t want = keeper.keep(c.path, nullptr);
        want.pt.clear();
        want.tag.clear();
        want.loop_start.clear();
        expect_same_record(want, keeper.keep(c.path, nullptr, 1));
        rpath_spares_t spares;
        for (const spare_case_t& other : spare_cases())
            if (&other != &c)
                rpath_spare_give(&spares, keeper.keep(other.path, &spares, 1));
        const rast_edge_t* room = nullptr;
        for (int32_t round = 0; round < 3; ++round) {
            rpath_record_t reused = keeper.keep(c.path, &spares, 1);
            expect_same_record(want, reused);
            EXPECT_EQ(reused.pt.capacity(), 0u);
            EXPECT_EQ(reused.tag.capacity(), 0u);
            if (round > 0) {
                EXPECT_EQ(reused.crossing_edges.data(), room);
            }
            room = reused.crossing_edges.data();
            rpath_spare_give(&spares, std::move(reused));
        }
    }
}

TEST(PathSpares, ARecordServesPathsOfItsOwnRoomClass) {
    rpath_spares_t spares;
    rpath_record_t first = rpath_spare_take(&spares, 100);
    EXPECT_GE(first.pt.capacity(), 100u);
    EXPECT_GE(first.tag.capacity(), 100u);
    first.pt.assign(100, pt_t{1, 2});
    first.tag.assign(100, 7);
    first.crossing_edges.resize(40);
    first.block_edges.resize(3);
    first.block_start.resize(2);
    first.first_row = 12;
    const pt_t* room = first.pt.data();
    rpath_spare_give(&spares, std::move(first));
    EXPECT_EQ(rpath_spare_count(&spares), 1u);

    // A path of a tenth of the room does not take it (it would hold ten times its need).
    const rpath_record_t small = rpath_spare_take(&spares, 10);
    EXPECT_EQ(rpath_spare_count(&spares), 1u);
    EXPECT_LT(small.pt.capacity(), 100u);

    const rpath_record_t again = rpath_spare_take(&spares, 90);
    EXPECT_EQ(rpath_spare_count(&spares), 0u);
    EXPECT_EQ(again.pt.data(), room);
    EXPECT_TRUE(again.pt.empty());
    EXPECT_TRUE(again.tag.empty());
    EXPECT_TRUE(again.crossing_edges.empty());
    EXPECT_TRUE(again.block_edges.empty());
    EXPECT_TRUE(again.block_start.empty());
    EXPECT_EQ(again.first_row, 0);
    EXPECT_EQ(again.last_row, -1);
}

TEST(PathSpares, ALargeRecordIsLetGo) {
    rpath_spares_t spares;
    rpath_record_t large{};
    large.pt.reserve((size_t{1} << RPATH_SPARE_CLASSES_MAX) + 1);
    rpath_spare_give(&spares, std::move(large));
    EXPECT_EQ(rpath_spare_count(&spares), 0u);
    // Without spares every record is a new one.
    EXPECT_TRUE(rpath_spare_take(nullptr, 50).pt.empty());
    rpath_spare_give(nullptr, rpath_record_t{});
}

} // namespace
