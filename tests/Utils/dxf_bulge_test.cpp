// Bulge arcs and the placing of DXF points.

#include "Utils/dxf_bulge.h"
#include "Utils/dxf_import.h"

#include "platform/sysutils.h"

#include <gtest/gtest.h>

#include <cmath>
#include <stdexcept>

namespace {

using cutils::TdxfPoint;

// Checks the arc that GetDXFBulge derives from two vertices and a bulge, the input it refuses, and
// how scale_dxf_point places a point. Each arc is compared with worked centres and radii and then
// followed back to its vertices, so centre, radius and angles must also agree with each other.
struct BulgeCase {
    TdxfPoint start, end;
    double bulge;
    double cx, cy, radius;
    bool clockwise;
};

TEST(DxfBulge, ArcFromTwoVerticesAndTheirBulge) {
    // For a chord c and bulge b the radius is c(1 + b²) / 4|b| and the centre lies c(1 - b²) / 4b
    // to the left of the chord. From (0, 0) to (0, 2) with 0.5 that gives 1.25 and 0.75, hence the
    // centre (-0.75, 1).
    const BulgeCase cases[] = {
        {{0, 0}, {2, 0}, 1.0, 1.0, 0.0, 1.0, false},
        {{0, 0}, {2, 0}, -1.0, 1.0, 0.0, 1.0, true},
        {{0, 0}, {1, 1}, 0.5, 0.125, 0.875, std::sqrt(0.125 * 0.125 + 0.875 * 0.875), false},
        {{0, 0}, {1, 1}, -0.5, 0.875, 0.125, std::sqrt(0.125 * 0.125 + 0.875 * 0.875), true},
        {{0, 0}, {0, 2}, 0.5, -0.75, 1.0, 1.25, false},
        // Beyond a half turn the centre lies on the other side of the chord.
        {{0, 0}, {2, 0}, 2.0, 1.0, -0.75, 1.25, false},
        {{5, 0}, {0, 5}, 0.41421356237309503, 0.0, 0.0, 5.0, false},
    };
    for (const BulgeCase& c : cases) {
        double cx = 0, cy = 0, a0 = 0, a1 = 0, r = 0;
        cutils::GetDXFBulge(cx, cy, a0, a1, r, c.start, c.end, c.bulge);
        EXPECT_NEAR(cx, c.cx, 1e-12) << c.bulge;
        EXPECT_NEAR(cy, c.cy, 1e-12) << c.bulge;
        EXPECT_NEAR(r, c.radius, 1e-12) << c.bulge;
        // The arc runs from the start vertex to the end vertex in the bulge's direction.
        EXPECT_NEAR(cx + r * std::cos(a0), c.start.x, 1e-9);
        EXPECT_NEAR(cy + r * std::sin(a0), c.start.y, 1e-9);
        EXPECT_NEAR(cx + r * std::cos(a1), c.end.x, 1e-9);
        EXPECT_NEAR(cy + r * std::sin(a1), c.end.y, 1e-9);
        // This needs angles that are not wrapped into one turn, or an arc crossing zero would
        // compare the wrong way round.
        EXPECT_EQ(a1 < a0, c.clockwise) << c.bulge;
        // Included angle: four times the arc tangent of the bulge.
        EXPECT_NEAR(std::fabs(a1 - a0), 4.0 * std::atan(std::fabs(c.bulge)), 1e-9);
    }
}

TEST(DxfBulge, DegenerateInputIsRefused) {
    double cx = 0, cy = 0, a0 = 0, a1 = 0, r = 0;
    try {
        cutils::GetDXFBulge(cx, cy, a0, a1, r, TdxfPoint(1, 1), TdxfPoint(1, 1), 0.5);
        FAIL() << "equal vertices accepted";
    } catch (const EMathError& error) {
        EXPECT_STREQ(error.what(), "Ellegal start/end point at bulge-arc in GetDXFBulge function");
    }
    EXPECT_THROW(cutils::GetDXFBulge(cx, cy, a0, a1, r, TdxfPoint(0, 0), TdxfPoint(1, 0), 0.0),
                 std::runtime_error);
    // NAN compares unequal to zero, so a test for a zero bulge does not cover it.
    EXPECT_THROW(cutils::GetDXFBulge(cx, cy, a0, a1, r, TdxfPoint(0, 0), TdxfPoint(1, 0), NAN),
                 std::runtime_error);
}

TEST(DxfBulge, ScalePointAppliesScalesOffsetsAndFactor) {
    // With both apply flags off the offsets of 100 must leave no trace: 1 * 25.4 and 2 * 25.4.
    cutils::TDXFEntitiesParam plain;
    plain.offset_x = 100;
    plain.offset_y = 100;
    plain.apply_offset_x = plain.apply_offset_y = false;
    double x = 1, y = 2;
    cutils::scale_dxf_point(x, y, plain, 25.4);
    EXPECT_DOUBLE_EQ(x, 25.4);
    EXPECT_DOUBLE_EQ(y, 50.8);

    // Scale comes before offset: 1 * 2 + 3 = 5, while y stays 2 * 1 + 0.
    cutils::TDXFEntitiesParam shifted(3, 0, 0, 2, 1);
    x = 1;
    y = 2;
    cutils::scale_dxf_point(x, y, shifted, 1.0);
    EXPECT_DOUBLE_EQ(x, 5);
    EXPECT_DOUBLE_EQ(y, 2);
}

} // namespace
