/*
 * Tests how arcs are built and how they are turned into lists of points. The constructors are
 * compared bit for bit with reference results put together from the separate angle, distance and
 * circle functions, over fixed edge cases and seeded random arcs, and their padding is checked as
 * well. The point tests mostly go through make, which expects a valid arc, and points_of, which
 * counts first and fills afterwards. They cover points on a grid of angles counted from 0, points
 * stepped from the arc's own start, and the merging of near duplicates.
 */
#include "engine/element/arc.h"

#include "engine/element/angles.h"
#include "engine/element/arc_directed.h"
#include "engine/element/circle_three_points.h"
#include "engine/element/point_distance.h"

#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <cstring>
#include <random>
#include <vector>

namespace {

// For arguments that must give a valid arc. A failed status is recorded but does not stop the
// test, so the caller then goes on with whatever arc_make left in the record.
arc_t make(pt_t s, pt_t e, pt_t c, int32_t dir) {
    arc_t a;
    EXPECT_EQ(arc_make(s, e, c, dir, &a), 0);
    return a;
}

// Each point function is called twice: a null buffer asks for the count alone, then a buffer of
// that size is filled. With grid set, inner points lie at multiples of the step from angle 0;
// without it they are counted from the start angle.
std::vector<pt_t> points_of(const arc_t& a, double step, bool grid = true) {
    int32_t n = 0;
    if (grid)
        arc_to_points(a, step, &n, nullptr);
    else
        EXPECT_EQ(0, arc_to_points_rel(a, step, &n, nullptr));
    std::vector<pt_t> pts(n);
    int32_t filled = 0;
    if (grid)
        arc_to_points(a, step, &filled, pts.data());
    else
        EXPECT_EQ(0, arc_to_points_rel(a, step, &filled, pts.data()));
    EXPECT_EQ(filled, n); // counting and filling agree
    return pts;
}

// The painters fill a buffer of one point per step of a whole turn plus eight in one call: no
// arc, whichever its ends, direction or sweep, gives more points than that.
TEST(ArcToPoints, NoArcGivesMoreThanOnePointPerStepOfATurnPlusEight) {
    for (double step : {0.7, 0.25, 0.1, 0.013, 1e-3})
        for (int32_t dir : {1, -1})
            for (int32_t i = 0; i < 24; ++i)
                for (int32_t j = 0; j < 24; ++j) {
                    // The small offsets put ends just beside the multiples of 15 degrees. For i ==
                    // j the ends are at most 2 * 3e-7 = 6e-7 apart, within the 1e-6 per axis that
                    // still makes a closed arc.
                    double a0 = i * K_2PI / 24 + 1e-7 * (i % 3);
                    double a1 = j * K_2PI / 24 - 1e-7 * (j % 2);
                    const arc_t a = make({2 * std::cos(a0), 2 * std::sin(a0)},
                                         {2 * std::cos(a1), 2 * std::sin(a1)}, {0, 0}, dir);
                    int32_t n = 0;
                    arc_to_points(a, step, &n, nullptr);
                    // For a step of 0.7 the limit is 8 + 8 = 16 points. Raising the number of
                    // points an arc can give would overrun buffers sized by this rule.
                    ASSERT_LE(n, static_cast<int32_t>(K_2PI / step) + 8)
                        << "step " << step << " from " << i << " to " << j << " dir " << dir;
                }
}

TEST(ArcMake, FullCircleMidIsOppositeTheStart) {
    const arc_t a = make({3, 0}, {3, 0}, {1, 0}, 1);
    // The middle point is the start mirrored through the centre, 2 * 1 - 3 = -1, with no sine or
    // cosine involved, so exact comparison holds.
    EXPECT_EQ(a.mid.x, -1.0);
    EXPECT_EQ(a.mid.y, 0.0);
    EXPECT_EQ(a.start_angle, a.end_angle);
    EXPECT_EQ(a.radius, 2.0);
}

TEST(ArcMake, RadiusIsTheNearerEndAndMidFollowsTheDirection) {
    const arc_t ccw = make({1.0000004, 0}, {0, 1}, {0, 0}, 1);
    EXPECT_EQ(ccw.radius, 1.0);
    EXPECT_NEAR(ccw.mid.x, std::sqrt(0.5), 1e-12);
    EXPECT_NEAR(ccw.mid.y, std::sqrt(0.5), 1e-12);
    const arc_t cw = make({1, 0}, {0, 1.0000004}, {0, 0}, -1);
    EXPECT_EQ(cw.radius, 1.0);
    // Clockwise from 0 to pi/2 covers three quarters of the circle, so the middle lies at 5pi/4,
    // where both coordinates are negative.
    EXPECT_NEAR(cw.mid.x, -std::sqrt(0.5), 1e-12);
    EXPECT_NEAR(cw.mid.y, -std::sqrt(0.5), 1e-12);
    EXPECT_NEAR(cw.end_angle, K_PI_2, 1e-12);
}

TEST(ArcMake, AngleJustBelowFullTurnIsStoredAsZero) {
    // The start points 1e-11 below the x axis. Adding a turn to that angle would store a value
    // just under 2pi; exactly 0 is expected instead.
    const arc_t a = make({1, -1e-11}, {0, 1}, {0, 0}, 1);
    EXPECT_EQ(a.start_angle, 0.0);
}

TEST(ArcMake, FailuresLeaveTheStartFill) {
    arc_t a;
    EXPECT_EQ(arc_make({1, 0}, {0, 1}, {0, 0}, 0, &a), ST_BAD_ARG);
    // A radius of -1 marks a record that was not completed. The middle point holds a copy of the
    // start, and both angles stay 0.
    EXPECT_EQ(a.radius, -1.0);
    EXPECT_EQ(a.mid.x, 1.0);
    EXPECT_EQ(arc_make({0, 0}, {0, 1}, {0, 0}, 1, &a), ST_BAD_ARG); // start at the centre
    EXPECT_EQ(a.start_angle, 0.0);
    EXPECT_EQ(a.radius, -1.0);
}

// arc_make (and arc_make_directed given the ends' directions) as the composition it is of the
// angle, normalisation and distance functions: the ends' angles about the centre
// (pt_angle_about, then ang_norm), the nearer end's distance (pt_dist), the middle point on the
// circle at the mean angle in the arc's sense (pt_on_circle) or opposite the start when the arc
// is closed. Bit for bit, field by field, with the status and the failure's record, on the axis
// rule's edges, closed arcs, ends at the centre, bad directions, non-finite points and random
// arcs of a board's scale.
TEST(ArcMake, IsTheCompositionOfTheAngleAndDistanceFunctions) {
    struct arc_case_t {
        pt_t start, end, centre;
        int32_t dir;
    };
    // The points at 9.9e-7 and 1.01e-6 fall on either side of 1e-6 from an axis. Directions 0 and
    // 3 are both invalid, and the NaN and infinite coordinates check that status and fields still
    // agree when no sensible arc exists.
    std::vector<arc_case_t> cases = {
        {{3, 0}, {0, 3}, {0, 0}, 1},
        {{3, 0}, {0, 3}, {0, 0}, -1},
        {{1, 1}, {1, 1}, {0, 0}, 1},
        {{3, 0}, {0, 2.999}, {0, 0}, -1},
        {{1, 9.9e-7}, {-1, -9.9e-7}, {0, 0}, 1},
        {{1e-6, 1}, {-1.01e-6, -1}, {0, 0}, -1},
        {{1, -1e-11}, {0, 1}, {0, 0}, 1},
        {{5e-7, 5e-7}, {1, 0}, {0, 0}, 1},
        {{1, 0}, {4e-7, -3e-7}, {0, 0}, 1},
        {{1, 0}, {0, 1}, {0, 0}, 0},
        {{1, 0}, {0, 1}, {0, 0}, 3},
        {{1e300, 2}, {-3, 1e300}, {0, 0}, 1},
        {{std::nan(""), 0}, {0, 1}, {0, 0}, 1},
        {{1, 0}, {0, 1}, {HUGE_VAL, 0}, -1},
    };
    // The fixed seed repeats the same arcs on every run with a given standard library, so a
    // failing case can be reproduced. The distributions may give other values under another
    // library.
    std::mt19937_64 random(20270102);
    std::uniform_real_distribution<double> coordinate(-150.0, 150.0);
    std::uniform_real_distribution<double> angle(-K_PI, K_PI);
    std::uniform_real_distribution<double> radius(1e-4, 20.0);
    for (int i = 0; i < 100000; ++i) {
        const pt_t c{coordinate(random), coordinate(random)};
        const double r = radius(random);
        const double from = angle(random);
        // Every seventh arc ends in the direction it starts from, which random angles would
        // practically never produce.
        const double to = i % 7 == 0 ? from : angle(random);
        // Every third arc has its end slightly further out than its start, so the choice of the
        // nearer end matters. At radius 20 the shift is 2e-6, so where both directions are equal
        // the ends fall on either side of the 1e-6 limit for a closed arc.
        const double stretch = i % 3 == 0 ? 1.0 + 1e-7 : 1.0;
        cases.push_back({{c.x + r * std::cos(from), c.y + r * std::sin(from)},
                         {c.x + stretch * r * std::cos(to), c.y + stretch * r * std::sin(to)},
                         c,
                         i % 2 ? 1 : -1});
    }
    // Comparing bytes tells 0.0 from -0.0 and lets a NaN match an identical NaN, neither of which
    // == would do.
    auto same = [](double a, double b) { return std::memcmp(&a, &b, sizeof a) == 0; };
    for (const arc_case_t& c : cases) {
        // This is what a failure must leave behind: the given points, the start again as middle
        // point, radius -1 and zero angles. The steps below overwrite it only once the direction
        // and both angles have been accepted.
        arc_t want = {c.start, c.start, c.end, c.centre, -1.0, c.dir, 0.0, 0.0};
        double sa = 0.0;
        double ea = 0.0;
        // The order fixes which failure is reported when several apply: direction first, then the
        // start, then the end.
        int32_t want_st = chk_dir(c.dir);
        if (want_st == 0)
            want_st = pt_angle_about(c.centre, c.start, &sa);
        if (want_st == 0)
            want_st = pt_angle_about(c.centre, c.end, &ea);
        if (want_st == 0) {
            const double r1 = pt_dist(c.centre.x, c.centre.y, c.start.x, c.start.y);
            const double r2 = pt_dist(c.centre.x, c.centre.y, c.end.x, c.end.y);
            want.radius = r1 < r2 ? r1 : r2;
            want.start_angle = ang_norm(sa);
            want.end_angle = ang_norm(ea);
            // a and b run counter-clockwise whatever the direction, so a clockwise arc swaps its
            // ends. From 3pi/2 to pi/2 counter-clockwise, b becomes 5pi/2 and the mean 2pi, on the
            // arc; without the added turn the mean would be pi, on the opposite side. The loop
            // also ends for a NaN, since the comparison is then false.
            double a = c.dir == 1 ? want.start_angle : want.end_angle;
            double b = c.dir == 1 ? want.end_angle : want.start_angle;
            while (b < a)
                b += K_2PI;
            // Closure is judged from the points, not from the angles, because two almost equal
            // angles could also belong to a very short arc. Both coordinates must be within 1e-6.
            if (std::fabs(c.start.x - c.end.x) < 1e-6 && std::fabs(c.start.y - c.end.y) < 1e-6)
                want.mid = {2.0 * c.centre.x - c.start.x, 2.0 * c.centre.y - c.start.y};
            else
                pt_on_circle(c.centre, want.radius, (a + b) / 2.0, &want.mid);
        }
        arc_t got{};
        ASSERT_EQ(arc_make(c.start, c.end, c.centre, c.dir, &got), want_st);
        // The fields are listed one by one so that padding does not enter the comparison. The
        // direction converts to double without loss, so one array can hold them all.
        const double got_fields[] = {got.start.x,  got.start.y, got.mid.x,         got.mid.y,
                                     got.end.x,    got.end.y,   got.centre.x,      got.centre.y,
                                     got.radius,   double(got.dir), got.start_angle, got.end_angle};
        const double want_fields[] = {want.start.x, want.start.y, want.mid.x,       want.mid.y,
                                      want.end.x,   want.end.y,   want.centre.x,    want.centre.y,
                                      want.radius,  double(want.dir), want.start_angle, want.end_angle};
        for (size_t f = 0; f < sizeof got_fields / sizeof got_fields[0]; ++f)
            ASSERT_TRUE(same(got_fields[f], want_fields[f]))
                << "field " << f << " of the arc from (" << c.start.x << ", " << c.start.y
                << ") to (" << c.end.x << ", " << c.end.y << ") about (" << c.centre.x << ", "
                << c.centre.y << ") dir " << c.dir;
        // Given the ends' directions as vec_angle finds them, arc_make_directed makes the same.
        double raw_s = 0.0;
        double raw_e = 0.0;
        // An end without a direction leaves nothing to pass on, so such cases are skipped. Cases
        // with a bad dir but valid angles do go on, and arc_make_directed must report the same
        // status and leave the same fields.
        if (pt_angle_about(c.centre, c.start, &raw_s) != 0 ||
            pt_angle_about(c.centre, c.end, &raw_e) != 0)
            continue;
        arc_t directed{};
        ASSERT_EQ(arc_make_directed(c.start, c.end, c.centre, c.dir, raw_s, raw_e, &directed),
                  want_st);
        const double directed_fields[] = {
            directed.start.x,  directed.start.y,       directed.mid.x,          directed.mid.y,
            directed.end.x,    directed.end.y,         directed.centre.x,       directed.centre.y,
            directed.radius,   double(directed.dir),   directed.start_angle,    directed.end_angle};
        for (size_t f = 0; f < sizeof got_fields / sizeof got_fields[0]; ++f)
            ASSERT_TRUE(same(directed_fields[f], want_fields[f])) << "directed, field " << f;
    }
}

// The constructors write the record's fields and nothing else: its padding keeps what the
// caller's record held, so that records made into zeroed pieces compare byte for byte.
TEST(ArcMake, WritesTheFieldsAndLeavesThePadding) {
    struct make_case_t {
        pt_t start, end, centre;
        int32_t dir;
    };
    const make_case_t cases[] = {
        {{3, 0}, {0, 3}, {0, 0}, 1},  // made
        {{1, 1}, {1, 1}, {0, 0}, -1}, // closed
        {{0, 0}, {0, 1}, {0, 0}, 1},  // an end at the centre
        {{1, 0}, {0, 1}, {0, 0}, 0},  // a bad direction
    };
    for (const make_case_t& c : cases)
        for (int kind = 0; kind < 3; ++kind) {
            // kind 0 is arc_make, 1 is arc_make_ends and 2 is arc_make_directed. The fill pattern
            // is nonzero, so a constructor that cleared the whole record would be noticed.
            arc_t got;
            std::memset(&got, 0xA5, sizeof got);
            arc_t want = got;
            double sa = 0.0, ea = 0.0;
            // For the case with an end at the centre there is no angle to pass on, so kind 2 falls
            // back to arc_make.
            const bool directed = kind == 2 && pt_angle_about(c.centre, c.start, &sa) == 0 &&
                                  pt_angle_about(c.centre, c.end, &ea) == 0;
            // A second record supplies the expected field values. For kind 2 it comes from
            // arc_make, so the fields of the two constructors are compared too; for the others the
            // same constructor fills both records. Statuses are ignored because failing cases must
            // keep the padding as well.
            arc_t made{};
            if (kind == 1) {
                (void)arc_make_ends(c.start, c.end, c.centre, c.dir, &got);
                (void)arc_make_ends(c.start, c.end, c.centre, c.dir, &made);
            } else if (directed) {
                (void)arc_make_directed(c.start, c.end, c.centre, c.dir, sa, ea, &got);
                (void)arc_make(c.start, c.end, c.centre, c.dir, &made);
            } else {
                (void)arc_make(c.start, c.end, c.centre, c.dir, &got);
                (void)arc_make(c.start, c.end, c.centre, c.dir, &made);
            }
            // The fields are copied singly, since assigning the whole record could bring its
            // padding along and spoil the expected pattern.
            want.start = made.start;
            want.mid = made.mid;
            want.end = made.end;
            want.centre = made.centre;
            want.radius = made.radius;
            want.dir = made.dir;
            want.start_angle = made.start_angle;
            want.end_angle = made.end_angle;
            EXPECT_EQ(std::memcmp(&got, &want, sizeof got), 0)
                << "constructor " << kind << ", dir " << c.dir;
        }
}

TEST(ArcFromThreePoints, KeepsTheMiddlePointAndRawAngles) {
    arc_t a;
    ASSERT_EQ(arc_from_3pts({0, -1}, {1, 0}, {0, 1}, &a), 0);
    EXPECT_EQ(a.dir, 1);
    EXPECT_EQ(a.mid.x, 1.0);
    EXPECT_NEAR(a.radius, 1.0, 1e-12);
    // The point straight below the centre gets 3pi/2, where a plain atan2 would give -pi/2.
    EXPECT_EQ(a.start_angle, K_3PI_2); // axis rule, not -pi/2
    EXPECT_EQ(arc_from_3pts({0, 0}, {1, 1}, {2, 2}, &a), ST_NO_RESULT);
    // The record held a good arc of radius 1 before this call, so -1 shows that a failure
    // overwrites it.
    EXPECT_EQ(a.radius, -1.0);
    EXPECT_EQ(a.centre.x, 0.0);
}

// The arc through three points is the circle through them (circle_from_3pts) with the radius to
// its start and its ends' angles about the centre as pt_angle_about gives them, bit for bit:
// on points on the axes about the centre (the angles' axis rule), closed, collinear and random
// triples of a board's scale.
TEST(ArcFromThreePoints, IsTheCircleThroughThemWithItsEndsAngles) {
    // Besides the axis points there are triples whose last point repeats the first exactly or
    // within 5e-7, one that is collinear, one that misses being collinear by 1e-9, and one on a
    // circle of radius about 1e-3.
    std::vector<std::array<pt_t, 3>> triples = {
        {{{0, -1}, {1, 0}, {0, 1}}},        {{{1, 0}, {0, 1}, {-1, 0}}},
        {{{-1, 0}, {0, -1}, {1, 0}}},       {{{2, 1}, {1, 2}, {2, 1}}},
        {{{2, 1}, {1, 2}, {2, 1 + 5e-7}}},  {{{0, 0}, {1, 1}, {2, 2}}},
        {{{0, 0}, {1, 1 + 1e-9}, {2, 2}}},  {{{1e-3, 0}, {0, 1e-3}, {-1e-3, 1e-7}}},
    };
    std::mt19937_64 random(20270103);
    std::uniform_real_distribution<double> coordinate(-50.0, 150.0);
    std::uniform_real_distribution<double> step(-2.0, 2.0);
    for (int k = 0; k < 20000; ++k) {
        const pt_t s{coordinate(random), coordinate(random)};
        // Every fifth triple is squeezed to within 0.002 of its first point on each axis, far from
        // the origin, where differences of coordinates lose the most digits.
        const double reach = k % 5 == 0 ? 1e-3 : 1.0;
        triples.push_back({{s,
                            {s.x + reach * step(random), s.y + reach * step(random)},
                            {s.x + reach * step(random), s.y + reach * step(random)}}});
    }
    for (const auto& t : triples) {
        pt_t centre{};
        int32_t dir = 1;
        const int32_t want_status = circle_from_3pts(t[0], t[1], t[2], &centre, &dir);
        arc_t a{};
        // The status has to match for failing triples too; the geometry is compared only where a
        // circle exists.
        ASSERT_EQ(arc_from_3pts(t[0], t[1], t[2], &a), want_status);
        if (want_status != 0)
            continue;
        double sa = 0.0;
        double ea = 0.0;
        ASSERT_EQ(pt_angle_about(centre, t[0], &sa), 0);
        ASSERT_EQ(pt_angle_about(centre, t[2], &ea), 0);
        EXPECT_EQ(std::memcmp(&a.centre, &centre, sizeof centre), 0);
        EXPECT_EQ(a.dir, dir);
        // The radius is measured to the start. Rounding can make the distances to the other two
        // points differ in the last bits, which this exact comparison would notice.
        EXPECT_EQ(a.radius, pt_dist(centre.x, centre.y, t[0].x, t[0].y));
        EXPECT_EQ(std::memcmp(&a.start_angle, &sa, sizeof sa), 0);
        EXPECT_EQ(std::memcmp(&a.end_angle, &ea, sizeof ea), 0);
    }
}

TEST(ArcToPoints, SmallArcWithoutGridAngleGivesItsEnds) {
    const arc_t a =
        make({std::cos(0.01), std::sin(0.01)}, {std::cos(0.02), std::sin(0.02)}, {0, 0}, 1);
    // The nearest multiples of pi/4 are 0 and 0.785, both outside 0.01 to 0.02, so no inner point
    // is added.
    const auto pts = points_of(a, K_PI / 4);
    ASSERT_EQ(pts.size(), 2u);
    EXPECT_EQ(pts[0].x, a.start.x);
    EXPECT_EQ(pts[1].y, a.end.y);
}

TEST(ArcToPoints, FullCircleIsAClosedList) {
    const arc_t a = make({2, 1}, {2, 1}, {1, 1}, 1);
    const auto pts = points_of(a, K_PI_2);
    // Four steps of a quarter turn give five points because the start is repeated at the end. The
    // third lies at angle pi, where x = 1 - 1 = 0.
    ASSERT_EQ(pts.size(), 5u);
    EXPECT_EQ(pts.front().x, 2.0);
    EXPECT_EQ(pts.back().x, 2.0);
    EXPECT_NEAR(pts[2].x, 0.0, 1e-12);
}

TEST(ArcToPoints, ArcsOnOneCircleShareGridPointsAcrossZero) {
    const double r = 5.0;
    auto at = [&](double t) { return pt_t{r * std::cos(t), r * std::sin(t)}; };
    const arc_t a = make(at(-0.5), at(0.5), {0, 0}, 1);
    const arc_t b = make(at(-0.3), at(0.7), {0, 0}, 1);
    // The step is about 0.196. The first arc holds the multiples -2 to 2 inside its ends and the
    // second -1 to 3, so they share -1 to 2.
    const double step = K_2PI / 32;
    const auto pa = points_of(a, step);
    const auto pb = points_of(b, step);
    // Inner points of both lie on multiples of the step from angle 0, so they coincide.
    int shared = 0;
    for (size_t i = 1; i + 1 < pa.size(); ++i)
        for (size_t j = 1; j + 1 < pb.size(); ++j)
            if (std::fabs(pa[i].x - pb[j].x) < 1e-12 && std::fabs(pa[i].y - pb[j].y) < 1e-12)
                ++shared;
    EXPECT_EQ(shared, 4); // angles -step, 0, step, 2 step
    EXPECT_NEAR(std::atan2(pa[1].y, pa[1].x), -2 * step, 1e-9);
}

TEST(ArcToPoints, ClockwiseRunsFromStartToEndThroughDecreasingGridAngles) {
    const arc_t a = make({0, 1}, {1, 0}, {0, 0}, -1);
    const auto pts = points_of(a, K_PI / 8);
    // Both ends plus the grid angles 3pi/8, pi/4 and pi/8.
    ASSERT_EQ(pts.size(), 5u);
    EXPECT_EQ(pts.front().y, 1.0);
    EXPECT_EQ(pts.back().x, 1.0);
    EXPECT_NEAR(std::atan2(pts[1].y, pts[1].x), 3 * K_PI / 8, 1e-12);
    EXPECT_NEAR(std::atan2(pts[3].y, pts[3].x), K_PI / 8, 1e-12);
}

TEST(ArcToPoints, GridPointNearTheEndIsReplacedByTheEnd) {
    // The end lies 1e-6 past the grid angle pi/2. Keeping both points would leave a segment of
    // almost no length, so the end takes the place of the grid point.
    const arc_t a = make({1, 0}, {std::cos(K_PI_2 + 1e-6), std::sin(K_PI_2 + 1e-6)}, {0, 0}, 1);
    const auto pts = points_of(a, K_PI_2);
    ASSERT_EQ(pts.size(), 2u);
    const auto fine = points_of(a, 0.0); // a step of 0 means pi/32
    // A quarter turn has 16 steps of pi/32, which makes 17 points with the last again replaced by
    // the end; an extra point there would make 18.
    EXPECT_EQ(fine.size(), 17u);
}

TEST(ArcToPoints, StepCountsAreChecked) {
    const arc_t a = make({1, 0}, {0, 1}, {0, 0}, 1);
    int32_t n = 77;
    EXPECT_EQ(arc_to_points_n(a, 0, &n, nullptr), ST_BAD_ARG);
    // A rejected step count leaves the caller's count untouched.
    EXPECT_EQ(n, 77);
    EXPECT_EQ(arc_to_points_rel_n(a, 1, &n, nullptr), ST_BAD_ARG); // a whole turn never advances
    EXPECT_EQ(arc_to_points_rel_n(a, 8, &n, nullptr), 0);
    // Eight steps per turn are 45 degrees each, so the quarter arc has its start, one inner point
    // and its end.
    EXPECT_EQ(n, 3);
}

TEST(ArcToPointsRel, StepsCountFromTheStartAngle) {
    const arc_t a =
        make({std::cos(0.1), std::sin(0.1)}, {std::cos(0.75), std::sin(0.75)}, {0, 0}, 1);
    const auto pts = points_of(a, 0.3, false);
    // The points lie at 0.1, 0.4, 0.7 and 0.75; the last step is shorter because the arc stops at
    // its end.
    ASSERT_EQ(pts.size(), 4u);
    EXPECT_NEAR(std::atan2(pts[1].y, pts[1].x), 0.4, 1e-12);
    EXPECT_NEAR(std::atan2(pts[2].y, pts[2].x), 0.7, 1e-12);
    arc_t never_done = a;
    // A radius of -1 is what a failed arc_make leaves. The points are then just the two stored
    // ends, with no stepping in between.
    never_done.radius = -1.0;
    EXPECT_EQ(points_of(never_done, 0.3, false).size(), 2u);
}

TEST(PointPush, NearDuplicatesReplaceTheLastPoint) {
    pt_t pts[3];
    // The returned count must be passed to the next call, and 0 starts a new list. No buffer size
    // is passed, so the caller has to provide the room; three places are enough for the four
    // pushes here because one of them replaces a point.
    int32_t n = pts_push(pts, {0, 0}, 0);
    n = pts_push(pts, {1, 1}, n);
    n = pts_push(pts, {1 + 2e-6, 1}, n);
    EXPECT_EQ(n, 2);
    EXPECT_EQ(pts[1].x, 1 + 2e-6);
    // The remembered point stayed (1, 1): a point 2.01e-6 beyond the first is new.
    n = pts_push(pts, {1 + 2.02e-6, 1}, n);
    // The stored point has moved to 1 + 2e-6, only 2e-8 from the new one, so a comparison with the
    // array would have replaced it again. Measuring from the point first added keeps a row of tiny
    // moves from sliding along without ever adding a point.
    EXPECT_EQ(n, 3);
}

} // namespace
