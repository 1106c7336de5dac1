// The rebuild's corners between two line pieces: octagon flashes at and off the grid's cells,
// traced onto the loop's own segments and onto one path, have the corners where a slanted side
// meets an upright one at the meeting of the two sides' lines, not at a traced cell.
#include "engine/base/status.h"
#include "engine/layers/apt_init.h"
#include "tests/engine/raster/raster_canvas.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

namespace {

// An octagon flash's corners lie on the circle of half its size, an eighth of a turn apart
// from a sixteenth.
constexpr double SIXTEENTH_TURN = 3.14159265358979323846 / 8;
// Far below a cell and far above the roundings of the crossing.
constexpr double CORNER_TOL = 1e-9;

struct octagon_case_t {
    const char* name;
    double size;
    pt_t at;
    double cell;
};

std::vector<pt_t> traced_vertices(const octagon_case_t& c, int32_t mode) {
    RasterCanvas canvas(c.cell, {-1, -1, 1, 1});
    apt_t apt{};
    EXPECT_EQ(0, apt_init_octagon(&apt, c.size));
    pt_t at = c.at;
    elem_t flash{ELEM_POINT, &at};
    loops_t out{};
    canvas.paint_and_trace([&] { EXPECT_EQ(0, rpaint_elem_apt(&canvas.ctx, &flash, &apt, 0)); },
                           &out, mode);
    std::vector<pt_t> vertices;
    EXPECT_EQ(out.count, 1);
    if (out.count == 1) {
        expect_sound_loops(&out);
        vertices = loop_polyline(out.head);
    }
    EXPECT_EQ(0, loops_clear(&out));
    apt_free(&apt);
    return vertices;
}

double nearest(const std::vector<pt_t>& vertices, pt_t p) {
    double best = INFINITY;
    for (pt_t v : vertices)
        best = std::fmin(best, std::hypot(v.x - p.x, v.y - p.y));
    return best;
}

TEST(ContourLineCorners, SlantedSidesMeetUprightOnesAtTheirCrossing) {
    const octagon_case_t cases[] = {
        {"on the cells", 0.7, {0.1, -0.05}, 0.005},
        {"off the cells", 0.7, {-0.0731, 0.1379}, 0.0093},
        {"small, coarse cells", 0.23, {0.0417, 0.0089}, 0.011},
    };
    for (const octagon_case_t& c : cases) {
        const double r = c.size / 2;
        const double dx = r * std::cos(SIXTEENTH_TURN);
        const double dy = r * std::sin(SIXTEENTH_TURN);
        for (int32_t mode : {0, 1}) {
            SCOPED_TRACE(std::string(c.name) + (mode == 0 ? ", one path" : ", segments"));
            const std::vector<pt_t> vertices = traced_vertices(c, mode);
            for (pt_t corner : {pt_t{dx, dy}, pt_t{-dx, dy}, pt_t{-dx, -dy}, pt_t{dx, -dy}})
                EXPECT_LT(nearest(vertices, {c.at.x + corner.x, c.at.y + corner.y}), CORNER_TOL)
                    << corner.x << " " << corner.y;
        }
    }
}

} // namespace
