// The rebuild's corner of two line pieces at their lines' crossing, from the rebuild's own
// input: a traced ring of cell points along three lines, the first two meeting at the corner
// under test. Turns of 5 to 170 degrees either way round, the lines ending at the crossing or
// running on past it, the traced ends stopping short of it (as far as a sharp or shallow
// turn's cells stay beside both lines) or passing it by half a cell (a concave corner's last
// cell): the rebuilt ring has its corner at the crossing itself, unless that lies more than a
// cell inside the traced join (a concave corner's clearance wedge whose cells filled), where no
// rebuilt point lies deeper inside than that. And the fault that bound keeps out: a wedge of
// clearance that a pad closes a few cells past the traced join, the pad leaving no cell of its
// own in the ring, where the two lines' crossing lies inside the pad's outline.
#include "engine/raster/contour_rebuild.h"

#include "tests/engine/raster/raster_canvas.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

namespace {

constexpr double PI = 3.14159265358979323846;
constexpr double CELL = 0.005;
// Far below a cell and far above the roundings of the crossing.
constexpr double CORNER_TOL = 1e-8;
constexpr pt_t CROSSING{0.01234567, 0.05678901};
constexpr double SIDE = 1.5;        // mm from the crossing to the ring's other corners
constexpr double RUN_ON_CELLS = 20; // how far a line may run on past the crossing
constexpr double HEADING = 0.3141;  // radians: the first line's way, off the grid's axes
constexpr double PAST_CELLS = 0.5;  // a concave corner's last traced cell past the crossing

const double TURNS_DEG[] = {5, 10, 20, 30, 45, 60, 90, 120, 150, 170};

struct crossing_case_t {
    double turn; // signed: counterclockwise above 0
    bool run_on;
    bool traced_past; // the traced ends pass the crossing, else they stop short of it
};

pt_t along(pt_t from, double heading, double mm) {
    return {from.x + mm * std::cos(heading), from.y + mm * std::sin(heading)};
}

struct ring_fixture_t {
    rast_t grid{};
    std::vector<line_t> lines;
    std::vector<rtov_cell_t> list;

    ring_fixture_t() {
        EXPECT_EQ(0, rast_init(&grid));
        const box_t box{-2, -2, 2, 2};
        EXPECT_EQ(0, rast_setup(&grid, 1 / CELL, 1 / CELL, 1, &box));
    }
    ~ring_fixture_t() { rast_term(&grid); }

