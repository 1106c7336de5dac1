#include "engine/raster/elem_paint.h"

#include "engine/layers/apt_init.h"

#include "engine/base/arena.h"
#include "engine/base/memory.h"
#include "engine/base/progress.h"
#include "engine/base/status.h"
#include "engine/element/loop.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <vector>

namespace {

constexpr double PI = 3.14159265358979323846;

// A grid of the given cell over the box, one dark plane, with its paint context.
struct Canvas {
    rast_t grid{};
    rpaint_t ctx{};
    Canvas(double cell, box_t box, int32_t planes = 1) {
        EXPECT_EQ(0, rast_init(&grid));
        rast_clear_rule_off(&grid);
        EXPECT_EQ(0, rpaint_init(&ctx));
        EXPECT_EQ(rast_setup(&grid, 1 / cell, 1 / cell, planes, &box), 0);
        rctx_attach(&ctx, &grid);
    }
    ~Canvas() {
        EXPECT_EQ(0, rpaint_term(&ctx));
        rast_term(&grid);
    }
    // Area between the run edges of every row (edge columns are where the outline passes).
    double area() const {
        double sum = 0;
        const span_plane_t* p = grid.current;
        for (int32_t i = 0; i < p->rows; ++i) {
            const span_row_t& r = p->row[i];
            for (int32_t k = 0; k + 1 < r.count; k += 2)
                sum += (-r.edge[k + 1] - r.edge[k]);
        }
        return sum / (grid.sx * grid.sy);
    }
    void every_edge_tagged() const {
        const span_plane_t* p = grid.current;
        for (int32_t i = 0; i < p->rows; ++i)
            for (int32_t k = 0; k < p->row[i].count; ++k) {
                ASSERT_NE(p->row[i].tag, nullptr);
                EXPECT_GT(p->row[i].tag[k], 0) << "row " << i << " edge " << k;
            }
    }
};

TEST(RasterGrid, SetupRoundsHalfAwayFromZeroAndSelectsPlaneZero) {
    rast_t grid{};
    EXPECT_EQ(0, rast_init(&grid));
    box_t box{-2.5, -1.0, 2.5, 1.0};
    ASSERT_EQ(rast_setup(&grid, 1, 1, 3, &box), 0);
    EXPECT_EQ(grid.gx0, -3);
    EXPECT_EQ(grid.gx1, 2);
    EXPECT_EQ(grid.current, &grid.planes[0]);
    for (int32_t i = 0; i < 3; ++i)
        EXPECT_EQ(grid.planes[i].rows, 2);
    box_t flat{0, 1, 4, 1};
    ASSERT_EQ(rast_setup(&grid, 1, 1, 1, &flat), 0);
    EXPECT_EQ(grid.planes[0].rows, 0);
    rast_term(&grid);
}

// A stray coordinate kilometres away must not make the grid ask for gigabytes: such a grid,
// or one past the cell numbers' range, is refused and the grid left as it was; so is a box as
// tall upside down (a damaged file's aperture of a negative size turns the extent over).
TEST(RasterGrid, GridsBeyondTheirLimitsAreRefused) {
    rast_t grid{};
    EXPECT_EQ(0, rast_init(&grid));
    const box_t board{0, 0, 100, 100};
    ASSERT_EQ(rast_setup(&grid, 1000, 1000, 1, &board), 0); // 100 mm at 1 um
    const box_t stray{0, -1371000, 100, 100};
    const box_t far{1e7, 0, 1e7 + 1, 1};
    const box_t nan_box{0, 0, 1, std::nan("")};
    const box_t upside_down{-0.6, 4.4e6, 0.6, -4.4e6};
    for (const box_t& box : {stray, far, nan_box, upside_down}) {
        EXPECT_EQ(rast_setup(&grid, 1000, 1000, 1, &box), ST_RANGE);
        EXPECT_EQ(grid.planes[0].rows, 100000);
    }
    rast_term(&grid);
}

TEST(RasterGrid, RowOfYPutsZeroOnRowMinusOne) {
    rast_t grid{};
    EXPECT_EQ(0, rast_init(&grid));
    box_t box{0, 0, 1, 1};
    EXPECT_EQ(0, rast_setup(&grid, 10, 10, 1, &box));
    EXPECT_EQ(rast_row_of_y(&grid, 0.0), -1);
    EXPECT_EQ(rast_row_of_y(&grid, 0.1), 1);
    EXPECT_EQ(rast_row_of_y(&grid, -0.15), -2);
    EXPECT_EQ(rast_len_cells(&grid, 0.0999), 0);
    rast_term(&grid);
}

TEST(PathPaint, FlatEdgeOnARowLineCrossesItAtBothEnds) {
    rast_t grid{};
    EXPECT_EQ(0, rast_init(&grid));
    box_t box{0, 0, 1, 1};
    EXPECT_EQ(0, rast_setup(&grid, 10, 10, 1, &box));
    int32_t crossings = 0;
    auto count = [&](int32_t, double, int32_t) { ++crossings; };
    rast_edge_crossings(&grid, {0.2, 0.3}, {0.7, 0.3}, count);
    EXPECT_EQ(crossings, 2);
    crossings = 0;
    rast_edge_crossings(&grid, {0.2, 0.35}, {0.7, 0.35}, count);
    EXPECT_EQ(crossings, 0);
    crossings = 0;
    rast_edge_crossings(&grid, {0.2, 0.1}, {0.7, 0.6}, count); // rows 2..6
    EXPECT_EQ(crossings, 5);
    rast_term(&grid);
}

struct FlashCase {
    const char* name;
    int32_t type;
    double a, b;
    double area;
};

class FlashArea : public ::testing::TestWithParam<FlashCase> {};

TEST_P(FlashArea, PaintedAreaMatchesTheApertureAndEveryEdgeIsTagged) {
    const FlashCase& c = GetParam();
    double cell = 0.002;
    Canvas canvas(cell, {-1.5, -1.5, 1.5, 1.5});
    apt_t apt{};
    if (c.type == 1) {
        EXPECT_EQ(0, apt_init_round(&apt, c.a));
    } else {
        EXPECT_EQ(0, apt_init_rect(&apt, c.a, c.b));
    }
    pt_t at{0.1234, -0.0567};
    elem_t flash{ELEM_POINT, &at};
    EXPECT_EQ(0, rpaint_elem_apt(&canvas.ctx, &flash, &apt, 0));
    double perimeter = c.type == 1 ? PI * c.a : 2 * (c.a + c.b);
    EXPECT_NEAR(canvas.area(), c.area, perimeter * cell);
    EXPECT_EQ(0, rctx_begin_tagging(&canvas.ctx));
    EXPECT_EQ(0, rpaint_elem_apt(&canvas.ctx, &flash, &apt, 0));
    canvas.every_edge_tagged();
    apt_free(&apt);
}

INSTANTIATE_TEST_SUITE_P(Apertures, FlashArea,
                         ::testing::Values(FlashCase{"round", 1, 1.0, 0, PI * 0.25},
                                           FlashCase{"rect", 3, 1.2, 0.5, 0.6}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(PathPaint, TrackWithRoundEndsAndOverhangLeftOfTheGrid) {
    double cell = 0.005;
    Canvas canvas(cell, {-0.5, -1, 3, 1});
    apt_t apt{};
    EXPECT_EQ(0, apt_init_round(&apt, 0.4));
    line_t track{{-0.3, 0}, {2, 0.5}}; // the left cap reaches past the grid
    elem_t e{ELEM_LINE, &track};
    EXPECT_EQ(0, rpaint_elem_apt(&canvas.ctx, &e, &apt, 0));
    double len = std::hypot(2.3, 0.5);
    double full = len * 0.4 + PI * 0.04;
    double cut = 0.0; // part of the left cap beyond x = -0.5: a cap of radius 0.2 at x=-0.3
    double h = 0.0;   // segment of the circle beyond the chord 0.2 away from its centre: none
    (void)h;
    EXPECT_NEAR(canvas.area(), full - cut, (2 * len + PI * 0.4) * cell);
    apt_free(&apt);
}

// A stray far point (an arc of a huge radius in a damaged file) lies billions of rows and
// columns off the grid: its rows and columns saturate, and a triangle reaching that far over the
// grid covers the whole grid.
TEST(PathPaint, APathReachingFarOffTheGridFillsTheGridItCovers) {
    Canvas canvas(0.01, {0, 0, 1, 1});
    EXPECT_GT(rast_row_of_y(&canvas.grid, 1e300), 1 << 28);
    EXPECT_LT(rast_row_of_y(&canvas.grid, -1e300), -(1 << 28));
    EXPECT_GT(rast_col_rel(&canvas.grid, 1e300), 1 << 28);
    EXPECT_LT(rast_col_rel(&canvas.grid, -1e300), -(1 << 28));
    loop_t loop{};
    (void)loop_init(&loop); // a local loop is never null
    const pt_t c[3] = {{-1e12, -1e12}, {1e12, -1e12}, {0.5, 1e12}};
    for (int32_t i = 0; i < 3; ++i) {
        line_t side{c[i], c[(i + 1) % 3]};
        const elem_t e{ELEM_LINE, &side};
        ASSERT_EQ(0, loop_add_seg(&loop, &e, nullptr));
    }
    EXPECT_EQ(0, rast_paint_loop(&canvas.ctx, &loop, 0));
    EXPECT_NEAR(canvas.area(), 1.0, 0.05);
    (void)loop_clear(&loop); // a local loop is never null
}

// A path's fill takes the plain conversions where its box is near, the saturating ones where it
// reaches far (or holds a NaN or an infinity): on the points of a near box both give the same
// rows and columns.
TEST(PathPaint, ANearBoxTakesThePlainConversionsWithTheSameRowsAndColumns) {
    Canvas canvas(0.01, {0, 0, 1, 1});
    const double inf = std::numeric_limits<double>::infinity();
    struct {
        box_t box;
        bool near;
    } boxes[] = {
        {{0, 0, 1, 1}, true},     {{-1e5, -1e5, 1e5, 1e5}, true},   {{0, 0, 1e7, 1}, false},
        {{-1e7, 0, 1, 1}, false}, {{0, 0, 1, std::nan("")}, false}, {{0, -inf, 1, 1}, false}};
    for (const auto& c : boxes)
        EXPECT_EQ(rast_box_near(&canvas.grid, c.box), c.near)
            << c.box.xmin << " " << c.box.ymin << " " << c.box.xmax << " " << c.box.ymax;
    for (double v : {0.0, 0.005, -0.005, 0.0149999, 0.015, -0.015, 0.3, -0.3, 12.345, -1e5, 1e5}) {
        EXPECT_EQ(rast_col_rel_near(&canvas.grid, v), rast_col_rel(&canvas.grid, v)) << v;
        EXPECT_EQ(rast_row_of_y_near(&canvas.grid, v), rast_row_of_y(&canvas.grid, v)) << v;
    }
}

// The square from (0.5, 0.5) to (1.5, 1.5) as four lines, counter-clockwise.
void add_square(loop_t* loop) {
    const pt_t c[4] = {{0.5, 0.5}, {1.5, 0.5}, {1.5, 1.5}, {0.5, 1.5}};
    for (int32_t i = 0; i < 4; ++i) {
        line_t side{c[i], c[(i + 1) % 4]};
        const elem_t e{ELEM_LINE, &side};
        ASSERT_EQ(0, loop_add_seg(loop, &e, nullptr));
    }
}

// A path whose points find no memory is reported, not painted in part, and the path is ended all
// the same: the same loop painted again with memory fills its square.
TEST(PathPaint, ALoopWithoutMemoryForItsPointsIsReported) {
    Canvas canvas(0.1, {0, 0, 2, 2});
    loop_t loop{};
    (void)loop_init(&loop); // a local loop is never null
    add_square(&loop);
    mem_fail_nth(1);
    EXPECT_EQ(rast_paint_loop(&canvas.ctx, &loop, 0), ST_NO_MEMORY);
    mem_fail_nth(0);
    mem_ok_set();
    sig_reset(); // the failure also asks the run to stop
    EXPECT_EQ(canvas.ctx.open, 0);
    EXPECT_DOUBLE_EQ(canvas.area(), 0.0);
    EXPECT_EQ(rast_paint_loop(&canvas.ctx, &loop, 0), 0);
    Canvas fresh(0.1, {0, 0, 2, 2});
    EXPECT_EQ(rast_paint_loop(&fresh.ctx, &loop, 0), 0);
    EXPECT_GT(fresh.area(), 0.0);
    EXPECT_DOUBLE_EQ(canvas.area(), fresh.area());
    (void)loop_clear(&loop); // a local loop is never null
}

// Every allocation of a fill that fails is reported, the runs of the rows as well as the
// crossings: for n = 1, 2, ... the n-th allocation fails until the fill no longer reaches it.
TEST(PathPaint, EveryAllocationAFillCannotHaveIsReported) {
    loop_t loop{};
    (void)loop_init(&loop); // a local loop is never null
    add_square(&loop);
    int32_t failures = 0;
    for (int32_t n = 1; n < 1000; ++n) {
        Canvas canvas(0.1, {0, 0, 2, 2});
        mem_fail_nth(n);
        const int32_t status = rast_paint_loop(&canvas.ctx, &loop, 0);
        const bool reached = mem_fail_counted() >= n;
        mem_fail_nth(0);
        mem_ok_set();
        sig_reset(); // a failure also asks the run to stop
        if (!reached) {
            EXPECT_EQ(status, 0);
            EXPECT_GT(canvas.area(), 0.0);
            break;
        }
        ++failures;
        EXPECT_EQ(status, ST_NO_MEMORY) << "allocation " << n;
    }
    EXPECT_GT(failures, 1);  // the crossings and the runs of the rows
    (void)loop_clear(&loop); // a local loop is never null
}

TEST(PathPaint, ClearPlaneMergedIntoDarkLeavesAHole) {
    double cell = 0.004;
    Canvas canvas(cell, {-2, -2, 2, 2}, 2);
    apt_t big{}, small{};
    EXPECT_EQ(0, apt_init_round(&big, 2.0));
    EXPECT_EQ(0, apt_init_round(&small, 1.0));
    pt_t at{0, 0};
    elem_t flash{ELEM_POINT, &at};
    rast_select_polarity(&canvas.grid, 0, SPAN_DARK);
    EXPECT_EQ(0, rpaint_elem_apt(&canvas.ctx, &flash, &big, 0));
    rast_select_polarity(&canvas.grid, 1, SPAN_CLEAR);
    EXPECT_EQ(0, rpaint_elem_apt(&canvas.ctx, &flash, &small, 0));
    rast_merge_planes(&canvas.grid);
    EXPECT_EQ(canvas.grid.current, &canvas.grid.planes[0]);
    EXPECT_NEAR(canvas.area(), PI * (1.0 - 0.25), 3 * PI * cell);
    int32_t s = 0;
    pt_t centre{0, 0};
    rast_state_at_point(&canvas.grid, &centre, &s);
    EXPECT_EQ(s, 2);
    apt_free(&big);
    apt_free(&small);
}

// Pads, a track and a clear pad painted twice: once tagged by a second pass over the merged
// plane, once carrying the tags through the fill and the merge. The rows and every tag agree,
// and the sources are the same elements in the same order.
TEST(PathPaint, TagsCarriedThroughTheFillMatchTheTaggingPass) {
    double cell = 0.003;
    apt_t pad{}, pen{}, clear{};
    EXPECT_EQ(0, apt_init_round(&pad, 1.0));
    EXPECT_EQ(0, apt_init_rect(&pen, 0.3, 0.3));
    EXPECT_EQ(0, apt_init_round(&clear, 0.4));
    pt_t at[] = {{-0.4, 0.05}, {0.3, -0.1}};
    line_t track{{-1.2, -0.9}, {1.3, 0.7}};
    auto paint = [&](Canvas& c) {
        rast_select_polarity(&c.grid, 0, SPAN_DARK);
        for (pt_t& p : at) {
            elem_t flash{ELEM_POINT, &p};
            EXPECT_EQ(0, rpaint_elem_apt(&c.ctx, &flash, &pad, 0));
        }
        elem_t line{ELEM_LINE, &track};
        EXPECT_EQ(0, rpaint_elem_apt(&c.ctx, &line, &pen, 0));
        if (!rctx_tagging(&c.ctx))
            rast_select_polarity(&c.grid, 1, SPAN_CLEAR);
        elem_t hole{ELEM_POINT, &at[0]};
        EXPECT_EQ(0, rpaint_elem_apt(&c.ctx, &hole, &clear, 0));
    };
    Canvas after(cell, {-2, -2, 2, 2}, 2);
    paint(after);
    rast_merge_planes(&after.grid);
    EXPECT_EQ(0, rctx_begin_tagging(&after.ctx));
    paint(after);
    Canvas carried(cell, {-2, -2, 2, 2}, 2);
    rctx_carry_tags(&carried.ctx);
    paint(carried);
    rast_merge_planes(&carried.grid);

    carried.every_edge_tagged();
    ASSERT_EQ(carried.grid.sources.count, after.grid.sources.count);
    const span_plane_t* a = after.grid.current;
    const span_plane_t* b = carried.grid.current;
    ASSERT_EQ(a->rows, b->rows);
    int32_t edges = 0;
    for (int32_t i = 0; i < a->rows; ++i) {
        const span_row_t& ra = a->row[i];
        const span_row_t& rb = b->row[i];
        ASSERT_EQ(std::vector<int32_t>(ra.edge, ra.edge + ra.count),
                  std::vector<int32_t>(rb.edge, rb.edge + rb.count))
            << "row " << i;
        for (int32_t k = 0; k < ra.count; ++k, ++edges)
            EXPECT_EQ(ra.tag[k], rb.tag[k]) << "row " << i << " edge " << ra.edge[k];
    }
    EXPECT_GT(edges, 1000);
    apt_free(&pad);
    apt_free(&pen);
    apt_free(&clear);
}

// Loops of one path, each closed on itself: a hole turning against its outline stays clear in
// whichever order the loops come, loops apart are both painted and nothing is painted along the
// way from one loop to the next.
struct LoopsCase {
    const char* name;
    std::vector<std::vector<pt_t>> loops;
    double area;
};

class PathLoops : public ::testing::TestWithParam<LoopsCase> {};

TEST_P(PathLoops, EachLoopClosesOnItself) {
    const LoopsCase& c = GetParam();
    double cell = 0.01;
    Canvas canvas(cell, {-3, -3, 3, 3});
    EXPECT_EQ(0, rpath_begin(&canvas.ctx, 1));
    double perimeter = 0;
    for (const auto& loop : c.loops) {
        EXPECT_EQ(0, rpath_next_loop(&canvas.ctx));
        for (size_t i = 0; i < loop.size(); ++i) {
            line_t side{loop[i], loop[(i + 1) % loop.size()]};
            elem_t e{ELEM_LINE, &side};
            EXPECT_EQ(0, rast_path_elem(&canvas.ctx, &e));
            perimeter += std::hypot(side.end.x - side.start.x, side.end.y - side.start.y);
        }
    }
    EXPECT_EQ(0, rpath_end(&canvas.ctx));
    EXPECT_NEAR(canvas.area(), c.area, perimeter * cell);
    int32_t s = 0;
    pt_t inside_hole{0.05, 0.05};
    rast_state_at_point(&canvas.grid, &inside_hole, &s);
    EXPECT_EQ(s == 2, c.area < 4) << "the centre";
    for (double t = 1.1; t < 1.45; t += 0.1) { // between the loops apart, on the line joining them
        pt_t between{t, t};
        rast_state_at_point(&canvas.grid, &between, &s);
        EXPECT_EQ(s, 2) << "at " << t;
    }
}

const std::vector<pt_t> kOutline{{-1, -1}, {1, -1}, {1, 1}, {-1, 1}}; // counter-clockwise
const std::vector<pt_t> kHole{{-0.5, -0.5}, {-0.5, 0.5}, {0.5, 0.5}, {0.5, -0.5}}; // clockwise
const std::vector<pt_t> kApart{{1.5, 1.5}, {2.5, 1.5}, {2.5, 2.5}, {1.5, 2.5}};

INSTANTIATE_TEST_SUITE_P(Paths, PathLoops,
                         ::testing::Values(LoopsCase{"outline_then_hole", {kOutline, kHole}, 3.0},
                                           LoopsCase{"hole_then_outline", {kHole, kOutline}, 3.0},
                                           LoopsCase{"loops_apart", {kOutline, kApart}, 5.0}),
                         [](const auto& info) { return std::string(info.param.name); });

} // namespace
