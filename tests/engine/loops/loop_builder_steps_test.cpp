// The loop builder's joining steps: arcs of one circle that overlap, ends lying on the other
// element, chains through a junction, nearly closed arcs, open chains that retrace a loop.

#include "engine/element/elem_area.h"
#include "engine/element/elem_ends.h"
#include "engine/element/loop_geom.h"
#include "engine/loops/arc_join.h"
#include "engine/loops/loop_builder.h"
#include "tests/engine/loops/loop_builder_fixture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

namespace {

arc_t ccw_arc(pt_t c, double r, double deg0, double deg1) {
    auto at = [&](double d) {
        return pt_t{c.x + r * std::cos(d * M_PI / 180), c.y + r * std::sin(d * M_PI / 180)};
    };
    arc_t a{};
    a.start = at(deg0);
    a.mid = at((deg0 + deg1) / 2);
    a.end = at(deg1);
    a.centre = c;
    a.radius = r;
    a.dir = 1;
    a.start_angle = std::fmod(deg0 * M_PI / 180 + 4 * M_PI, 2 * M_PI);
    a.end_angle = std::fmod(deg1 * M_PI / 180 + 4 * M_PI, 2 * M_PI);
    return a;
}

double loop_area(const loop_t* l) {
    area_acc_t acc;
    EXPECT_EQ(0, area_acc_init(&acc));
    for (const seg_t* s = l->head; s; s = s->next)
        EXPECT_EQ(0, area_acc_add(&acc, s->elem));
    double a = 0;
    EXPECT_EQ(0, area_acc_result(&acc, &a));
    return a;
}

class Steps : public LoopBuilderFixture {
protected:
    void arc(const arc_t& a) {
        elem_t e{ELEM_ARC, const_cast<arc_t*>(&a)};
        ASSERT_EQ(lbld_add_elem(b_, &e, nullptr), 0);
    }
};

TEST(ArcJoin, OverlappingEndsMeetOnTheCircle) {
    struct case_t {
        double a0, a1, b0, b1;
        int joined;
    } cases[] = {
        {0, 100, 90, 180, 1},  // a's end inside b
        {90, 180, 0, 100, 1},  // a's start inside b
        {0, 90, 90, 180, 0},   // touching only: nothing overlaps
        {40, 60, 0, 100, 0},   // a inside b: left to the overlap merge
        {0, 100, 120, 180, 0}, // apart
    };
    for (const case_t& c : cases) {
        SCOPED_TRACE(c.a0);
        arc_t a = ccw_arc({1, 2}, 3, c.a0, c.a1), b = ccw_arc({1, 2}, 3, c.b0, c.b1);
        ASSERT_EQ(lbld_join_arcs(&a, &b, 1e-3), c.joined);
        if (!c.joined)
            continue;
        // The two arcs now share one end, on the circle, and together sweep the union.
        pt_t shared_a = c.a0 < c.b0 ? a.end : a.start;
        pt_t shared_b = c.a0 < c.b0 ? b.start : b.end;
        EXPECT_NEAR(shared_a.x, shared_b.x, 1e-9);
        EXPECT_NEAR(shared_a.y, shared_b.y, 1e-9);
        EXPECT_NEAR(std::hypot(shared_a.x - 1, shared_a.y - 2), 3, 1e-9);
        EXPECT_NEAR(std::hypot(a.mid.x - 1, a.mid.y - 2), 3, 1e-9);
    }
    // Opposite directions pair start with start: the reversed b still meets a once.
    arc_t a = ccw_arc({0, 0}, 2, 0, 100), b = ccw_arc({0, 0}, 2, 90, 180);
    std::swap(b.start, b.end);
    std::swap(b.start_angle, b.end_angle);
    b.dir = -1;
    ASSERT_EQ(lbld_join_arcs(&a, &b, 1e-3), 1);
    EXPECT_NEAR(a.end.x, b.end.x, 1e-9);
    EXPECT_NEAR(a.end.y, b.end.y, 1e-9);
    // Off the circle by more than the tolerance: not one circle.
    arc_t c = ccw_arc({0, 0}, 2.01, 90, 180);
    arc_t d = ccw_arc({0, 0}, 2, 0, 100);
    EXPECT_EQ(arcs_same_circle(&d, &c, 1e-3), 0);
    EXPECT_EQ(lbld_join_arcs(&d, &c, 1e-3), 0);
}

TEST_F(Steps, OverlappingArcsOfAHalfDiscMeetAndClose) {
    arc(ccw_arc({0, 0}, 5, 0, 100));
    arc(ccw_arc({0, 0}, 5, 90, 180));
    line(-5, 0, 5, 0);
    ASSERT_EQ(run(0.05), 0);
    ASSERT_EQ(lbld_loop_count(b_), 1);
    EXPECT_EQ(lbld_open_count(b_), 0);
    const loop_t* l = &lbld_loop_at(b_, 0)->loop;
    EXPECT_EQ(l->count, 3); // the arcs stay two pieces, meeting at one point
    // The half disc's area, as the accumulator measures it (arcs as chords).
    loop_t half;
    ASSERT_EQ(0, loop_init(&half));
    arc_t whole = ccw_arc({0, 0}, 5, 0, 180);
    line_t base{{-5, 0}, {5, 0}};
    elem_t we{ELEM_ARC, &whole}, be{ELEM_LINE, &base};
    ASSERT_EQ(0, loop_add_seg(&half, &we, nullptr));
    ASSERT_EQ(0, loop_add_seg(&half, &be, nullptr));
    EXPECT_NEAR(loop_area(l), loop_area(&half), 1e-3 * loop_area(&half));
    EXPECT_EQ(0, loop_clear(&half));
}

TEST_F(Steps, EndsLyingOnTheOtherPieceAreLinked) {
    // The bottom side in two nearly collinear pieces that overlap by half a unit: their ends are
    // far apart, but each lies on the other piece.
    line(0, 0, 6, 0);
    line(5.5, 0.01, 10, 0);
    line(10, 10, 10, 0);
    line(0, 10, 10, 10);
    line(0, 0, 0, 10);
    ASSERT_EQ(run(0.05), 0);
    ASSERT_EQ(lbld_loop_count(b_), 1);
    EXPECT_EQ(lbld_open_count(b_), 0);
    const loop_t* l = &lbld_loop_at(b_, 0)->loop;
    EXPECT_EQ(l->count, 5);
    EXPECT_NEAR(loop_area(l), 100, 0.05);
}

TEST_F(Steps, CornersThatMissEachOtherMeetAtTheirCrossing) {
    // Every side stops 0.02 short of its corners: the ends are linked within the tolerance and
    // the sides extended to the true corners.
    line(0.02, 0, 9.98, 0);
    line(10, 0.02, 10, 9.98);
    line(9.98, 10, 0.02, 10);
    line(0, 9.98, 0, 0.02);
    ASSERT_EQ(run(0.05), 0);
    ASSERT_EQ(lbld_loop_count(b_), 1);
    const loop_t* l = &lbld_loop_at(b_, 0)->loop;
    EXPECT_EQ(l->count, 4);
    EXPECT_NEAR(loop_area(l), 100, 1e-9);
    for (const seg_t* s = l->head; s; s = s->next) {
        pt_t a, e;
        ASSERT_EQ(0, elem_ends(s->elem->flags, s->elem->data, &a, &e));
        for (pt_t p : {a, e}) {
            EXPECT_NEAR(std::fmod(p.x + 1e-9, 10.0), 0, 1e-6);
            EXPECT_NEAR(std::fmod(p.y + 1e-9, 10.0), 0, 1e-6);
        }
    }
}

TEST_F(Steps, AnEndOnTheOtherPieceAloneIsNoLink) {
    // A spur ending on the middle of a side: the side's ends are nowhere near the spur.
    line(0, 0, 10, 0);
    line(5, 0.01, 5, 5);
    ASSERT_EQ(run(0.05), 0);
    EXPECT_EQ(lbld_loop_count(b_), 0);
    EXPECT_EQ(lbld_open_count(b_), 2);
}

TEST_F(Steps, LobesThroughAJunctionCloseEachOnTheirOwn) {
    // Two triangles drawn through their common corner (1, 1), sides mixed and turned, so that
    // nothing closes in the given order: four ends meet at the corner and none is linked there.
    line(1, 1, 0, 0);
    line(2, 1.5, 1, 1);
    line(1, 0, 1, 1);
    line(1.5, 2, 2, 1.5);
    line(0, 0, 1, 0);
    line(1, 1, 1.5, 2);
    ASSERT_EQ(run(0.05), 0);
    ASSERT_EQ(lbld_loop_count(b_), 2);
    EXPECT_EQ(lbld_open_count(b_), 0);
    std::vector<double> areas;
    for (int32_t i = 0; i < 2; ++i) {
        EXPECT_EQ(lbld_loop_at(b_, i)->loop.count, 3);
        EXPECT_EQ(lbld_loop_at(b_, i)->cls, 1);
        areas.push_back(loop_area(&lbld_loop_at(b_, i)->loop));
    }
    std::sort(areas.begin(), areas.end());
    EXPECT_NEAR(areas[0], 0.375, 1e-9);
    EXPECT_NEAR(areas[1], 0.5, 1e-9);
}

TEST_F(Steps, AJunctionWithASpurStaysOpen) {
    // The lobe's two junction ends meet a spur's end: the lobe closes, the spur stays open.
    line(0, 0, 1, 0);
    line(1, 1, 0, 1);
    line(1, 0, 1, 1);
    line(0, 0, 0.5, 0.5);
    line(0.5, 0.5, 0, 1);
    line(0, 0, -1, 0.3);
    line(-1, 0.3, -2, 0.3);
    ASSERT_EQ(run(0.05), 0);
    ASSERT_EQ(lbld_loop_count(b_), 1);
    EXPECT_EQ(lbld_loop_at(b_, 0)->loop.count, 5);
    EXPECT_EQ(lbld_open_count(b_), 1);
}

TEST_F(Steps, NearlyClosedArcs) {
    struct case_t {
        double sweep, end_radius, tol;
        int32_t loops, segments;
    } cases[] = {
        {350, 1.0, 0.2, 1, 1},    // gap 0.17: a full circle
        {350, 1.0005, 0.2, 1, 2}, // ends at two radii: the arc and a closing line
        {350, 1.0, 0.1, 0, 0},    // gap beyond the tolerance
        {180, 1.0, 2.5, 0, 0},    // a half circle's gap is 64 % of its length
    };
    for (const case_t& c : cases) {
        SCOPED_TRACE(testing::Message() << c.sweep << " " << c.end_radius << " " << c.tol);
        TearDown();
        SetUp();
        arc_t a = ccw_arc({0, 0}, 1, 0, c.sweep);
        a.end = {a.end.x * c.end_radius, a.end.y * c.end_radius};
        arc(a);
        ASSERT_EQ(run(c.tol), 0);
        ASSERT_EQ(lbld_loop_count(b_), c.loops);
        EXPECT_EQ(lbld_open_count(b_), 1 - c.loops);
        if (!c.loops)
            continue;
        const loop_t* l = &lbld_loop_at(b_, 0)->loop;
        EXPECT_EQ(l->count, c.segments);
        loop_t copy;
        ASSERT_EQ(0, loop_init(&copy));
        ASSERT_EQ(0, loop_append_copy(l, &copy));
        EXPECT_FALSE(loop_is_open(&copy));
        EXPECT_EQ(0, loop_clear(&copy));
    }
}

TEST_F(Steps, OpenChainsRetracingALoop) {
    struct case_t {
        double x0, y0, x1, y1;
        int32_t open;
    } cases[] = {
        {2, 0.01, 5, 0.01, 0},     // lies on the bottom side: dropped
        {2, 0.01, 5, -3, 1},       // leaves the loop: kept
        {10.005, 2, 10.005, 8, 1}, // on two loops at once: kept
    };
    for (const case_t& c : cases) {
        SCOPED_TRACE(c.y1);
        TearDown();
        SetUp();
        for (double x0 : {0.0, 10.01}) {
            double x1 = x0 == 0 ? 10 : 20;
            line(x0, 0, x1, 0);
            line(x1, 0, x1, 10);
            line(x1, 10, x0, 10);
            line(x0, 10, x0, 0);
        }
        line(c.x0, c.y0, c.x1, c.y1);
        ASSERT_EQ(run(0.05), 0);
        EXPECT_EQ(lbld_loop_count(b_), 2);
        EXPECT_EQ(lbld_open_count(b_), c.open);
    }
}

} // namespace
