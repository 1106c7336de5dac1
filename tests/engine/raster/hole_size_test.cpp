// Holes and notches traced back at their painted size: a figure that clears cells leaves the
// rows of its flat edges clear as well as the rows between, so the hole it makes lies on its own
// first and last rows; a gap that dark figures leave lies on the dark rows around it. Both come
// out at the figure's size, on a grid whose rows run through the figures' horizontal edges.

#include "engine/raster/path_paint.h"
#include "tests/engine/raster/raster_canvas.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

namespace {

constexpr double PI = 3.14159265358979323846;

// A closed figure of lines (or one circle when `radius` is set) painted dark or clear.
struct Figure {
    std::vector<pt_t> pts;
    bool clear;
    pt_t centre{};
    double radius = 0;
};

Figure rect(double x0, double y0, double x1, double y1, bool clear) {
    return {{{x0, y0}, {x1, y0}, {x1, y1}, {x0, y1}}, clear};
}

Figure disc(pt_t centre, double radius, bool clear) {
    return {{}, clear, centre, radius};
}

// What one traced loop should be: its signed area (holes negative) and its box.
struct Expected {
    double area;
    box_t box;
};

// How the clear figures reach the plane: cleared from the dark plane as they are painted, or
// painted into a clear plane of their own that the merge takes away from the dark one; the
// edges tagged by a second pass, or their tags carried by the fill.
enum class Way { clear_paths, clear_plane, carried_tags };

struct HoleCase {
    std::string name;
    std::vector<Figure> figures;
    std::vector<Expected> loops; // in the tracer's order
    double area_tol;             // exact lines: 1e-9; circles: their chords
};

void add_figure(rpaint_t* ctx, const Figure& f, int32_t mode) {
    EXPECT_EQ(0, rpath_begin(ctx, mode));
    if (f.radius > 0) {
        circle_t c{1, f.centre, f.radius};
        elem_t e{ELEM_CIRCLE, &c};
        EXPECT_EQ(0, rast_path_elem(ctx, &e));
    }
    for (size_t i = 0; i < f.pts.size(); ++i) {
        line_t l{f.pts[i], f.pts[(i + 1) % f.pts.size()]};
        elem_t e{ELEM_LINE, &l};
        EXPECT_EQ(0, rast_path_elem(ctx, &e));
    }
    EXPECT_EQ(0, rpath_end(ctx));
}

// Paints the figures in order: dark ones set cells, clear ones take them away.
void paint(RasterCanvas* canvas, const std::vector<Figure>& figures, Way way) {
    rpaint_t* ctx = &canvas->ctx;
    for (const Figure& f : figures) {
        if (!f.clear || way != Way::clear_plane) {
            add_figure(ctx, f, f.clear ? 0 : 1);
            continue;
        }
        if (ctx->first_pass)
            rast_select_polarity(&canvas->grid, 1, SPAN_CLEAR);
        ctx->clearing = 1;
        add_figure(ctx, f, 1);
        ctx->clearing = 0;
        if (ctx->first_pass)
            rast_select_polarity(&canvas->grid, 0, SPAN_DARK);
    }
}

void trace(RasterCanvas* canvas, const std::vector<Figure>& figures, Way way, loops_t* out) {
    if (way == Way::carried_tags) {
        rctx_carry_tags(&canvas->ctx);
        paint(canvas, figures, way);
        rast_merge_planes(&canvas->grid);
    } else {
        paint(canvas, figures, way);
        rast_merge_planes(&canvas->grid);
        EXPECT_EQ(0, rctx_begin_tagging(&canvas->ctx));
        paint(canvas, figures, way);
    }
    rtov_ctx_t tracer;
    EXPECT_EQ(0, rtov_ctx_init(&tracer));
    EXPECT_EQ(0, loops_init(out));
    EXPECT_EQ(rtov_trace(&tracer, &canvas->grid, out, 0), 0);
    EXPECT_EQ(0, rtov_ctx_term(&tracer));
}

box_t loop_box(const loop_t* loop) {
    std::vector<pt_t> pts = loop_polyline(loop);
    box_t b{1e300, 1e300, -1e300, -1e300};
    for (pt_t p : pts) {
        b.xmin = std::min(b.xmin, p.x);
        b.ymin = std::min(b.ymin, p.y);
        b.xmax = std::max(b.xmax, p.x);
        b.ymax = std::max(b.ymax, p.y);
    }
    return b;
}

// A dark square of 10 on a grid of 0.01 whose rows run through its sides, one cell of margin
// around it as the outline command gives its items.
const double kCell = 0.01;
const box_t kGrid{-0.01, -0.01, 10.01, 10.01};
const box_t kSquare{0, 0, 10, 10};

std::vector<HoleCase> hole_cases() {
    Figure square = rect(0, 0, 10, 10, false);
    double ring = PI * (16 - 4);
    return {
        {"square_hole_in_a_square",
         {square, rect(3, 3, 7, 7, true)},
         {{100, kSquare}, {-16, {3, 3, 7, 7}}},
         1e-9},
        {"hole_one_cell_high",
         {square, rect(3, 3, 7, 3.01, true)},
         {{100, kSquare}, {-0.04, {3, 3, 7, 3.01}}},
         1e-9},
        {"hole_two_cells_wide",
         {square, rect(3, 3, 3.02, 7, true)},
         {{100, kSquare}, {-0.08, {3, 3, 3.02, 7}}},
         1e-9},
        {"holes_touching_the_grid_edge", // through the bottom, top and left edges of the grid
         {square, rect(3, -1, 7, 2, true), rect(3, 8, 7, 11, true), rect(-1, 4, 2, 6, true)},
         {{100 - 8 - 8 - 4, kSquare}},
         1e-9},
        {"ring",
         {disc({5, 5}, 4, false), disc({5, 5}, 2, true)},
         {{PI * 16, {1, 1, 9, 9}}, {-PI * 4, {3, 3, 7, 7}}},
         ring * 1e-5},
        {"square_hole_in_a_ring",
         {disc({5, 5}, 4, false), rect(4, 4, 6, 6, true)},
         {{PI * 16, {1, 1, 9, 9}}, {-4, {4, 4, 6, 6}}},
         PI * 16 * 1e-5},
    };
}

class HoleSize : public ::testing::TestWithParam<std::tuple<HoleCase, Way>> {};

TEST_P(HoleSize, TracedLoopsHaveThePaintedAreaAndExtent) {
    const HoleCase& c = std::get<0>(GetParam());
    Way way = std::get<1>(GetParam());
    RasterCanvas canvas(kCell, kGrid, 2);
    rast_select_polarity(&canvas.grid, 0, SPAN_DARK);
    EXPECT_EQ(0, rast_set_polarity(&canvas.grid, 1,
                                   SPAN_DARK)); // empty unless the clear figures go there
    loops_t out{};
    trace(&canvas, c.figures, way, &out);
    ASSERT_EQ(out.count, static_cast<int32_t>(c.loops.size()));
    size_t i = 0;
    for (loop_t* loop = out.head; loop; loop = loop->next, ++i) {
        const Expected& want = c.loops[i];
        EXPECT_NEAR(signed_area(loop), want.area, c.area_tol) << "loop " << i;
        box_t b = loop_box(loop);
        // Lines are exact; circles are measured by the chords of loop_polyline (0.01 steps).
        double tol = c.area_tol > 1e-9 ? 1e-3 : 1e-9;
        EXPECT_NEAR(b.xmin, want.box.xmin, tol) << "loop " << i;
        EXPECT_NEAR(b.ymin, want.box.ymin, tol) << "loop " << i;
        EXPECT_NEAR(b.xmax, want.box.xmax, tol) << "loop " << i;
        EXPECT_NEAR(b.ymax, want.box.ymax, tol) << "loop " << i;
    }
    expect_sound_loops(&out);
    EXPECT_EQ(0, loops_clear(&out));
}

std::string way_name(Way w) {
    switch (w) {
    case Way::clear_paths:
        return "cleared";
    case Way::clear_plane:
        return "clear_plane";
    default:
        return "carried";
    }
}

INSTANTIATE_TEST_SUITE_P(Fixtures, HoleSize,
                         ::testing::Combine(::testing::ValuesIn(hole_cases()),
                                            ::testing::Values(Way::clear_paths, Way::clear_plane,
                                                              Way::carried_tags)),
                         [](const auto& info) {
                             return std::get<0>(info.param).name + "_" +
                                    way_name(std::get<1>(info.param));
                         });

// Gaps that dark figures leave keep the tracer's rule: a wide gap's edges lie on the dark rows
// around it, where the rows of the figures' flat edges are, so the hole has its size too.
TEST(HoleSize, AGapBetweenDarkFiguresHasItsSize) {
    const struct {
        const char* name;
        std::vector<Figure> figures;
    } cases[] = {
        {"frame of four rectangles",
         {rect(0, 0, 3, 10, false), rect(7, 0, 10, 10, false), rect(3, 0, 7, 3, false),
          rect(3, 7, 7, 10, false)}},
        {"outline with a hole of its own",
         {{{{0, 0}, {10, 0}, {10, 10}, {0, 10}, {0, 0}, {3, 3}, {3, 7}, {7, 7}, {7, 3}, {3, 3}},
           false}}},
    };
    for (const auto& c : cases) {
        RasterCanvas canvas(kCell, kGrid);
        loops_t out{};
        canvas.paint_and_trace(
            [&] {
                for (const Figure& f : c.figures)
                    add_figure(&canvas.ctx, f, 1);
            },
            &out);
        ASSERT_EQ(out.count, 2) << c.name;
        EXPECT_NEAR(signed_area(out.head), 100, 1e-9) << c.name;
        EXPECT_NEAR(signed_area(out.tail), -16, 1e-9) << c.name;
        box_t b = loop_box(out.tail);
        EXPECT_NEAR(b.ymin, 3, 1e-9) << c.name;
        EXPECT_NEAR(b.ymax, 7, 1e-9) << c.name;
        EXPECT_EQ(0, loops_clear(&out));
    }
}

} // namespace
