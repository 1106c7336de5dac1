/*
 * Checks how drawn strokes become filled outlines: polylines and polygons swept by an aperture,
 * single elements swept by a round pen, and the small helpers beside them. A result is a count
 * plus an array of elements, judged mostly by closure, enclosed area and bounding box rather than
 * by exact coordinates. The stroke calls fill an array and capacity supplied by the caller, while
 * the outline calls hand back a pointer.
 */
#include "engine/kernel/apt_parts.h"
#include "engine/kernel/pt_toward.h"
#include "engine/kernel/round_pen_outline.h"
#include "engine/text/apt_pen_strokes.h"

#include "tests/engine/geometry_expectations.h"
#include "tests/engine/layers/apt_test_support.h"
#include "tests/engine/text/outline_expectations.h"

#include <cmath>

namespace {

constexpr double kPi = 3.141592653589793;
constexpr int32_t kCallerCapacity = OutlineParts::kCapacity;
using Parts = OutlineParts;

TEST(AptPenStrokes, PolylineIsTheUnionOfItsLengthenedSegments) {
    const pt_t corner[] = {{0, 0}, {10, 0}, {10, 10}};
    const apt_t pen = test_aperture(APT_ROUND, 2);
    Parts p;
    ASSERT_EQ(pline_stroke(3, corner, &pen, kCallerCapacity, &p.n, p.out), 0);
    EXPECT_TRUE(chain_closed(p.out, p.n));
    // Two 12 x 2 bands overlapping in a 2 x 2 square at the corner.
    EXPECT_NEAR(std::fabs(chain_area(p.out, p.n)), 24 + 24 - 4, 1e-9);
    expect_box(parts_box(p.out, p.n), -1, -1, 11, 11);
    // With two points the result is one plain band of four sides. The round pen still gives square
    // ends: the 10 long segment grows by half the pen width at both ends, so x runs from -1 to 11.
    ASSERT_EQ(pline_stroke(2, corner, &pen, kCallerCapacity, &p.n, p.out), 0);
    ASSERT_EQ(p.n, 4);
    expect_box(parts_box(p.out, p.n), -1, -1, 11, 1);
}

TEST(AptPenStrokes, PolygonIsARingAndDropsARepeatedLastPoint) {
    const pt_t square[] = {{0, 0}, {10, 0}, {10, 10}, {0, 10}, {0, 0}};
    const apt_t pen = test_aperture(APT_ROUND, 2);
    Parts open, closed;
    ASSERT_EQ(pgon_stroke(4, square, &pen, kCallerCapacity, &open.n, open.out), 0);
    // The fifth point equals the first and must not add a side of zero length, so both calls have
    // to report the same number of parts.
    ASSERT_EQ(pgon_stroke(5, square, &pen, kCallerCapacity, &closed.n, closed.out), 0);
    EXPECT_EQ(open.n, closed.n);
    EXPECT_TRUE(chain_closed(closed.out, closed.n));
    // The outer edge is a 12 x 12 square and the hole is 8 x 8, which leaves 80. The absolute
    // value keeps the check independent of the direction of the chain.
    EXPECT_NEAR(std::fabs(chain_area(closed.out, closed.n)), 144 - 64, 1e-9);
    expect_box(parts_box(closed.out, closed.n), -1, -1, 11, 11);
}

TEST(AptPenStrokes, ThinPensFewPointsAndCapacity) {
    const pt_t pts[] = {{0, 0}, {10, 0}, {10, 10}, {0, 10}};
    const apt_t thin = test_aperture(APT_ROUND, 0);
    const apt_t pen = test_aperture(APT_ROUND, 2);
    Parts p;
    // A pen of width 0 has no area to outline, so the four points give their three joining
    // segments instead of bands.
    EXPECT_EQ(0, pline_stroke(4, pts, &thin, kCallerCapacity, &p.n, p.out));
    EXPECT_EQ(p.n, 3);
    EXPECT_EQ(0, pgon_stroke(4, pts, &thin, kCallerCapacity, &p.n, p.out));
    EXPECT_EQ(p.n, 3); // the closing side is not drawn
    // Too few points is not an error: one point for a polyline, or two for a polygon, returns
    // status 0 with a count of 0.
    EXPECT_EQ(0, pline_stroke(1, pts, &pen, kCallerCapacity, &p.n, p.out));
    EXPECT_EQ(p.n, 0);
    EXPECT_EQ(0, pgon_stroke(2, pts, &pen, kCallerCapacity, &p.n, p.out));
    EXPECT_EQ(p.n, 0);
    // A full output array also returns 0. The count stops at the capacity of 3, so the status
    // alone does not tell a caller that parts were left out.
    ASSERT_EQ(pgon_stroke(4, pts, &pen, 3, &p.n, p.out), 0);
    EXPECT_EQ(p.n, 3);
    EXPECT_EQ(pline_stroke(4, pts, &pen, 3, nullptr, p.out), ST_BAD_ARG);
    EXPECT_EQ(pline_stroke(4, nullptr, &pen, 3, &p.n, p.out), ST_BAD_ARG);
}

TEST(RoundPenOutline, PointLineAndArc) {
    pt_t p{1, 1};
    line_t line{{0, 0}, {10, 0}};
    line_t dot{{2, 2}, {2, 2}};
    struct Case {
        const char* what;
        elem_t e;
        int32_t parts;
        double area;
    } cases[] = {
        {"point", {ELEM_POINT, &p}, 1, kPi},
        {"line", {ELEM_LINE, &line}, 4, 20 + kPi},
        {"line without length", {ELEM_LINE, &dot}, 1, kPi},
    };
    for (const Case& c : cases) {
        int32_t n = -1;
        elem_t* parts = nullptr;
        ASSERT_EQ(pen_outline(&c.e, 2, &n, &parts), 0) << c.what;
        ASSERT_EQ(n, c.parts) << c.what;
        EXPECT_TRUE(chain_closed(parts, n)) << c.what;
        // No absolute value is taken here, so the sign, and with it the direction of the outline,
        // is part of the check.
        EXPECT_NEAR(chain_area(parts, n), c.area, 1e-5) << c.what;
    }
    int32_t n = -1;
    elem_t* parts = nullptr;
    // A pen this narrow leaves nothing to draw and is reported as success with no parts.
    EXPECT_EQ(pen_outline(&cases[0].e, 1e-11, &n, &parts), 0);
    EXPECT_EQ(n, 0);
    EXPECT_EQ(pen_outline(&cases[0].e, 2, nullptr, &parts), ST_BAD_ARG);
}

TEST(RoundPenOutline, FullTurnIsARingWithASeam) {
    arc_t turn{{5, 0}, {-5, 0}, {5, 0}, {0, 0}, 5, 1, 0, 0};
    int32_t n = -1;
    elem_t* parts = nullptr;
    // The arc ends where it starts, at (5, 0). A pen of 2 gives radii of 6 and 4, and one closed
    // chain of four parts bounds both circles.
    ASSERT_EQ(pen_arc(&turn, 2, &n, &parts), 0);
    ASSERT_EQ(n, 4);
    EXPECT_TRUE(chain_closed(parts, n));
    EXPECT_NEAR(chain_area(parts, n), kPi * (36 - 16), 1e-4);
    // A pen wider than the circle leaves no hole: the outer circle alone.
    ASSERT_EQ(pen_arc(&turn, 10, &n, &parts), 0);
    ASSERT_EQ(n, 1);
    EXPECT_NEAR(chain_area(parts, n), kPi * 100, 1e-4);
}

TEST(RoundPenOutline, ResultsSurviveTheNextFewOutlines) {
    pt_t a{0, 0}, b{5, 5};
    const elem_t ea{ELEM_POINT, &a}, eb{ELEM_POINT, &b};
    int32_t n = 0;
    elem_t* first = nullptr;
    elem_t* second = nullptr;
    EXPECT_EQ(0, pen_outline(&ea, 2, &n, &first));
    EXPECT_EQ(0, pen_outline(&eb, 2, &n, &second));
    EXPECT_NE(first, second);
    // The first result is read after the second call, so the two must not share storage. A point's
    // outline is a single arc centred on the point.
    expect_pt(static_cast<const arc_t*>(first[0].data)->centre, 0, 0);
}

TEST(RoundPenOutline, FirstHitAlongTheOtherElement) {
    line_t path{{0, 0}, {10, 0}};
    line_t across{{5, -5}, {5, 5}};
    line_t back{{5, 5}, {5, -5}};
    line_t away{{5, 3}, {5, 8}};
    const elem_t a{ELEM_LINE, &path};
    struct Case {
        line_t* b;
        bool hit;
        pt_t at;
        double distance;
    } cases[] = {{&across, true, {5, -1}, 0}, {&back, true, {5, 1}, 0}, {&away, false, {}, 3}};
    for (const Case& c : cases) {
        const elem_t b{ELEM_LINE, c.b};
        pt_t* at = nullptr;
        double distance = -1;
        ASSERT_EQ(pen_first_hit(&a, 2, &b, &at, &distance), 0);
        EXPECT_NEAR(distance, c.distance, 1e-12);
        // A miss is still status 0; the null point is what tells it apart from a hit.
        ASSERT_EQ(at != nullptr, c.hit);
        if (c.hit)
            expect_pt(*at, c.at.x, c.at.y);
    }
}

TEST(AptParts, ReversingAChainTurnsItsOrientation) {
    line_t line{{0, 0}, {10, 0}};
    const elem_t e{ELEM_LINE, &line};
    int32_t n = 0;
    elem_t* parts = nullptr;
    EXPECT_EQ(0, pen_outline(&e, 2, &n, &parts));
    const double before = chain_area(parts, n);
    // The reversal works in place, so the area before it has to be saved first.
    ASSERT_EQ(parts_reverse(n, parts), 0);
    EXPECT_TRUE(chain_closed(parts, n));
    EXPECT_NEAR(chain_area(parts, n), -before, 1e-9);
}

TEST(AptParts, DegenerateLinesAreLeftOut) {
    elem_t out[2];
    apt_parts_t parts = apt_parts_of(out, 2);
    // Offsets of 5e-7 count as no length and the line is skipped, while 2e-6 is long enough to be
    // kept.
    out_line(&parts, {1, 1}, {1 + 5e-7, 1 - 5e-7});
    EXPECT_EQ(parts.count, 0);
    out_line(&parts, {1, 1}, {1, 1 + 2e-6});
    EXPECT_EQ(parts.count, 1);
}

TEST(PtToward, AlongAndBeyond) {
    pt_t out{-1, -1};
    // The direction is (0.6, 0.8), so a distance of 10 gives (6, 8), past the target that lies
    // only 5 away.
    ASSERT_EQ(pt_toward({0, 0}, {3, 4}, 10, &out), 0);
    expect_pt(out, 6, 8);
    ASSERT_EQ(pt_toward({0, 0}, {3, 4}, 2.5, &out), 0);
    expect_pt(out, 1.5, 2);
    // Points 1e-7 apart give no usable direction. The call fails and leaves the earlier result in
    // place.
    EXPECT_EQ(pt_toward({1, 1}, {1, 1 + 1e-7}, 1, &out), ST_BAD_ARG);
    expect_pt(out, 1.5, 2);
}

} // namespace
