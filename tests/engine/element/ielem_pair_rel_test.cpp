// Relations of integer lines, arcs and circles: meeting, near without a common point, apart.

#include "engine/base/status.h"
#include "engine/element/ielem_pair_rel.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

// Coordinates are whole units, and kMm of them make the radius of the reference circle, so a
// rounding error of one unit is tiny beside the gaps between these shapes.
constexpr int32_t kMm = 1000000;

// The record pointer carries no type, so kind must name the type that rec really points to; a
// mismatched pair would compile and be misread.
struct Shape {
    uint32_t kind;
    const void* rec;
};

const icircle_t kUnitCircle{3, {0, 0}, kMm};
const icircle_t kTouching{3, {2 * kMm, 0}, kMm};
const icircle_t kInner{3, {0, 0}, kMm / 10};
const icircle_t kBelowInside{3, {0, -kMm / 2}, kMm / 10};
// Its centre is 1.5 radii below the origin, so it cuts the reference circle at y = -750000, x
// about ±661438; both points lie on the lower half.
const icircle_t kLowCrossing{3, {0, -3 * kMm / 2}, kMm};
const icircle_t kFar{3, {5 * kMm, 5 * kMm}, kMm};
// Written out by hand instead of by iarc_make, so start, middle, end, direction and both angles
// must be kept in agreement when one is changed.
const iarc_t kLowerHalf{{-kMm, 0}, {0, -kMm}, {kMm, 0}, {0, 0}, kMm, 1, M_PI, 2 * M_PI};
const iline_t kAcross{{-2 * kMm, 0}, {2 * kMm, 0}};
const iline_t kAcrossLow{{-2 * kMm, -kMm / 2}, {2 * kMm, -kMm / 2}};
// Crosses the full circle at y = 500000 but clears kLowerHalf, whose highest points are its ends
// at y = 0.
const iline_t kAcrossHigh{{-2 * kMm, kMm / 2}, {2 * kMm, kMm / 2}};
const iline_t kShortInside{{-kMm / 10, -kMm / 10}, {kMm / 10, -kMm / 10}};
const iline_t kFarLine{{5 * kMm, 5 * kMm}, {6 * kMm, 6 * kMm}};
const iline_t kUpright{{0, -kMm}, {0, kMm}};

TEST(IElemPairRel, TableOfPairsBothWaysRound) {
    struct Case {
        const char* what;
        Shape a;
        Shape b;
        int32_t code;
    };
    const Case cases[] = {
        {"line across a circle", {ELEM_LINE, &kAcross}, {ELEM_CIRCLE, &kUnitCircle}, 0},
        {"line inside a circle", {ELEM_LINE, &kShortInside}, {ELEM_CIRCLE, &kUnitCircle}, 2},
        {"line far from a circle", {ELEM_LINE, &kFarLine}, {ELEM_CIRCLE, &kUnitCircle}, 3},
        {"line across an arc", {ELEM_LINE, &kAcrossLow}, {ELEM_ARC, &kLowerHalf}, 0},
        {"line above a lower arc", {ELEM_LINE, &kAcrossHigh}, {ELEM_ARC, &kLowerHalf}, 3},
        {"line within an arc's box", {ELEM_LINE, &kShortInside}, {ELEM_ARC, &kLowerHalf}, 2},
        {"arc crossing a circle", {ELEM_ARC, &kLowerHalf}, {ELEM_CIRCLE, &kLowCrossing}, 0},
        {"circle within an arc's box", {ELEM_ARC, &kLowerHalf}, {ELEM_CIRCLE, &kBelowInside}, 2},
        {"touching circles", {ELEM_CIRCLE, &kUnitCircle}, {ELEM_CIRCLE, &kTouching}, 0},
        {"circle inside a circle", {ELEM_CIRCLE, &kUnitCircle}, {ELEM_CIRCLE, &kInner}, 2},
        {"circles apart", {ELEM_CIRCLE, &kUnitCircle}, {ELEM_CIRCLE, &kFar}, 3},
        {"crossing lines", {ELEM_LINE, &kAcross}, {ELEM_LINE, &kUpright}, 0},
    };
    for (const Case& c : cases) {
        // No row expects -1, so a call that leaves the code unwritten fails.
        int32_t code = -1;
        EXPECT_EQ(ielem_pair_rel(c.a.kind, c.a.rec, c.b.kind, c.b.rec, &code), ST_OK) << c.what;
        EXPECT_EQ(code, c.code) << c.what;
        // Reset, or the first call's code would pass for the swapped call's answer.
        code = -1;
        EXPECT_EQ(0, ielem_pair_rel(c.b.kind, c.b.rec, c.a.kind, c.a.rec, &code));
        EXPECT_EQ(code, c.code) << c.what << " (swapped)";
    }
}

TEST(IElemPairRel, OtherKindsAreRefusedWithCodeTwo) {
    const ipt_t point{0, 0};
    int32_t code = -1;
    EXPECT_EQ(ielem_pair_rel(ELEM_LINE, &kAcross, ELEM_POINT, &point, &code), ST_BAD_STATE);
    // The code is written even on refusal, and 2 is also a valid answer in the table above, so
    // only the status tells the two apart.
    EXPECT_EQ(code, 2);
    EXPECT_EQ(ielem_pair_rel(ELEM_LINE, &kAcross, ELEM_LINE, &kUpright, nullptr), ST_BAD_ARG);
}

} // namespace
