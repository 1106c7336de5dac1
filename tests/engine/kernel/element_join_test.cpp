/*
 * Exercises elem_join, which brings the end of one element and the start of the next to a common
 * point. The tests build elements on the stack, pass a gap limit and read two output pointers,
 * whose null state tells the outcome: the inputs themselves, adjusted elements, one merged line or
 * nothing. Giving up also returns 0, so the outputs have to be looked at as well as the status.
 */
#include "engine/kernel/element_join.h"

#include "engine/element/angles.h"
#include "engine/element/arc.h"
#include "engine/element/point_distance.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

const line_t* as_line(const elem_t* e) {
    return static_cast<const line_t*>(e->data);
}

const arc_t* as_arc(const elem_t* e) {
    return static_cast<const arc_t*>(e->data);
}

TEST(ElemJoin, MeetingElementsComeBackUncopied) {
    line_t a{{0, 0}, {1, 0}};
    line_t b{{1, 0.0000005}, {1, 1}};
    elem_t ea{ELEM_LINE, &a}, eb{ELEM_LINE, &b};
    const elem_t* o1 = nullptr;
    const elem_t* o2 = nullptr;
    ASSERT_EQ(elem_join(&ea, &eb, 0.1, &o1, &o2), 0);
    EXPECT_EQ(o1, &ea);
    EXPECT_EQ(o2, &eb);
}

TEST(ElemJoin, RefusesMissingArguments) {
    line_t a{{0, 0}, {1, 0}};
    elem_t ea{ELEM_LINE, &a};
    // Starts non-null, so the null found later proves that a refused call clears the output it was
    // given.
    const elem_t* o = &ea;
    EXPECT_EQ(elem_join(&ea, &ea, 0.1, nullptr, &o), ST_BAD_ARG);
    EXPECT_EQ(elem_join(&ea, &ea, 0.1, &o, nullptr), ST_BAD_ARG);
    EXPECT_EQ(o, nullptr);
    EXPECT_EQ(elem_join(&ea, nullptr, 0.1, &o, &o), ST_BAD_ARG);
}

struct LineLineCase {
    const char* name;
    line_t a;
    line_t b;
    double gap;
    int outputs; // 0 none, 1 a merged line, 2 both
    pt_t joint;  // the joint, or the merged line's end
};

class LineLineJoin : public testing::TestWithParam<LineLineCase> {};

TEST_P(LineLineJoin, MeetsMergesOrGivesUp) {
    const LineLineCase& c = GetParam();
    line_t a = c.a, b = c.b;
    elem_t ea{ELEM_LINE, &a}, eb{ELEM_LINE, &b};
    const elem_t* o1 = nullptr;
    const elem_t* o2 = nullptr;
    ASSERT_EQ(elem_join(&ea, &eb, c.gap, &o1, &o2), 0);
    // For one output the sum does not tell which pointer is set; the code below reads o1, so a
    // merged line has to come back there.
    ASSERT_EQ((o1 != nullptr) + (o2 != nullptr), c.outputs);
    if (c.outputs == 0)
        return;
    EXPECT_EQ(as_line(o1)->start.x, a.start.x);
    EXPECT_NEAR(as_line(o1)->end.x, c.joint.x, 1e-9);
    EXPECT_NEAR(as_line(o1)->end.y, c.joint.y, 1e-9);
    if (c.outputs == 2) {
        // Exact equality: both elements carry the same joint, not two roundings of it.
        EXPECT_EQ(as_line(o2)->start.x, as_line(o1)->end.x);
        EXPECT_EQ(as_line(o2)->end.y, b.end.y);
    }
    EXPECT_EQ(a.end.x, c.a.end.x); // the inputs stay as they were
}

const double k_two_deg = 2.0 * K_PI / 180.0;

// The first case joins with a limit of 0 although the ends are about 0.71 apart, because the
// carriers cross at (1.5, 0). The collinear ends are 0.05 apart, so 0.1 merges them and 0.01 gives
// nothing. The last joint is the mean of (1, 0) and (1.1, 0.001).
INSTANTIATE_TEST_SUITE_P(
    Cases, LineLineJoin,
    testing::Values(
        LineLineCase{
            "ExtendedToTheCrossing", {{0, 0}, {1, 0}}, {{1.5, 0.5}, {1.5, 2}}, 0.0, 2, {1.5, 0}},
        LineLineCase{"CollinearMerged", {{0, 0}, {1, 0}}, {{1.05, 0}, {2, 0}}, 0.1, 1, {2, 0}},
        LineLineCase{"CollinearTooFar", {{0, 0}, {1, 0}}, {{1.05, 0}, {2, 0}}, 0.01, 0, {}},
        // nearly collinear: the carriers cross far away, the middle of the gap is cheaper
        LineLineCase{"NearlyCollinearMeetsMidway",
                     {{0, 0}, {1, 0}},
                     {{1.1, 0.001}, {1.1 + std::cos(k_two_deg), 0.001 + std::sin(k_two_deg)}},
                     0.1,
                     2,
                     {1.05, 0.0005}}),
    [](const testing::TestParamInfo<LineLineCase>& i) { return i.param.name; });

