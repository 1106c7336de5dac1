// The height map's grid and surface: the grid covers the whole area with a last line at the far
// edge, the probing order is a serpentine, interpolation is exact on a tilted plane and within
// the bilinear bound on a bowl, the surface is clamped outside the grid, and unmeasured points
// and bad grids are refused with what is wrong.
#include "mware/height_map.h"
#include "platform/system_info.h"

#include "height_surfaces.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

using mware::height_map;
using mware::height_map_area;
using mware::height_map_fault;

height_map grid(const height_map_area& area, double spacing) {
    height_map map;
    EXPECT_FALSE(mware::make_height_map(area, spacing, map));
    return map;
}

struct grid_case {
    height_map_area area;
    double spacing;
    int columns, rows;
    double last_x, last_y;
};

TEST(HeightMapGrid, CoversTheAreaWithALastLineAtTheFarEdge) {
    const grid_case cases[] = {
        {{0, 0, 100, 80}, 10, 11, 9, 100, 80},            // the spacing divides the size
        {{0, 0, 95, 42}, 10, 11, 6, 95, 42},              // it does not: short last cells
        {{-5, 3, 30.000000000001, 20}, 10, 4, 3, 25, 23}, // a rounding is no sliver
        {{10, 10, 0, 0}, 10, 1, 1, 10, 10},               // a single point
        {{0, 0, 3, 50}, 10, 2, 6, 3, 50},                 // narrower than the spacing
        {{1.5, -2.5, 7.5, 7.5}, 2.5, 4, 4, 9, 5},
    };
    for (const grid_case& c : cases) {
        const height_map map = grid(c.area, c.spacing);
        SCOPED_TRACE(testing::Message() << c.area.width << " x " << c.area.height);
        EXPECT_EQ(map.columns(), c.columns);
        EXPECT_EQ(map.rows(), c.rows);
        EXPECT_DOUBLE_EQ(map.column_x(0), c.area.x);
        EXPECT_DOUBLE_EQ(map.row_y(0), c.area.y);
        EXPECT_NEAR(map.column_x(map.columns() - 1), c.last_x, 1e-9);
        EXPECT_NEAR(map.row_y(map.rows() - 1), c.last_y, 1e-9);
        for (int i = 1; i + 1 < map.columns(); ++i)
            EXPECT_DOUBLE_EQ(map.column_x(i) - map.column_x(i - 1), c.spacing);
    }
}

TEST(HeightMapGrid, RefusesBadSpacingsAndAreas) {
    const struct {
        height_map_area area;
        double spacing;
        height_map_fault fault;
    } cases[] = {
        {{0, 0, 100, 80}, 0, height_map_fault::bad_spacing},
        {{0, 0, 100, 80}, -10, height_map_fault::bad_spacing},
        {{0, 0, 100, 80}, NAN, height_map_fault::bad_spacing},
        {{0, 0, 100, 80}, INFINITY, height_map_fault::bad_spacing},
        {{0, 0, -1, 80}, 10, height_map_fault::bad_area},
        {{0, NAN, 100, 80}, 10, height_map_fault::bad_area},
        {{0, 0, INFINITY, 80}, 10, height_map_fault::bad_area},
        {{0, 0, 100, 80}, 0.01, height_map_fault::too_many_points},
        {{0, 0, 1e300, 1}, 1e-300, height_map_fault::too_many_points},
    };
    for (const auto& c : cases) {
        height_map map = grid({0, 0, 20, 20}, 10);
        EXPECT_EQ(mware::make_height_map(c.area, c.spacing, map).fault, c.fault);
        EXPECT_EQ(map.point_count(), 9) << "a refused grid leaves the map as it was";
    }
}

TEST(HeightMapGrid, ProbingOrderIsASerpentineOverEveryPoint) {
    const height_map map = grid({0, 0, 20, 25}, 10); // 3 columns, 4 rows
    const auto order = map.probing_order();
    ASSERT_EQ(order.size(), 12u);
    const int expected_columns[] = {0, 1, 2, 2, 1, 0, 0, 1, 2, 2, 1, 0};
    for (std::size_t k = 0; k < order.size(); ++k) {
        EXPECT_EQ(order[k].column, expected_columns[k]) << k;
        EXPECT_EQ(order[k].row, static_cast<int>(k / 3)) << k;
        EXPECT_DOUBLE_EQ(order[k].x, map.column_x(order[k].column));
        EXPECT_DOUBLE_EQ(order[k].y, map.row_y(order[k].row));
    }
    // Each step goes to a neighbour: no travel back across the board.
    for (std::size_t k = 1; k < order.size(); ++k)
        EXPECT_EQ(std::abs(order[k].column - order[k - 1].column) +
                      std::abs(order[k].row - order[k - 1].row),
                  1);
}

