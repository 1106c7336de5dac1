/*
 * Checks the compact items that store a point, line or arc as a kind flag plus an array of
 * defining points, and their conversion to and from elements. An arc keeps start, end and centre,
 * with its direction in the flag; when the centre is far out, a middle point replaces it. Further
 * tests cover reversal in place, copies from a reused ring, boxes, end pointers and bit masks.
 * Null inputs are accepted throughout and give null, zero or no effect.
 */
#include "engine/kernel/defpoint_items.h"

#include "engine/element/arc.h"
#include "tests/engine/geometry_expectations.h"

#include <gtest/gtest.h>

namespace {

// The cast is unchecked, so the callers first assert that the element's kind is ELEM_ARC.
const arc_t& arc_of(const elem_t* e) {
    return *static_cast<const arc_t*>(e->data);
}

TEST(DefpointItems, PointsAndLinesRoundTrip) {
    pt_t p{1.5, -2.5};
    const elem_t point{ELEM_POINT, &p};
    defpts_t* item = defpts_from_elem(&point);
    ASSERT_NE(item, nullptr);
    EXPECT_EQ(item->flags, IITEM_POINT);
    EXPECT_EQ(defpts_count(item), 1);
    const elem_t* back = defpts_to_elem(item);
    ASSERT_EQ(elem_kind(back->flags), ELEM_POINT);
    expect_pt(*static_cast<const pt_t*>(back->data), 1.5, -2.5);

    line_t line{{0, 0}, {3, 4}};
    const elem_t line_elem{ELEM_LINE, &line};
    item = defpts_from_elem(&line_elem);
    ASSERT_NE(item, nullptr);
    EXPECT_EQ(item->flags, IITEM_LINE);
    EXPECT_EQ(defpts_count(item), 2);
    back = defpts_to_elem(item);
    ASSERT_EQ(elem_kind(back->flags), ELEM_LINE);
    expect_pt(static_cast<const line_t*>(back->data)->end, 3, 4);
}

TEST(DefpointItems, ArcsKeepCentreAndDirection) {
    for (int32_t dir : {-1, 1}) {
        arc_t arc{};
        ASSERT_EQ(arc_make({1, 0}, {0, 1}, {0, 0}, dir, &arc), ST_OK);
        const elem_t e{ELEM_ARC, &arc};
        const defpts_t* item = defpts_from_elem(&e);
        ASSERT_NE(item, nullptr);
        EXPECT_EQ(item->flags, dir == -1 ? IITEM_CW_ARC : IITEM_CCW_ARC);
        expect_pt(item->pts[2], 0, 0, "centre");
        const elem_t* back = defpts_to_elem(item);
        ASSERT_EQ(elem_kind(back->flags), ELEM_ARC);
        EXPECT_EQ(arc_of(back).dir, dir);
        EXPECT_NEAR(arc_of(back).radius, 1.0, 1e-12);
        // The item stores no middle point, so this has to be rebuilt from ends, centre and
        // direction. Counter-clockwise it lies at 45 degrees; clockwise the arc takes the long way
        // round and it lies at 225.
        expect_pt(arc_of(back).mid, arc.mid.x, arc.mid.y, "middle");
    }
}

TEST(DefpointItems, FarCentreIsKeptByTheMiddlePointAndRebuiltThroughIt) {
    arc_t arc{};
    // Clockwise from (0, 10) this arc runs the long way round, nearly a full turn, so its middle
    // is close to (5000, 0). The direction has to be recovered from the order of the three points,
    // because the flag no longer tells it.
    ASSERT_EQ(arc_make({0, 10}, {0, -10}, {2500, 0}, -1, &arc), ST_OK);
    const elem_t e{ELEM_ARC, &arc};
    const defpts_t* item = defpts_from_elem(&e);
    ASSERT_NE(item, nullptr);
    EXPECT_EQ(item->flags, IITEM_ARC_3PTS);
    expect_pt(item->pts[0], 0, 10, "start");
    expect_pt(item->pts[1], 0, -10, "end");
    expect_pt(item->pts[2], arc.mid.x, arc.mid.y, "middle");

    const elem_t* back = defpts_to_elem(item);
    ASSERT_EQ(elem_kind(back->flags), ELEM_ARC);
    expect_pt(arc_of(back).centre, 2500, 0, "centre", 1e-6);
    EXPECT_EQ(arc_of(back).dir, -1);
}

TEST(DefpointItems, CircleBecomesAFullTurnArc) {
    circle_t ccw{1, {0, 0}, 1.0};
    const elem_t e{ELEM_CIRCLE, &ccw};
    const defpts_t* item = defpts_from_elem(&e);
    ASSERT_NE(item, nullptr);
    EXPECT_EQ(item->flags, IITEM_CCW_ARC);
    expect_pt(item->pts[0], 1, 0, "start");
    expect_pt(item->pts[1], 1, 0, "end");
    expect_pt(item->pts[2], 0, 0, "centre");

    circle_t cw{2, {0, 0}, 1.0};
    const elem_t cw_elem{ELEM_CIRCLE, &cw};
    EXPECT_EQ(defpts_from_elem(&cw_elem)->flags, IITEM_CW_ARC);

    // The radius is just 1, so it is the position of the centre and not the size of the curve that
    // selects the three-point form. The third point is 3000 - 1 = 2999.
    circle_t far{1, {3000, 0}, 1.0};
    const elem_t far_elem{ELEM_CIRCLE, &far};
    item = defpts_from_elem(&far_elem);
    EXPECT_EQ(item->flags, IITEM_ARC_3PTS);
    expect_pt(item->pts[2], 2999, 0, "opposite point");
}

TEST(DefpointItems, OtherKindsAndNullGiveNothing) {
    box_t box{0, 0, 1, 1};
    const elem_t e{ELEM_BOX, &box};
    EXPECT_EQ(defpts_from_elem(&e), nullptr);
    EXPECT_EQ(defpts_from_elem(nullptr), nullptr);
    EXPECT_EQ(defpts_to_elem(nullptr), nullptr);
    pt_t pts[3] = {};
    // A flag value outside the known kinds gives null instead of a guess.
    defpts_t odd{7, pts};
    EXPECT_EQ(defpts_to_elem(&odd), nullptr);
    EXPECT_EQ(defpts_count(nullptr), 0);
    EXPECT_EQ(defpts_copy(nullptr), nullptr);
}

TEST(DefpointItems, ReversalSwapsEndsAndArcDirectionsAndUndoesItself) {
    pt_t pts[3] = {{1, 0}, {0, 1}, {0, 0}};
    // The extra bit 0x100 has to survive, so reversal may change the kind bits alone. Walking the
    // same curve backwards turns clockwise into counter-clockwise, which is why swapping the ends
    // is not enough.
    defpts_t item{IITEM_CW_ARC | 0x100, pts};
    defpts_reverse(&item);
    EXPECT_EQ(item.flags, IITEM_CCW_ARC | 0x100u);
    expect_pt(pts[0], 0, 1, "start");
    expect_pt(pts[1], 1, 0, "end");
    defpts_reverse(&item);
    EXPECT_EQ(item.flags, IITEM_CW_ARC | 0x100u);
    expect_pt(pts[0], 1, 0, "start again");

    pt_t three[3] = {{0, 0}, {2, 0}, {1, 1}};
    defpts_t through{IITEM_ARC_3PTS, three};
    // Three points fix the direction by their order, so swapping the ends reverses the arc without
    // a change of flag.
    defpts_reverse(&through);
    EXPECT_EQ(through.flags, IITEM_ARC_3PTS);
    expect_pt(three[0], 2, 0, "start");
    expect_pt(three[2], 1, 1, "middle stays");

    pt_t one{4, 4};
    defpts_t point{IITEM_POINT, &one};
    // One point has no second entry to swap with; touching pts[1] here would run past the single
    // pt_t.
    defpts_reverse(&point);
    defpts_reverse(nullptr);
}

TEST(DefpointItems, CopiesComeFromARingOf256) {
    pt_t pts[2] = {{1, 2}, {3, 4}};
    const defpts_t line{IITEM_LINE | 0x4000, pts};
    defpts_t* first = defpts_copy(&line);
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->flags, IITEM_LINE | 0x4000u);
    EXPECT_NE(first->pts, pts);
    expect_pt(first->pts[1], 3, 4, "copied end");
    // The first copy and these 255 fill the ring of 256. A copy therefore stays intact until 256
    // more have been made, and a caller who needs it longer has to store it elsewhere.
    for (int i = 1; i < DEFPTS_RING; ++i)
        EXPECT_NE(defpts_copy(&line), first);
    EXPECT_EQ(defpts_copy(&line), first); // the 257th copy
}

