// The kernel's arc distances and common points against a reference in 50-digit arithmetic, on
// seeded random and adversarial cases at unit, board and micrometre scale: circles apart,
// tangent inside and out, concentric, crossing with the arcs missing the crossings, shared
// ends, ends on the other curve, closed arcs, tangent and radial segments. Answers within the
// point tolerance (1e-6) of touching may go either way; everything else must agree.

#include "engine/element/angles.h"
#include "engine/element/arc.h"
#include "engine/element/arc_curve_distance.h"
#include "engine/element/arc_curve_points.h"
#include "engine/element/line_curve_distance.h"
#include "engine/element/line_curve_points.h"
#include "engine/element/point_curve.h"
#include "engine/element/point_match.h"

#include "support/exact_arcs.h"
#include "support/exact_geometry.h"

#include <gtest/gtest.h>

#include <cmath>
#include <sstream>
#include <string>

namespace {

constexpr double kTwoPi = 6.283185307179586;
// Ends closer than 1e-6 on both axes count as one point: up to this far apart.
constexpr double kPointTolerance = 1.5e-6;

pt_t polar(pt_t c, double r, double angle) {
    return {c.x + r * std::cos(angle), c.y + r * std::sin(angle)};
}

arc_t arc_of(pt_t c, double r, double start_angle, double sweep) {
    arc_t a;
    EXPECT_EQ(0, arc_make(polar(c, r, start_angle), polar(c, r, start_angle + sweep), c,
                          sweep < 0 ? -1 : 1, &a));
    return a;
}

exact::real_arc reference(const arc_t& a) {
    return exact::make_arc(a.centre.x, a.centre.y, a.radius, a.start.x, a.start.y, a.end.x, a.end.y,
                           a.dir);
}

exact::rpoint rp(pt_t p) {
    return {p.x, p.y};
}

std::string show(const arc_t& a) {
    std::ostringstream os;
    os.precision(17);
    os << "arc (" << a.start.x << "," << a.start.y << ")->(" << a.end.x << "," << a.end.y << ") c("
       << a.centre.x << "," << a.centre.y << ") dir " << a.dir;
    return os.str();
}

std::string show(const line_t& l) {
    std::ostringstream os;
    os.precision(17);
    os << "seg (" << l.start.x << "," << l.start.y << ")->(" << l.end.x << "," << l.end.y << ")";
    return os.str();
}

class case_maker {
public:
    case_maker(exact::generator& g, const exact::scale& s) : g_(g), s_(s) {}

    pt_t point() { return {g_.coordinate(s_), g_.coordinate(s_)}; }
    double radius() { return s_.extent * g_.uniform(0.02, 0.6); }
    double angle() { return g_.uniform(0.0, kTwoPi); }
    // A sweep of either direction, now and then nearly a whole turn.
    double sweep() {
        const double m = g_.below(5) == 0 ? g_.uniform(6.0, 6.28) : g_.uniform(0.05, 6.0);
        return g_.below(2) ? m : -m;
    }
    arc_t arc_about(pt_t c, double r) { return arc_of(c, r, angle(), sweep()); }
    arc_t arc() { return arc_about(point(), radius()); }
    // A gap from nearly nothing to a sizeable part of the scale.
    double gap() { return s_.extent * std::pow(10.0, -g_.uniform(0.5, 8.0)); }
    // Ends within the point tolerance: a closed arc.
    arc_t closed_arc() {
        const pt_t c = point();
        const double r = radius();
        const double a = angle();
        arc_t out;
        const pt_t s = polar(c, r, a);
        const pt_t e{s.x + g_.uniform(-6e-7, 6e-7), s.y + g_.uniform(-6e-7, 6e-7)};
        EXPECT_EQ(0, arc_make(s, e, c, g_.below(2) ? 1 : -1, &out));
        return out;
    }

