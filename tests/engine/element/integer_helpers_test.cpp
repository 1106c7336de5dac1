/*
 * Exercises the small integer helpers: lengths by element kind, start directions, tests for a
 * point on a segment or arc, merging of overlapping segments and arcs, and the ends of element
 * chains. Arcs come from the local iarc function, and some then lose their radius to reach the
 * straight-chord branch. The helpers differ in how they report: the on-tests write 0 for a hit,
 * while the near, merge and closure calls return 1 for yes.
 */
#include "engine/element/integer_helpers.h"

#include "engine/element/angles.h"
#include "engine/element/integer_geometry.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

// EXPECT_EQ records a failed iarc_make but does not stop, so the arc is returned either way and
// later checks may fail as a result.
iarc_t iarc(ipt_t s, ipt_t e, ipt_t c, int32_t dir) {
    iarc_t a{};
    EXPECT_EQ(0, iarc_make(&s, &e, &c, dir, &a));
    return a;
}

TEST(IntegerLengths, ByKind) {
    int32_t out = -1;
    // Equal ends mean a full turn, not an empty arc: 2π * 10000 = 62831.85, rounded to 62832.
    iarc_length(iarc({10000, 0}, {10000, 0}, {0, 0}, 1), &out);
    EXPECT_EQ(out, 62832);
    iarc_t chord = iarc({0, 0}, {3, 4}, {1, 1}, 1);
    chord.radius = 0;
    iarc_length(chord, &out);
    EXPECT_EQ(out, 5);
    // Clockwise from 0 to 90 degrees goes the long way, 270 degrees: 1.5π * 10000 = 47123.89,
    // rounded to 47124.
    iarc_length(iarc({10000, 0}, {0, 10000}, {0, 0}, -1), &out); // three quarters
    EXPECT_EQ(out, 47124);
    const icircle_t c{1, {0, 0}, 5};
    EXPECT_EQ(ielem_length(ELEM_CIRCLE, &c, &out), 0);
    EXPECT_EQ(out, 31);
    const irect_t r{1, {0, 0}, 2, 4, 0.3};
    EXPECT_EQ(ielem_length(ELEM_RECT, &r, &out), 0);
    EXPECT_EQ(out, 12);
    const ipt_t p{1, 1};
    // A point has no length; the call fails and clears the 12 left from the rectangle.
    EXPECT_EQ(ielem_length(ELEM_POINT, &p, &out), ST_BAD_ARG);
    EXPECT_EQ(out, 0);
}

TEST(IntegerDirections, StartDirections) {
    double a = -1;
    EXPECT_EQ(0, iline_dir(0, 0, 0, -5, &a));
    EXPECT_EQ(a, K_3PI_2);
    EXPECT_EQ(0, iarc_start_dir(iarc({0, 10}, {10, 0}, {0, 0}, -1), &a));
    EXPECT_DOUBLE_EQ(a, 0.0); // tangent of a clockwise arc at the top: +x
    iarc_t chord = iarc({0, 0}, {3, 3}, {5, 0}, 1);
    chord.radius = 0;
    EXPECT_EQ(0, iarc_start_dir(chord, &a)); // no radius: the chord's direction
    EXPECT_DOUBLE_EQ(a, K_PI / 4);
}

TEST(IntegerOnTests, SegmentsAndArcs) {
    int32_t out = -1;
    ipt_on_iseg({0, 0}, {10, 10}, {5, 5}, &out);
    EXPECT_EQ(out, 0);
    ipt_on_iseg({0, 0}, {10, 10}, {11, 11}, &out); // outside the box
    EXPECT_EQ(out, 1);
    // (5, 6) is about 0.71 from the diagonal, within the tolerance of 1.
    ipt_on_iseg_tol({0, 0}, {10, 10}, {5, 6}, 1, &out);
    EXPECT_EQ(out, 0);
    const iarc_t a = iarc({1000, 0}, {0, 1000}, {0, 0}, 1);
    ipt_on_iarc(a, a.mid, &out);
    EXPECT_EQ(out, 0);
    ipt_on_iarc(a, {0, 1001}, &out); // one unit off at the end's direction
    EXPECT_EQ(out, 0);
    // (600, 801) is about 1000.80 from the centre and (600, 802) about 1001.60; for a radius of
    // 1000 the limit falls between them.
    ipt_on_iarc(a, {600, 801}, &out);
    EXPECT_EQ(out, 0);
    ipt_on_iarc(a, {600, 802}, &out); // two units off
    EXPECT_EQ(out, 1);
    ipt_on_iarc(a, {-1000, 0}, &out); // on the circle, off the sweep
    EXPECT_EQ(out, 1);
    ipt_on_iarc_sweep(a, {1000, 0}, &out);
    EXPECT_EQ(out, 0);
    // The limit is inclusive: the distance is exactly 5, so 5 is near and 4 is not.
    EXPECT_EQ(ipt_near({0, 0}, {3, 4}, 5), 1);
    EXPECT_EQ(ipt_near({0, 0}, {3, 4}, 4), 0);
    out = 9;
    // Writes 0 only on a match and otherwise leaves the output alone, as the 9 below shows, so a
    // caller must preset it.
    ipt_dist_is(0, {0, 0}, 5, {3, 4}, &out);
    EXPECT_EQ(out, 0);
    out = 9;
    ipt_dist_is(0, {0, 0}, 6, {3, 4}, &out);
    EXPECT_EQ(out, 9);
}

