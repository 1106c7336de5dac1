/*
 * Checks the rounding of single values, and of whole elements in place, to a grid of 1/scale.
 * Snapping an arc also recomputes its angles from the snapped points, while the keep-centre form
 * leaves the centre alone and measures from there.
 */
#include "engine/kernel/grid_snap.h"

#include "engine/element/angles.h"
#include "engine/element/path.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

struct SnapCase {
    double v;
    int32_t scale;
    double expected;
};

class ValSnap : public ::testing::TestWithParam<SnapCase> {};

TEST_P(ValSnap, HalfAwayFromZero) {
    EXPECT_DOUBLE_EQ(val_snap(GetParam().v, GetParam().scale), GetParam().expected);
}

// At scale 100000, 1.234565 is 123456.5 cells, a tie that goes to 123457, and the negative value
// mirrors it.
INSTANTIATE_TEST_SUITE_P(Cases, ValSnap,
                         ::testing::Values(SnapCase{1.234565, 100000, 1.23457},
                                           SnapCase{-1.234565, 100000, -1.23457},
                                           SnapCase{0.0, 100000, 0.0},
                                           // beyond 2^31 cells: still snapped, not wrapped
                                           SnapCase{30000.123456, 100000, 30000.12346},
                                           SnapCase{-50000.000004, 100000, -50000.0}));

TEST(ElemSnap, ArcAnglesFollowTheAxisRuleWithoutNormalising) {
    // The angles 0.1 and 0.2 match no point, so the values checked later must be recomputed. The
    // end snaps to (0, -1), straight down, and gets 3 pi/2 rather than -pi/2.
    arc_t a{{1.0000001, 0}, {0.7, -0.7}, {0, -1.0000001}, {0, 0}, 1.0, -1, 0.1, 0.2};
    elem_t e{ELEM_ARC, &a};
    elem_snap(&e, 100000);
    EXPECT_EQ(a.start_angle, 0.0);
    EXPECT_EQ(a.end_angle, K_3PI_2);
    EXPECT_EQ(a.radius, 1.0);
    a.end = {0.6, -0.8};
    elem_snap(&e, 100000);
    EXPECT_NEAR(a.end_angle, std::atan2(-0.8, 0.6), 1e-12); // about -0.927, not 5.356
}

TEST(ElemSnap, KeepCentreLeavesTheCentreAndMeasuresFromIt) {
    // The centre's x is 0.04 cells and would snap to 0, which makes any move of it visible.
    arc_t a{{1, 0}, {0, 1}, {0, 1}, {0.0000004, 0.3}, 1.0, 1, 0, 0};
    elem_t e{ELEM_ARC, &a};
    elem_snap_keep_centre(&e, 100000);
    EXPECT_EQ(a.centre.x, 0.0000004);
    EXPECT_NEAR(a.start_angle, std::atan2(-0.3, 1 - 0.0000004), 1e-12);
}

TEST(ElemSnap, ShapesAndPaths) {
    // The width is 200000.6 cells and goes up to 200001; the centre's x is 0.4 cells and goes to
    // 0. The angle is no length and stays.
    rect_t r{1, {0.000004, 1}, 2.000006, 3, 0.123456789};
    elem_t re{ELEM_RECT, &r};
    elem_snap(&re, 100000);
    EXPECT_EQ(r.angle, 0.123456789);
    EXPECT_DOUBLE_EQ(r.width, 2.00001);
    EXPECT_EQ(r.centre.x, 0.0);
    circle_t c{1, {0, 0}, 0.123456};
    elem_t ce{ELEM_CIRCLE, &c};
    elem_snap(&ce, 100000);
    EXPECT_DOUBLE_EQ(c.radius, 0.12346);
    epath_t path{};
    epath_add_vertex(&path, {0.000001, 0}, VTX_START);
    epath_add_vertex(&path, {1.000006, 0}, VTX_LINE | VTX_REMOVED);
    elem_t pe{ELEM_PATH, &path};
    elem_snap(&pe, 100000);
    EXPECT_EQ(path.head->pt.x, 0.0);
    EXPECT_DOUBLE_EQ(path.tail->pt.x, 1.00001); // removed vertices too
    epath_free_nodes(&path);
}

} // namespace
