/*
 * Checks the conversion of floating-point elements into integer items and back, together with the
 * rounding and the quarter circle table. Item coordinates are int32 millionths of the element's
 * unit, so 1.5 is stored as 1500000. An item only points at its coordinates, which lie in the
 * caller's buffer or, without one, in a static block for its kind. The order in that block is
 * start, end and then, for arcs, the centre or a middle point.
 */
#include "engine/element/elem_ends.h"
#include "engine/element/micro_items.h"

#include "engine/element/arc.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

// The returned item points into the buffer, so the buffer must outlive it, and filling the same
// buffer again changes what an earlier item reads. The record must be of the type that the kind
// names.
iitem_t item_of(uint32_t kind, void* record, int32_t* buffer) {
    const elem_t e{kind, record};
    iitem_t item{};
    iitem_from_elem(&e, &item, buffer);
    return item;
}

TEST(MicroItems, ArcCentreBeyondTheRangeIsReplacedByTheMiddlePoint) {
    // A flat arc whose centre lies far beyond the range while the arc itself is well inside.
    arc_t far;
    // Scaled by a million, the centre's y would be -2.5e9, below the int32 minimum of about
    // -2.147e9. The radius is about 2500.005, so the middle point is near (5, 0.005) and fits
    // easily.
    EXPECT_EQ(0, arc_make({0, 0}, {10, 0}, {5, -2500}, -1, &far));
    int32_t buffer[6];
    const iitem_t item = item_of(ELEM_ARC, &far, buffer);
    EXPECT_EQ(item.flags, IITEM_ARC_3PTS); // whatever the direction
    EXPECT_EQ(item.c, buffer);
    EXPECT_EQ(item.c[4], 5000000);
    EXPECT_EQ(item.c[5], static_cast<int32_t>(std::lround(far.mid.y * 1e6)));

    arc_t near;
    // Here the centre's x becomes 1.5e9, which still fits, so the centre is kept and the item kind
    // has to carry the direction.
    EXPECT_EQ(0, arc_make({1501, 0}, {1500, 1}, {1500, 0}, -1, &near));
    const iitem_t cw = item_of(ELEM_ARC, &near, buffer);
    EXPECT_EQ(cw.flags, IITEM_CW_ARC);
    EXPECT_EQ(cw.c[4], 1500000000);
    near.dir = 1;
    EXPECT_EQ(item_of(ELEM_ARC, &near, buffer).flags, IITEM_CCW_ARC);
}

// Start and end are both the point at angle 0, (1 + 0.5, 2), stored as 1500000 and 2000000. Equal
// ends thus stand for the full circle, with the centre in the last pair.
TEST(MicroItems, CircleBecomesAClosedArcItem) {
    circle_t c{1, {1, 2}, 0.5};
    int32_t buffer[6];
    const iitem_t item = item_of(ELEM_CIRCLE, &c, buffer);
    EXPECT_EQ(item.flags, IITEM_CCW_ARC);
    EXPECT_EQ(item.c[0], 1500000);
    EXPECT_EQ(item.c[2], 1500000);
    EXPECT_EQ(item.c[3], 2000000);
    EXPECT_EQ(item.c[4], 1000000);
}

TEST(MicroItems, OtherKindsStayEmptyAndStaticBlocksAreUsedWithoutBuffer) {
    box_t b{0, 0, 1, 1};
    // A box has no item kind, so nothing is written and the missing buffer does no harm.
    EXPECT_EQ(item_of(ELEM_BOX, &b, nullptr).flags, IITEM_EMPTY);
    EXPECT_EQ(iitem_from_elem_static(nullptr), nullptr);
    // Scaled, this is -0.5. Cutting off the fraction or rounding halves upward would give 0
    // instead of -1.
    line_t l{{-0.0000005, 0}, {1, 1}};
    const iitem_t item = item_of(ELEM_LINE, &l, nullptr);
    ASSERT_NE(item.c, nullptr);
    EXPECT_EQ(item.c[0], -1); // half away from zero
    pt_t p{3, 4};
    const iitem_t point = item_of(ELEM_POINT, &p, nullptr);
    // Separate blocks let the line item above stay valid while a point is converted.
    EXPECT_NE(point.c, item.c); // one static block per item kind
}

