// The graph merge on small fixtures whose union area is known.

#include "engine/element/loop_geom.h"
#include "engine/merge/mrg2.h"
#include "engine/merge/mrg2_impl.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

namespace {

void add_poly(mrg2_t* m, std::vector<pt_t> p) {
    for (size_t i = 0; i < p.size(); ++i) {
        line_t l{p[i], p[(i + 1) % p.size()]};
        elem_t e{ELEM_LINE, &l};
        ASSERT_EQ(mrg2_add_elem(m, &e, 0), 0);
    }
}

void add_box(mrg2_t* m, double x0, double y0, double x1, double y1, bool ccw = true) {
    if (ccw)
        add_poly(m, {{x0, y0}, {x1, y0}, {x1, y1}, {x0, y1}});
    else
        add_poly(m, {{x0, y0}, {x0, y1}, {x1, y1}, {x1, y0}});
}

void add_circle(mrg2_t* m, double cx, double cy, double r, bool ccw = true) {
    circle_t c{ccw ? 1 : 2, {cx, cy}, r};
    elem_t e{ELEM_CIRCLE, &c};
    ASSERT_EQ(mrg2_add_elem(m, &e, 0), 0);
}

struct merged_t {
    int32_t count;
    int32_t outer;
    int32_t holes;
    double area;
};

merged_t run(mrg2_t* m) {
    EXPECT_EQ(mrg2_run(m), 0);
    merged_t r{m->results.count, 0, 0, mrg2_loops_area(&m->results)};
    for (loop_t* l = m->results.head; l; l = l->next) {
        EXPECT_FALSE(loop_is_open(l));
        if (loop_orientation(l) > 0)
            ++r.outer;
        else
            ++r.holes;
    }
    return r;
}

class Mrg2 : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_EQ(mrg2_init(&m_), 0); }
    void TearDown() override { mrg2_term(&m_); }
    mrg2_t m_{};
};

TEST_F(Mrg2, OverlappingSquaresGiveTheirUnion) {
    add_box(&m_, 0, 0, 2, 2);
    add_box(&m_, 1, 1, 3, 3);
    merged_t r = run(&m_);
    EXPECT_EQ(r.count, 1);
    EXPECT_NEAR(r.area, 7.0, 1e-9);
}

TEST_F(Mrg2, PointsFarOffOrNotFiniteMergeWithoutWrappingTheGrid) {
    // Damaged data: a square beside triangles reaching the double range's ends, infinity and
    // not-a-number. The grid keys hold to their range, so the differences and products of the
    // graph stay defined (the sanitizer run checks) and no column index is sized by a wrapped
    // width (which threw out of the engine).
    add_box(&m_, 0, 0, 2, 2);
    add_poly(&m_, {{-1e300, 0}, {1e300, 0}, {0, 1e300}});
    add_poly(&m_, {{1, 1}, {INFINITY, 1}, {1, -INFINITY}});
    add_poly(&m_, {{NAN, 0}, {3, 3}, {0, NAN}});
    EXPECT_EQ(mrg2_run(&m_), 0);
    // The same context merges ordinary figures afterwards.
    mrg2_term(&m_);
    ASSERT_EQ(mrg2_init(&m_), 0);
    add_box(&m_, 0, 0, 2, 2);
    add_box(&m_, 1, 1, 3, 3);
    EXPECT_NEAR(run(&m_).area, 7.0, 1e-9);
}

TEST_F(Mrg2, ACircleOfKilometresIsFlattenedInBoundedChords) {
    // Damaged data: a circle of 10 km, whose chords at the merge's tolerance would be 700 000.
    const double r = 1e7;
    add_circle(&m_, 0, 0, r);
    ASSERT_EQ(mrg2_flatten(&m_), 0);
    EXPECT_LE(m_.impl->segs.size(), 65536u);
    merged_t merged = run(&m_);
    EXPECT_EQ(merged.count, 1);
    EXPECT_NEAR(merged.area / (M_PI * r * r), 1.0, 1e-6);
}

TEST_F(Mrg2, SquaresSharingAnEdgeBecomeOne) {
    add_box(&m_, 0, 0, 1, 1);
    add_box(&m_, 1, 0, 2, 1);
    merged_t r = run(&m_);
    EXPECT_EQ(r.count, 1);
    EXPECT_NEAR(r.area, 2.0, 1e-9);
}

