/*
 * Checks joining two lines, circles or arcs into one element. The answer is a pointer: null when
 * they do not merge, the input itself when it can stand for both, or a new element spanning the
 * two. Status 0 covers all three, so the pointer has to be looked at as well. Missing arguments
 * give ST_BAD_ARG instead.
 */
#include "engine/kernel/elem_merge.h"

#include "engine/element/angles.h"
#include "engine/element/arc.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

constexpr double deg = K_PI / 180.0;

// Angles wrap through the cosine and sine, so from 180 to 20 degrees sweeps 200 degrees
// counter-clockwise across direction 0.
arc_t ccw_arc(double r, double from_deg, double to_deg) {
    arc_t a;
    const pt_t c{0, 0};
    EXPECT_EQ(0, arc_make({r * std::cos(from_deg * deg), r * std::sin(from_deg * deg)},
                          {r * std::cos(to_deg * deg), r * std::sin(to_deg * deg)}, c, 1, &a));
    return a;
}

struct LineCase {
    const char* name;
    line_t a;
    line_t b;
    double tol;
    int expect; // 0 none, 1 the first, 2 the second, 3 a new segment
    // Read only when expect is 3; the other cases leave it empty.
    line_t span;
};

class LineMerge : public testing::TestWithParam<LineCase> {};

TEST_P(LineMerge, PicksTheCoveringLineOrTheSpan) {
    const LineCase& c = GetParam();
    elem_t a{ELEM_LINE, const_cast<line_t*>(&c.a)};
    elem_t b{ELEM_LINE, const_cast<line_t*>(&c.b)};
    // Address 1 is neither null nor one of the inputs, so a call that leaves the output untouched
    // cannot pass cases 0 to 2.
    const elem_t* out = reinterpret_cast<const elem_t*>(1);
    ASSERT_EQ(elem_merge(&a, &b, c.tol, &out), 0);
    switch (c.expect) {
    case 0:
        EXPECT_EQ(out, nullptr);
        break;
    case 1:
        EXPECT_EQ(out, &a);
        break;
    case 2:
        EXPECT_EQ(out, &b);
        break;
    default: {
        // These have to be ASSERTs: the lines after them read through out, which must not happen
        // with null.
        ASSERT_NE(out, nullptr);
        ASSERT_NE(out, &a);
        ASSERT_NE(out, &b);
        EXPECT_EQ(out->flags, ELEM_LINE);
        const line_t* l = static_cast<const line_t*>(out->data);
        EXPECT_DOUBLE_EQ(l->start.x, c.span.start.x);
        EXPECT_DOUBLE_EQ(l->start.y, c.span.start.y);
        EXPECT_DOUBLE_EQ(l->end.x, c.span.end.x);
        EXPECT_DOUBLE_EQ(l->end.y, c.span.end.y);
    }
    }
}

INSTANTIATE_TEST_SUITE_P(
    Cases, LineMerge,
    testing::Values(
        LineCase{"Overlapping", {{0, 0}, {5, 0}}, {{3, 0}, {10, 0}}, 0.0, 3, {{0, 0}, {10, 0}}},
        LineCase{"SecondInsideFirst", {{0, 0}, {10, 0}}, {{2, 0}, {5, 0}}, 0.0, 1, {}},
        LineCase{"ReversedFirstCovers", {{10, 0}, {0, 0}}, {{2, 0}, {5, 0}}, 0.0, 1, {}},
        LineCase{"FirstInsideSecond", {{2, 0}, {5, 0}}, {{0, 0}, {10, 0}}, 0.0, 2, {}},
        LineCase{
            "CollinearAcrossAGap", {{0, 0}, {5, 0}}, {{6, 0}, {10, 0}}, 0.0, 3, {{0, 0}, {10, 0}}},
        LineCase{"SpanRunsUpwardsWhateverTheInputs",
                 {{0, 5}, {0, 0}},
                 {{0, 10}, {0, 3}},
                 0.0,
                 3,
                 {{0, 0}, {0, 10}}},
        LineCase{"ParallelApart", {{0, 0}, {10, 0}}, {{0, 0.5}, {10, 0.5}}, 0.1, 0, {}},
        LineCase{"ParallelWithinTolerance",
                 {{0, 0}, {10, 0}},
                 {{0, 0.05}, {12, 0.05}},
                 0.1,
                 3,
                 {{0, 0}, {12, 0.05}}},
        LineCase{"Crossing", {{0, 0}, {10, 0}}, {{5, -5}, {5, 5}}, 0.0, 0, {}}),
    [](const testing::TestParamInfo<LineCase>& info) { return info.param.name; });