// The two end pairs change places, so 1, 2, 3, 4 becomes 3, 4, 1, 2, and a start mark becomes an
// end mark. The third pair never moves, since the centre or middle point is the same from either
// side.
TEST(MicroItems, ReversalSwapsEndsMarksAndArcDirection) {
    int32_t c[6] = {1, 2, 3, 4, 5, 6};
    iitem_t line{IITEM_LINE | IITEM_START_MARK, c};
    iitem_reverse(&line);
    EXPECT_EQ(line.flags, IITEM_LINE | IITEM_END_MARK);
    EXPECT_EQ(c[0], 3);
    EXPECT_EQ(c[3], 2);
    iitem_t arc{IITEM_CW_ARC, c};
    iitem_reverse(&arc);
    EXPECT_EQ(arc.flags, IITEM_CCW_ARC);
    EXPECT_EQ(c[4], 5);
    // This kind has no direction to turn: the order of its points implies it, so only the mark
    // changes.
    iitem_t three{IITEM_ARC_3PTS | IITEM_END_MARK, c};
    iitem_reverse(&three);
    EXPECT_EQ(three.flags, IITEM_ARC_3PTS | IITEM_START_MARK);
}

TEST(MicroItems, ItemsBackToElements) {
    // A quarter arc from (1,0) to (0,1) about the origin; its radius of 1 is not stored in the
    // item and has to be worked out from the points.
    int32_t c[6] = {1000000, 0, 0, 1000000, 0, 0};
    iitem_t arc{IITEM_CCW_ARC, c};
    const elem_t* e = elem_from_iitem(&arc);
    ASSERT_NE(e, nullptr);
    ASSERT_EQ(e->flags, ELEM_ARC);
    EXPECT_EQ(static_cast<arc_t*>(e->data)->radius, 1.0);
    // The middle point comes last: the arc runs from (1,0) through (0,1) to (-1,0), which is
    // counter-clockwise and hence gives dir 1.
    int32_t c3[6] = {1000000, 0, -1000000, 0, 0, 1000000};
    iitem_t through{IITEM_ARC_3PTS, c3};
    e = elem_from_iitem(&through);
    ASSERT_NE(e, nullptr);
    EXPECT_EQ(static_cast<arc_t*>(e->data)->dir, 1);
    iitem_t empty{IITEM_EMPTY, c};
    EXPECT_EQ(elem_from_iitem(&empty), nullptr);
    EXPECT_EQ(elem_from_iitem(nullptr), nullptr);
}

TEST(MicroItems, CopiesAndComparisons) {
    int32_t c[6] = {1, 2, 3, 4, 0, 0};
    iitem_t a{IITEM_LINE, c};
    iitem_t* copy = iitem_tmp_copy(&a);
    EXPECT_EQ(iitem_differs(&a, copy), 0);
    // The copy has coordinates of its own, so this write leaves the original at 4 and the two now
    // differ.
    copy->c[3] = 5;
    EXPECT_EQ(iitem_differs(&a, copy), 1);
    // Two null items count as equal, but an item and null differ.
    EXPECT_EQ(iitem_differs(nullptr, nullptr), 0);
    EXPECT_EQ(iitem_differs(&a, nullptr), 1);
    const int32_t* box = iitem_box_static(copy);
    EXPECT_EQ(box[0], 1);
    EXPECT_EQ(box[3], 5);
    EXPECT_EQ(iitem_npoints(&a), 2);
    EXPECT_EQ(iitem_npoints(nullptr), 0);
    EXPECT_EQ(iitem_has_flags(nullptr, 1), 0);
}

