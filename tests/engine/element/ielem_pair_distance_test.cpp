// Distances between integer-form elements of every supported pair of kinds, both ways round.

#include "engine/base/status.h"
#include "engine/element/ielem_pair_distance.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

// The record pointer is untyped, so kind must name the record's true type.
struct Shape {
    uint32_t kind;
    const void* rec;
};

const ipt_t kOrigin{0, 0};
const ipt_t kAbove{0, 3000};
// The end (0, 4000) is the point of this line farthest from the origin, which leaves 6000 to the
// circle of radius 10000 around it.
const iline_t kChordInside{{3000, 0}, {0, 4000}};
const iline_t kVerticalAt2000{{2000, -500}, {2000, 500}};
const iline_t kThroughOrigin{{-2000, 0}, {2000, 0}};
const icircle_t kCircle1000{3, {0, 0}, 1000};
const icircle_t kCircle10000{3, {0, 0}, 10000};
const icircle_t kCircle5At10{3, {10, 0}, 5};
const icircle_t kCircle5At11{3, {11, 0}, 5};
const icircle_t kCircle5{3, {0, 0}, 5};
const icircle_t kCircle2At1{3, {1, 0}, 2};
// The sweep ends at (0, 1000), straight below kAbove, so their distance of 2000 is measured along
// the radius.
const iarc_t kQuarter{{1000, 0}, {707, 707}, {0, 1000}, {0, 0}, 1000, 1, 0.0, M_PI / 2};
const irect_t kRect{0, {0, 0}, 20, 40, 0.0}; // height 20, width 40
const irect_t kRectFar{0, {100, 0}, 20, 40, 0.0};
const ipt_t kInRect{0, 0};
const ipt_t kRight{30, 0};
const ipt_t kTop{0, 15};

TEST(IElemPairDistance, TableOfPairsBothWaysRound) {
    struct Case {
        const char* what;
        Shape a;
        Shape b;
        int32_t expected;
    };
    // Circles side by side give the centre distance less both radii: 11 - 5 - 5 = 1. For one
    // inside the other it is the gap between the outlines, 5 - (1 + 2) = 2. Rectangles count as
    // outlines too: their centre is 10 from the nearer side, half the height, and two of width 40
    // set 100 apart leave 60.
    const Case cases[] = {
        {"circles touching", {ELEM_CIRCLE, &kCircle5}, {ELEM_CIRCLE, &kCircle5At10}, 0},
        {"circles apart", {ELEM_CIRCLE, &kCircle5}, {ELEM_CIRCLE, &kCircle5At11}, 1},
        {"circle inside circle", {ELEM_CIRCLE, &kCircle5}, {ELEM_CIRCLE, &kCircle2At1}, 2},
        {"chord inside a circle", {ELEM_LINE, &kChordInside}, {ELEM_CIRCLE, &kCircle10000}, 6000},
        {"line outside a circle", {ELEM_LINE, &kVerticalAt2000}, {ELEM_CIRCLE, &kCircle1000}, 1000},
        {"line across a circle", {ELEM_LINE, &kThroughOrigin}, {ELEM_CIRCLE, &kCircle1000}, 0},
        {"point and circle", {ELEM_POINT, &kAbove}, {ELEM_CIRCLE, &kCircle1000}, 2000},
        {"point and line", {ELEM_POINT, &kAbove}, {ELEM_LINE, &kThroughOrigin}, 3000},
        {"point and arc, radially", {ELEM_POINT, &kAbove}, {ELEM_ARC, &kQuarter}, 2000},
        {"point and point", {ELEM_POINT, &kAbove}, {ELEM_POINT, &kOrigin}, 3000},
        {"point inside a rectangle", {ELEM_POINT, &kInRect}, {ELEM_RECT, &kRect}, 10},
        {"point right of a rectangle", {ELEM_POINT, &kRight}, {ELEM_RECT, &kRect}, 10},
        {"point near the top side", {ELEM_POINT, &kTop}, {ELEM_RECT, &kRect}, 5},
        {"rectangles apart", {ELEM_RECT, &kRect}, {ELEM_RECT, &kRectFar}, 60},
        {"line across a rectangle", {ELEM_LINE, &kThroughOrigin}, {ELEM_RECT, &kRect}, 0},
    };
    for (const Case& c : cases) {
        // -1 is no possible distance, so a call that returns success without writing its result is
        // caught. It is set again before the swapped call for the same reason.
        int32_t d = -1;
        EXPECT_EQ(ielem_pair_distance(c.a.kind, c.a.rec, c.b.kind, c.b.rec, &d), ST_OK) << c.what;
        EXPECT_EQ(d, c.expected) << c.what;
        d = -1;
        EXPECT_EQ(ielem_pair_distance(c.b.kind, c.b.rec, c.a.kind, c.a.rec, &d), ST_OK) << c.what;
        EXPECT_EQ(d, c.expected) << c.what << " (swapped)";
    }
}

// The point comes as two coordinates instead of a record, and the results match the table's for
// the same circle and rectangle.
TEST(IElemPairDistance, PointDistanceMeasuresAgainstThePoint) {
    int32_t d = -1;
    EXPECT_EQ(ielem_point_distance(ELEM_CIRCLE, &kCircle1000, 0, 3000, &d), ST_OK);
    EXPECT_EQ(d, 2000);
    EXPECT_EQ(ielem_point_distance(ELEM_RECT, &kRect, 0, 15, &d), ST_OK);
    EXPECT_EQ(d, 5);
}

// A refusal sets the distance to 0, which is also the answer for touching shapes, so only the
// status can tell them apart.
TEST(IElemPairDistance, RefusalsLeaveZero) {
    // A circle of radius 0 is refused as a bad state and is not treated as a point.
    const icircle_t flat{3, {0, 0}, 0};
    struct Case {
        const char* what;
        Shape a;
        Shape b;
        int32_t status;
    };
    const Case cases[] = {
        {"unsupported kind", {ELEM_PATH, &kOrigin}, {ELEM_POINT, &kOrigin}, ST_BAD_STATE},
        {"null record", {ELEM_LINE, nullptr}, {ELEM_POINT, &kOrigin}, ST_BAD_ARG},
        {"circle without radius", {ELEM_LINE, &kThroughOrigin}, {ELEM_CIRCLE, &flat}, ST_BAD_STATE},
    };
    for (const Case& c : cases) {
        int32_t d = -1;
        EXPECT_EQ(ielem_pair_distance(c.a.kind, c.a.rec, c.b.kind, c.b.rec, &d), c.status)
            << c.what;
        EXPECT_EQ(d, 0) << c.what;
    }
    // Without a place for the result the call is refused, even though both records are valid.
    EXPECT_EQ(ielem_pair_distance(ELEM_POINT, &kOrigin, ELEM_POINT, &kOrigin, nullptr), ST_BAD_ARG);
}

} // namespace
