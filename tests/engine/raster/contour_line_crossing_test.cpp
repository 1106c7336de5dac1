// The rebuild's corner of two line pieces at their lines' crossing, from the rebuild's own
// input: a traced ring of cell points along three lines, the first two meeting at the corner
// under test. Turns of 5 to 170 degrees either way round, the lines ending at the crossing or
// running on past it, the traced ends stopping short of it (as far as a sharp or shallow
// turn's cells stay beside both lines) or passing it by half a cell (a concave corner's last
// cell): the rebuilt ring has its corner at the crossing itself.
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
std::vector<pt_t> rebuilt_points(const crossing_case_t& c) {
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
    f.trace({along(CROSSING, out_heading, -run_on), b}, run_on + gap, run_on + SIDE - CELL);
    f.trace({b, a}, CELL, std::hypot(a.x - b.x, a.y - b.y) - CELL);
    rtov_ctx_t ctx;
    EXPECT_EQ(0, rtov_ctx_init(&ctx));
    ctx.mode = 1;
    loop_t loop{};
    EXPECT_EQ(0, loop_init(&loop));
    EXPECT_EQ(0, rbld_contour(&ctx, &f.grid, f.list, &loop));
    std::vector<pt_t> pts = loop_polyline(&loop);
    EXPECT_EQ(0, loop_clear(&loop));
    EXPECT_EQ(0, rtov_ctx_term(&ctx));
    return pts;
}

double nearest(const std::vector<pt_t>& pts, pt_t p) {
    double best = INFINITY;
    for (const pt_t v : pts)
        best = std::fmin(best, std::hypot(v.x - p.x, v.y - p.y));
    return best;
}

TEST(ContourLineCrossing, TheCornerLiesAtTheLinesCrossing) {
    for (const double turn_deg : TURNS_DEG)
        for (const double way : {1.0, -1.0})
            for (const bool run_on : {false, true})
                for (const bool traced_past : {false, true}) {
                    SCOPED_TRACE(std::to_string(way * turn_deg) + " degrees" +
                                 (run_on ? ", the lines run on past" : ", the lines end there") +
                                 (traced_past ? ", traced past it" : ", traced short of it"));
                    const crossing_case_t c{way * turn_deg * PI / 180, run_on, traced_past};
                    EXPECT_LT(nearest(rebuilt_points(c), CROSSING), CORNER_TOL);
                }
}

} // namespace
