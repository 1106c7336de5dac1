/*
 * Checks the sort order of integer items, the search for a curve's height at a given x and for a
 * line's x at a given height, and the point budget of an arc. Items hold integer coordinates,
 * while heights come back in millimetres of a million units each. In the searches status 0 comes
 * with a value, and status 1 means that there is no single one to give.
 */
#include "engine/kernel/item_ordinates.h"

#include "engine/element/arc.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

constexpr int32_t um(double mm) {
    return static_cast<int32_t>(mm * 1e6 + (mm >= 0 ? 0.5 : -0.5));
}

TEST(IitemCmp, LeftEndThenBottomEnd) {
    int32_t ca[6] = {um(5), um(9), um(2), um(3), 0, 0};
    int32_t cb[6] = {um(2), um(7), um(8), um(1), 0, 0};
    iitem_t a{2, ca}, b{2, cb};
    // Both left ends are at 2, so the bottom ends decide, 3 against 1. A null item sorts first,
    // and the descending form reverses that too.
    EXPECT_EQ(iitem_cmp_x(&a, &b), 1);
    EXPECT_EQ(iitem_cmp_x(&b, &a), -1);
    EXPECT_EQ(iitem_cmp_x_desc(&a, &b), -1);
    EXPECT_EQ(iitem_cmp_y(&a, &b), 1); // bottom ends 3 and 1
    EXPECT_EQ(iitem_cmp_x(nullptr, nullptr), 0);
    EXPECT_EQ(iitem_cmp_x(nullptr, &a), -1);
    EXPECT_EQ(iitem_cmp_x_desc(nullptr, &a), 1);
}

// In c come the start, the end and then the centre for kinds 3 and 4 or a point on the arc for
// kind 5. The expected y counts only when status is 0.
struct OrdinateCase {
    const char* name;
    uint32_t kind;
    int32_t c[6];
    double x;
    int32_t status;
    double y;
};

class IitemYAt : public testing::TestWithParam<OrdinateCase> {};

TEST_P(IitemYAt, HeightAtTheAbscissa) {
    const OrdinateCase& c = GetParam();
    int32_t coords[6];
    std::copy(c.c, c.c + 6, coords);
    iitem_t item{c.kind | 0x100, coords}; // marks are not read
    double y = -99;
    ASSERT_EQ(iitem_y_at(&item, c.x, &y), c.status);
    if (c.status == 0) {
        EXPECT_NEAR(y, c.y, 1e-6);
    }
}

// At x = 0.6 on the unit circle y is 0.8 or -0.8, and the direction decides: counter-clockwise
// from (-1, 0) to (1, 0) runs below. A vertical line has no single height even at its own x.
INSTANTIATE_TEST_SUITE_P(
    Cases, IitemYAt,
    testing::Values(
        OrdinateCase{"Line", 2, {0, 0, um(4), um(2), 0, 0}, 1.0, 0, 0.5},
        OrdinateCase{"VerticalLine", 2, {um(1), 0, um(1), um(2), 0, 0}, 1.0, 1, 0},
        OrdinateCase{"Point", 1, {0, 0, 0, 0, 0, 0}, 0.0, 1, 0},
        OrdinateCase{"QuarterArc", 4, {um(1), 0, 0, um(1), 0, 0}, 0.6, 0, 0.8},
        OrdinateCase{"QuarterArcAtItsEnd", 4, {um(1), 0, 0, um(1), 0, 0}, 1.0, 0, 0.0},
        OrdinateCase{"BeyondTheArc", 4, {um(1), 0, 0, um(1), 0, 0}, 1.1, 1, 0},
        OrdinateCase{"ClockwiseArcReadBackwards", 3, {0, um(1), um(1), 0, 0, 0}, 0.6, 0, 0.8},
        OrdinateCase{"LowerArc", 4, {um(-1), 0, um(1), 0, 0, 0}, 0.6, 0, -0.8},
        OrdinateCase{
            "ThreePointArc", 5, {um(1), 0, 0, um(1), um(0.707107), um(0.707107)}, 0.6, 0, 0.8},
        OrdinateCase{"ThreePointArcBulgingOut", 5, {um(-1), 0, um(1), 0, 0, um(1)}, 0.5, 1, 0}),
    [](const testing::TestParamInfo<OrdinateCase>& i) { return i.param.name; });

TEST(IitemYAt, UnevenRadiiAreInterpolatedAlongTheSweep) {
    // start radius 1 mm, end radius 2 micro-units larger
    int32_t c[6] = {um(1), 0, 0, um(1) + 2, 0, 0};
    double r = 0;
    const pt_t s{1, 0}, e{0, 1.000002}, centre{0, 0};
    iarc_radius_at(&s, &e, &centre, 1.0, &r);
    EXPECT_NEAR(r, 1.0, 1e-12);
    iarc_radius_at(&s, &e, &centre, 0.0, &r);
    EXPECT_NEAR(r, 1.000002, 1e-12);
    iitem_t item{4, c};
    double y = 0;
    ASSERT_EQ(iitem_y_at_i(&item, 0, &y), 0);
    EXPECT_NEAR(y, 1.000002, 1e-9);
    // A null item succeeds with height 0, replacing the earlier 1.000002.
    EXPECT_EQ(iitem_y_at(nullptr, 0, &y), 0);
    EXPECT_EQ(y, 0.0);
}

TEST(LineXAtY, HorizontalAndVerticalLines) {
    double x = 5;
    // A horizontal line has no single x even at its own height: 1 is returned and the preset 5
    // becomes 0.
    EXPECT_EQ(line_x_at_y({0, 1}, {4, 1}, 1, &x), 1);
    EXPECT_EQ(x, 0.0);
    // Height 17 is beyond the segment, which ends at 4, so the line is taken as unbounded.
    EXPECT_EQ(line_x_at_y({3, 0}, {3, 4}, 17, &x), 0);
    EXPECT_EQ(x, 3.0);
    EXPECT_EQ(line_x_at_y({0, 0}, {4, 2}, 1, &x), 0);
    EXPECT_DOUBLE_EQ(x, 2.0);
}

TEST(ArcPointBudget, GrowsWithRadiusAndQuadrants) {
    arc_t quarter;
    EXPECT_EQ(0, arc_make({10, 0}, {0, 10}, {0, 0}, 1, &quarter));
    arc_t half;
    EXPECT_EQ(0, arc_make({10, 0}, {-10, 0}, {0, 0}, 1, &half));
    // Both arcs have radius 10 and differ only in sweep, one quadrant against two.
    const int32_t q = arc_point_budget(&quarter, 1.0);
    EXPECT_GT(arc_point_budget(&half, 1.0), q);
    EXPECT_GE(q, 2 * 12 + 16);
    EXPECT_EQ(arc_point_budget(nullptr, 1.0), 0);
    EXPECT_EQ(arc_point_budget(&quarter, 0.0), 0);
}

} // namespace
