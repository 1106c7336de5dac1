#include "engine/element/arc_distance_probe.h"

#include "engine/element/angles.h"
#include "engine/element/arc.h"
#include "engine/element/point_curve.h"

#include <gtest/gtest.h>

#include <cmath>
#include <random>
#include <string>
#include <vector>

namespace {

struct ProbeCase {
    const char* name;
    pt_t centre;
    double radius;
    double from; // the arc's start and end angles, counter-clockwise when dir is 1
    double to;
    int32_t dir;
    bool answers_some; // whether the probe takes any point itself
};

arc_t make_arc(const ProbeCase& c) {
    const auto at = [&](double a) {
        return pt_t{c.centre.x + c.radius * std::cos(a), c.centre.y + c.radius * std::sin(a)};
    };
    arc_t arc{};
    EXPECT_EQ(0, arc_make(at(c.from), at(c.to), c.centre, c.dir, &arc));
    return arc;
}

// Points around the arc: scattered over a box three radii wide, along the sweep, on the axes
// through the centre, the centre itself, and at and near the ends' directions (within and beyond
// arc_angle_within's 1e-4 radians) from 0.9 to ten radii out, where an end's direction snapped
// to an axis shows.
std::vector<pt_t> probe_points(const arc_t& arc, uint32_t seed) {
    std::vector<pt_t> pts;
    const pt_t c = arc.centre;
    const double r = arc.radius > 0.0 ? arc.radius : 1.0;
    std::mt19937 gen(seed);
    std::uniform_real_distribution<double> box(-1.5 * r, 1.5 * r);
    for (int i = 0; i < 4000; ++i)
        pts.push_back({c.x + box(gen), c.y + box(gen)});
    for (const double t : {-1.2, -0.7, -0.2, 0.3, 0.9, 1.4}) {
        pts.push_back({c.x + t * r, c.y});
        pts.push_back({c.x, c.y + t * r});
        pts.push_back({c.x + t * r, c.y + 4e-7});
        pts.push_back({c.x + 4e-7, c.y + t * r});
    }
    pts.push_back(c);
    // Along the sweep, as the pieces of a fitted run lie.
    double lo = 0.0;
    double hi = 0.0;
    arc_ccw_span(arc, &lo, &hi);
    for (int i = 0; i <= 100; ++i)
        for (const double dr : {0.999, 1.0, 1.001}) {
            const double a = lo + (hi - lo) * i / 100.0;
            pts.push_back({c.x + dr * r * std::cos(a), c.y + dr * r * std::sin(a)});
        }
    for (const pt_t end : {arc.start, arc.end}) {
        pts.push_back(end);
        const double a = std::atan2(end.y - c.y, end.x - c.x);
        for (const double da : {-3e-4, -1e-4, -5e-5, -1e-8, -1e-12, 1e-12, 1e-8, 5e-5, 1e-4, 3e-4})
            for (const double dr : {0.9, 1.0, 1.1, 3.0, 10.0})
                pts.push_back({c.x + dr * r * std::cos(a + da), c.y + dr * r * std::sin(a + da)});
    }
    return pts;
}

class ArcDistanceProbe : public ::testing::TestWithParam<ProbeCase> {};

// Every distance is arc_point_distance's to the last bit, and a point the probe answers for
// lies on the sweep as arc_point_distance's own angle test finds it.
TEST_P(ArcDistanceProbe, AnswersAsThePointDistanceDoes) {
    const ProbeCase& c = GetParam();
    const arc_t arc = make_arc(c); // arc_make: the angles are the ends' own directions
    double lo = 0.0;
    double hi = 0.0;
    arc_ccw_span(arc, &lo, &hi);
    const std::vector<pt_t> pts = probe_points(arc, 17);
    const arc_distance_probe_t probe(arc);
    int answered = 0;
    for (const pt_t p : pts) {
        double want = 0.0;
        arc_point_distance(p, arc, &want);
        EXPECT_EQ(probe(p), want) << p.x << ", " << p.y;
        if (probe.answers(p)) {
            ++answered;
            EXPECT_EQ(arc_angle_within(pt_direction(arc.centre, p), lo, hi), 1)
                << p.x << ", " << p.y;
        }
    }
    if (c.answers_some)
        EXPECT_GT(answered, static_cast<int>(pts.size()) / 20);
    else
        EXPECT_EQ(answered, 0);
}

constexpr double kPi = 3.141592653589793;

INSTANTIATE_TEST_SUITE_P(
    Arcs, ArcDistanceProbe,
    ::testing::Values(
        ProbeCase{"Quarter", {3, -2}, 5.0, 0.3, 0.3 + kPi / 2, 1, true},
        ProbeCase{"QuarterClockwise", {3, -2}, 5.0, 0.3, 0.3 - kPi / 2, -1, true},
        ProbeCase{"ThreeQuarters", {0, 0}, 2.0, 1.0, 1.0 + 1.5 * kPi, 1, true},
        ProbeCase{"ThreeQuartersClockwise", {0, 0}, 2.0, 1.0, 1.0 - 1.5 * kPi, -1, true},
        ProbeCase{"AcrossTheZeroAngle", {1, 1}, 0.4, -0.5, 0.7, 1, true},
        ProbeCase{"EndsOnTheAxes", {-4, 7}, 1.5, 0.0, kPi / 2, 1, true},
        // Ends within 1e-6 of the axes: their angles are the axes' own.
        ProbeCase{"EndsNearTheAxes", {0, 0}, 1.0, 5e-7, kPi / 2 - 5e-7, 1, true},
        ProbeCase{"EndsNearTheAxesOutside", {0, 0}, 1.0, -5e-7, kPi / 2 + 5e-7, 1, true},
        ProbeCase{"EndsNearTheAxesClockwise", {0, 0}, 1.0, kPi / 2 + 5e-7, 5e-7, -1, true},
        ProbeCase{"Flat", {0, 0}, 2000.0, 1.0, 1.0 + 2e-5, 1, true},
        ProbeCase{"Tiny", {10, 10}, 0.002, 2.0, 3.0, 1, true},
        ProbeCase{"NearlyAWholeTurn", {0, 0}, 1.0, 0.2, 0.2 + 2 * kPi - 1e-3, 1, true},
        ProbeCase{"AHalfTurn", {2, 2}, 1.0, 0.25, 0.25 + kPi, 1, false},
        ProbeCase{"HalfTurnClockwise", {2, 2}, 1.0, 0.25, 0.25 - kPi, -1, false}),
    [](const auto& info) { return std::string(info.param.name); });

// A chord (no radius) and a whole circle are always asked of arc_point_distance.
TEST(ArcDistanceProbeKinds, ChordsAndWholeCirclesAreAsked) {
    arc_t chord{};
    chord.start = {0, 0};
    chord.end = {4, 0};
    chord.radius = -1;
    arc_t whole{};
    whole.start = whole.end = {1, 0};
    whole.centre = {0, 0};
    whole.radius = 1.0;
    whole.dir = 1;
    whole.end_angle = 2 * kPi;
    for (const arc_t& arc : {chord, whole}) {
        const arc_distance_probe_t probe(arc);
        for (const pt_t p : probe_points(arc, 5)) {
            double want = 0.0;
            arc_point_distance(p, arc, &want);
            EXPECT_EQ(probe(p), want);
            EXPECT_FALSE(probe.answers(p));
        }
    }
}

} // namespace
