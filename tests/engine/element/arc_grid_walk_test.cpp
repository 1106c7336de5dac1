// arc_to_points' walk of the grid angles held against its plain form: every angle k * step
// tested against the sweep's ends and the turn's wrap one by one, its cosine and sine computed
// directly, every point pushed with the merge test. The walk stores most points without the
// test and checks fewer bounds; the points must be the same, bit for bit, in number and order.

#include "engine/element/angles.h"
#include "engine/element/arc.h"
#include "engine/element/elem_reverse.h"
#include "engine/element/grid_angles.h"
#include "engine/element/point_match.h"
#include "engine/raster/vex_forms.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <random>
#include <thread>
#include <vector>

namespace {

// pts_push's rule against a remembered point.
int32_t plain_push(std::vector<pt_t>* pts, pt_t p, pt_t* last) {
    const auto n = static_cast<int32_t>(pts->size());
    if (n > 0 && std::fabs(last->x - p.x) < 2.01e-6 && std::fabs(last->y - p.y) < 2.01e-6) {
        pts->back() = p;
        return n;
    }
    pts->push_back(p);
    *last = p;
    return n + 1;
}

std::vector<pt_t> plain_ccw(const arc_t& arc, double step) {
    const double s = ang_norm(arc.start_angle);
    double e = ang_norm(arc.end_angle);
    if (std::fabs(s - e) < 1e-10)
        e = s + K_2PI;
    while (e < s)
        e += K_2PI;
    std::vector<pt_t> pts;
    pt_t last{};
    auto emit = [&](double t) {
        const pt_t p = arc.radius > 0.0 ? pt_t{arc.centre.x + arc.radius * std::cos(t),
                                               arc.centre.y + arc.radius * std::sin(t)}
                                        : pt_t{arc.centre.x + 0.0, arc.centre.y + 0.0};
        if (pts.empty() && !pt_match(p, arc.start))
            plain_push(&pts, arc.start, &last);
        plain_push(&pts, p, &last);
    };
    const long below = static_cast<long>((s - 1e-6) / step) - 2;
    bool wrapped = false;
    for (long k = below > 0 ? below : 0;; ++k) {
        const double t = static_cast<double>(k) * step;
        if (!(t < e + 1e-6))
            break;
        if (!wrapped && t >= K_2PI - 1e-6) {
            e -= K_2PI;
            wrapped = true;
            k = -1;
            continue;
        }
        if (wrapped || t >= s - 1e-6)
            emit(t);
    }
    if (pts.empty())
        plain_push(&pts, arc.start, &last);
    plain_push(&pts, arc.end, &last);
    return pts;
}

std::vector<pt_t> plain_points(arc_t arc, double step) {
    if (step < 1e-6)
        step = K_PI / 32.0;
    if (arc.dir == 1) {
        std::vector<pt_t> pts = plain_ccw(arc, step);
        pts.front() = arc.start;
        pts.back() = arc.end;
        return pts;
    }
    arc_t reversed = arc;
    (void)arc_reverse(&reversed);
    std::vector<pt_t> pts = plain_ccw(reversed, step);
    std::vector<pt_t> back(pts.rbegin(), pts.rend());
    back.front() = arc.start;
    back.back() = arc.end;
    return back;
}

// The walk's VEX form (arc_to_points_vex) is held to the plain walk as well, where the
// processor has it.
const bool kVex = rast_vex_available();

void expect_walk_is_plain(const arc_t& a, double step, const char* what) {
    const std::vector<pt_t> want = plain_points(a, step);
    for (const bool vex : {false, true}) {
        if (vex && !kVex)
            continue;
        const auto walk = vex ? arc_to_points_vex : arc_to_points;
        int32_t counted = 0;
        walk(a, step, &counted, nullptr);
        std::vector<pt_t> got(static_cast<size_t>(counted) + 1);
        int32_t n = 0;
        walk(a, step, &n, got.data());
        ASSERT_EQ(counted, n) << what << (vex ? " (vex)" : "");
        ASSERT_EQ(static_cast<size_t>(n), want.size())
            << what << (vex ? " (vex)" : "") << ": radius " << a.radius << " step " << step
            << " angles " << a.start_angle << " " << a.end_angle << " dir " << a.dir;
        EXPECT_EQ(std::memcmp(got.data(), want.data(), want.size() * sizeof(pt_t)), 0)
            << what << (vex ? " (vex)" : "") << ": radius " << a.radius << " step " << step;
    }
}

arc_t arc_at(pt_t centre, double r, double from, double to, int32_t dir) {
    arc_t a{};
    const pt_t s{centre.x + r * std::cos(from), centre.y + r * std::sin(from)};
    const pt_t e{centre.x + r * std::cos(to), centre.y + r * std::sin(to)};
    EXPECT_EQ(arc_make(s, e, centre, dir, &a), 0);
    return a;
}

// Arcs whose ends lie on, just before and just past grid angles (the start's and end's merges),
// across angle 0 (the wrap), closed, on radii either side of the bound below which the walk
// tests every point, at a board's coordinates and far out, both ways round.
TEST(ArcGridWalk, GivesThePlainWalksPoints) {
    const double steps[] = {K_PI / 32, 0.05, 1e-3, 3e-4, 0.0, K_PI_2, 2.0};
    const double radii[] = {5e-3, 9.99e-3, 1e-2, 1.0001e-2, 0.2, 1.5, 40.0};
    const pt_t centres[] = {{0, 0}, {123.456, -78.9}, {-3.3e7, 9.9e7}, {2e8, 0}};
    const double nudges[] = {0.0, 1e-7, -1e-7, 1e-6, -1e-6, 3e-6, -3e-6};
    for (double step : steps)
        for (double r : radii)
            for (const pt_t& c : centres)
                for (double nudge : nudges)
                    for (int32_t dir : {1, -1}) {
                        const double grid = step > 1e-6 ? step : K_PI / 32;
                        expect_walk_is_plain(arc_at(c, r, 3 * grid + nudge, 9 * grid - nudge, dir),
                                             step, "grid ends");
                        expect_walk_is_plain(arc_at(c, r, -2 * grid + nudge, grid + nudge, dir),
                                             step, "across zero");
                        expect_walk_is_plain(arc_at(c, r, nudge, nudge, dir), step, "closed");
                        expect_walk_is_plain(arc_at(c, r, 0.3 + nudge, 0.3, dir), step, "short");
                    }
}

TEST(ArcGridWalk, GivesThePlainWalksPointsOnRandomArcs) {
    std::mt19937_64 random(20270101);
    std::uniform_real_distribution<double> coordinate(-200.0, 200.0);
    std::uniform_real_distribution<double> angle(-7.0, 7.0);
    std::uniform_real_distribution<double> exponent(-4.0, 2.0);
    for (int i = 0; i < 50000; ++i) {
        const pt_t c{coordinate(random), coordinate(random)};
        const double r = std::pow(10.0, exponent(random));
        const double step = K_2PI / static_cast<double>(4 + random() % 400);
        expect_walk_is_plain(arc_at(c, r, angle(random), angle(random), random() % 2 ? 1 : -1),
                             step, "random");
        if (HasFatalFailure())
            return;
    }
}

// Starts on the walk's own threshold for every grid angle of a turn: k * step + 1e-6 and its
// neighbouring doubles, so that the first angle the walk takes is the one the start's rounded
// quotient by the step lands on or just past.
TEST(ArcGridWalk, GivesThePlainWalksPointsFromEveryGridAngle) {
    const arc_t base = arc_at({1.5, -2.5}, 0.75, 0.1, 2.0, 1);
    for (double step : {K_PI / 32, 0.05, 0.013, 1e-3, 1e-6 + 1e-9})
        for (int64_t k = 0; static_cast<double>(k) * step < K_2PI; k += step < 1e-3 ? 997 : 1) {
            const double on = static_cast<double>(k) * step + 1e-6;
            for (double start : {std::nextafter(on, 0.0), on, std::nextafter(on, 10.0)}) {
                arc_t a = base;
                a.start_angle = start;
                a.end_angle = start + 20 * step;
                expect_walk_is_plain(a, step, "start on a grid angle");
                if (HasFatalFailure())
                    return;
            }
        }
}

// The walk asks the table of its last arc first. On a thread of its own (its tables all unused)
// the first arc's table is the oldest once sixteen more steps were asked, and the last of them
// takes it over: the arcs walked then, of that step first, of the first step again and of every
// step asked, take their own step's angles.
TEST(ArcGridWalk, GivesThePlainWalksPointsAfterItsTableWentToAnotherStep) {
    constexpr int STEPS_ASKED = 16;
    std::thread([] {
        const arc_t a = arc_at({-4.0, 7.5}, 1.25, 0.2, 5.9, 1);
        const double first = 0.021;
        expect_walk_is_plain(a, first, "first step");
        std::vector<double> later;
        for (int i = 1; i <= STEPS_ASKED; ++i) {
            later.push_back(first + 1e-4 * i);
            ASSERT_NE(grid_angles_t::of(later.back()), nullptr);
        }
        expect_walk_is_plain(a, later.back(), "the step that took the first one's table");
        expect_walk_is_plain(a, first, "the first step again");
        for (double step : later)
            expect_walk_is_plain(a, step, "a step asked");
    }).join();
}

// Records arc_make would not give: a radius of 0, a negative or non-finite one, angles many turns
// out, an infinite step.
TEST(ArcGridWalk, GivesThePlainWalksPointsOnOddRecords) {
    arc_t base = arc_at({1, 2}, 0.5, 0.1, 2.0, 1);
    std::vector<arc_t> odd;
    for (double r : {0.0, -1.0, HUGE_VAL, std::nan("")}) {
        arc_t a = base;
        a.radius = r;
        odd.push_back(a);
    }
    for (double t : {1e300, -1e300, -40.0, 40.0}) {
        arc_t a = base;
        a.start_angle = t;
        odd.push_back(a);
        a = base;
        a.end_angle = t;
        odd.push_back(a);
    }
    for (const arc_t& a : odd)
        for (double step : {0.1, 1e-3, HUGE_VAL})
            for (int32_t dir : {1, -1}) {
                arc_t d = a;
                d.dir = dir;
                expect_walk_is_plain(d, step, "odd record");
            }
}

// Angles on and about the bounds of a record's angle taken as it is (0 and 1e-10 below 2pi), with
// the signed zeros, 2pi itself and a turn either way, as either end, both ways round: the points
// are those of the whole normalising rule.
TEST(ArcGridWalk, GivesThePlainWalksPointsOnAnglesAtTheNormalisedBounds) {
    const double near_turn = K_2PI - 1e-10;
    const double angles[] = {0.0,
                             -0.0,
                             std::nextafter(0.0, -1.0),
                             std::nextafter(0.0, 1.0),
                             std::nextafter(near_turn, 0.0),
                             near_turn,
                             std::nextafter(near_turn, 10.0),
                             std::nextafter(K_2PI, 0.0),
                             K_2PI,
                             std::nextafter(K_2PI, 10.0),
                             2.0 * K_2PI,
                             -K_2PI};
    const arc_t base = arc_at({-6.5, 3.25}, 0.8, 0.4, 1.9, 1);
    for (double t : angles)
        for (double step : {K_PI / 32, 1e-3})
            for (int32_t dir : {1, -1}) {
                arc_t a = base;
                a.dir = dir;
                a.start_angle = t;
                expect_walk_is_plain(a, step, "start on a bound");
                a = base;
                a.dir = dir;
                a.end_angle = t;
                expect_walk_is_plain(a, step, "end on a bound");
                if (HasFatalFailure())
                    return;
            }
}

// A run of many points over a table that holds only some of its angles: on a thread of its own
// (its tables unused), short arcs at scattered angles leave the step's entries in patches, and
// long arcs then cross them both ways round, each angle read from the table or computed there,
// counted and stored alike.
TEST(ArcGridWalk, GivesThePlainWalksPointsAcrossATableHeldInPatches) {
    std::thread([] {
        const pt_t centre{37.5, -12.25};
        for (double step : {0.0123, 2e-3, 5e-4}) {
            for (double from = 0.05; from < K_2PI; from += 0.9)
                expect_walk_is_plain(arc_at(centre, 0.6, from, from + 4 * step, 1), step, "patch");
            const struct {
                double from, to;
            } spans[] = {{0.01, 6.2}, {5.5, 5.4}, {-2.9, 3.1}, {1.0, 1.0}};
            for (const auto& span : spans)
                for (int32_t dir : {1, -1})
                    for (double r : {0.6, 3e-2, 2e-3})
                        expect_walk_is_plain(arc_at(centre, r, span.from, span.to, dir), step,
                                             "long run");
        }
    }).join();
}

} // namespace
