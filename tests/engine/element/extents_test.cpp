/*
 * Checks extents that hold pointers to the smallest and largest coordinates of an element,
 * together with the tests for a point lying on a line or an arc and the foot of a perpendicular.
 * ext_of_elem fills an extent from a record, ext_cmp_x orders extents by their low x, and
 * ext_apart then tells how two of them are separated. Since an extent only borrows coordinates,
 * the record must outlive it and must not move. The last test runs a range of kind numbers through
 * both the extents and the point test.
 */
#include "engine/element/extents.h"

#include "engine/element/arc.h"

#include <gtest/gtest.h>

#include <cmath>

#include <algorithm>
#include <vector>

namespace {

// A gap of 5e-11 compares equal and one of 1e-7 does not. A null reference sorts below any value
// and equals another null, so unfilled extents still have a place in the order.
TEST(Extents, DoubleReferencesCompareWithinTolerance) {
    const double one = 1.0, near = 1.00000000005, off = 1.0000001;
    EXPECT_EQ(dref_cmp(&one, &near), 0);
    EXPECT_EQ(dref_cmp(&one, &off), -1);
    EXPECT_EQ(dref_cmp(&off, nullptr), 1);
    EXPECT_EQ(dref_cmp(nullptr, &off), -1);
    EXPECT_EQ(dref_cmp(nullptr, nullptr), 0);
}

// This upper half circle rises to y = 1, yet both y bounds are 0, because just the start and end
// points are looked at. The extent of an arc may therefore be smaller than its curve.
TEST(Extents, ArcSpansItsEndsOnly) {
    arc_t half;
    EXPECT_EQ(0, arc_make({1, 0}, {-1, 0}, {0, 0}, 1, &half));
    const elem_t e{ELEM_ARC, &half};
    ext_t ext;
    ext_init(&ext);
    ext_of_elem(&e, &ext);
    EXPECT_EQ(*ext.ylo, 0.0);
    EXPECT_EQ(*ext.yhi, 0.0);
    EXPECT_EQ(*ext.xlo, -1.0);
    EXPECT_EQ(ext.xlo, &half.end.x); // a reference into the record itself
}

TEST(Extents, SortAndSweep) {
    line_t a{{0, 0}, {1, 1}};
    line_t b{{1 + 5e-11, 5}, {3, 6}};
    line_t c{{2, 0.5}, {4, 0.7}};
    pt_t far{10, 10};
    elem_t ea{ELEM_LINE, &a}, eb{ELEM_LINE, &b}, ec{ELEM_LINE, &c}, ef{ELEM_POINT, &far};
    std::vector<ext_t> exts(4);
    // The extents are filled in falling order of x, so that the sort has to reverse them to a, b,
    // c, far.
    ext_of_elem(&ef, &exts[0]);
    ext_of_elem(&ec, &exts[1]);
    ext_of_elem(&eb, &exts[2]);
    ext_of_elem(&ea, &exts[3]);
    std::sort(exts.begin(), exts.end(),
              [](const ext_t& x, const ext_t& y) { return ext_cmp_x(&x, &y) < 0; });
    EXPECT_EQ(*exts[0].xlo, 0.0);
    EXPECT_EQ(*exts[3].xlo, 10.0);
    // The result is 0 for overlap, 1 for apart in y alone and 2 for apart in x. Here b starts
    // 5e-11 beyond the end of a, which the tolerance takes as touching. In a list sorted by x, a 2
    // also holds for what follows, so a sweep can stop there.
    EXPECT_EQ(ext_apart(&exts[0], &exts[1]), 1); // touching in x, apart in y
    EXPECT_EQ(ext_apart(&exts[0], &exts[3]), 2);
    EXPECT_EQ(ext_apart(&exts[0], &exts[2]), 2); // c starts at x = 2
    ext_t up{};
    line_t d{{0.5, 0.5}, {0.7, 3}};
    elem_t ed{ELEM_LINE, &d};
    ext_of_elem(&ed, &up);
    EXPECT_EQ(ext_apart(&exts[0], &up), 0);
}

struct OnLineCase {
    line_t line;
    pt_t p;
    double tol;
    int on;
};

class PointOnLine : public ::testing::TestWithParam<OnLineCase> {};

TEST_P(PointOnLine, CrossProductTest) {
    const OnLineCase& c = GetParam();
    EXPECT_EQ(pt_on_line_tol(&c.line, c.p, c.tol), c.on);
}

// The cross product is not divided by the length, so the same tolerance is stricter on long lines.
// At length 10 an offset of 0.0005 gives 0.005 and fails, while on the short diagonal the product
// is 0.0007 and passes. Points close to an end are accepted before that, and (11, 11) fails
// because it lies beyond the end.
INSTANTIATE_TEST_SUITE_P(
    Cases, PointOnLine,
    ::testing::Values(
        OnLineCase{{{0, 0}, {10, 0}}, {5, 0.5e-3}, 1e-3, 0},         // long line refuses
        OnLineCase{{{0, 0}, {0.1, 0.1}}, {0.0535, 0.0465}, 1e-3, 1}, // short: 5 tol off passes
        OnLineCase{{{0, 0}, {10, 0}}, {10.0005, 0.0005}, 1e-3, 1},   // near an end
        OnLineCase{{{0, 0}, {10, 10}}, {11, 11}, 1e-3, 0},
        OnLineCase{{{0, 0}, {0, 10}}, {0, 4}, 1e-3, 1},
        OnLineCase{{{0, 0}, {0, 10}}, {1e-9, 4}, 1e-3, 0})); // vertical: exact x

TEST(PointOnArc, EndsCircleAndSweep) {
    arc_t quarter;
    EXPECT_EQ(0, arc_make({10, 0}, {0, 10}, {0, 0}, 1, &quarter));
    EXPECT_EQ(pt_on_arc_tol(&quarter, {10.0005, 0.0005}, 1e-3), 1);
    EXPECT_EQ(pt_on_arc_tol(&quarter, {6, 8}, 1e-3), 1);
    // (-6, 8) is at radius 10 but outside the quarter's sweep, whereas (6, 8.1) is within the
    // sweep at a radius of about 10.08.
    EXPECT_EQ(pt_on_arc_tol(&quarter, {-6, 8}, 1e-3), 0);
    EXPECT_EQ(pt_on_arc_tol(&quarter, {6, 8.1}, 1e-3), 0);
    arc_t closed;
    // Equal start and end points mean a whole turn, not an empty arc, so the far side of the
    // circle is on it.
    EXPECT_EQ(0, arc_make({10, 0}, {10, 0}, {0, 0}, -1, &closed));
    EXPECT_EQ(pt_on_arc_tol(&closed, {-6, -8}, 1e-3), 1);
    const elem_t e{ELEM_ARC, &quarter};
    EXPECT_EQ(pt_on_elem_tol(&e, {8, 6}, 1e-3), 1);
    // The same record is passed under another kind, which shows that the kind number decides:
    // circles have no point test here and give 0.
    const elem_t c{ELEM_CIRCLE, &quarter};
    EXPECT_EQ(pt_on_elem_tol(&c, {8, 6}, 1e-3), 0);
}

// The foot of (2, 5) is (1, 5) although the segment stops at y = 3, so callers who need a point on
// the segment must check that themselves.
TEST(FootPoint, OnTheCarrierNotTheSegment) {
    const line_t vertical{{1, 0}, {1, 3}};
    pt_t foot{};
    pt_foot_on_line(&vertical, {2, 5}, &foot);
    EXPECT_EQ(foot.x, 1.0);
    EXPECT_EQ(foot.y, 5.0);
    const line_t oblique{{0, 0}, {2, 2}};
    pt_foot_on_line(&oblique, {0, 4}, &foot);
    EXPECT_DOUBLE_EQ(foot.x, 2.0);
    EXPECT_DOUBLE_EQ(foot.y, 2.0);
    arc_t a{};
    const elem_t arc{ELEM_ARC, &a};
    // An arc gives no foot and leaves the output as it was, so the preset 7 must survive.
    foot = {7, 7};
    pt_foot_on_elem(&arc, {0, 0}, &foot);
    EXPECT_EQ(foot.x, 7.0);
}

} // namespace

