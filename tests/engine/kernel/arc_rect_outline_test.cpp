/*
 * Checks the outline of the area that an axis-parallel rectangle covers while its centre travels
 * along an arc. The outline helper runs the function and copies the lines and arcs it returns into
 * plain parts, which the tests compare by position and order. An arc within one quadrant gives one
 * closed loop, and an arc across the axes gives one loop for each quadrant piece.
 */
#include "engine/kernel/arc_rect_outline.h"

#include "engine/element/angles.h"
#include "engine/element/arc.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

namespace {

constexpr double kR = 10.0;

pt_t at(double angle) {
    return {kR * std::cos(angle), kR * std::sin(angle)};
}

arc_t arc_between(double from, double to, int32_t dir) {
    arc_t a;
    EXPECT_EQ(0, arc_make(at(from), at(to), {0, 0}, dir, &a));
    return a;
}

struct part_t {
    uint32_t kind;
    pt_t start, end;
};

// The count starts at -1, so a call that leaves it unset yields an empty list and fails the size
// checks. Parts other than lines are read as arcs.
std::vector<part_t> outline(const arc_t& a, pt_t half) {
    int32_t n = -1;
    elem_t* out = nullptr;
    EXPECT_EQ(arc_rect_outline(&a, &half, &n, &out), 0);
    std::vector<part_t> parts;
    for (int32_t i = 0; i < n; ++i) {
        const uint32_t kind = elem_kind(out[i].flags);
        if (kind == ELEM_LINE) {
            const line_t& l = *static_cast<line_t*>(out[i].data);
            parts.push_back({kind, l.start, l.end});
        } else {
            const arc_t& r = *static_cast<arc_t*>(out[i].data);
            parts.push_back({kind, r.start, r.end});
        }
    }
    return parts;
}

void expect_pt(pt_t p, pt_t q) {
    EXPECT_NEAR(p.x, q.x, 1e-9);
    EXPECT_NEAR(p.y, q.y, 1e-9);
}

// Every loop of six parts closes on itself.
void expect_closed_loops(const std::vector<part_t>& parts, size_t per_loop) {
    // An incomplete last loop would make the index below run past the end of parts. The ASSERT
    // leaves only this helper, not the calling test.
    ASSERT_EQ(parts.size() % per_loop, 0u);
    for (size_t base = 0; base < parts.size(); base += per_loop)
        for (size_t i = 0; i < per_loop; ++i)
            expect_pt(parts[base + i].end, parts[base + (i + 1) % per_loop].start);
}

TEST(ArcRectOutline, OneQuadrantArcIsTheArcMovedToTwoCornersAndFourEdges) {
    const arc_t a = arc_between(0.2, 1.2, 1);
    const auto parts = outline(a, {1, 0.5});
    ASSERT_EQ(parts.size(), 6u);
    const pt_t s = a.start, e = a.end;
    // The loop starts at the lower left corner of the rectangle around the start point and runs
    // counter-clockwise: bottom edge, right edge, outer arc shifted by (+1, +0.5), top edge, left
    // edge, and back along the arc shifted by (-1, -0.5).
    expect_pt(parts[0].start, {s.x - 1, s.y - 0.5});
    expect_pt(parts[0].end, {s.x + 1, s.y - 0.5});
    expect_pt(parts[1].end, {s.x + 1, s.y + 0.5});
    EXPECT_EQ(parts[2].kind, ELEM_ARC);
    expect_pt(parts[2].end, {e.x + 1, e.y + 0.5});
    expect_pt(parts[3].end, {e.x - 1, e.y + 0.5});
    expect_pt(parts[4].end, {e.x - 1, e.y - 0.5});
    expect_pt(parts[5].end, {s.x - 1, s.y - 0.5});
    expect_closed_loops(parts, 6);
}

// Swapping the angles along with the direction describes the same curve, so the parts must match
// one by one, in the same order and running the same way.
TEST(ArcRectOutline, ClockwiseArcHasTheOutlineOfItsTwin) {
    const auto ccw = outline(arc_between(0.2, 1.2, 1), {1, 0.5});
    const auto cw = outline(arc_between(1.2, 0.2, -1), {1, 0.5});
    ASSERT_EQ(ccw.size(), cw.size());
    for (size_t i = 0; i < ccw.size(); ++i) {
        expect_pt(ccw[i].start, cw[i].start);
        expect_pt(ccw[i].end, cw[i].end);
    }
}

struct HalfCase {
    pt_t half;
    size_t parts;
};

class ArcRectOutlineHalf : public ::testing::TestWithParam<HalfCase> {};

// With a half height of 0 the two vertical edges have no length, which leaves 4 parts. With both
// half sizes 0 only the two arcs remain.
TEST_P(ArcRectOutlineHalf, ZeroHalfSizesDropTheirEdges) {
    EXPECT_EQ(outline(arc_between(0.2, 1.2, 1), GetParam().half).size(), GetParam().parts);
}

INSTANTIATE_TEST_SUITE_P(Cases, ArcRectOutlineHalf,
                         ::testing::Values(HalfCase{{1, 0.5}, 6}, HalfCase{{1, 0}, 4},
                                           HalfCase{{0, 0}, 2}));

struct SpanCase {
    double from, to;
    int32_t dir;
    size_t loops;
};

class ArcRectOutlineSpan : public ::testing::TestWithParam<SpanCase> {};

// An arc across the axes is covered out to the rectangle's far edge wherever it passes: at the
// axis crossings the outline reaches r + hx (or r + hy), which the corner of a single quadrant
// would miss.
TEST_P(ArcRectOutlineSpan, ArcAcrossAxesIsOutlinedPieceByPiece) {
    const SpanCase& c = GetParam();
    const pt_t half{1, 0.5};
    const auto parts = outline(arc_between(c.from, c.to, c.dir), half);
    ASSERT_EQ(parts.size(), 6 * c.loops);
    expect_closed_loops(parts, 6);
    // Looking at end points is enough, because the arc is cut at the axes and its extremes lie
    // there. The largest x is 10 + 1 = 11 and the largest y is 10 + 0.5 = 10.5.
    double xmax = -1e9, ymax = -1e9;
    for (const part_t& p : parts) {
        xmax = std::max({xmax, p.start.x, p.end.x});
        ymax = std::max({ymax, p.start.y, p.end.y});
    }
    EXPECT_NEAR(xmax, kR + half.x, 1e-9);
    EXPECT_NEAR(ymax, kR + half.y, 1e-9);
}

// The arc from -0.5 to K_PI_2 + 0.5 is cut at 0 and K_PI_2 into three pieces, whichever way it
// runs. The one from 0 to K_PI is cut only at K_PI_2, which gives two.
INSTANTIATE_TEST_SUITE_P(Cases, ArcRectOutlineSpan,
                         ::testing::Values(SpanCase{-0.5, K_PI_2 + 0.5, 1, 3},
                                           SpanCase{K_PI_2 + 0.5, -0.5, -1, 3},
                                           SpanCase{0, K_PI, 1, 2}));

TEST(ArcRectOutline, NullArgumentsAreReported) {
    const arc_t a = arc_between(0.2, 1.2, 1);
    const pt_t half{1, 1};
    int32_t n = 5;
    elem_t* out = nullptr;
    EXPECT_EQ(arc_rect_outline(&a, &half, nullptr, &out), ST_BAD_ARG);
    EXPECT_EQ(arc_rect_outline(nullptr, &half, &n, &out), ST_BAD_ARG);
    // The count was 5 before, so a missing arc must still clear it.
    EXPECT_EQ(n, 0);
    EXPECT_EQ(arc_rect_outline(&a, &half, &n, nullptr), ST_BAD_ARG);
}

// The quadrant is that of the point halfway along the arc: 2.0 to 2.5 has its middle at 2.25, in
// quadrant 2. The second case has its middle exactly on the negative x axis, which counts as
// quadrant 3.
TEST(ArcRectOutline, MiddleQuadrant) {
    struct Case {
        double from, to;
        int32_t dir, quadrant;
    } cases[] = {{0, K_PI_2, 1, 1},
                 {3 * K_PI / 4, 5 * K_PI / 4, 1, 3},
                 {1.2, 0.2, -1, 1},
                 {-0.3, -0.1, 1, 4},
                 {2.0, 2.5, 1, 2}};
    for (const Case& c : cases) {
        int32_t q = 0;
        const arc_t a = arc_between(c.from, c.to, c.dir);
        EXPECT_EQ(0, arc_mid_quadrant(&a, &q));
        EXPECT_EQ(q, c.quadrant) << c.from << " " << c.to;
    }
}

} // namespace