TEST(LineArcJoin, NearerOfTwoCrossingsIsTaken) {
    // the line's carrier crosses the unit circle at x = -0.6 and x = 0.6 (y = 0.8)
    line_t l{{-2, 0.8}, {0.55, 0.8}};
    arc_t a;
    EXPECT_EQ(0, arc_make({0.62, std::sqrt(1 - 0.62 * 0.62)}, {-1, 0}, {0, 0}, 1, &a));
    elem_t el{ELEM_LINE, &l}, ea{ELEM_ARC, &a};
    const elem_t* o1 = nullptr;
    const elem_t* o2 = nullptr;
    ASSERT_EQ(elem_join(&el, &ea, 0.1, &o1, &o2), 0);
    ASSERT_NE(o1, nullptr);
    ASSERT_NE(o2, nullptr);
    EXPECT_NEAR(as_line(o1)->end.x, 0.6, 1e-9);
    EXPECT_NEAR(as_arc(o2)->start.x, 0.6, 1e-9);
    EXPECT_NEAR(as_arc(o2)->radius, 1.0, 1e-9);
    EXPECT_EQ(as_arc(o2)->end.x, -1.0);
}

TEST(ArcLineJoin, ArcEndMeetsTheLineStart) {
    arc_t a;
    EXPECT_EQ(0, arc_make({1, 0}, {std::cos(1.5), std::sin(1.5)}, {0, 0}, 1, &a));
    line_t l{{-0.05, 1}, {-2, 1}}; // along the tangent at the top
    elem_t ea{ELEM_ARC, &a}, el{ELEM_LINE, &l};
    const elem_t* o1 = nullptr;
    const elem_t* o2 = nullptr;
    ASSERT_EQ(elem_join(&ea, &el, 0.1, &o1, &o2), 0);
    ASSERT_NE(o1, nullptr);
    // The tolerance is wide because at a tangent a rounding error e in the distance moves the
    // touching point by about the square root of 2e.
    EXPECT_NEAR(as_arc(o1)->end.x, 0, 1e-6);
    EXPECT_NEAR(as_arc(o1)->end.y, 1, 1e-6);
    EXPECT_NEAR(as_line(o2)->start.x, 0, 1e-6);
    EXPECT_EQ(as_line(o2)->end.x, -2.0);
}

TEST(ArcArcJoin, CirclesApartMeetMidGapOnTheLineOfCentres) {
    // unit circles whose centres lie 2.02 apart; the first arc ends and the second starts next
    // to the line of centres
    arc_t a;
    EXPECT_EQ(0, arc_make({0, -1}, {std::cos(-0.02), std::sin(-0.02)}, {0, 0}, 1, &a));
    arc_t b;
    const pt_t c2{2.02, 0};
    EXPECT_EQ(0, arc_make({c2.x - std::cos(0.02), std::sin(0.02)}, {c2.x, 1}, c2, -1, &b));
    elem_t ea{ELEM_ARC, &a}, eb{ELEM_ARC, &b};
    const elem_t* o1 = nullptr;
    const elem_t* o2 = nullptr;
    ASSERT_EQ(elem_join(&ea, &eb, 0.05, &o1, &o2), 0);
    ASSERT_NE(o1, nullptr);
    ASSERT_NE(o2, nullptr);
    // The circles leave a gap of 2.02 - 2 = 0.02, within the limit of 0.05; its middle lies 0.01
    // outside both.
    EXPECT_NEAR(as_arc(o1)->end.x, 1.01, 1e-9);
    EXPECT_NEAR(as_arc(o1)->end.y, 0, 1e-9);
    EXPECT_NEAR(as_arc(o2)->start.x, 1.01, 1e-9);
}

TEST(ArcArcJoin, FarApartGivesNothing) {
    arc_t a;
    EXPECT_EQ(0, arc_make({0, -1}, {1, 0}, {0, 0}, 1, &a));
    arc_t b;
    EXPECT_EQ(0, arc_make({4, 0}, {5, 1}, {5, 0}, -1, &b));
    elem_t ea{ELEM_ARC, &a}, eb{ELEM_ARC, &b};
    const elem_t* o1 = &ea;
    const elem_t* o2 = &ea;
    ASSERT_EQ(elem_join(&ea, &eb, 0.05, &o1, &o2), 0);
    EXPECT_EQ(o1, nullptr);
    EXPECT_EQ(o2, nullptr);
}

TEST(ElemJoin, OtherKindsAreLeftAlone) {
    pt_t p{5, 5};
    line_t l{{0, 0}, {1, 0}};
    elem_t ep{ELEM_POINT, &p}, el{ELEM_LINE, &l};
    const elem_t* o1 = &el;
    const elem_t* o2 = &el;
    // The limit of 10 exceeds the 6.4 from the line's end to the point, so the kind, not the
    // distance, rules out a join.
    ASSERT_EQ(elem_join(&el, &ep, 10, &o1, &o2), 0);
    EXPECT_EQ(o1, nullptr);
    EXPECT_EQ(o2, nullptr);
}

} // namespace