TEST(HeightMapSurface, ExactOnATiltedPlane) {
    const test_surfaces::surface plane = test_surfaces::tilted_plane();
    height_map map = grid({-3, 2, 97, 64}, 10);
    test_surfaces::measure(map, plane);
    for (double y = 2; y <= 66; y += 1.3)
        for (double x = -3; x <= 94; x += 1.7)
            EXPECT_NEAR(map.height_at(x, y), plane(x, y), 1e-12) << x << ", " << y;
}

TEST(HeightMapSurface, WithinTheBilinearBoundOnABowl) {
    const test_surfaces::bowl_shape shape = test_surfaces::default_bowl();
    const test_surfaces::surface bowl = test_surfaces::bowl(shape);
    const double spacing = 10;
    height_map map = grid({0, 0, 100, 80}, spacing);
    test_surfaces::measure(map, bowl);
    // Linear interpolation of f over h is off by at most f'' h^2 / 8, here f'' = 2 k in x and
    // in y: the two errors add up.
    const double bound = 2 * (2 * shape.curvature) * spacing * spacing / 8;
    double worst = 0;
    for (double y = 0; y <= 80; y += 0.5)
        for (double x = 0; x <= 100; x += 0.5)
            worst = std::max(worst, std::fabs(map.height_at(x, y) - bowl(x, y)));
    EXPECT_LE(worst, bound * (1 + 1e-9));
    EXPECT_GT(worst, bound / 2) << "the bowl is curved enough to show the bilinear error";
    EXPECT_DOUBLE_EQ(map.lowest(), bowl(50, 40));
    EXPECT_DOUBLE_EQ(map.highest(), bowl(0, 0));
}

TEST(HeightMapSurface, ClampedToTheEdgeValuesOutsideTheGrid) {
    height_map map = grid({0, 0, 10, 10}, 10);
    map.set_z(0, 0, 1);
    map.set_z(1, 0, 2);
    map.set_z(0, 1, 3);
    map.set_z(1, 1, 4);
    EXPECT_DOUBLE_EQ(map.height_at(-50, -50), 1);
    EXPECT_DOUBLE_EQ(map.height_at(60, -1), 2);
    EXPECT_DOUBLE_EQ(map.height_at(-1, 60), 3);
    EXPECT_DOUBLE_EQ(map.height_at(15, 12), 4);
    EXPECT_DOUBLE_EQ(map.height_at(5, -20), 1.5);
    EXPECT_DOUBLE_EQ(map.height_at(5, 5), 2.5);
}

TEST(HeightMapSurface, OneRowOrOneColumnInterpolatesAlongIt) {
    height_map row = grid({0, 5, 20, 0}, 10);
    for (int i = 0; i < 3; ++i)
        row.set_z(i, 0, i * 0.5);
    EXPECT_DOUBLE_EQ(row.height_at(15, 100), 0.75);
    height_map single = grid({7, 7, 0, 0}, 10);
    single.set_z(0, 0, -0.2);
    EXPECT_DOUBLE_EQ(single.height_at(-100, 40), -0.2);
}

TEST(HeightMapValidation, AnUnmeasuredPointIsAnErrorNamingItsCoordinates) {
    height_map map = grid({0, 0, 20, 20}, 10);
    test_surfaces::measure(map, test_surfaces::tilted_plane());
    EXPECT_FALSE(map.validate());
    map.clear_z(2, 1);
    EXPECT_TRUE(std::isnan(map.height_at(20, 10)));
    const mware::height_map_problem problem = map.validate();
    ASSERT_EQ(problem.fault, height_map_fault::unmeasured_point);
    EXPECT_DOUBLE_EQ(problem.x, 20);
    EXPECT_DOUBLE_EQ(problem.y, 10);
    EXPECT_EQ(mware::describe(problem, platform::LANG_ENGLISH),
              "The height map has no height at X 20.000 Y 10.000: probe the board again.");
    EXPECT_NE(mware::describe(problem, platform::LANG_JAPANESE).find("X 20.000 Y 10.000"),
              std::string::npos);
}

TEST(HeightMapValidation, LowestAndHighestSkipUnmeasuredPoints) {
    height_map map = grid({0, 0, 20, 0}, 10);
    EXPECT_TRUE(std::isnan(map.lowest()));
    EXPECT_TRUE(std::isnan(map.highest()));
    map.set_z(1, 0, -0.25);
    map.set_z(2, 0, 0.5);
    EXPECT_DOUBLE_EQ(map.lowest(), -0.25);
    EXPECT_DOUBLE_EQ(map.highest(), 0.5);
}

} // namespace
