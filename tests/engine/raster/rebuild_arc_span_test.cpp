// The rebuild's on-arc test (rebuild_arc_span.h) against the position test it stands for
// (`arc_point_where` below code 3): the same answer on a table of points either side of each
// bound it adds or keeps (the point tolerance at the ends, the axis rule, the margin about the
// sweep's start, its end and a whole turn, the series' fold, the test's snap near the start),
// for chords, closed arcs, both directions and values that are not finite, and on many random
// points on arcs of a board's scale, crowded about the ends of their sweeps, some with stored
// angles a little off their end points. The near direction itself is checked against atan2.
#include "engine/raster/rebuild_arc_span.h"

#include "engine/element/angles.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <ostream>
#include <random>

namespace {

// The direction's promised distance from atan2.
constexpr double NEAR_BOUND = 2e-8;

// An arc about `centre` of radius r from angle `from` to `to` (as stored: the end points are
// put on the circle at those angles, the angles kept as given), drawn in `dir`.
arc_t arc_at(pt_t centre, double r, double from, double to, int32_t dir) {
    arc_t a{};
    a.centre = centre;
    a.radius = r;
    a.dir = dir;
    a.start_angle = from;
    a.end_angle = to;
    pt_on_circle(centre, r, from, &a.start);
    pt_on_circle(centre, r, to, &a.end);
    pt_on_circle(centre, r, (from + to) / 2, &a.mid);
    return a;
}

pt_t on_circle(const arc_t& a, double angle) {
    pt_t p{};
    pt_on_circle(a.centre, a.radius, angle, &p);
    return p;
}

void expect_as_test(const arc_t& a, pt_t p, const char* name) {
    EXPECT_EQ(rbld_arc_holds(a, p), rbld_arc_holds_by_test(a, p))
        << name << ": " << p.x << ", " << p.y << " on the arc from " << a.start_angle << " to "
        << a.end_angle << " (" << a.dir << ")";
}

TEST(RebuildArcSpan, TheNearDirectionKeepsWithinItsBoundOfAtan2) {
    const double angles[] = {0.0,
                             1e-9,
                             0.39,
                             std::atan(RBLD_ATAN_FOLD) - 1e-12,
                             std::atan(RBLD_ATAN_FOLD) + 1e-12,
                             K_PI / 4 - 1e-12,
                             K_PI / 4,
                             K_PI / 4 + 1e-12,
                             1.2,
                             K_PI_2 - 1e-9};
    for (const double a : angles)
        for (int quarter = 0; quarter < 4; ++quarter) {
            const double turn = a + quarter * K_PI_2;
            const double dx = std::cos(turn), dy = std::sin(turn);
            EXPECT_NEAR(rbld_direction_near(dx, dy), std::atan2(dy, dx), NEAR_BOUND)
                << a << " in quarter " << quarter;
        }
    // The fold's two sides of the argument itself, and the series' ends 0 and 1.
    for (const double t : {0.0, RBLD_ATAN_FOLD, std::nextafter(RBLD_ATAN_FOLD, 1.0), 1.0})
        EXPECT_NEAR(rbld_atan_unit(t), std::atan(t), NEAR_BOUND) << t;
    std::mt19937_64 random(20270102);
    std::uniform_real_distribution<double> turn(-K_PI, K_PI);
    std::uniform_real_distribution<double> scale(-6.0, 3.0);
    for (int k = 0; k < 200000; ++k) {
        const double a = turn(random);
        const double r = std::pow(10.0, scale(random));
        const double dx = r * std::cos(a), dy = r * std::sin(a);
        ASSERT_NEAR(rbld_direction_near(dx, dy), std::atan2(dy, dx), NEAR_BOUND) << k;
    }
}

struct span_case_t {
    const char* name;
    arc_t arc;
    pt_t p;
};

TEST(RebuildArcSpan, TheTestsAnswerEitherSideOfEveryBound) {
    const double inf = std::numeric_limits<double>::infinity();
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const double m = RBLD_SPAN_MARGIN;
    const pt_t c{12.5, -3.25};
    const double r = 10.0; // the margin spans 1e-5 here, beyond the point tolerance
    const arc_t ccw = arc_at(c, r, 0.4, 2.1, 1);
    const arc_t cw = arc_at(c, r, 2.1, 0.4, -1);
    const arc_t wide = arc_at(c, r, 5.9, 5.9 + 2 * K_PI - 3e-6, 1);
    const arc_t thin = arc_at(c, r, 1.0, 1.0 + 1.5e-6, 1);
    const arc_t across = arc_at(c, r, 5.5, 0.7, 1); // the sweep passes angle 0
    arc_t closed = ccw;
    closed.end = closed.start;
    arc_t chord = ccw;
    chord.radius = -1;
    arc_t no_angle = ccw;
    no_angle.end_angle = nan;
    arc_t far_angles = ccw;
    far_angles.start_angle += 1e6 * K_2PI;
    far_angles.end_angle -= 3e5 * K_2PI;
    arc_t bad_dir = ccw;
    bad_dir.dir = 0;
    arc_t stale = ccw; // its end moved off the end angle by more than the margin
    stale.end = on_circle(ccw, 2.1 + 1e-3);
    // Where the series lies farthest below atan (an argument just under the fold), an arc wide
    // enough that a hair of turn is beyond the point tolerance: its end there, a point 1e-8
    // rad beyond it (the near direction alone would put it inside) and its start there.
    const double worst = std::atan(RBLD_ATAN_FOLD);
    const arc_t large_to = arc_at(c, 500.0, worst - 0.5, worst - 1e-8, 1);
    const arc_t large_from = arc_at(c, 500.0, worst + 1e-8, worst + 0.5, 1);
    const span_case_t cases[] = {
        {"a hair beyond an end where the series is farthest off", large_to,
         on_circle(large_to, worst)},
        {"a hair before a start where the series is farthest off", large_from,
         on_circle(large_from, worst)},
        {"inside the sweep", ccw, on_circle(ccw, 1.3)},
        {"outside the sweep", ccw, on_circle(ccw, 4.0)},
        {"at the start", ccw, ccw.start},
        {"within the point tolerance of the start", ccw, {ccw.start.x + 9e-7, ccw.start.y}},
        {"just beyond the point tolerance of the start", ccw, {ccw.start.x + 1.1e-6, ccw.start.y}},
        {"within the point tolerance of the end", ccw, {ccw.end.x, ccw.end.y - 9e-7}},
        {"half the margin inside the start", ccw, on_circle(ccw, 0.4 + m / 2)},
        {"twice the margin inside the start", ccw, on_circle(ccw, 0.4 + 2 * m)},
        {"half the margin before the start", ccw, on_circle(ccw, 0.4 - m / 2)},
        {"twice the margin before the start", ccw, on_circle(ccw, 0.4 - 2 * m)},
        {"within the test's snap after the start (at the start)", ccw, on_circle(ccw, 0.4 + 5e-11)},
        {"half the margin inside the end", ccw, on_circle(ccw, 2.1 - m / 2)},
        {"twice the margin inside the end", ccw, on_circle(ccw, 2.1 - 2 * m)},
        {"half the margin beyond the end", ccw, on_circle(ccw, 2.1 + m / 2)},
        {"twice the margin beyond the end", ccw, on_circle(ccw, 2.1 + 2 * m)},
        {"clockwise, inside", cw, on_circle(cw, 1.3)},
        {"clockwise, outside", cw, on_circle(cw, 3.0)},
        {"clockwise, twice the margin beyond its end", cw, on_circle(cw, 0.4 - 2 * m)},
        {"clockwise, half the margin inside its start", cw, on_circle(cw, 2.1 - m / 2)},
        {"nearly a whole turn, in its gap", wide, on_circle(wide, 5.9 - 1.5e-6)},
        {"nearly a whole turn, inside", wide, on_circle(wide, 2.0)},
        {"nearly a whole turn, twice the margin short of a turn", wide,
         on_circle(wide, 5.9 - 2 * m)},
        {"a sweep under the margin, on it", thin, on_circle(thin, 1.0 + 7e-7)},
        {"a sweep under the margin, beyond it", thin, on_circle(thin, 1.0 + 4e-6)},
        {"a sweep over angle 0, inside", across, on_circle(across, 0.1)},
        {"a sweep over angle 0, outside", across, on_circle(across, 3.0)},
        {"a sweep over angle 0, at angle 0", across, on_circle(across, 0.0)},
        {"on the axis rule's horizontal", ccw, {c.x - r, c.y + 5e-7}},
        {"just beyond the axis rule's horizontal", ccw, {c.x - r, c.y + 2e-6}},
        {"on the axis rule's vertical", ccw, {c.x + 5e-7, c.y + r}},
        {"just beyond the axis rule's vertical", ccw, {c.x - 2e-6, c.y + r}},
        {"off the circle, inside the sweep", ccw, {c.x + 0.1, c.y + 0.3}},
        {"at the fold of the series", ccw, on_circle(ccw, std::atan(RBLD_ATAN_FOLD))},
        {"a closed arc", closed, on_circle(ccw, 4.0)},
        {"a chord", chord, {(ccw.start.x + ccw.end.x) / 2, (ccw.start.y + ccw.end.y) / 2}},
        {"a chord, off it", chord, on_circle(ccw, 1.3)},
        {"an end angle at no number", no_angle, on_circle(ccw, 1.3)},
        {"angles many turns away", far_angles, on_circle(ccw, 1.3)},
        {"angles many turns away, outside", far_angles, on_circle(ccw, 4.0)},
        {"a direction neither way", bad_dir, on_circle(ccw, 1.3)},
        {"an end moved off its angle, between them", stale, on_circle(ccw, 2.1 + 5e-4)},
        {"an infinite point", ccw, {inf, c.y}},
        {"a point at no number", ccw, {nan, c.y + r}},
    };
    for (const span_case_t& k : cases)
        expect_as_test(k.arc, k.p, k.name);
}

// Arcs of a board's scale (radii from a hundredth to tens of millimetres, sweeps from a hair to
// a whole turn, both ways); points anywhere on the circle, and every other one within 1e-4 rad
// of an end of the sweep at a random scale, so that the margin's both sides are crossed often;
// every seventh arc's stored angles a little off its end points.
TEST(RebuildArcSpan, TheTestsAnswerOnRandomPoints) {
    std::mt19937_64 random(20270104);
    std::uniform_real_distribution<double> coordinate(-80.0, 120.0);
    std::uniform_real_distribution<double> scale(-2.0, 1.5);
    std::uniform_real_distribution<double> turn(-2 * K_2PI, 2 * K_2PI);
    std::uniform_real_distribution<double> sweep(0.0, K_2PI);
    std::uniform_real_distribution<double> near(-1e-4, 1e-4);
    std::uniform_real_distribution<double> fine(-9.0, -4.0);
    std::uniform_real_distribution<double> stale(-1e-5, 1e-5);
    for (int k = 0; k < 300000; ++k) {
        const pt_t c{coordinate(random), coordinate(random)};
        const double r = std::pow(10.0, scale(random));
        const double from = turn(random);
        const double to = from + (k % 11 == 0 ? 1e-6 * sweep(random) : sweep(random));
        arc_t a = arc_at(c, r, from, to, k % 2 == 0 ? 1 : -1);
        if (a.dir == -1)
            std::swap(a.start, a.end), std::swap(a.start_angle, a.end_angle);
        if (k % 7 == 0) {
            a.start_angle += stale(random);
            a.end_angle += stale(random);
        }
        double angle = turn(random);
        if (k % 2 == 1) {
            const double end = k % 4 == 1 ? from : to;
            angle = end + (k % 8 < 4 ? near(random)
                                     : std::copysign(std::pow(10.0, fine(random)), near(random)));
        }
        const pt_t p = on_circle(a, angle);
        ASSERT_EQ(rbld_arc_holds(a, p), rbld_arc_holds_by_test(a, p))
            << k << ": angle " << angle << " on " << a.start_angle << " .. " << a.end_angle << " ("
            << a.dir << ")";
    }
}

} // namespace
