/*
 * Builds loops from aperture geometry requests and compares them with areas worked out separately,
 * from disc and strip formulas or from polygons listed point by point. A test fills a request and
 * passes it to build, which empties the fixture's loop list and refills it through apt_geom_loops;
 * the measuring helpers then read that list. The main helper demands closed counter-clockwise
 * loops and returns their summed area, so direction, closure and size are checked together.
 * Requests that cannot be drawn must still answer status 0, leaving no loops or loops without
 * segments depending on the kind.
 */
#include "engine/layers/apt_shape_geom.h"

#include "engine/base/status.h"
#include "engine/element/elem_area.h"
#include "engine/element/elem_ends.h"
#include "engine/element/loop.h"
#include "engine/element/loop_geom.h"
#include "tests/engine/geometry_expectations.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

namespace {

constexpr double kPi = 3.14159265358979323846;

apt_geom_t request(int32_t kind, double d0, double d1, double d2, double d3, double angle,
                   int32_t spokes) {
    return apt_geom_t{kind, d0, d1, d2, d3, angle, spokes};
}

// Area of a half-line gap of half width w from the centre, cut from a disc of radius r.
double disc_gap_area(double r, double w) {
    // Integrates the chord over the width of the strip, so the rounded end at the arc is included.
    // It needs w <= r, or the root has no real value. A gap across a ring is the difference of two
    // calls: for radii 1 and 0.5 with w = 0.1 it is 0.19967 - 0.09933 = 0.10034.
    return w * std::sqrt(r * r - w * w) + r * r * std::asin(w / r);
}

// Area of a diagonal (45 degree) gap of half width w from the centre, cut from the square of
// half side h: the strip's polygon up to the corner.
double diagonal_gap_area(double h, double w) {
    // The strip's long edges lie s off the diagonal in x and in y, so they meet the square's sides
    // c = 2 * s short of the corner. For h = 1 and w = 0.1 the polygon has 2 * sqrt 2 * h * w - w
    // * w = 0.27284.
    const double s = w / std::sqrt(2.0);
    const double c = w * std::sqrt(2.0);
    const pt_t pts[] = {{s, -s}, {h, h - c}, {h, h}, {h - c, h}, {-s, s}};
    double area = 0;
    EXPECT_EQ(0, parray_area(5, pts, &area));
    return area;
}

class AptShapeGeomTest : public ::testing::Test {
protected:
    void TearDown() override { EXPECT_EQ(0, loops_clear(&loops_)); }

    // Clearing first lets one test build several shapes without adding up their loops. The ASSERT
    // leaves this helper only, not the calling test, so tests go on to check the loop count
    // themselves.
    void build(const apt_geom_t& g) {
        EXPECT_EQ(0, loops_clear(&loops_));
        ASSERT_EQ(apt_geom_loops(&g, &loops_), 0);
    }

    // Every loop is a closed chain running counter-clockwise; the sum of their areas.
    double closed_ccw_area() {
        double total = 0;
        int index = 0;
        for (loop_t* loop = loops_.head; loop; loop = loop->next, ++index) {
            const std::string what = "loop " + std::to_string(index);
            EXPECT_GT(loop->count, 0) << what;
            // The empty loop is already reported as a failure; skipping it keeps head from being
            // read. Tests that expect empty loops look at count instead.
            if (loop->count == 0)
                continue;
            pt_t first{}, end{};
            EXPECT_EQ(0, elem_start(loop->head->elem->flags, loop->head->elem->data, &first));
            pt_t at = first;
            area_acc_t acc;
            EXPECT_EQ(0, area_acc_init(&acc));
            acc.tol = 1e-7;
            for (seg_t* s = loop->head; s; s = s->next) {
                pt_t start{};
                EXPECT_EQ(0, elem_ends(s->elem->flags, s->elem->data, &start, &end));
                expect_pt(start, at.x, at.y, what + " joint", 1e-9);
                at = end;
                EXPECT_EQ(0, area_acc_add(&acc, s->elem));
            }
            expect_pt(end, first.x, first.y, what + " closes", 1e-9);
            // area2 is twice the signed area. The sign is checked loop by loop, because a
            // clockwise loop would otherwise only lower the total.
            EXPECT_GT(acc.area2, 0) << what << " runs counter-clockwise";
            total += acc.area2 / 2;
            EXPECT_EQ(0, area_acc_term(&acc));
        }
        return total;
    }

    std::vector<int> kinds_of(int loop_index) {
        loop_t* loop = loops_.head;
        for (int i = 0; i < loop_index && loop; ++i)
            loop = loop->next;
        std::vector<int> kinds;
        for (seg_t* s = loop ? loop->head : nullptr; s; s = s->next)
            kinds.push_back(static_cast<int>(elem_kind(s->elem->flags)));
        return kinds;
    }