TEST(ElemMerge, MixedAndUnsupportedKindsNeverMerge) {
    line_t l{{0, 0}, {1, 0}};
    arc_t a = ccw_arc(1, 0, 90);
    circle_t c{1, {0, 0}, 1};
    pt_t p{0, 0};
    elem_t el{ELEM_LINE, &l}, ea{ELEM_ARC, &a}, ec{ELEM_CIRCLE, &c}, ep{ELEM_POINT, &p};
    const elem_t* pairs[][2] = {{&el, &ea}, {&ea, &el}, {&ea, &ec},
                                {&ec, &ea}, {&el, &ec}, {&ep, &ep}};
    for (auto& pair : pairs) {
        // Preset to a real element, so the null must be written by the call. The wide tolerance of
        // 1.0 shows that the kinds decide here, since even a point paired with itself is refused.
        const elem_t* out = &el;
        EXPECT_EQ(elem_merge(pair[0], pair[1], 1.0, &out), 0);
        EXPECT_EQ(out, nullptr);
    }
}

TEST(ElemMerge, RefusesMissingArguments) {
    line_t l{{0, 0}, {1, 0}};
    elem_t e{ELEM_LINE, &l};
    const elem_t* out = &e;
    EXPECT_EQ(elem_merge(&e, &e, 0, nullptr), ST_BAD_ARG);
    EXPECT_EQ(elem_merge(nullptr, &e, 0, &out), ST_BAD_ARG);
    // Besides the error status, the output is cleared, so a caller who ignores the status does not
    // go on with an old pointer.
    EXPECT_EQ(out, nullptr);
    const line_t* lout = &l;
    EXPECT_EQ(line_merge(&l, nullptr, 0, &lout), ST_BAD_ARG);
    EXPECT_EQ(lout, nullptr);
}

TEST(CircleMerge, RadiusAndCentreWithinTolerance) {
    circle_t a{1, {0, 0}, 5.0};
    circle_t b{1, {0, 0}, 5.05};
    const circle_t* out = nullptr;
    ASSERT_EQ(circle_merge(&a, &b, 0.1, &out), 0);
    // The radii differ by 0.05, within 0.1, and the first circle is returned as it is, not an
    // average of the two.
    EXPECT_EQ(out, &a);
    ASSERT_EQ(circle_merge(&a, &b, 0.01, &out), 0);
    EXPECT_EQ(out, nullptr);
    // Equal radii are not enough: the centres are 0.2 apart, over the tolerance of 0.1.
    circle_t moved{1, {0.2, 0}, 5.0};
    ASSERT_EQ(circle_merge(&a, &moved, 0.1, &out), 0);
    EXPECT_EQ(out, nullptr);
}

TEST(ArcMerge, ArcInsideAnotherGivesTheLargerOne) {
    arc_t big = ccw_arc(5, 0, 120);
    arc_t small = ccw_arc(5, 30, 60);
    // The smaller arc goes first, so the answer must come from comparing the arcs and not from
    // their order.
    elem_t a{ELEM_ARC, &small}, b{ELEM_ARC, &big};
    const elem_t* out = nullptr;
    ASSERT_EQ(elem_merge(&a, &b, 0.0, &out), 0);
    EXPECT_EQ(out, &b);
}

