// The sweep's stepped x (fixed point, crossing_step.h) against the linear x in doubles it
// replaced and against the fill's own conversion of each edge's x: over many edges of every
// slope, of both conversions (near boxes and others), on grids whose first column lies near 0
// and far out, with crossings counted on their own rows and on the row above, every column the
// stepped x gives must be the fill's column and the linear x's; where it is in doubt (and the
// edge decides) must be rare, and no rarer for the linear x. Equal columns give equal keys
// (the column above a word that does not depend on the x), and so the same order.
#include "engine/raster/crossing_step.h"

#include "engine/raster/path_paint_edges.h"
#include "engine/raster/raster_grid.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <ostream>
#include <random>
#include <string>

namespace {

// The column of x as the fill converts it, for a path of a near box or not.
int32_t fill_column(const rast_t& grid, bool near, double x) {
    return near ? rast_col_rel_near_at(grid.sx, grid.gx0, x) : rast_col_rel(&grid, x);
}

// The column the sweep took before the step: the linear x in doubles from the edge's lower row,
// truncated where it lies more than RSTEP_DOUBT from a boundary; RSTEP_IN_DOUBT otherwise.
int32_t linear_column(const rast_t& grid, const rast_edge_t& edge, int32_t offset, int32_t r) {
    const double cells = rstep_cells(&grid, edge.x0 * grid.sx);
    const double step = (edge.x1 - edge.x0) * grid.sx / (edge.upper - edge.lower);
    const double t = cells + step * static_cast<double>(r - (edge.lower - offset));
    const auto whole = static_cast<int32_t>(t);
    if (static_cast<uint32_t>(whole) < 2 * RSTEP_REACH &&
        std::fabs(t - whole - 0.5) < 0.5 - RSTEP_DOUBT)
        return whole - RSTEP_REACH;
    return RSTEP_IN_DOUBT;
}

struct grid_case_t {
    const char* name;
    double sx;       // cells per unit
    int32_t gx0;     // the grid's first column
    double x_spread; // edges' x within gx0 / sx +- this, in units
};

// A 1 um grid near the origin and far from it, a grid of a tenth of a mil (not a power of ten),
// and a coarse one whose edges sweep whole columns a row.
constexpr grid_case_t GRIDS[] = {
    {"um_grid_at_origin", 1000.0, -60000, 60.0},
    {"um_grid_far_out", 1000.0, 40000000, 60.0},
    {"tenth_mil_grid", 1.0 / 0.00254, -5000, 30.0},
    {"coarse_grid", 10.0, -300, 40.0},
};

std::ostream& operator<<(std::ostream& out, const grid_case_t& g) {
    return out << g.name;
}

class CrossingStep : public ::testing::TestWithParam<grid_case_t> {};

TEST_P(CrossingStep, GivesTheLinearAndTheFillsColumnOnEveryRow) {
    const grid_case_t& g = GetParam();
    rast_t grid{};
    grid.sx = grid.sy = g.sx;
    grid.gx0 = g.gx0;
    std::mt19937_64 random(12345);
    std::uniform_real_distribution<double> unit(-1.0, 1.0);
    std::uniform_int_distribution<int32_t> rows(1, 3000);
    std::uniform_int_distribution<int32_t> band_rows(1, RSTEP_MAX_ROWS);
    const double centre = (g.gx0 + 1000) / g.sx;
    int64_t checked = 0, stepped_doubts = 0, linear_doubts = 0;
    for (int32_t n = 0; n < 5000; ++n) {
        rast_edge_t edge{};
        edge.lower = -5000 + rows(random);
        edge.upper = edge.lower + rows(random);
        edge.x0 = centre + g.x_spread * unit(random);
        // Slopes of every size: from a column in thousands of rows to thousands of columns a row.
        const double reach = std::pow(10.0, 3.0 * unit(random) + 1.0) / g.sx;
        edge.x1 = edge.x0 + reach * (edge.upper - edge.lower) * unit(random);
        if (n % 7 <= 1) { // whole columns a row from a half column: every x on a boundary,
            // or (the fill's rounding has a guard of 1e-10) just below one, where it rounds up
            const double below = n % 7 == 0 ? 0.0 : 5e-11;
            edge.x0 = (std::floor(edge.x0 * g.sx) + 0.5 - below) / g.sx;
            edge.x1 = edge.x0 + std::floor(unit(random) * 8) * (edge.upper - edge.lower) / g.sx;
        }
        const int32_t offset = n % 5 == 0 ? -1 : 0;
        const bool near = n % 2 == 0;
        // A band's part of the edge's rows, as the sweep makes its entries.
        const int32_t first = edge.lower - offset + rows(random) % (edge.upper - edge.lower + 1);
        const int32_t last =
            std::min(edge.upper - offset, first + band_rows(random) - 1);
        const rstep_t step = rstep_of_edge(&grid, edge, offset, first, last);
        for (int32_t r = first; r <= last; ++r) {
            const int32_t fill = fill_column(grid, near, rast_edge_x(edge, r + offset - edge.lower));
            const int32_t stepped = rstep_column(step, r);
            const int32_t linear = linear_column(grid, edge, offset, r);
            ++checked;
            stepped_doubts += stepped == RSTEP_IN_DOUBT;
            linear_doubts += linear == RSTEP_IN_DOUBT;
            if (stepped != RSTEP_IN_DOUBT) {
                ASSERT_EQ(stepped, fill) << "edge " << n << " row " << r;
                if (linear != RSTEP_IN_DOUBT) {
                    ASSERT_EQ(stepped, linear) << "edge " << n << " row " << r;
                }
            }
            if (linear != RSTEP_IN_DOUBT) {
                ASSERT_EQ(linear, fill) << "edge " << n << " row " << r;
            }
        }
    }
    // Doubt comes from the half-column edges (two sevenths of them) and the rare x near a boundary;
    // the step adds no more than a few in a million of its own.
    EXPECT_GT(checked, 500000);
    EXPECT_LT(stepped_doubts, checked / 2);
    EXPECT_LE(stepped_doubts, linear_doubts + checked / 100000);
}

INSTANTIATE_TEST_SUITE_P(Grids, CrossingStep, ::testing::ValuesIn(GRIDS),
                         [](const auto& info) { return std::string(info.param.name); });

// A fixed crossing gives its column on every row, of any column; where the middle of the column
// as rstep_make steps it is not in doubt, it is the same x bit for bit. On a grid whose first
// column lies beyond the reach, and for an x beyond it, every row of an edge is in doubt (the
// edge decides).
TEST(CrossingStepBounds, FixedColumnsAndFarGridsAndFarX) {
    rast_t grid{};
    grid.sx = grid.sy = 1000.0;
    grid.gx0 = -70000;
    // Columns whose middle lies inside the reach on both grids (a column inside its ends), and
    // columns beyond it, which no rstep_make x holds.
    for (const int32_t column : {1, 2, 12345, 140000, -3, RSTEP_REACH - 70003, -RSTEP_REACH + 2}) {
        const rstep_t fixed = rstep_fixed(column);
        for (const rast_t& g : {grid, rast_t{}}) {
            const double middle = rstep_cells(&g, static_cast<double>(column) + g.gx0 - 1);
            for (const int32_t first : {-900, 0, 4000}) {
                const rstep_t stepped = rstep_make(middle, 0, first, first + RSTEP_MAX_ROWS);
                ASSERT_NE(rstep_column(stepped, first), RSTEP_IN_DOUBT) << column;
                EXPECT_EQ(stepped.at, fixed.at) << column;
                EXPECT_EQ(stepped.step, fixed.step) << column;
            }
        }
    }
    for (const int32_t column : {1, 2, 12345, 140000, -3, RSTEP_REACH + 9, -RSTEP_REACH - 9,
                                 INT32_MAX, INT32_MIN})
        for (const int32_t r : {-900, 0, 17, 123, INT32_MAX, INT32_MIN})
            EXPECT_EQ(rstep_column(rstep_fixed(column), r), column);
    rast_t far = grid;
    far.gx0 = RSTEP_REACH + 5;
    const rast_edge_t edge{0.0, 1.0, 0, 100, 0, 0, 0, 0};
    const rstep_t on_far = rstep_of_edge(&far, edge, 0, 0, 100);
    rast_edge_t beyond = edge;
    beyond.x1 = 2.0 * RSTEP_REACH / grid.sx; // leaves the reach on its last rows
    const rstep_t leaving = rstep_of_edge(&grid, beyond, 0, 0, 100);
    const rstep_t too_many_rows = rstep_of_edge(&grid, edge, 0, 0, RSTEP_MAX_ROWS + 1);
    for (const int32_t r : {0, 50, 100}) {
        EXPECT_EQ(rstep_column(on_far, r), RSTEP_IN_DOUBT);
        EXPECT_EQ(rstep_column(leaving, r), RSTEP_IN_DOUBT);
        EXPECT_EQ(rstep_column(too_many_rows, r), RSTEP_IN_DOUBT);
    }
    EXPECT_EQ(rstep_column(rstep_of_edge(&grid, edge, 0, 0, 100), 50),
              rast_col_rel(&grid, rast_edge_x(edge, 50)));
}

// The whole part put over a low word without shifts is the shifted form's word bit for bit, for
// whole parts of either sign and at the ends of the range, fractions at and near 0, a half and
// all ones, and low words of either falling bit.
TEST(CrossingStepKey, TheWholePartOverALowWordIsTheShiftedForm) {
    const int32_t wholes[] = {0, 1, 2, 12345, -1, -3, -70000, RSTEP_REACH, INT32_MAX, INT32_MIN};
    const uint32_t fractions[] = {0u,          1u,          RSTEP_DOUBT_FRACTION,
                                  0x80000000u, 0xfffffffeu, 0xffffffffu};
    const uint32_t lows[] = {0u, 1u, 0x7fffffffu, 0x80000000u, 0x80000007u, 0xffffffffu};
    for (const int32_t whole : wholes)
        for (const uint32_t fraction : fractions)
            for (const uint32_t low : lows) {
                const uint64_t x =
                    (static_cast<uint64_t>(static_cast<uint32_t>(whole)) << RSTEP_FRACTION_BITS) |
                    fraction;
                const uint64_t shifted =
                    (static_cast<uint64_t>(static_cast<uint32_t>(rstep_whole(x))) << 32) | low;
                EXPECT_EQ(rstep_whole_over(x, low), shifted)
                    << whole << " " << fraction << " " << low;
            }
}

} // namespace