    // The cell point nearest p.
    rtov_cell_t cell_at(pt_t p, int32_t tag) const {
        return {tag, static_cast<int32_t>(std::lround(p.x * grid.sx)) - grid.gx0 + 1,
                static_cast<int32_t>(std::lround(p.y * grid.sy)) - grid.gy0};
    }
    // The source and the cell points a cell apart along it from `from` to `to` (mm along it).
    void trace(const line_t& l, double from, double to) {
        lines.push_back(l);
        const elem_t e{ELEM_LINE, &lines.back()};
        const int32_t tag = rast_source_add_as(&grid, &e, 0);
        const double heading = std::atan2(l.end.y - l.start.y, l.end.x - l.start.x);
        for (double s = from; s <= to + 1e-12; s += CELL) {
            const rtov_cell_t c = cell_at(along(l.start, heading, std::fmin(s, to)), tag);
            if (list.empty() || c.x != list.back().x || c.y != list.back().y)
                list.push_back(c);
        }
    }
};

// The rebuilt ring's points for the corner: the first line arrives along HEADING, the second
// leaves turned by c.turn, the third closes the ring.
struct rebuilt_t {
    std::vector<pt_t> pts;
    pt_t first_end; // the first piece's last traced point
    pt_t second_start;
};

// The ring's points rebuilt (mode 1, the loop's own segments).
std::vector<pt_t> rebuild(ring_fixture_t* f) {
    rtov_ctx_t ctx;
    EXPECT_EQ(0, rtov_ctx_init(&ctx));
    ctx.mode = 1;
    loop_t loop{};
    EXPECT_EQ(0, loop_init(&loop));
    EXPECT_EQ(0, rbld_contour(&ctx, &f->grid, f->list, &loop));
    std::vector<pt_t> pts = loop_polyline(&loop);
    EXPECT_EQ(0, loop_clear(&loop));
    EXPECT_EQ(0, rtov_ctx_term(&ctx));
    return pts;
}

rebuilt_t rebuilt_points(const crossing_case_t& c) {
    ring_fixture_t f;
    f.lines.reserve(3);
    const double out_heading = HEADING + c.turn;
    const double run_on = c.run_on ? RUN_ON_CELLS * CELL : 0;
    // Short of the crossing by as many cells as the two lines stay within one of each other,
    // and one more, so that the rule before the crossing's own finds nothing there.
    const double short_of = CELL * (1 + 1 / std::fabs(std::sin(c.turn)));
    const double gap = c.traced_past ? -PAST_CELLS * CELL : short_of;
    const pt_t a = along(CROSSING, HEADING, -SIDE);
    const pt_t b = along(CROSSING, out_heading, SIDE);
    f.trace({a, along(CROSSING, HEADING, run_on)}, CELL, SIDE - gap);
    const rtov_cell_t first_end = f.list.back();
    const size_t second = f.list.size();
    f.trace({along(CROSSING, out_heading, -run_on), b}, run_on + gap, run_on + SIDE - CELL);
    const rtov_cell_t second_start = f.list[second];
    f.trace({b, a}, CELL, std::hypot(a.x - b.x, a.y - b.y) - CELL);
    rebuilt_t r;
    r.first_end = rtov_cell_world(&f.grid, first_end.x, first_end.y);
    r.second_start = rtov_cell_world(&f.grid, second_start.x, second_start.y);
    r.pts = rebuild(&f);
    return r;
}

double nearest(const std::vector<pt_t>& pts, pt_t p) {
    double best = INFINITY;
    for (const pt_t v : pts)
        best = std::fmin(best, std::hypot(v.x - p.x, v.y - p.y));
    return best;
}

// How far p lies inside the ring's region (on the left, as the rings keep it) of the join from e
// to s: its distance from the segment where it lies left of it, else 0.
double depth_inside(pt_t p, pt_t e, pt_t s) {
    const double jx = s.x - e.x, jy = s.y - e.y;
    const double px = p.x - e.x, py = p.y - e.y;
    if (!(jx * py - jy * px > 0))
        return 0;
    const double len = std::hypot(jx, jy);
    const double along = (px * jx + py * jy) / len;
    if (along <= 0)
        return std::hypot(px, py);
    if (along >= len)
        return std::hypot(p.x - s.x, p.y - s.y);
    return (jx * py - jy * px) / len;
}

// Whether p lies inside the triangle a, b, c (either way round).
bool in_triangle(pt_t p, pt_t a, pt_t b, pt_t c) {
    auto side = [](pt_t u, pt_t v, pt_t w) {
        return (v.x - u.x) * (w.y - u.y) - (v.y - u.y) * (w.x - u.x);
    };
    const double d1 = side(a, b, p), d2 = side(b, c, p), d3 = side(c, a, p);
    return (d1 > 0 && d2 > 0 && d3 > 0) || (d1 < 0 && d2 < 0 && d3 < 0);
}

TEST(ContourLineCrossing, TheCornerLiesAtTheLinesCrossing) {
    int32_t at_crossing = 0;
    int32_t kept_to_the_join = 0;
    for (const double turn_deg : TURNS_DEG)
        for (const double way : {1.0, -1.0})
            for (const bool run_on : {false, true})
                for (const bool traced_past : {false, true}) {
                    SCOPED_TRACE(std::to_string(way * turn_deg) + " degrees" +
                                 (run_on ? ", the lines run on past" : ", the lines end there") +
                                 (traced_past ? ", traced past it" : ", traced short of it"));
                    const crossing_case_t c{way * turn_deg * PI / 180, run_on, traced_past};
                    const rebuilt_t r = rebuilt_points(c);
                    if (depth_inside(CROSSING, r.first_end, r.second_start) <= CELL) {
                        ++at_crossing;
                        EXPECT_LT(nearest(r.pts, CROSSING), CORNER_TOL);
                        continue;
                    }
                    // A concave corner whose wedge's cells filled: the rebuilt ring enters the
                    // triangle of the traced ends and the crossing no deeper than a cell.
                    ++kept_to_the_join;
                    EXPECT_LT(way, 0);
                    EXPECT_FALSE(traced_past);
                    for (const pt_t p : r.pts) {
                        if (in_triangle(p, r.first_end, CROSSING, r.second_start)) {
                            EXPECT_LE(depth_inside(p, r.first_end, r.second_start), CELL)
                                << p.x << " " << p.y;
                        }
                    }
                }
    // Every convex corner and every corner traced past is at its crossing; of the concave ones
    // traced short, the shallow turns (their crossings within a cell of the join) too.
    EXPECT_GT(at_crossing, 60);
    EXPECT_GT(kept_to_the_join, 0);
}

// A wedge of clearance between two tracks' sides (an upright line and one turned 20 degrees off
// it, the corner concave), closed some six cells past the traced join by a pad's outline, a
// circle whose edge crosses the wedge where it is two cells wide: the row after the join lies
// wholly inside the pad, so the ring holds no cell of it and its two line pieces are neighbours.
// Their crossing lies inside the pad's outline by nearly six cells; the rebuilt ring must keep
// out of the pad but for the trace's own error.
TEST(ContourLineCrossing, ACrossingInsideAThirdSourceIsRefused) {
    constexpr double WEDGE_DEG = 20;    // the angle between the two lines at their crossing
    constexpr double ENDS_CELLS = 6;    // the traced ends' distance from the crossing
    constexpr double PAD_RADIUS = 0.25; // the pad's outline: its radius and the offset
    const double down = -PI / 2;        // the first line's way
    const double turn = -(PI - WEDGE_DEG * PI / 180); // clockwise: concave
    const double out_heading = down + turn;
    const double ends = ENDS_CELLS * CELL;
    // The wedge opens upwards from the crossing, about its axis; the pad's centre lies on the axis
    // below the crossing, its edge through the axis at the join's distance.
    const double axis = down + PI + turn / 2 + PI / 2;
    const double join_distance = ends * std::cos(WEDGE_DEG * PI / 360);
    const pt_t centre = along(CROSSING, axis, join_distance - PAD_RADIUS);
    ring_fixture_t f;
    f.lines.reserve(3);
    circle_t pad{1, centre, PAD_RADIUS};
    const elem_t pad_elem{ELEM_CIRCLE, &pad};
    EXPECT_GT(rast_source_add_as(&f.grid, &pad_elem, 0), 0); // a source, but no cell of the ring
    const pt_t a = along(CROSSING, down, -SIDE);
    const pt_t b = along(CROSSING, out_heading, SIDE);
    f.trace({a, CROSSING}, CELL, SIDE - ends);
    f.trace({CROSSING, b}, ends, SIDE - CELL);
    f.trace({b, a}, CELL, std::hypot(a.x - b.x, a.y - b.y) - CELL);
    ASSERT_LT(std::hypot(CROSSING.x - centre.x, CROSSING.y - centre.y), PAD_RADIUS - 5 * CELL);
    const std::vector<pt_t> pts = rebuild(&f);
    ASSERT_FALSE(pts.empty());
    for (const pt_t p : pts)
        EXPECT_GE(std::hypot(p.x - centre.x, p.y - centre.y), PAD_RADIUS - CELL)
            << p.x << " " << p.y;
}

} // namespace
