/*
 * Checks the reference point, two sizes and angle that geo_placement derives from an element, and
 * the same for fixed-point elements through ielem_placement. What the sizes mean depends on the
 * kind of element passed along with the data pointer. A line is measured without regard to the
 * direction it was drawn in.
 */
#include "engine/kernel/placement.h"

#include "engine/element/angles.h"
#include "engine/element/arc.h"

#include <gtest/gtest.h>

namespace {

struct PlacementCase {
    const char* name;
    line_t line;
    pt_t ref;
    double size;
    double angle;
};

class LinePlacement : public testing::TestWithParam<PlacementCase> {};

TEST_P(LinePlacement, TakenFromLeftToRightOrUpwards) {
    const PlacementCase& c = GetParam();
    pt_t ref;
    // The start values of -1 make the zeros expected for the degenerate line count as written
    // results.
    double s1 = -1, s2 = -1, angle = -1;
    geo_placement(ELEM_LINE, &c.line, &ref, &s1, &s2, &angle);
    EXPECT_DOUBLE_EQ(ref.x, c.ref.x);
    EXPECT_DOUBLE_EQ(ref.y, c.ref.y);
    EXPECT_DOUBLE_EQ(s1, c.size);
    EXPECT_DOUBLE_EQ(s2, c.size);
    EXPECT_DOUBLE_EQ(angle, c.angle);
}

// A line drawn leftwards gets angle 0 rather than pi, and one drawn downwards gets +pi/2. A line
// without length keeps its point, with size and angle zero.
INSTANTIATE_TEST_SUITE_P(
    Cases, LinePlacement,
    testing::Values(PlacementCase{"Leftwards", {{10, 0}, {0, 0}}, {5, 0}, 10, 0},
                    PlacementCase{"Downwards", {{0, 10}, {0, 0}}, {0, 5}, 10, K_PI_2},
                    PlacementCase{"Point", {{1, 1}, {1, 1}}, {1, 1}, 0, 0}),
    [](const testing::TestParamInfo<PlacementCase>& i) { return i.param.name; });

TEST(GeoPlacement, ArcsCirclesBoxesAndOthers) {
    arc_t half;
    EXPECT_EQ(0, arc_make({1, 0}, {-1, 0}, {0, 0}, 1, &half));
    pt_t ref;
    double s1, s2, angle;
    geo_placement(ELEM_ARC, &half, &ref, &s1, &s2, &angle);
    EXPECT_NEAR(ref.x, 0, 1e-12);
    EXPECT_NEAR(ref.y, 1, 1e-12);
    EXPECT_NEAR(s1, K_PI, 1e-12);
    EXPECT_EQ(s2, 2.0);
    EXPECT_NEAR(angle, K_PI, 1e-12);

    // The values are xmin, ymin, xmax, ymax: the centre is ((1 + 5) / 2, (2 + 3) / 2) and the
    // sizes are 4 and 1.
    box_t box{1, 2, 5, 3};
    geo_placement(ELEM_BOX, &box, &ref, &s1, &s2, &angle);
    EXPECT_EQ(ref.x, 3.0);
    EXPECT_EQ(ref.y, 2.5);
    EXPECT_EQ(s1, 4.0);
    EXPECT_EQ(s2, 1.0);

    char text[] = "abc";
    // The second size is the number of characters, 3 for "abc"; the height 2.5 and the angle pass
    // through.
    mark_t mark{{1, 1}, 2.5, 0.5, text};
    geo_placement(ELEM_MARK, &mark, &ref, &s1, &s2, &angle);
    EXPECT_EQ(s1, 2.5);
    EXPECT_EQ(s2, 3.0);
    EXPECT_EQ(angle, 0.5);

    // A kind without a placement gets zeros, which must overwrite the values left by the mark
    // above.
    pt_t pts[2] = {{4, 4}, {5, 5}};
    parray_t array{1, 2, pts};
    geo_placement(ELEM_PARRAY, &array, &ref, &s1, &s2, &angle);
    EXPECT_EQ(ref.x, 0.0);
    EXPECT_EQ(s1, 0.0);
    EXPECT_EQ(angle, 0.0);
}

TEST(IelemPlacement, FixedPointLinesAndBoxes) {
    iline_t l{{100, 7}, {0, 7}};
    ipt_t ref;
    int32_t s1 = -1, s2 = -1;
    double angle = -1;
    ielem_placement(ELEM_LINE, &l, &ref, &s1, &s2, &angle);
    EXPECT_EQ(ref.x, 50);
    EXPECT_EQ(ref.y, 7);
    EXPECT_EQ(s1, 100);
    EXPECT_EQ(angle, 0.0);
    // The second corner lies below the first, yet the height comes out as 3. Halves go to the
    // lower integer: 2.5 gives 2 and -1.5 gives -2, where plain division of -3 by 2 would give -1.
    ibox_t b{{0, 0}, {5, -3}};
    ielem_placement(ELEM_BOX, &b, &ref, &s1, &s2, &angle);
    EXPECT_EQ(ref.x, 2); // the integer half
    EXPECT_EQ(ref.y, -2);
    EXPECT_EQ(s1, 5);
    EXPECT_EQ(s2, 3);
    iarc_t a{{1000, 0}, {0, 1000}, {-1000, 0}, {0, 0}, 1000, 1, 0, K_PI};
    // The first size is the arc length, 1000 * pi or about 3141.6, and the tolerance of 1 leaves
    // the rounding open.
    ielem_placement(ELEM_ARC, &a, &ref, &s1, &s2, &angle);
    EXPECT_EQ(ref.y, 1000);
    EXPECT_NEAR(s1, 3142, 1);
    EXPECT_EQ(s2, 2000);
    EXPECT_NEAR(angle, K_PI, 1e-12);
}

} // namespace
