#include "engine/element/element_rotation.h"

#include "engine/element/angles.h"
#include "engine/element/arc.h"
#include "engine/element/etext.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <limits>

namespace {

class RotationAngles : public testing::TestWithParam<double> {};

// Whole turns (and anything within 1e-6 of one) leave the element bit for bit.
TEST_P(RotationAngles, WholeTurnsChangeNothing) {
    arc_t a;
    EXPECT_EQ(0, arc_make({3, 1}, {1, 3}, {1, 1}, 1, &a));
    arc_t before = a;
    geo_rotate(ELEM_ARC, &a, 5, -2, GetParam());
    EXPECT_EQ(std::memcmp(&a, &before, sizeof a), 0);
}

INSTANTIATE_TEST_SUITE_P(Cases, RotationAngles,
                         testing::Values(0.0, K_2PI, -K_2PI, 4 * K_PI + 5e-7, 5e-7));

// Angles from outside data: a huge angle turns by its remainder at once (it used to be folded
// a turn at a time, practically for ever); a non-finite one leaves the element alone.
TEST(GeoRotate, HugeAndNonFiniteAnglesEndAtOnce) {
    line_t l{{1, 0}, {2, 0}};
    geo_rotate(ELEM_LINE, &l, 0, 0, 1e306);
    const double turn = std::remainder(1e306, K_2PI);
    EXPECT_NEAR(l.start.x, std::cos(turn), 1e-9);
    EXPECT_NEAR(l.start.y, std::sin(turn), 1e-9);

    line_t m{{1, 0}, {2, 0}};
    geo_rotate(ELEM_LINE, &m, 0, 0, std::numeric_limits<double>::infinity());
    EXPECT_EQ(m.start.x, 1);
    EXPECT_EQ(m.end.x, 2);
}

TEST(GeoRotate, HalfTurnIsAppliedAsMinusPi) {
    rect_t r{1, {1, 0}, 2, 1, 0.25};
    geo_rotate(ELEM_RECT, &r, 0, 0, K_PI);
    EXPECT_NEAR(r.centre.x, -1, 1e-12);
    EXPECT_NEAR(r.angle, 0.25 - K_PI, 1e-12);
}

TEST(GeoRotate, ArcsKeepRadiusAndDirection) {
    arc_t a;
    EXPECT_EQ(0, arc_make({2, 0}, {0, 2}, {0, 0}, 1, &a));
    elem_t e{ELEM_ARC, &a};
    geo_rotate(e.flags, e.data, 1, 1, K_PI_2);
    EXPECT_EQ(a.radius, 2.0);
    EXPECT_EQ(a.dir, 1);
    EXPECT_NEAR(a.centre.x, 2, 1e-12);
    EXPECT_NEAR(a.centre.y, 0, 1e-12);
    double s = 0;
    EXPECT_EQ(0, pt_angle_about(a.centre, a.start, &s));
    EXPECT_DOUBLE_EQ(a.start_angle, s);
    EXPECT_NEAR(a.start_angle, K_PI_2, 1e-12);
}

TEST(GeoMirror, ArcTwiceRestoresPointsAndDirection) {
    arc_t a;
    EXPECT_EQ(0, arc_make({2, 0}, {0, 2}, {0, 0}, 1, &a));
    const arc_t before = a;
    geo_mirror_x(ELEM_ARC, &a, 3);
    EXPECT_EQ(a.dir, -1);
    EXPECT_EQ(a.centre.x, 6.0);
    EXPECT_NEAR(a.start_angle, K_PI, 1e-12);
    geo_mirror_x(ELEM_ARC, &a, 3);
    EXPECT_EQ(a.dir, 1);
    EXPECT_EQ(a.start.x, before.start.x);
    EXPECT_EQ(a.end.y, before.end.y);
}

struct ShapeCase {
    const char* name;
    int32_t mode;
    double angle;
};

class GeoMirrorShapes : public testing::TestWithParam<ShapeCase> {};

TEST_P(GeoMirrorShapes, RectangleAngles) {
    rect_t r{1, {1, 1}, 2, 1, 0.5};
    geo_mirror(ELEM_RECT, &r, 0, 0, GetParam().mode);
    EXPECT_NEAR(r.angle, GetParam().angle, 1e-12);
}

INSTANTIATE_TEST_SUITE_P(Cases, GeoMirrorShapes,
                         testing::Values(ShapeCase{"AboutAVerticalLine", 1, K_PI - 0.5},
                                         ShapeCase{"AboutAHorizontalLine", 2, -0.5},
                                         ShapeCase{"ThroughAPoint", 3, 0.5 - K_PI}),
                         [](const testing::TestParamInfo<ShapeCase>& i) { return i.param.name; });

TEST(GeoMirror, TextsToggleTheirFlagAndTurnTheirAngle) {
    etext_t t{};
    EXPECT_EQ(0, etext_init(&t));
    t.pos = {1, 1};
    geo_mirror_x(ELEM_TEXT, &t, 0);
    EXPECT_EQ(t.pos.x, -1.0);
    EXPECT_EQ(t.angle, 0.0);
    EXPECT_EQ(t.flags & ETEXT_MIRROR_X, static_cast<uint32_t>(ETEXT_MIRROR_X));
    t.angle = K_PI_2;
    geo_mirror_y(ELEM_TEXT, &t, 0);
    EXPECT_NEAR(t.angle, K_3PI_2, 1e-12);
    EXPECT_EQ(t.flags & ETEXT_MIRROR_Y, static_cast<uint32_t>(ETEXT_MIRROR_Y));
}

TEST(GeoRotate, BoxCornersTurnWithoutSorting) {
    box_t b{0, 0, 2, 1};
    geo_rotate(ELEM_BOX, &b, 0, 0, K_PI_2);
    EXPECT_NEAR(b.xmin, 0, 1e-12);
    EXPECT_NEAR(b.xmax, -1, 1e-12); // the former upper right corner, now left of the other
    EXPECT_NEAR(b.ymax, 2, 1e-12);
}

TEST(GeoRotate, OtherKindsAreAcceptedUnchanged) {
    int32_t payload[4] = {1, 2, 3, 4};
    geo_rotate(ELEM_GROUP, payload, 0, 0, 1);
    geo_mirror_x(ELEM_IPATH, payload, 1);
    EXPECT_EQ(payload[0], 1);
}

TEST(IelemRotate, FixedPointRecords) {
    iline_t l{{10000, 0}, {20000, 0}};
    ielem_rotate(ELEM_LINE, &l, 0, 0, K_PI_2);
    EXPECT_EQ(l.start.x, 0);
    EXPECT_EQ(l.start.y, 10000);
    ielem_mirror_x(ELEM_LINE, &l, 5);
    EXPECT_EQ(l.start.x, 10);
    ielem_mirror_y(ELEM_LINE, &l, 0);
    EXPECT_EQ(l.end.y, -20000);

    iarc_t a{{1000, 0}, {707, 707}, {0, 1000}, {0, 0}, 1000, 1, 0, K_PI_2};
    ielem_mirror_x(ELEM_ARC, &a, 0);
    EXPECT_EQ(a.dir, -1);
    EXPECT_EQ(a.start.x, -1000);
    EXPECT_NEAR(a.start_angle, K_PI, 1e-12);
}

TEST(Frames, InAndOutUndoEachOther) {
    const frame_t f{2, 3, 0.7};
    pt_t in, out;
    pt_frame_in(5, -1, &f, &in);
    pt_frame_out(in.x, in.y, &f, &out);
    EXPECT_NEAR(out.x, 5, 1e-12);
    EXPECT_NEAR(out.y, -1, 1e-12);
    pt_t two[2];
    pt2_frame_in(2, 3, 3, 3, &f, two);
    EXPECT_NEAR(two[0].x, 0, 1e-12);
    EXPECT_NEAR(std::hypot(two[1].x, two[1].y), 1, 1e-12);
}

} // namespace