// 0 to 60 and 40 to 100 degrees share 40 to 60, so the union runs from the start of the first to
// the end of the second.
TEST(ArcMerge, OverlappingArcsGiveTheirUnion) {
    arc_t a = ccw_arc(5, 0, 60);
    arc_t b = ccw_arc(5, 40, 100);
    elem_t ea{ELEM_ARC, &a}, eb{ELEM_ARC, &b};
    const elem_t* out = nullptr;
    ASSERT_EQ(elem_merge(&ea, &eb, 0.0, &out), 0);
    ASSERT_NE(out, nullptr);
    ASSERT_EQ(out->flags, ELEM_ARC);
    const arc_t* m = static_cast<const arc_t*>(out->data);
    EXPECT_NEAR(m->start.x, a.start.x, 1e-9);
    EXPECT_NEAR(m->start.y, a.start.y, 1e-9);
    EXPECT_NEAR(m->end.x, b.end.x, 1e-9);
    EXPECT_NEAR(m->end.y, b.end.y, 1e-9);
    EXPECT_NEAR(m->radius, 5.0, 1e-9);
    EXPECT_EQ(m->dir, 1);
}

struct ArcPairCase {
    const char* name;
    double r1, from1, to1; // counter-clockwise arcs about the origin, degrees
    double r2, from2, to2;
    double tol;
};

class ArcMergeRefused : public testing::TestWithParam<ArcPairCase> {};

// Arcs need a real overlap: 0 to 60 and 60 to 100 degrees only touch and are refused, while lines
// merge even across a gap.
TEST_P(ArcMergeRefused, GivesNoElement) {
    const ArcPairCase& c = GetParam();
    arc_t a = ccw_arc(c.r1, c.from1, c.to1);
    arc_t b = ccw_arc(c.r2, c.from2, c.to2);
    const arc_t* out = &a;
    ASSERT_EQ(arc_merge(&a, &b, c.tol, &out), 0);
    EXPECT_EQ(out, nullptr);
}

// An overlap across the direction 0 is refused: the middle of the candidate comes from the
// plain mean of the overlap's angles (195 degrees), so the candidate runs the long way round.
INSTANTIATE_TEST_SUITE_P(Cases, ArcMergeRefused,
                         testing::Values(ArcPairCase{"SharingAnEnd", 5, 0, 60, 5, 60, 100, 0.0},
                                         ArcPairCase{"Disjoint", 5, 0, 30, 5, 90, 120, 0.0},
                                         ArcPairCase{"OtherRadius", 5, 0, 30, 6, 10, 50, 0.1},
                                         ArcPairCase{"OverlapAcrossDirectionZero", 5, 350, 20, 5,
                                                     10, 40, 0.0}),
                         [](const testing::TestParamInfo<ArcPairCase>& i) { return i.param.name; });

// The second arc runs from 180 through 0 to 20, so it overlaps the first at both ends and together
// they cover the full turn. The result then starts at angle 0, (5, 0), with its middle opposite at
// (-5, 0).
TEST(ArcMergeSpan, ArcsClosingTheCircleGiveTheWholeCircle) {
    arc_t a = ccw_arc(5, 0, 200);
    arc_t b = ccw_arc(5, 180, 20);
    const arc_t* span = arc_merge_span(&a, &b);
    ASSERT_NE(span, nullptr);
    EXPECT_NEAR(span->start.x, 5.0, 1e-12);
    EXPECT_NEAR(span->mid.x, -5.0, 1e-12);
    EXPECT_EQ(span->start_angle, 0.0);
    EXPECT_EQ(span->dir, 1);
}

TEST(ArcMergeSpan, ClockwiseInputsGiveTheUnionInCounterClockwiseOrder) {
    arc_t a = ccw_arc(5, 0, 60);
    arc_t b = ccw_arc(5, 40, 100);
    // Swapping the ends and their angles and turning the sign of dir gives the same curve run
    // clockwise. The middle point is the same either way, so it stays.
    arc_t ra = a, rb = b;
    std::swap(ra.start, ra.end);
    std::swap(ra.start_angle, ra.end_angle);
    ra.dir = -1;
    std::swap(rb.start, rb.end);
    std::swap(rb.start_angle, rb.end_angle);
    rb.dir = -1;
    // The clockwise inputs still give 0 to 100 degrees counter-clockwise, so the direction of the
    // inputs is not kept.
    const arc_t* span = arc_merge_span(&ra, &rb);
    ASSERT_NE(span, nullptr);
    EXPECT_NEAR(span->start.x, 5.0, 1e-9);
    EXPECT_NEAR(span->end.x, b.end.x, 1e-9);
    EXPECT_EQ(span->dir, 1);
}

} // namespace