TEST_F(Mrg2, SquaresSharingAVertexStayApart) {
    add_box(&m_, 0, 0, 1, 1);
    add_box(&m_, 1, 1, 2, 2);
    merged_t r = run(&m_);
    EXPECT_EQ(r.count, 2);
    EXPECT_EQ(r.outer, 2);
    EXPECT_NEAR(r.area, 2.0, 1e-9);
}

TEST_F(Mrg2, CollinearOverlapAndNestedHole) {
    add_box(&m_, 0, 0, 4, 2);
    add_box(&m_, 2, 0, 6, 1);                // bottom edges overlap
    add_box(&m_, 0.5, 0.5, 1.5, 1.5, false); // a hole
    merged_t r = run(&m_);
    EXPECT_EQ(r.outer, 1);
    EXPECT_EQ(r.holes, 1);
    EXPECT_NEAR(r.area, 8.0 + 2.0 - 1.0, 1e-9);
}

TEST_F(Mrg2, ArcAgainstLine) {
    add_circle(&m_, 0, 0, 1);
    add_box(&m_, 0, -2, 2, 2);
    merged_t r = run(&m_);
    EXPECT_EQ(r.count, 1);
    EXPECT_NEAR(r.area, 8.0 + M_PI / 2, 1e-7);
}

TEST_F(Mrg2, TwoCirclesOverlap) {
    add_circle(&m_, 0, 0, 1);
    add_circle(&m_, 1, 0, 1);
    merged_t r = run(&m_);
    EXPECT_EQ(r.count, 1);
    double lens = 2 * std::acos(0.5) - 0.5 * std::sqrt(3.0);
    EXPECT_NEAR(r.area, 2 * M_PI - lens, 1e-7);
}

TEST_F(Mrg2, ContourModeSplitsAFigureEight) {
    m_.params.mode = MRG2_CONTOUR;
    add_poly(&m_, {{0, 0}, {2, 2}, {2, 0}, {0, 2}}); // a bow-tie
    merged_t r = run(&m_);
    EXPECT_EQ(r.count, 2);
    EXPECT_EQ(m_.turns, 1);
    ASSERT_NE(m_.turn_points, nullptr);
    EXPECT_NEAR(m_.turn_points[0].x, 1.0, 1e-12);
    EXPECT_NEAR(m_.turn_points[0].y, 1.0, 1e-12);
    EXPECT_EQ(r.outer + r.holes, 2);
}

// Which runs rebuild their loops: the counts and the turns are the same whatever is asked for.
TEST(Mrg2Results, OnlyTheRunsAskedForRebuildTheirLoops) {
    struct case_t {
        const char* name;
        std::vector<pt_t> poly;
        int32_t results;
        int32_t loops;
    };
    const std::vector<pt_t> square{{0, 0}, {1, 0}, {1, 1}, {0, 1}};
    const std::vector<pt_t> bow_tie{{0, 0}, {2, 2}, {2, 0}, {0, 2}};
    const case_t cases[] = {
        {"square, all", square, MRG2_RESULTS_ALL, 1},
        {"square, crossed", square, MRG2_RESULTS_CROSSED, 0},
        {"square, none", square, MRG2_RESULTS_NONE, 0},
        {"bow-tie, all", bow_tie, MRG2_RESULTS_ALL, 2},
        {"bow-tie, crossed", bow_tie, MRG2_RESULTS_CROSSED, 2},
        {"bow-tie, none", bow_tie, MRG2_RESULTS_NONE, 0},
    };
    for (const case_t& c : cases) {
        SCOPED_TRACE(c.name);
        mrg2_t m{};
        ASSERT_EQ(mrg2_init(&m), 0);
        m.params.mode = MRG2_CONTOUR;
        m.params.results = c.results;
        add_poly(&m, c.poly);
        ASSERT_EQ(mrg2_run(&m), 0);
        EXPECT_EQ(m.results.count, c.loops);
        const bool crossing = c.poly.size() == bow_tie.size() && c.poly[1].x == 2;
        EXPECT_EQ(m.cross_nodes, crossing ? 1 : 0);
        EXPECT_EQ(m.turns, crossing ? 1 : 0);
        EXPECT_EQ(m.open_rings, 0);
        mrg2_term(&m);
    }
}

} // namespace
