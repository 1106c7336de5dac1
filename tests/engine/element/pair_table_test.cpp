// The pair tables over every pair of the measured kinds (point, line, arc, circle, rectangle):
// the real distance measures each pair alike in both orders, with the nearest points in the
// caller's order, and agrees with the integer pair distance of the same shapes; kinds without a
// pair rank are refused with the result left at 0 and the point vector untouched.

#include "engine/base/status.h"
#include "engine/element/elem_kind_ops.h"
#include "engine/element/element_distance.h"
#include "engine/element/ielem_pair_distance.h"
#include "engine/element/ielem_pair_rel.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

namespace {

constexpr int32_t M = 1000000;

// One shape in both record forms, the integer one in millionths.
struct shape_t {
    const char* what;
    uint32_t kind;
    const void* real;
    const void* integer;
};

const pt_t point{0, 5};
const ipt_t ipoint{0, 5 * M};
const line_t line{{-1, 0}, {1, 0}};
const iline_t iline{{-M, 0}, {M, 0}};
// The upper half of the circle of radius 1 about (10, 0), counter-clockwise.
const arc_t arc{{11, 0}, {10, 1}, {9, 0}, {10, 0}, 1, 1, 0, M_PI};
const iarc_t iarc{{11 * M, 0}, {10 * M, M}, {9 * M, 0}, {10 * M, 0}, M, 1, 0, M_PI};
const circle_t circle{1, {0, -10}, 2};
const icircle_t icircle{1, {0, -10 * M}, 2 * M};
const rect_t rect{1, {10, -10}, 2, 2, 0};
const irect_t irect{1, {10 * M, -10 * M}, 2 * M, 2 * M, 0};

const std::vector<shape_t>& shapes() {
    static const std::vector<shape_t> all = {
        {"point", ELEM_POINT, &point, &ipoint},  {"line", ELEM_LINE, &line, &iline},
        {"arc", ELEM_ARC, &arc, &iarc},          {"circle", ELEM_CIRCLE, &circle, &icircle},
        {"rectangle", ELEM_RECT, &rect, &irect},
    };
    return all;
}

TEST(PairTable, RanksFollowTheKindsAndIgnoreTheMarks) {
    const uint32_t ranked[] = {ELEM_POINT, ELEM_LINE, ELEM_ARC, ELEM_CIRCLE, ELEM_RECT};
    for (int32_t i = 0; i < 5; ++i) {
        EXPECT_EQ(elem_pair_rank(ranked[i]), i + 1);
        EXPECT_EQ(elem_pair_rank(elem_int_kind(ranked[i]) | 0x100000), i + 1);
    }
    for (uint32_t kind : {0u, 4u, 7u, 8u, 9u, 10u, 11u, 13u, 14u, 15u, 16u, 17u, 18u, 19u, 400u})
        EXPECT_EQ(elem_pair_rank(kind), 0) << kind;
}

TEST(PairTable, EveryPairMeasuresAlikeBothWaysAndInBothForms) {
    for (const shape_t& a : shapes()) {
        for (const shape_t& b : shapes()) {
            const std::string what = std::string(a.what) + " against " + b.what;
            double ab = -1, ba = -1;
            ptvec_t pab{}, pba{};
            ASSERT_EQ(qvsct_distance_pts(a.kind, a.real, b.kind, b.real, &ab, &pab), ST_OK) << what;
            ASSERT_EQ(qvsct_distance_pts(b.kind, b.real, a.kind, a.real, &ba, &pba), ST_OK) << what;
            EXPECT_NEAR(ab, ba, 1e-12) << what;
            ASSERT_EQ(pab.count, 2) << what;
            ASSERT_EQ(pba.count, 2) << what;
            // The nearest points come in the caller's order and lie the distance apart.
            const pt_t on_a = *pab.pts[0], on_b = *pab.pts[1];
            EXPECT_NEAR(std::hypot(on_a.x - on_b.x, on_a.y - on_b.y), ab, 1e-9) << what;
            EXPECT_NEAR(pba.pts[0]->x, on_b.x, 1e-9) << what;
            EXPECT_NEAR(pba.pts[0]->y, on_b.y, 1e-9) << what;
            EXPECT_NEAR(pba.pts[1]->x, on_a.x, 1e-9) << what;
            EXPECT_NEAR(pba.pts[1]->y, on_a.y, 1e-9) << what;

            int32_t iab = -1, iba = -1;
            ASSERT_EQ(ielem_pair_distance(a.kind, a.integer, b.kind, b.integer, &iab), ST_OK)
                << what;
            ASSERT_EQ(ielem_pair_distance(b.kind, b.integer, a.kind, a.integer, &iba), ST_OK)
                << what;
            EXPECT_EQ(iab, iba) << what;
            // The integer kernels round along the way: within a few millionths of the real one.
            EXPECT_NEAR(iab, ab * M, 4) << what;
        }
    }
}

TEST(PairTable, AFewPairsByHand) {
    struct Case {
        uint32_t k1;
        const void* r1;
        uint32_t k2;
        const void* r2;
        double distance;
    };
    const Case cases[] = {
        {ELEM_POINT, &point, ELEM_LINE, &line, 5},
        {ELEM_LINE, &line, ELEM_ARC, &arc, 8},          // the line's end to the arc's end
        {ELEM_POINT, &point, ELEM_CIRCLE, &circle, 13}, // to the circle line, not the centre
        {ELEM_CIRCLE, &circle, ELEM_RECT, &rect, 7},    // the circle's right to the left side
        {ELEM_ARC, &arc, ELEM_RECT, &rect, 9},          // the arc's ends down to the top side
    };
    for (const Case& c : cases) {
        double d = -1;
        ASSERT_EQ(qvsct_distance(c.k1, c.r1, c.k2, c.r2, &d), ST_OK);
        EXPECT_NEAR(d, c.distance, 1e-9) << c.k1 << " against " << c.k2;
    }
}

TEST(PairTable, KindsWithoutRankAreRefusedAndNothingIsWritten) {
    const double box_rec[4] = {0, 0, 1, 1};
    const uint32_t unranked[] = {4,         ELEM_RECT2, ELEM_GROUP,  ELEM_PLIST,
                                 ELEM_MARK, ELEM_BOX,   ELEM_ELLARC, 19};
    for (uint32_t kind : unranked) {
        for (const shape_t& s : shapes()) {
            const std::string what = std::to_string(kind) + " against " + s.what;
            double d = 7;
            ptvec_t vec{};
            vec.count = -5;
            EXPECT_EQ(qvsct_distance_pts(kind, box_rec, s.kind, s.real, &d, &vec), ST_BAD_STATE)
                << what;
            EXPECT_EQ(d, 0) << what;
            EXPECT_EQ(vec.count, -5) << what;
            EXPECT_EQ(qvsct_distance_pts(s.kind, s.real, kind, box_rec, &d, &vec), ST_BAD_STATE)
                << what;
            EXPECT_EQ(vec.count, -5) << what;
        }
    }
    // The integer pair distance knows no texts, point arrays or paths either; the relation only
    // lines, arcs and circles.
    const uint32_t unmeasured[] = {ELEM_PARRAY, ELEM_TEXT, ELEM_PATH, ELEM_IPATH, ELEM_RECT2};
    for (uint32_t kind : unmeasured) {
        int32_t d = 7;
        EXPECT_EQ(ielem_pair_distance(kind, &ipoint, ELEM_POINT, &ipoint, &d), ST_BAD_STATE);
        EXPECT_EQ(d, 0);
        EXPECT_EQ(ielem_pair_distance(ELEM_LINE, &iline, kind, &ipoint, &d), ST_BAD_STATE);
    }
    for (const shape_t& s : shapes()) {
        int32_t code = 7;
        const bool related = s.kind == ELEM_LINE || s.kind == ELEM_ARC || s.kind == ELEM_CIRCLE;
        EXPECT_EQ(ielem_pair_rel(s.kind, s.integer, ELEM_LINE, &iline, &code),
                  related ? ST_OK : ST_BAD_STATE)
            << s.what;
        if (!related) {
            EXPECT_EQ(code, 2) << s.what;
        }
    }
    // A measured pair with a null record is a bad argument, not an unknown pair.
    int32_t d = 0;
    EXPECT_EQ(ielem_pair_distance(ELEM_LINE, nullptr, ELEM_ARC, &iarc, &d), ST_BAD_ARG);
    int32_t code = 0;
    EXPECT_EQ(ielem_pair_rel(ELEM_ARC, &iarc, ELEM_CIRCLE, nullptr, &code), ST_BAD_ARG);
}

} // namespace
