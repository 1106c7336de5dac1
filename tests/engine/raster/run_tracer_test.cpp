/*
 * Paints elements into a raster, traces the painted region back into loops and compares the loops
 * with areas worked out by hand. The usual path is a paint callback run through a RasterCanvas, a
 * loops_t filled by the trace, signed areas read from its list, and loops_clear at the end.
 * Counter-clockwise loops have positive area and clockwise holes negative, so summing a trace
 * gives the net painted area. The allocation and empty-raster tests call rtov_trace on the canvas
 * grid directly, with a tracer context they initialise and terminate themselves.
 */
#include "engine/base/arena.h"
#include "engine/base/memory.h"
#include "engine/base/progress.h"
#include "engine/base/status.h"
#include "engine/layers/apt_init.h"
#include "tests/engine/raster/raster_canvas.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

namespace {

constexpr double PI = 3.14159265358979323846;

struct Stroke {
    // Holds a pointer to its geometry, so the record it points to must outlive the stroke.
    elem_t elem;
    // Full diameter of the round aperture: width 1.0 at a point paints an area of PI * 0.25.
    double width;
};

struct ExactCase {
    std::string name;
    std::function<std::vector<Stroke>()> strokes; // elements drawn with round apertures
    double area;                                  // of the union
    // Used just to scale the area tolerance, so an upper bound will do: overlapping_pads gives 2 *
    // PI, the sum of both full circles, although part of each lies inside the other.
    double perimeter;
    int32_t loops; // counter-clockwise loops
    int32_t holes; // clockwise loops
};

// Records kept alive for the elements of the table.
pt_t g_flash1{0.1234, -0.0567}, g_pad_a{0, 0}, g_pad_b{0.6, 0.1};
line_t g_track{{0, 0}, {2, 0.5}};
circle_t g_ring{1, {0.3, 0.2}, 1.0};
arc_t make_quarter() {
    arc_t a{};
    // A counter-clockwise quarter turn of radius 1, hence length PI / 2, which the arc_track area
    // and perimeter rely on.
    EXPECT_EQ(0, arc_make({1, 0}, {0, 1}, {0, 0}, 1, &a));
    return a;
}
arc_t g_quarter = make_quarter();

// Area shared by two circles of radius r whose centres are d apart, subtracted once so that
// overlapping pads are not counted twice. Needs 0 <= d <= 2r, since acos and sqrt give no number
// beyond that. For r = 0.5 and d = 0.608 it is about 0.217, leaving a union of about 1.354.
double lens(double r, double d) {
    return 2 * r * r * std::acos(d / (2 * r)) - d / 2 * std::sqrt(4 * r * r - d * d);
}

std::vector<ExactCase> exact_cases() {
    double pad_d = std::hypot(0.6, 0.1);
    double track_len = std::hypot(2, 0.5);
    return {
        {"round_flash",
         [] {
             return std::vector<Stroke>{{{ELEM_POINT, &g_flash1}, 1.0}};
         },
         PI * 0.25, PI, 1, 0},
        {"track_round_ends",
         [] {
             return std::vector<Stroke>{{{ELEM_LINE, &g_track}, 0.4}};
         },
         track_len * 0.4 + PI * 0.04, 2 * track_len + PI * 0.4, 1, 0},
        {"overlapping_pads",
         [] {
             return std::vector<Stroke>{{{ELEM_POINT, &g_pad_a}, 1.0},
                                        {{ELEM_POINT, &g_pad_b}, 1.0}};
         },
         2 * PI * 0.25 - lens(0.5, pad_d), 2 * PI, 1, 0},
        {"ring",
         [] {
             return std::vector<Stroke>{{{ELEM_CIRCLE, &g_ring}, 0.3}};
         },
         PI * (1.15 * 1.15 - 0.85 * 0.85), 2 * PI * 2.0, 1, 1},
        {"arc_track",
         [] {
             return std::vector<Stroke>{{{ELEM_ARC, &g_quarter}, 0.2}};
         },
         PI / 2 * 0.2 + PI * 0.01, PI / 2 * 2 + PI * 0.2, 1, 0},
    };
}

class ExactOutline : public ::testing::TestWithParam<ExactCase> {};

TEST_P(ExactOutline, TracedContoursMatchTheAnalyticArea) {
    const ExactCase& c = GetParam();
    double cell = 0.001;
    RasterCanvas canvas(cell, {-1.5, -1.5, 2.5, 1.5});
    std::vector<Stroke> strokes = c.strokes();
    loops_t out{};
    canvas.paint_and_trace(
        [&] {
            // The strokes share one raster, so ground covered by two of them must count once in
            // the traced area.
            for (const Stroke& s : strokes) {
                apt_t apt{};
                EXPECT_EQ(0, apt_init_round(&apt, s.width));
                EXPECT_EQ(0, rpaint_elem_apt(&canvas.ctx, &s.elem, &apt, 0));
                apt_free(&apt);
            }
        },
        &out);
    double total = 0;
    int32_t outer = 0, holes = 0;
    for (loop_t* loop = out.head; loop; loop = loop->next) {
        double a = signed_area(loop);
        // The hole's negative area takes itself off: for the ring, PI * 1.3225 less PI * 0.7225
        // leaves PI * 0.6.
        total += a;
        (a > 0 ? outer : holes) += 1;
        EXPECT_EQ(loop_orientation(loop), a > 0 ? 1 : -1);
    }
    EXPECT_EQ(outer, c.loops);
    EXPECT_EQ(holes, c.holes);
    // Allows the outline to be off by a tenth of a cell on average along its perimeter; for
    // round_flash that is 0.1 * 0.001 * PI, about 0.0003.
    EXPECT_NEAR(total, c.area, 0.1 * cell * c.perimeter) << c.name;
    expect_sound_loops(&out);
    EXPECT_EQ(0, loops_clear(&out));
}

// The case name becomes part of the test name, so it must be unique and hold just letters, digits
// and underscores.
INSTANTIATE_TEST_SUITE_P(Fixtures, ExactOutline, ::testing::ValuesIn(exact_cases()),
                         [](const auto& info) { return info.param.name; });

TEST(RunTracer, RectangleFlashGivesItsFourSidesExactly) {
    double cell = 0.01;
    RasterCanvas canvas(cell, {-1, -1, 1, 1});
    apt_t apt{};
    EXPECT_EQ(0, apt_init_rect(&apt, 1.2, 0.5));
    pt_t at{0.05, 0.02};
    elem_t flash{ELEM_POINT, &at};
    loops_t out{};
    canvas.paint_and_trace([&] { EXPECT_EQ(0, rpaint_elem_apt(&canvas.ctx, &flash, &apt, 0)); },
                           &out);
    ASSERT_EQ(out.count, 1);
    // 1.2 * 0.5 with almost no slack: moving a long side by a ten-thousandth of a cell would
    // already change the area by 1.2e-6.
    EXPECT_NEAR(signed_area(out.head), 0.6, 1e-9);
    EXPECT_EQ(out.head->count, 4);
    expect_sound_loops(&out);
    EXPECT_EQ(0, loops_clear(&out));
    apt_free(&apt);
}

TEST(RunTracer, IsolatedRoundFlashIsOneFullCircle) {
    RasterCanvas canvas(0.005, {-1, -1, 1, 1});
    apt_t apt{};
    EXPECT_EQ(0, apt_init_round(&apt, 0.8));
    pt_t at{0.1, 0.1};
    elem_t flash{ELEM_POINT, &at};
    loops_t out{};
    canvas.paint_and_trace([&] { EXPECT_EQ(0, rpaint_elem_apt(&canvas.ctx, &flash, &apt, 0)); },
                           &out, 0);
    ASSERT_EQ(out.count, 1);
    // Tight enough to demand true arcs: a polygon inscribed in this circle with sides one cell
    // long would fall about 1.3e-5 short.
    EXPECT_NEAR(signed_area(out.head), PI * 0.16, 1e-6);
    EXPECT_EQ(0, loops_clear(&out));
    apt_free(&apt);
}

// A trace whose loops or pieces find no memory is reported: for n = 1, 2, ... the n-th
// allocation fails until the trace no longer reaches it. A run that reports success gives both
// pads whole (a piece whose source copy failed is drawn as the straight line it stands for).
TEST(RunTracer, ATraceWithoutMemoryForItsLoopsIsReported) {
    RasterCanvas canvas(0.01, {-1, -1, 1, 1});
    apt_t apt{};
    ASSERT_EQ(0, apt_init_rect(&apt, 0.4, 0.3));
    pt_t left{-0.5, 0}, right{0.5, 0};
    elem_t pads[2] = {{ELEM_POINT, &left}, {ELEM_POINT, &right}};
    loops_t traced{};
    canvas.paint_and_trace(
        [&] {
            for (const elem_t& pad : pads)
                EXPECT_EQ(0, rpaint_elem_apt(&canvas.ctx, &pad, &apt, 0));
        },
        &traced);
    // Without failures the pads give two separate loops, as a gap of 0.6 lies between them; the
    // runs below are judged against this.
    ASSERT_EQ(traced.count, 2);
    EXPECT_EQ(0, loops_clear(&traced));
    int32_t failures = 0;
    for (int32_t n = 1; n < 1000; ++n) {
        rtov_ctx_t tracer;
        ASSERT_EQ(0, rtov_ctx_init(&tracer));
        loops_t out{};
        EXPECT_EQ(0, loops_init(&out));
        // Armed after both init calls, so that n counts the allocations of the trace alone.
        mem_fail_nth(n);
        const int32_t status = rtov_trace(&tracer, &canvas.grid, &out, 0);
        // Tells a run that met the failing allocation from one that finished before it; read
        // before the countdown is disarmed.
        const bool reached = mem_fail_counted() >= n;
        mem_fail_nth(0);
        mem_ok_set();
        sig_reset(); // a failure also asks the run to stop
        EXPECT_EQ(0, rtov_ctx_term(&tracer));
        // Success is possible even when the failing allocation was reached, so the loops are
        // checked here whatever the value of reached.
        if (status == 0) {
            EXPECT_EQ(out.count, 2) << "allocation " << n;
            for (loop_t* l = out.head; l; l = l->next)
                EXPECT_NEAR(signed_area(l), 0.12, 1e-9) << "allocation " << n;
        } else {
            EXPECT_EQ(status, ST_NO_MEMORY) << "allocation " << n;
            failures += reached ? 1 : 0;
        }
        // Done after failed runs too, to release whatever loops were made before memory ran out.
        EXPECT_EQ(0, loops_clear(&out));
        if (!reached) {
            EXPECT_EQ(status, 0); // every block served
            break;
        }
    }
    EXPECT_GT(failures, 1); // the second loop's blocks as well as the first one's
    apt_free(&apt);
}

TEST(RunTracer, EmptyRasterGivesNoLoop) {
    RasterCanvas canvas(0.01, {0, 0, 1, 1});
    rtov_ctx_t tracer;
    EXPECT_EQ(0, rtov_ctx_init(&tracer));
    loops_t out{};
    EXPECT_EQ(0, loops_init(&out));
    // Nothing has been painted, and that counts as success with no loops, not as an error.
    EXPECT_EQ(rtov_trace(&tracer, &canvas.grid, &out, 0), 0);
    EXPECT_EQ(out.count, 0);
    EXPECT_EQ(0, rtov_ctx_term(&tracer));
}

} // namespace

namespace {

TEST(RunTracer, LineStrokedWithARectangularPenSweepsItsBox) {
    RasterCanvas canvas(0.002, {-1, -1, 2, 1});
    line_t l{{0, 0}, {1, 0}};
    elem_t e{ELEM_LINE, &l};
    loops_t out{};
    canvas.paint_and_trace([&] { EXPECT_EQ(0, rpaint_elem_pen(&canvas.ctx, &e, 0.1, 0.2, 0)); },
                           &out);
    ASSERT_EQ(out.count, 1);
    // The pen sizes 0.1 and 0.2 are half extents: the sweep runs from -0.1 to 1.1 along the line
    // and 0.2 to either side, giving 1.2 by 0.4.
    EXPECT_NEAR(signed_area(out.head), 1.2 * 0.4, 1e-6);
    EXPECT_EQ(0, loops_clear(&out));
}

} // namespace
