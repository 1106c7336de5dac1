#include "engine/element/element_rotation.h"

#include "engine/element/angles.h"
#include "engine/element/arc.h"
#include "engine/element/elem_box.h"
#include "engine/element/etext.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <limits>
#include <string>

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

// One shape of each kind that turns, in both forms (the integer one in millionths), turned by a
// rotation and both mirrors: both forms end on the same box and the same shape angle.
struct turned_pair {
    const char* what;
    uint32_t kind;
    void* real;
    void* integer;
    const double* angle; // the shape angle of the real record, null for kinds without one
    const double* iangle;
};

TEST(TurnTable, BothFormsTurnAlikeForEveryKind) {
    constexpr int32_t M = 1000000;
    for (int op = 0; op < 3; ++op) {
        pt_t p{1, 2};
        ipt_t ip{M, 2 * M};
        line_t l{{0, 0}, {2, 1}};
        iline_t il{{0, 0}, {2 * M, M}};
        arc_t a{{2, 0}, {1, 1}, {0, 0}, {1, 0}, 1, 1, 0, K_PI};
        iarc_t ia{{2 * M, 0}, {M, M}, {0, 0}, {M, 0}, M, 1, 0, K_PI};
        circle_t c{1, {3, -1}, 0.5};
        icircle_t ic{1, {3 * M, -M}, M / 2};
        rect_t r{1, {1, 1}, 2, 1, 0.25};
        irect_t ir{1, {M, M}, M, 2 * M, 0.25}; // height first
        rect_t r2 = r;
        irect_t ir2 = ir;
        pt_t pts[] = {{0, 0}, {1, 2}, {-1, 3}};
        ipt_t ipts[] = {{0, 0}, {M, 2 * M}, {-M, 3 * M}};
        parray_t pa{1, 3, pts};
        iparray_t ipa{1, 3, ipts};
        mark_t m{{1, -1}, 1, 0.5, nullptr};
        imark_t im{{M, -M}, M, 0.5, nullptr};
        box_t b{0, 0, 2, 1};
        ibox_t ib{{0, 0}, {2 * M, M}};
        const turned_pair pairs[] = {
            {"point", ELEM_POINT, &p, &ip, nullptr, nullptr},
            {"line", ELEM_LINE, &l, &il, nullptr, nullptr},
            {"arc", ELEM_ARC, &a, &ia, &a.start_angle, &ia.start_angle},
            {"circle", ELEM_CIRCLE, &c, &ic, nullptr, nullptr},
            {"rectangle", ELEM_RECT, &r, &ir, &r.angle, &ir.angle},
            {"second rectangle", ELEM_RECT2, &r2, &ir2, &r2.angle, &ir2.angle},
            {"point array", ELEM_PARRAY, &pa, &ipa, nullptr, nullptr},
            {"mark", ELEM_MARK, &m, &im, &m.angle, &im.angle},
            {"box", ELEM_BOX, &b, &ib, nullptr, nullptr},
        };
        for (const turned_pair& t : pairs) {
            const std::string what = std::string(t.what) + " by turn " + std::to_string(op);
            if (op == 0) {
                geo_rotate(t.kind, t.real, 1, 2, K_PI_2);
                ielem_rotate(t.kind, t.integer, M, 2 * M, K_PI_2);
            } else if (op == 1) {
                geo_mirror_x(t.kind, t.real, 3);
                ielem_mirror_x(t.kind, t.integer, 3 * M);
            } else {
                geo_mirror_y(t.kind, t.real, -1);
                ielem_mirror_y(t.kind, t.integer, -M);
            }
            box_t rb{}, want{};
            ibox_t ibx{};
            ASSERT_EQ(elem_box(t.kind, t.real, &rb), 0) << what;
            ASSERT_EQ(ielem_box(t.kind, t.integer, &ibx), 0) << what;
            want = {ibx.min.x / 1e6, ibx.min.y / 1e6, ibx.max.x / 1e6, ibx.max.y / 1e6};
            EXPECT_NEAR(rb.xmin, want.xmin, 2e-6) << what;
            EXPECT_NEAR(rb.ymin, want.ymin, 2e-6) << what;
            EXPECT_NEAR(rb.xmax, want.xmax, 2e-6) << what;
            EXPECT_NEAR(rb.ymax, want.ymax, 2e-6) << what;
            if (t.angle) {
                EXPECT_NEAR(ang_norm(*t.angle), ang_norm(*t.iangle), 1e-6) << what;
            }
        }
        // A rotation by a quarter turn about (1, 2) takes the point (1, 2) to itself and the
        // line's far end (2, 1) to (2, 3); the mirrors reflect about x = 3 and y = -1.
        const pt_t want_end[] = {{2, 3}, {4, 1}, {2, -3}};
        EXPECT_NEAR(l.end.x, want_end[op].x, 1e-12) << op;
        EXPECT_NEAR(l.end.y, want_end[op].y, 1e-12) << op;
        EXPECT_EQ(a.dir, op == 0 ? 1 : -1) << op;
        EXPECT_EQ(ia.dir, op == 0 ? 1 : -1) << op;
    }
}

TEST(TurnTable, KindsWithoutTurnLeaveTheRecordUntouched) {
    for (uint32_t kind : {0u, 4u, 9u, 10u, 11u, 12u, 18u, 19u, 0x7FFFFu}) {
        int32_t payload[8] = {1, 2, 3, 4, 5, 6, 7, 8};
        int32_t before[8];
        std::memcpy(before, payload, sizeof payload);
        geo_rotate(kind, payload, 1, 1, 1);
        geo_mirror_x(kind, payload, 1);
        geo_mirror_y(kind, payload, 1);
        geo_mirror(kind, payload, 1, 1, 3);
        ielem_rotate(kind, payload, 1, 1, 1);
        ielem_mirror_x(kind, payload, 1);
        ielem_mirror_y(kind, payload, 1);
        EXPECT_EQ(std::memcmp(payload, before, sizeof payload), 0) << kind;
    }
    // The kinds only the real form turns leave an integer record alone, and no kind turns a
    // missing record.
    for (uint32_t kind : {uint32_t{ELEM_PATH}, uint32_t{ELEM_ELLARC}}) {
        int32_t payload[8] = {1, 2, 3, 4, 5, 6, 7, 8};
        ielem_rotate(kind, payload, 1, 1, 1);
        ielem_mirror_x(kind, payload, 1);
        EXPECT_EQ(payload[0], 1) << kind;
    }
    for (uint32_t kind : {uint32_t{ELEM_LINE}, uint32_t{ELEM_TEXT}, uint32_t{ELEM_PATH}}) {
        geo_rotate(kind, nullptr, 0, 0, 1);
        ielem_mirror_y(kind, nullptr, 0);
    }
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