TEST(IntegerMerges, SegmentUnionFollowsTheSlope) {
    ipt_t lo{}, hi{};
    ASSERT_EQ(iseg_union({0, 0}, {10, 10}, {5, 5}, {20, 20}, &lo, &hi), 1);
    EXPECT_EQ(lo.x, 0);
    EXPECT_EQ(hi.y, 20);
    // On a falling line the low end has the smaller x but the larger y, so taking minima on both
    // axes would give (0, -10), a point on neither segment.
    ASSERT_EQ(iseg_union({0, 10}, {10, 0}, {5, 5}, {20, -10}, &lo, &hi), 1);
    EXPECT_EQ(lo.y, 10);
    EXPECT_EQ(hi.x, 20);
    EXPECT_EQ(hi.y, -10);
    // Parallel but one unit apart, so there is nothing to join.
    EXPECT_EQ(iseg_union({0, 0}, {10, 10}, {0, 1}, {10, 11}, &lo, &hi), 0);
    ASSERT_EQ(iseg_cover({2, 0}, {5, 0}, {0, 0}, {10, 0}, 1, &lo, &hi), 1);
    EXPECT_EQ(hi.x, 10);
}

TEST(IntegerMerges, ArcsOfOneCircle) {
    const int32_t r = 1000000;
    const iarc_t upper = iarc({r, 0}, {-r, 0}, {0, 0}, 1);
    const iarc_t right = iarc({0, -r}, {0, r}, {0, 0}, 1);
    ipt_t s{}, e{};
    // The right half runs from -90 to 90 degrees and the upper from 0 to 180, so the union starts
    // at (0, -r) and ends at (-r, 0).
    ASSERT_EQ(iarc_merge(upper, right, &s, &e), 1);
    EXPECT_EQ(s.y, -r);
    EXPECT_EQ(e.x, -r);
    // Two halves overlapping at both ends cover the whole circle.
    const iarc_t lower = iarc({-r, 0}, {r, 0}, {0, 0}, 1);
    ASSERT_EQ(iarc_union(lower, upper, &s, &e), 1);
    EXPECT_EQ(s.x, e.x);
    EXPECT_EQ(s.y, e.y);
    const iarc_t part = iarc({r, 0}, {0, r}, {0, 0}, 1);
    ASSERT_EQ(iarc_cover(upper, part, 2, &s, &e), 1);
    EXPECT_EQ(e.x, -r); // the longer arc's ends
}

TEST(IntegerChains, EndsAndClosure) {
    iline_t a{{0, 0}, {10, 0}};
    iline_t b{{10, 0}, {0, 0}};
    enode_t first{{ELEM_LINE, &a}, nullptr, nullptr};
    enode_t second{{ELEM_LINE, &b}, nullptr, &first};
    // Set afterwards because second does not exist yet when first is built; the chain needs the
    // forward link as well as the one back.
    first.next = &second;
    ipt_t out{};
    // An empty chain has no first element to take a point from.
    EXPECT_EQ(ichain_start(elist_t{0, nullptr, nullptr}, &out), ST_BAD_ARG);
    EXPECT_EQ(ichain_closed(elist_t{1, &first, &first}), 0); // one element, however closed
    const elist_t chain{2, &first, &second};
    EXPECT_EQ(ichain_closed(chain), 1);
    EXPECT_EQ(0, ichain_end(chain, &out));
    EXPECT_EQ(out.x, 0);
    iarc_t arc = iarc({0, 0}, {0, 0}, {5, 0}, 1);
    enode_t marked{{ELEM_ARC | 0x100000, &arc}, nullptr, nullptr};
    EXPECT_EQ(ichain_start(elist_t{1, &marked, &marked}, &out), ST_BAD_ARG); // flags exactly 2 or 3
}

} // namespace