TEST(MicroItems, RangeRule) {
    // The limit of 2000 has a little slack: an excess of 0.000001 is accepted, one of 0.00001 is
    // not.
    const pt_t inside{2000.000001, -2000};
    const pt_t outside{0, 2000.00001};
    EXPECT_EQ(pt_in_item_range(&inside), 1);
    EXPECT_EQ(pt_in_item_range(&outside), 0);
    EXPECT_EQ(pt_in_item_range(nullptr), 0);
    arc_t far_centre;
    // Both ends lie inside the range and the element is still refused, so testing the ends of an
    // arc is not enough.
    EXPECT_EQ(0, arc_make({1999, 0}, {1998, 1}, {3000, 0}, 1, &far_centre));
    const elem_t e{ELEM_ARC, &far_centre};
    EXPECT_EQ(elem_in_item_range(&e), 0);
}

// Mode 1 rounds down (-2.3 to -3), mode 2 up (-2.3 to -2), mode 0 to the nearest with halves away
// from zero (-2.5 to -3), and mode -1 drops the fraction (-2.7 to -2).
struct RoundCase {
    double x;
    int32_t mode;
    int32_t expected;
};

class Dround : public ::testing::TestWithParam<RoundCase> {};

TEST_P(Dround, Modes) {
    EXPECT_EQ(dround(GetParam().x, GetParam().mode), GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(Cases, Dround,
                         ::testing::Values(RoundCase{2.3, 1, 2}, RoundCase{-2.3, 1, -3},
                                           RoundCase{-2.0, 1, -2}, RoundCase{2.3, 2, 3},
                                           RoundCase{-2.3, 2, -2}, RoundCase{2.5, 0, 3},
                                           RoundCase{-2.5, 0, -3}, RoundCase{-2.7, -1, -2}));

TEST(MicroItems, FractionRoundingAndDots) {
    // The second argument is the fraction from which the value moves on to the next whole number.
    // It works on the magnitude, so -2.6 goes to -3.
    EXPECT_EQ(dround_frac(2.3, 0.5), 2);
    EXPECT_EQ(dround_frac(2.6, 0.5), 3);
    EXPECT_EQ(dround_frac(-2.6, 0.5), -3);
    double mm = 0.0;
    // An inch of 25.4 mm divided into 254 dots gives 0.1 mm each.
    mm_per_dot(254, &mm);
    EXPECT_DOUBLE_EQ(mm, 0.1);
}

// Four steps need five points, as both ends of the quarter are stored. The table is a cache keyed
// by radius and step count.
TEST(QuarterCircle, BuildsOnceAndReadsRows) {
    qcircle_t table;
    qcircle_init(&table);
    qcircle_build(&table, 2.0, 4);
    ASSERT_EQ(table.count, 5);
    const pt_t* first = table.points;
    // This false value is a marker: it survives only if the next build does not compute the points
    // again.
    table.points[2].x = 99.0; // a rebuild with the same radius and steps keeps the cache
    qcircle_build(&table, 2.0, 4);
    EXPECT_EQ(table.points, first);
    EXPECT_EQ(table.points[2].x, 99.0);
    // A new radius makes the cache stale, so the marker is replaced by the 45 degree point, 3 *
    // sqrt(0.5).
    qcircle_build(&table, 3.0, 4);
    EXPECT_NEAR(table.points[2].x, 3.0 * std::sqrt(0.5), 1e-12);
    const pt_t origin{10, 10};
    double y = 0, left = 0, right = 0;
    // Row 4 is the last point, (0, 3). With the flag set it is taken below the origin, so y is 10
    // - 3 = 7 and the row has no width.
    EXPECT_EQ(qcircle_row(&table, &origin, 4, 1, &y, &left, &right), 0);
    EXPECT_EQ(y, 7.0);
    EXPECT_EQ(left, 10.0);
    EXPECT_EQ(qcircle_row(&table, &origin, 0, 0, &y, &left, &right), 0);
    EXPECT_EQ(y, 10.0);
    EXPECT_EQ(right, 13.0);
    // Rows run from 0 to 4; an index past the end and a missing table both return 1.
    EXPECT_EQ(qcircle_row(&table, &origin, 5, 0, &y, &left, &right), 1);
    EXPECT_EQ(qcircle_row(nullptr, &origin, 0, 0, &y, &left, &right), 1);
    qcircle_free(&table);
    EXPECT_EQ(table.points, nullptr);
}

} // namespace

namespace {

// Every micro item kind number: points, lines and the three arc kinds count their points and
// stand for the element they were made from (elements to items and back keep the kind and the
// ends); the empty item and kind numbers without a kind count three points and stand for
// nothing.
TEST(MicroItems, EveryKindNumberCountsAndConvertsByItsRow) {
    line_t line{{1, 2}, {3, -4}};
    arc_t ccw{}, cw{};
    // The two half circles share ends and centre, so only the direction tells them apart. That is
    // why dir is compared separately below.
    ASSERT_EQ(arc_make({1, 0}, {-1, 0}, {0, 0}, 1, &ccw), 0);
    ASSERT_EQ(arc_make({1, 0}, {-1, 0}, {0, 0}, -1, &cw), 0);
    pt_t point{0.5, -0.25};
    const elem_t sources[] = {
        {ELEM_POINT, &point}, {ELEM_LINE, &line}, {ELEM_ARC, &ccw}, {ELEM_ARC, &cw}};
    const uint32_t want_kind[] = {IITEM_POINT, IITEM_LINE, IITEM_CCW_ARC, IITEM_CW_ARC};
    const int want_points[] = {1, 2, 3, 3};
    for (int i = 0; i < 4; ++i) {
        int32_t buffer[6] = {};
        iitem_t item{};
        iitem_from_elem(&sources[i], &item, buffer);
        EXPECT_EQ(item.flags & IITEM_KIND_MASK, want_kind[i]) << i;
        EXPECT_EQ(iitem_npoints(&item), want_points[i]) << i;
        const elem_t* back = elem_from_iitem(&item);
        ASSERT_NE(back, nullptr) << i;
        EXPECT_EQ(elem_kind(back->flags), elem_kind(sources[i].flags)) << i;
        pt_t s0{}, e0{}, s1{}, e1{};
        ASSERT_EQ(elem_ends(sources[i].flags, sources[i].data, &s0, &e0), 0) << i;
        ASSERT_EQ(elem_ends(back->flags, back->data, &s1, &e1), 0) << i;
        // Rounding to whole millionths moves a coordinate by at most half a unit, which this
        // tolerance covers.
        EXPECT_NEAR(s1.x, s0.x, 1e-6) << i;
        EXPECT_NEAR(e1.y, e0.y, 1e-6) << i;
        if (elem_kind(back->flags) == ELEM_ARC) {
            EXPECT_EQ(static_cast<const arc_t*>(back->data)->dir,
                      static_cast<const arc_t*>(sources[i].data)->dir)
                << i;
        }
    }
    int32_t c[6] = {1000, 0, 0, 1000, -1000, 0};
    iitem_t through{IITEM_ARC_3PTS, c};
    EXPECT_EQ(iitem_npoints(&through), 3);
    ASSERT_NE(elem_from_iitem(&through), nullptr);
    // A point count of 3 does not prove that an item can be converted: these numbers have no kind
    // and give null, so callers must test the pointer.
    for (uint32_t kind = 6; kind <= IITEM_KIND_MASK; ++kind) {
        iitem_t other{kind, c};
        EXPECT_EQ(iitem_npoints(&other), 3) << kind;
        EXPECT_EQ(elem_from_iitem(&other), nullptr) << kind;
    }
    iitem_t empty{IITEM_EMPTY, c};
    EXPECT_EQ(iitem_npoints(&empty), 3);
    EXPECT_EQ(elem_from_iitem(&empty), nullptr);
}

} // namespace