namespace {

// Every kind number: points, lines and arcs give references into their own record (the
// smaller end first) and the point-on test of lines and arcs; any other kind leaves the extent
// as it was and has no point on it.
TEST(Extents, ByKindNumber) {
    const pt_t point{2, -1};
    const line_t line{{3, 4}, {1, 5}};
    const arc_t arc{{1, 0}, {0, 1}, {-1, 0}, {0, 0}, 1, 1, 0, M_PI};
    int32_t other[16] = {};
    for (uint32_t kind = 0; kind <= 20; ++kind) {
        const void* data = kind == ELEM_POINT  ? static_cast<const void*>(&point)
                           : kind == ELEM_LINE ? static_cast<const void*>(&line)
                           : kind == ELEM_ARC  ? static_cast<const void*>(&arc)
                                               : static_cast<const void*>(other);
        const elem_t e{kind, const_cast<void*>(data)};
        // The checks compare addresses, not values, so an untouched extent still points at this
        // very variable.
        const double sentinel = 42;
        ext_t ext{&sentinel, &sentinel, &sentinel, &sentinel};
        ext_of_elem(&e, &ext);
        switch (kind) {
        case ELEM_POINT:
            EXPECT_EQ(ext.xlo, &point.x);
            EXPECT_EQ(ext.xhi, &point.x);
            EXPECT_EQ(ext.ylo, &point.y);
            EXPECT_EQ(ext.yhi, &point.y);
            break;
        case ELEM_LINE:
            // The line runs from right to left, so its low x belongs to the end and its high x to
            // the start.
            EXPECT_EQ(ext.xlo, &line.end.x);
            EXPECT_EQ(ext.xhi, &line.start.x);
            EXPECT_EQ(ext.ylo, &line.start.y);
            EXPECT_EQ(ext.yhi, &line.end.y);
            break;
        case ELEM_ARC:
            // Both ends of this arc have y = 0, so just the x references can tell which end was
            // chosen.
            EXPECT_EQ(ext.xlo, &arc.end.x);
            EXPECT_EQ(ext.xhi, &arc.start.x);
            break;
        default:
            EXPECT_EQ(ext.xlo, &sentinel) << kind;
            EXPECT_EQ(ext.yhi, &sentinel) << kind;
            break;
        }
        // (2, 4.5) is the middle of the line and (0, 1) the top of the arc. Other kinds are asked
        // about the point record's own position and still answer 0.
        const pt_t on = kind == ELEM_LINE ? pt_t{2, 4.5} : kind == ELEM_ARC ? pt_t{0, 1} : point;
        EXPECT_EQ(pt_on_elem_tol(&e, on, 1e-6), kind == ELEM_LINE || kind == ELEM_ARC ? 1 : 0)
            << kind;
        EXPECT_EQ(pt_on_elem_tol(&e, {50, 50}, 1e-6), 0) << kind;
    }
}

} // namespace