TEST(DefpointItems, BoxAndEndPointers) {
    pt_t pts[3] = {{3, -1}, {-2, 5}, {100, 100}};
    defpts_t arc{IITEM_CCW_ARC, pts};
    // The third point is the centre and stays out of the box. As the ends alone count, the box can
    // be smaller than the curve.
    expect_box(*defpts_box(&arc), -2, -1, 3, 5, "arc ends only");
    pt_t one{7, 8};
    defpts_t point{IITEM_POINT, &one};
    expect_box(*defpts_box(&point), 7, 8, 7, 8, "point");
    expect_box(*defpts_box(nullptr), 0, 0, 0, 0, "null");

    pt_t* p = nullptr;
    defpts_start_ptr(&arc, &p);
    EXPECT_EQ(p, &pts[0]);
    defpts_end_ptr(&arc, &p);
    EXPECT_EQ(p, &pts[1]);
    // A point item has a start but no end, and p is reset to null rather than left at the arc's
    // end.
    defpts_end_ptr(&point, &p);
    EXPECT_EQ(p, nullptr);
    defpts_start_ptr(nullptr, &p);
    EXPECT_EQ(p, nullptr);
}

TEST(DefpointItems, MaskBits) {
    int32_t word = 0x10;
    bits_set(&word, 0x3);
    EXPECT_EQ(word, 0x13);
    EXPECT_EQ(bits_test(&word, 0x2), 1);
    // Clearing 0x12 from 0x13 leaves 0x1: both bits of the mask go, and the rest of the word
    // stays.
    bits_clear(&word, 0x12);
    EXPECT_EQ(word, 0x1);
    EXPECT_EQ(bits_test(&word, 0x10), 0);
    bits_set(nullptr, 1);
    bits_clear(nullptr, 1);
    EXPECT_EQ(bits_test(nullptr, 1), 0);
}

} // namespace
