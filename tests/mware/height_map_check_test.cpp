// Checking a height map at one probed point: the map's value there, the difference, and
// whether the point lies on the map.

#include "mware/height_map_check.h"

#include "height_surfaces.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

// 20 x 10 mm from the origin at 10 mm, z = 0.01 x + 0.02 y.
mware::height_map tilted() {
    mware::height_map map;
    EXPECT_FALSE(mware::make_height_map({0, 0, 20, 10}, 10, map));
    test_surfaces::measure(map, [](double x, double y) { return 0.01 * x + 0.02 * y; });
    return map;
}

TEST(HeightMapCheck, TheMeasuredHeightBesideTheMapsAndTheirDifference) {
    struct Case {
        const char* what;
        double x, y, measured;
        double mapped, difference;
        bool inside;
    };
    const Case cases[] = {
        {"on a probed point", 10, 0, 0.1, 0.1, 0, true},
        {"between the points", 5, 5, 0.2, 0.15, 0.05, true},
        {"lower than the map", 15, 2.5, 0.1, 0.2, -0.1, true},
        {"on the far corner", 20, 10, 0.4, 0.4, 0, true},
        {"outside: the nearest edge", 30, 5, 0.3, 0.3, 0, false},
        {"below the map", 10, -4, 0.0, 0.1, -0.1, false},
    };
    const mware::height_map map = tilted();
    for (const Case& c : cases) {
        const mware::height_map_check check =
            mware::check_height_map_point(map, c.x, c.y, c.measured);
        EXPECT_DOUBLE_EQ(check.x, c.x) << c.what;
        EXPECT_DOUBLE_EQ(check.y, c.y) << c.what;
        EXPECT_DOUBLE_EQ(check.measured, c.measured) << c.what;
        EXPECT_NEAR(check.mapped, c.mapped, 1e-12) << c.what;
        EXPECT_NEAR(check.difference, c.difference, 1e-12) << c.what;
        EXPECT_EQ(check.inside, c.inside) << c.what;
    }
}

TEST(HeightMapCheck, AMapWithAGapThereGivesNoValue) {
    mware::height_map map = tilted();
    map.clear_z(1, 0);
    const mware::height_map_check check = mware::check_height_map_point(map, 12, 3, 0.1);
    EXPECT_TRUE(std::isnan(check.mapped));
    EXPECT_TRUE(std::isnan(check.difference));
}

TEST(HeightMapCheck, HeightsAreShownInMillimetresWithThreeDecimals) {
    struct Case {
        double z;
        const char* want;
    };
    const Case cases[] = {{-0.123, "-0.123"}, {0.087, "0.087"}, {1.23456, "1.235"},
                          {-0.0004, "0.000"}, {0, "0.000"},     {-12.5, "-12.500"}};
    for (const Case& c : cases)
        EXPECT_EQ(mware::height_text(c.z), c.want) << c.z;
}

} // namespace
