// The kernel's segment distances and crossings against exact rational arithmetic, on seeded
// random and adversarial cases at unit, board and micrometre scale. Two points closer than the
// kernel's point tolerance (1e-6) count as one, so answers within it of touching may go either
// way; everything else must agree.

#include "engine/element/line_line.h"

#include "support/exact_geometry.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

// Points coincide when both coordinate differences are below 1e-6: up to this far apart.
constexpr double kPointTolerance = 1.5e-6;

struct segment_pair {
    line_t a, b;
};

// Random pairs and the adversarial kinds: collinear overlaps, touching ends, a T, parallel
// neighbours, shared ends and zero-length segments.
segment_pair make_case(exact::generator& g, const exact::scale& s) {
    const pt_t p{g.coordinate(s), g.coordinate(s)};
    const pt_t q{g.coordinate(s), g.coordinate(s)};
    const auto along = [&](double t) { return pt_t{p.x + t * (q.x - p.x), p.y + t * (q.y - p.y)}; };
    switch (g.below(7)) {
    case 0: // collinear, overlapping or apart
        return {{p, q}, {along(g.uniform(-1.5, 1.5)), along(g.uniform(-1.5, 2.5))}};
    case 1: // an end on the other's interior
        return {{p, q}, {along(g.uniform(0.0, 1.0)), {g.coordinate(s), g.coordinate(s)}}};
    case 2: // a shared end
        return {{p, q}, {q, {g.coordinate(s), g.coordinate(s)}}};
    case 3: { // parallel at a small offset
        const double off = s.extent * std::pow(10.0, -g.uniform(2.0, 9.0));
        const double len = std::hypot(q.x - p.x, q.y - p.y);
        if (len == 0.0)
            return {{p, q}, {p, q}};
        const double nx = -(q.y - p.y) / len * off, ny = (q.x - p.x) / len * off;
        return {{p, q}, {{p.x + nx, p.y + ny}, {q.x + nx, q.y + ny}}};
    }
    case 4: // zero length
        return {{p, p}, {q, {g.coordinate(s), g.coordinate(s)}}};
    default:
        return {{p, q}, {{g.coordinate(s), g.coordinate(s)}, {g.coordinate(s), g.coordinate(s)}}};
    }
}

TEST(KernelDifferential, SegmentDistanceAndCrossingMatchExactArithmetic) {
    const int cases = exact::case_count(3000);
    for (const exact::scale& s : exact::scales()) {
        exact::generator g(20261218u);
        for (int i = 0; i < cases; ++i) {
            const segment_pair c = make_case(g, s);
            const exact::point a0(c.a.start.x, c.a.start.y), a1(c.a.end.x, c.a.end.y);
            const exact::point b0(c.b.start.x, c.b.start.y), b1(c.b.end.x, c.b.end.y);
            const double truth = exact::root(exact::segment_segment_dist2(a0, a1, b0, b1));
            double d = -1.0;
            qvsct_line_line_distance_value(c.a, c.b, &d);
            const double slack = kPointTolerance + 1e-12 * s.extent;
            if (truth <= slack) {
                EXPECT_LE(d, 2 * slack) << s.name << " case " << i;
            } else {
                EXPECT_NEAR(d, truth, 1e-9 * std::max(1.0, truth))
                    << s.name << " case " << i << ": (" << c.a.start.x << "," << c.a.start.y
                    << ")-(" << c.a.end.x << "," << c.a.end.y << ") (" << c.b.start.x << ","
                    << c.b.start.y << ")-(" << c.b.end.x << "," << c.b.end.y << ")";
            }

            int32_t count = -1;
            pt_t points[2];
            ASSERT_EQ(qvsct_line_line_points(c.a, c.b, &count, points), 0);
            if (truth > slack) {
                EXPECT_EQ(count, 0) << s.name << " case " << i << ": apart by " << truth;
            }
            const bool proper =
                exact::sign(exact::orient(a0, a1, b0)) * exact::sign(exact::orient(a0, a1, b1)) <
                    0 &&
                exact::sign(exact::orient(b0, b1, a0)) * exact::sign(exact::orient(b0, b1, a1)) < 0;
            if (proper && exact::root(std::min({exact::point_segment_dist2(a0, b0, b1),
                                                exact::point_segment_dist2(a1, b0, b1),
                                                exact::point_segment_dist2(b0, a0, a1),
                                                exact::point_segment_dist2(b1, a0, a1)})) > slack) {
                EXPECT_GE(count, 1) << s.name << " case " << i << ": a proper crossing";
            }
        }
    }
}

} // namespace