    std::pair<arc_t, arc_t> arc_pair() {
        const arc_t a = arc();
        const double rb = radius();
        const double towards = angle();
        switch (g_.below(9)) {
        case 0: // circles apart
            return {a, arc_about(polar(a.centre, a.radius + rb + gap(), towards), rb)};
        case 1: // touching from outside
            return {a, arc_about(polar(a.centre, a.radius + rb, towards), rb)};
        case 2: { // touching from inside
            const double small = a.radius * g_.uniform(0.1, 0.9);
            return {a, arc_about(polar(a.centre, a.radius - small, towards), small)};
        }
        case 3: // concentric
            return {a, arc_about(a.centre, g_.below(3) ? rb : a.radius)};
        case 4: { // sharing an end
            const pt_t c = point();
            arc_t b;
            EXPECT_EQ(0, arc_make(a.end, polar(c, 1.0, angle()), c, g_.below(2) ? 1 : -1, &b));
            return {a, b.radius > 0 ? arc_of(c, b.radius, pt_direction(c, a.end), sweep()) : b};
        }
        case 5: { // an end on the other arc's inside
            const pt_t ca = point();
            const double ra = radius(), a0 = angle(), sw = sweep();
            const pt_t on = polar(ca, ra, a0 + g_.uniform(0.1, 0.9) * sw);
            const pt_t c = point();
            return {arc_of(ca, ra, a0, sw),
                    arc_of(c, std::hypot(on.x - c.x, on.y - c.y), pt_direction(c, on), sweep())};
        }
        case 6: // a closed arc
            return {closed_arc(), arc()};
        case 7: // crossing circles, short arcs that may miss the crossings
            return {arc_of(a.centre, a.radius, angle(), g_.uniform(-1.5, 1.5)),
                    arc_of(polar(a.centre, a.radius * g_.uniform(0.3, 1.7), towards),
                           a.radius * g_.uniform(0.5, 1.5), angle(), g_.uniform(-1.5, 1.5))};
        default:
            return {a, arc()};
        }
    }