    // Smallest and largest distance of any segment end from the origin.
    void radii(double* lo, double* hi) {
        *lo = 1e300;
        *hi = 0;
        // Measures segment ends and not the points between them, so a line may pass nearer to the
        // origin than lo. Without segments the results stay 1e300 and 0.
        for (loop_t* loop = loops_.head; loop; loop = loop->next)
            for (seg_t* s = loop->head; s; s = s->next) {
                pt_t a{}, b{};
                EXPECT_EQ(0, elem_ends(s->elem->flags, s->elem->data, &a, &b));
                for (pt_t p : {a, b}) {
                    *lo = std::min(*lo, std::hypot(p.x, p.y));
                    *hi = std::max(*hi, std::hypot(p.x, p.y));
                }
            }
    }

    loops_t loops_{};
};

TEST_F(AptShapeGeomTest, RoundThermalPiecesLeaveTheGapsOutOfTheRing) {
    // These are half sizes, while the request takes diameters and the full gap width, hence the
    // factors of 2. Turning the gaps must not change the area: pi * 0.75 - 4 * 0.10034 = 1.9548 at
    // each angle.
    const double r = 1.0, q = 0.5, w = 0.1;
    for (double angle : {0.0, 45.0, 10.0}) {
        build(request(APT_GEOM_ROUND_THERMAL, 2 * r, 2 * q, 0, 2 * w, angle, 4));
        EXPECT_EQ(loops_.count, 4);
        const double gaps = 4 * (disc_gap_area(r, w) - disc_gap_area(q, w));
        EXPECT_NEAR(closed_ccw_area(), kPi * (r * r - q * q) - gaps, 1e-5) << angle;
        EXPECT_EQ(kinds_of(0), (std::vector<int>{ELEM_ARC, ELEM_LINE, ELEM_ARC, ELEM_LINE}));
    }
}

TEST_F(AptShapeGeomTest, RoundThermalWithOneGapAndManyGaps) {
    // One gap opens the ring without splitting it, so a single loop goes round the whole piece.
    build(request(APT_GEOM_ROUND_THERMAL, 2.0, 1.0, 0, 0.2, 0, 1));
    EXPECT_EQ(loops_.count, 1);
    EXPECT_NEAR(closed_ccw_area(), kPi * 0.75 - (disc_gap_area(1.0, 0.1) - disc_gap_area(0.5, 0.1)),
                1e-5);

    // More gaps than the fixed point storage holds.
    build(request(APT_GEOM_ROUND_THERMAL, 20.0, 16.0, 0, 0.1, 0, 40));
    EXPECT_EQ(loops_.count, 40);
    const double gaps = 40 * (disc_gap_area(10.0, 0.05) - disc_gap_area(8.0, 0.05));
    EXPECT_NEAR(closed_ccw_area(), kPi * (100.0 - 64.0) - gaps, 1e-4);
}

TEST_F(AptShapeGeomTest, RoundThermalWithoutGapsIsTwoHalfRings) {
    build(request(APT_GEOM_ROUND_THERMAL, 2.0, 1.0, 0, 0, 0, 0));
    ASSERT_EQ(loops_.count, 2);
    EXPECT_NEAR(closed_ccw_area(), kPi * 0.75, 1e-5);
    box_t upper{}, lower{};
    EXPECT_EQ(0, loop_box(loops_.head, &upper));
    EXPECT_EQ(0, loop_box(loops_.tail, &lower));
    expect_box(upper, -1, 0, 1, 1, "upper", 1e-9);
    expect_box(lower, -1, -1, 1, 0, "lower", 1e-9);
}

TEST_F(AptShapeGeomTest, SmallInnerDiameterIsRaisedToTheGapDiagonal) {
    // The inner diameter 0.1 is below 0.2 * sqrt 2 = 0.2828, the size at which the edges of
    // neighbouring gaps cross. Raised to that, it puts the innermost corners 0.1414 from the
    // centre.
    build(request(APT_GEOM_ROUND_THERMAL, 2.0, 0.1, 0, 0.2, 45, 4));
    double lo = 0, hi = 0;
    radii(&lo, &hi);
    EXPECT_NEAR(lo, 0.2 * 1.41421356 / 2, 1e-9);
    EXPECT_NEAR(hi, 1.0, 1e-9);
}

TEST_F(AptShapeGeomTest, GapsAsWideAsTheRingBuildNothing) {
    // The gap is wider than the outer diameter. build still demands status 0, so this is an empty
    // result and not an error.
    build(request(APT_GEOM_ROUND_THERMAL, 1.0, 0.5, 0, 1.5, 0, 4));
    EXPECT_EQ(loops_.count, 0);
}

TEST_F(AptShapeGeomTest, SquareThermalAtFortyFiveDegrees) {
    const double h = 1.0, k = 0.5, w = 0.1;
    build(request(APT_GEOM_SQUARE_THERMAL, 2 * h, 2 * k, 0, 2 * w, 45, 4));
    EXPECT_EQ(loops_.count, 4);
    const double gaps = 4 * (diagonal_gap_area(h, w) - diagonal_gap_area(k, w));
    EXPECT_NEAR(closed_ccw_area(), 4 * (h * h - k * k) - gaps, 1e-9);
    box_t box{};
    EXPECT_EQ(0, loops_box(&loops_, &box));
    expect_box(box, -h, -h, h, h, "outer square", 1e-9);
}

TEST_F(AptShapeGeomTest, SquareThermalInnerSideFromTheGapWhenTooSmall) {
    // The inner side becomes |d3 / sin 45| = 0.2 * sqrt 2.
    build(request(APT_GEOM_SQUARE_THERMAL, 2.0, 0.1, 0, 0.2, 45, 4));
    ASSERT_EQ(loops_.count, 4);
    double lo = 0, hi = 0;
    radii(&lo, &hi);
    // The gap edges meet the inner square's sides on the axes, 0.1 * sqrt 2 from the centre.
    EXPECT_NEAR(lo, 0.1 * std::sqrt(2.0), 1e-9);
    box_t box{};
    EXPECT_EQ(0, loops_box(&loops_, &box));
    expect_box(box, -1, -1, 1, 1, "outer square", 1e-9);
    // A gap along an axis gives no inner side: nothing is built.
    build(request(APT_GEOM_SQUARE_THERMAL, 2.0, 0.1, 0, 0.2, 0, 4));
    EXPECT_EQ(loops_.count, 0);
}

TEST_F(AptShapeGeomTest, SquareThermalWithoutGapsIsOneFramedLoop) {
    build(request(APT_GEOM_SQUARE_THERMAL, 2.0, 1.0, 0, 0, 0, 0));
    ASSERT_EQ(loops_.count, 1);
    // Outer square counter-clockwise and inner clockwise, joined by a doubled cut: the frame.
    double area = 0;
    // The cut is walked once each way, so its share cancels and the signed area is 4 - 1 = 3.
    ASSERT_EQ(loop_area(loops_.head, 1e-6, &area), 0);
    EXPECT_NEAR(area, 3.0, 1e-9);
    EXPECT_EQ(loops_.head->count, 12); // 5 outer edges, cut, 5 inner edges, cut
}

TEST_F(AptShapeGeomTest, SquareRoundAndRoundSquareThermals) {
    const double h = 1.0, q = 0.5, w = 0.1;
    build(request(APT_GEOM_SQUARE_ROUND_THERMAL, 2 * h, 2 * q, 0, 2 * w, 0, 4));
    EXPECT_EQ(loops_.count, 4);
    // Along an axis the strip reaches the flat outer side with area 2 * w * h = 0.2, less the
    // 0.0993 that already lies in the round hole.
    double gap = 2 * w * h - disc_gap_area(q, w);
    EXPECT_NEAR(closed_ccw_area(), 4 * h * h - kPi * q * q - 4 * gap, 1e-5);

    build(request(APT_GEOM_ROUND_SQUARE_THERMAL, 2 * h, 2 * q, 0, 2 * w, 45, 4));
    EXPECT_EQ(loops_.count, 4);
    gap = disc_gap_area(h, w) - diagonal_gap_area(q, w);
    EXPECT_NEAR(closed_ccw_area(), kPi * h * h - 4 * q * q - 4 * gap, 1e-5);

    build(request(APT_GEOM_ROUND_SQUARE_THERMAL, 2 * h, 2 * q, 0, 0, 0, 0));
    ASSERT_EQ(loops_.count, 2);
    double upper = 0, lower = 0;
    EXPECT_EQ(0, loop_area(loops_.head, 1e-7, &upper));
    EXPECT_EQ(0, loop_area(loops_.tail, 1e-7, &lower));
    EXPECT_NEAR(upper, kPi * h * h / 2 - 2 * q * q, 1e-5);
    EXPECT_NEAR(lower, upper, 1e-9);
}

TEST_F(AptShapeGeomTest, OffsetThermalBladesTurnByQuarters) {
    const double b = 1.0, c = 0.5, d2 = 0.05, g = 0.2;
    build(request(APT_GEOM_OFFSET_THERMAL, 2 * b, 2 * c, d2, g, 0, 0));
    ASSERT_EQ(loops_.count, 4);
    // d2 moves the two gap edges in opposite directions, to 0.15 and 0.05. The blade is an L: 0.95
    // * 0.85 less the notch 0.45 * 0.35 gives 0.65, and four blades make 2.6.
    const double e = g / 2 + d2, f = g / 2 - d2;
    const pt_t blade[] = {{b, e}, {b, b}, {f, b}, {f, c}, {c, c}, {c, e}};
    double blade_area = 0;
    EXPECT_EQ(0, parray_area(6, blade, &blade_area));
    EXPECT_NEAR(closed_ccw_area(), 4 * blade_area, 1e-9);
    pt_t start{};
    EXPECT_EQ(0, elem_start(loops_.head->next->head->elem->flags,
                            loops_.head->next->head->elem->data, &start));
    expect_pt(start, -e, b, "second blade starts a quarter turn on");

    // Gaps that reach the inner square leave four empty blades.
    build(request(APT_GEOM_OFFSET_THERMAL, 2.0, 0.2, 0.1, 0.2, 0, 0));
    // Here e = 0.1 + 0.1 = 0.2 lies beyond the inner half side of 0.1. The count stays four, so
    // code that walks the loops must accept one without segments.
    ASSERT_EQ(loops_.count, 4);
    for (loop_t* loop = loops_.head; loop; loop = loop->next)
        EXPECT_EQ(loop->count, 0);
}

TEST_F(AptShapeGeomTest, CutRoundIsTwoArcsAndTwoFlats) {
    const double r = 1.0, right = 0.5, left = 0.3;
    build(request(APT_GEOM_CUT_ROUND, 2 * r, right, left, 0, 0, 0));
    ASSERT_EQ(loops_.count, 1);
    EXPECT_EQ(kinds_of(0), (std::vector<int>{ELEM_ARC, ELEM_LINE, ELEM_ARC, ELEM_LINE}));
    // Area of the disc beyond a chord at distance a from the centre. right and left are cut
    // depths, so the chords lie at 0.5 and 0.7, remove 0.6142 and 0.2955, and leave 2.2319.
    auto segment = [r](double a) {
        return r * r * std::acos(a / r) - a * std::sqrt(r * r - a * a);
    };
    EXPECT_NEAR(closed_ccw_area(), kPi * r * r - segment(r - right) - segment(r - left), 1e-5);
    box_t box{};
    EXPECT_EQ(0, loops_box(&loops_, &box));
    EXPECT_NEAR(box.xmax, r - right, 1e-9);
    EXPECT_NEAR(box.xmin, -(r - left), 1e-9);

    // A nearly zero cut, a zero cut and one deeper than the disc each leave one loop without
    // segments, unlike the round thermal with too wide a gap, which leaves no loop.
    for (const auto& [d1, d2] : {std::pair{1e-6, 0.3}, std::pair{0.5, 0.0}, std::pair{2.5, 0.3}}) {
        build(request(APT_GEOM_CUT_ROUND, 2 * r, d1, d2, 0, 0, 0));
        ASSERT_EQ(loops_.count, 1);
        EXPECT_EQ(loops_.head->count, 0) << d1 << " " << d2;
    }
}

// The corner a diagonal gap of width g cuts from a border between the outer corner (h, k) and
// the inner corner (i, j), t = g * sqrt 2 along the sides.
double corner_gap_area(double h, double k, double i, double j, double g) {
    // Points set back by t on both sides of a corner are g apart, the width of the gap across the
    // diagonal. For g = 0.4, t is 0.2828, and a border of 0.5 loses 0.4 * 0.7071 = 0.2828.
    const double t = g / 1.41421356;
    const pt_t pts[] = {{h - t, k}, {h, k}, {h, k - t}, {i, j - t}, {i, j}, {i - t, j}};
    double area = 0;
    EXPECT_EQ(0, parray_area(6, pts, &area));
    return area;
}

TEST_F(AptShapeGeomTest, RectangularFramesCutOnTheAxes) {
    // 4 x 2 with a border of 0.5: a frame of area 5, each straight gap 0.5 x 0.4.
    struct Case {
        int32_t spokes;
        int loops;
        int lines;
    };
    // One gap leaves a piece with 5 outer, 5 inner and 2 gap edges; two leave pieces of 3 + 3 + 2,
    // four leave corner pieces of 2 + 2 + 2. A spoke count of 0 is cut like 4.
    for (const Case& c : {Case{1, 1, 12}, Case{2, 2, 8}, Case{4, 4, 6}, Case{0, 4, 6}}) {
        build(request(APT_GEOM_RECT_FRAME, 4.0, 2.0, 0.5, 0.4, 0, c.spokes));
        ASSERT_EQ(loops_.count, c.loops) << c.spokes;
        EXPECT_EQ(loops_.head->count, c.lines) << c.spokes;
        const int gaps = c.spokes == 1 || c.spokes == 2 ? c.spokes : 4;
        EXPECT_NEAR(closed_ccw_area(), 5.0 - gaps * 0.2, 1e-12) << c.spokes;
    }
    // A quarter turn counts as no turn for four gaps of kind 6 only.
    build(request(APT_GEOM_RECT_FRAME, 4.0, 2.0, 0.5, 0.4, 90, 4));
    EXPECT_NEAR(closed_ccw_area(), 5.0 - 0.8, 1e-12);
    // A border wider than half the frame builds nothing.
    build(request(APT_GEOM_RECT_FRAME, 4.0, 2.0, 1.1, 0.4, 0, 1));
    EXPECT_EQ(loops_.count, 0);
}

TEST_F(AptShapeGeomTest, FramesCutAtTheCornersWhenTurned) {
    const double corner = corner_gap_area(2.0, 1.0, 1.5, 0.5, 0.4);
    for (int32_t spokes : {1, 2, 4}) {
        build(request(APT_GEOM_RECT_FRAME, 4.0, 2.0, 0.5, 0.4, 45, spokes));
        EXPECT_EQ(loops_.count, spokes == 4 ? 4 : 1 + (spokes == 2)) << spokes;
        EXPECT_NEAR(closed_ccw_area(), 5.0 - spokes * corner, 1e-9) << spokes;
    }
    // Kind 7 asks four turned gaps to leave half of each inner side: 0.4 / sqrt 2 > 0.25.
    build(request(APT_GEOM_RECT_FRAME2, 4.0, 2.0, 0.5, 0.4, 45, 4));
    EXPECT_EQ(loops_.count, 0);
    // 0.3 / sqrt 2 = 0.2121 stays below the limit of 0.25, so this frame is built.
    build(request(APT_GEOM_RECT_FRAME2, 4.0, 2.0, 0.5, 0.3, 45, 4));
    EXPECT_NEAR(closed_ccw_area(), 5.0 - 4 * corner_gap_area(2.0, 1.0, 1.5, 0.5, 0.3), 1e-9);
}

TEST_F(AptShapeGeomTest, SquareFrame) {
    build(request(APT_GEOM_SQUARE_FRAME, 2.0, 1.0, 0, 0.2, 0, 1));
    ASSERT_EQ(loops_.count, 1);
    EXPECT_NEAR(closed_ccw_area(), 3.0 - 0.5 * 0.2, 1e-12);
    // Thirty degrees also moves the gaps to the corners: 3 - 4 * 0.1414 = 2.4343.
    build(request(APT_GEOM_SQUARE_FRAME, 2.0, 1.0, 0, 0.2, 30, 4));
    EXPECT_NEAR(closed_ccw_area(), 3.0 - 4 * corner_gap_area(1.0, 1.0, 0.5, 0.5, 0.2), 1e-9);
    // The inner side must be wider than the gap's diagonal.
    build(request(APT_GEOM_SQUARE_FRAME, 2.0, 0.28, 0, 0.2, 0, 4));
    EXPECT_EQ(loops_.count, 0);
}

TEST_F(AptShapeGeomTest, ClearAndArgumentChecks) {
    apt_geom_t g = request(APT_GEOM_CUT_ROUND, 1, 2, 3, 4, 5, 6);
    ASSERT_EQ(apt_geom_clear(&g), 0);
    EXPECT_EQ(g.kind, APT_GEOM_CUT_ROUND);
    EXPECT_EQ(g.d0 + g.d1 + g.d2 + g.d3 + g.angle, 0.0);
    EXPECT_EQ(g.spokes, 0);
    EXPECT_EQ(apt_geom_clear(nullptr), ST_BAD_ARG);
    EXPECT_EQ(apt_geom_loops(nullptr, &loops_), ST_BAD_ARG);
    EXPECT_EQ(apt_geom_loops(&g, nullptr), ST_BAD_ARG);
    // Kind 11 answers status 0 and builds nothing, whereas a null request or a null list is a bad
    // argument.
    build(request(11, 2, 1, 0, 0.1, 0, 4));
    EXPECT_EQ(loops_.count, 0);
}

} // namespace