    std::pair<line_t, arc_t> segment_arc_pair() {
        const arc_t a = g_.below(8) == 0 ? closed_arc() : arc();
        const double t = angle();
        const pt_t on = polar(a.centre, a.radius, t);
        const pt_t dir{std::cos(t + kTwoPi / 4), std::sin(t + kTwoPi / 4)};
        const double len = radius();
        switch (g_.below(6)) {
        case 0: { // tangent to the circle, or just off it
            const pt_t p = polar(a.centre, a.radius + (g_.below(2) ? 0.0 : gap()), t);
            const double before = len * g_.uniform(0.0, 1.0);
            return {{{p.x - before * dir.x, p.y - before * dir.y},
                     {p.x + (len - before) * dir.x, p.y + (len - before) * dir.y}},
                    a};
        }
        case 1: // through the centre
            return {{a.centre, polar(a.centre, a.radius * g_.uniform(0.2, 2.0), t)}, a};
        case 2: // starting on the circle
            return {{on, point()}, a};
        case 3: // starting at an end of the arc
            return {{g_.below(2) ? a.start : a.end, point()}, a};
        case 4: // short, near the arc
            return {{polar(a.centre, a.radius + gap(), t), polar(a.centre, a.radius - gap(), t)},
                    a};
        default:
            return {{point(), point()}, a};
        }
    }

private:
    exact::generator& g_;
    const exact::scale& s_;
};

// How far the record's ends lie off its circle (its radius is the nearer end's distance): a
// closed arc's far end may lie up to the point tolerance off, and the kernel may measure from it.
double record_blur(const arc_t& a) {
    const auto off = [&a](pt_t p) {
        return std::fabs(std::hypot(p.x - a.centre.x, p.y - a.centre.y) - a.radius);
    };
    const double blur = std::max(off(a.start), off(a.end));
    return blur > 1e-9 ? blur : 0.0;
}

// Where a point of one circle on the line through both centres lies within the point
// tolerance of an end, the kernel may take it as a point of the arc: the distance may then
// differ by up to that tolerance.
double centre_line_blur(const arc_t& a, const arc_t& b) {
    if (pt_match(a.centre, b.centre))
        return 0.0;
    for (const arc_t* x : {&a, &b}) {
        const pt_t other = x == &a ? b.centre : a.centre;
        const double towards = pt_direction(x->centre, other);
        for (const double angle : {towards, towards + kTwoPi / 2}) {
            const pt_t p = polar(x->centre, x->radius, angle);
            for (const pt_t end : {x->start, x->end})
                if (std::hypot(p.x - end.x, p.y - end.y) < kPointTolerance)
                    return kPointTolerance;
        }
    }
    return 0.0;
}

double slack_at(const exact::scale& s) {
    return kPointTolerance + 1e-12 * s.extent;
}

// `blur` widens the agreement for a piece shorter than the point tolerance, which the kernel
// may take as one of its points.
void expect_distance(double d, double truth, const exact::scale& s, const std::string& what,
                     double blur = 0.0) {
    const double slack = slack_at(s);
    if (truth <= slack)
        EXPECT_LE(d, 2 * slack + blur) << what << ": touching, exact " << truth;
    else
        EXPECT_NEAR(d, truth, 1e-9 * std::max(1.0, truth) + blur) << what;
}

TEST(KernelArcDifferential, ArcArcDistanceAndCommonPointsMatchTheReference) {
    const int cases = exact::case_count(2000);
    for (const exact::scale& s : exact::scales()) {
        exact::generator g(4518u);
        case_maker make(g, s);
        for (int i = 0; i < cases; ++i) {
            const auto [a, b] = make.arc_pair();
            if (!(a.radius > 0) || !(b.radius > 0))
                continue;
            const exact::real_arc ra = reference(a), rb = reference(b);
            const double truth = exact::to_double(exact::arc_arc(ra, rb));
            const std::string what =
                std::string(s.name) + " case " + std::to_string(i) + ": " + show(a) + " " + show(b);
            const double blur = record_blur(a) + record_blur(b) + centre_line_blur(a, b);
            double d = -1;
            ASSERT_EQ(qvsct_arc_arc_distance(a, b, &d, nullptr), 0) << what;
            expect_distance(d, truth, s, what, blur);
            ASSERT_EQ(qvsct_arc_arc_distance(b, a, &d, nullptr), 0) << what;
            expect_distance(d, truth, s, what + " (roles swapped)", blur);

            int32_t count = -1;
            pt_t pts[2];
            EXPECT_EQ(0, qvsct_arc_arc_points(a, b, &count, pts));
            const bool one_circle =
                pt_match(a.centre, b.centre) && std::fabs(a.radius - b.radius) < kPointTolerance;
            if (truth > slack_at(s) + blur) {
                EXPECT_EQ(count, 0) << what << ": apart by " << truth;
            } else if (!one_circle && blur == 0.0 &&
                       exact::to_double(exact::arc_arc_margin(ra, rb)) > 10 * slack_at(s)) {
                EXPECT_EQ(count, exact::arc_arc_count(ra, rb)) << what;
            }
        }
    }
}

TEST(KernelArcDifferential, SegmentArcDistanceAndCommonPointsMatchTheReference) {
    const int cases = exact::case_count(2000);
    for (const exact::scale& s : exact::scales()) {
        exact::generator g(1812u);
        case_maker make(g, s);
        for (int i = 0; i < cases; ++i) {
            const auto [seg, a] = make.segment_arc_pair();
            if (!(a.radius > 0))
                continue;
            const exact::real_arc ra = reference(a);
            const exact::rpoint s0 = rp(seg.start), s1 = rp(seg.end);
            const double truth = exact::to_double(exact::segment_arc(s0, s1, ra));
            const std::string what = std::string(s.name) + " case " + std::to_string(i) + ": " +
                                     show(seg) + " " + show(a);
            const double length = std::hypot(seg.end.x - seg.start.x, seg.end.y - seg.start.y);
            const double blur = (length < kPointTolerance ? length : 0.0) + record_blur(a);
            double d = -1;
            ASSERT_EQ(qvsct_line_arc_distance(seg, a, &d, nullptr), 0) << what;
            expect_distance(d, truth, s, what, blur);

            int32_t count = -1;
            pt_t pts[2];
            EXPECT_EQ(0, qvsct_line_arc_points(seg, a, &count, pts));
            if (truth > slack_at(s) + blur) {
                EXPECT_EQ(count, 0) << what << ": apart by " << truth;
            } else if (blur == 0.0 &&
                       exact::to_double(exact::segment_arc_margin(s0, s1, ra)) > 10 * slack_at(s)) {
                EXPECT_EQ(count, exact::segment_arc_count(s0, s1, ra)) << what;
            }

            // Each end of the segment against the arc.
            const double end_truth = exact::to_double(exact::point_arc(s0, ra));
            qvsct_pt_arc_distance(seg.start, a, &d, nullptr);
            expect_distance(d, end_truth, s, what + " (point)");
        }
    }
}

} // namespace
