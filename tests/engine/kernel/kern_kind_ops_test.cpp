// The kernel's columns of the kinds' operations as the walks, cuts and directions reach them:
// the columns of one kind agree with one another on the same figure, the marks never choose
// another row, and kinds without a row are left alone.

#include "engine/base/status.h"
#include "engine/element/elem_ends.h"
#include "engine/element/element_length.h"
#include "engine/kernel/directions.h"
#include "engine/kernel/element_walk.h"
#include "engine/kernel/kern_kind_ops.h"
#include "engine/kernel/split.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>

namespace {

constexpr double PI = 3.141592653589793;

double dist(pt_t a, pt_t b) {
    return std::hypot(a.x - b.x, a.y - b.y);
}

// Two angles that differ by whole turns only.
double turn_gap(double a, double b) {
    double d = std::fmod(std::fabs(a - b), 2 * PI);
    return std::min(d, 2 * PI - d);
}

struct figure {
    const char* what;
    uint32_t kind;
    void* data;
};

TEST(KernKindOps, WalkCutAndDirectionsOfOneFigureAgree) {
    line_t line{{-1, 2}, {5, -6}};                                   // length 10
    arc_t arc{{3, 1}, {1, 3}, {-1, 1}, {1, 1}, 2, 1, 0, PI};          // half circle, length 2 pi
    arc_t cw{{-1, 1}, {1, 3}, {3, 1}, {1, 1}, 2, -1, PI, 0};          // the same, clockwise
    circle_t circle{2, {5, 5}, 1.5};                                   // clockwise, 3 pi
    const figure figures[] = {{"line", ELEM_LINE, &line},
                              {"arc", ELEM_ARC, &arc},
                              {"clockwise arc", ELEM_ARC, &cw},
                              {"circle", ELEM_CIRCLE, &circle}};
    for (const figure& f : figures) {
        double length = 0;
        ASSERT_EQ(geo_length(f.kind, f.data, &length), ST_OK) << f.what;
        const double d = 0.3 * length;
        pt_t p{}, q{};
        double over = -1;
        elem_point_from_start(f.kind, f.data, d, &p, &over);
        EXPECT_EQ(over, 0) << f.what;
        elem_point_from_end(f.kind, f.data, length - d, &q, &over);
        EXPECT_LT(dist(p, q), 1e-9) << f.what << ": the same point from either end";

        // The piece of length d from the start ends where the walk stopped, and the cut there
        // gives pieces of d and the rest.
        pt_t s{}, e{};
        ASSERT_EQ(elem_start(f.kind, f.data, &s), ST_OK) << f.what;
        elem_t* piece = nullptr;
        ASSERT_EQ(elem_piece_after(f.kind, f.data, s, d, &piece, &over), ST_OK) << f.what;
        ASSERT_NE(piece, nullptr) << f.what;
        ASSERT_EQ(elem_ends(piece->flags, piece->data, &s, &e), ST_OK) << f.what;
        EXPECT_LT(dist(e, p), 1e-9) << f.what;
        elem_t first{}, second{};
        elem_split_at(f.kind, f.data, p, &first, &second);
        double l1 = 0, l2 = 0;
        ASSERT_EQ(geo_length(first.flags, first.data, &l1), ST_OK) << f.what;
        ASSERT_EQ(geo_length(second.flags, second.data, &l2), ST_OK) << f.what;
        if (f.kind == ELEM_CIRCLE) {
            EXPECT_NEAR(l1 + l2, length, 1e-9) << f.what << ": the two halves make the circle";
        } else {
            EXPECT_NEAR(l1, d, 1e-9) << f.what;
            EXPECT_NEAR(l2, length - d, 1e-9) << f.what;
        }

        // Walking on from P and back again returns to P; the part between the start and P is
        // as long as the walk.
        pt_t on{}, back{};
        elem_point_after(f.kind, f.data, p, 0.1 * length, &on, &over);
        elem_point_before(f.kind, f.data, on, 0.1 * length, &back, &over);
        EXPECT_LT(dist(back, p), 1e-9) << f.what;
        elem_t part{};
        ASSERT_EQ(elem_start(f.kind, f.data, &s), ST_OK);
        elem_part_between(f.kind, f.data, s, p, &part);
        double part_length = 0;
        ASSERT_EQ(geo_length(part.flags, part.data, &part_length), ST_OK) << f.what;
        EXPECT_NEAR(part_length, d, 1e-9) << f.what;

        // The direction out of P is the tangent there, and the piece leaves P that way.
        double bwd = 0, fwd = 0, tangent = 0, leave = 0;
        elem_dirs_at(f.kind, f.data, p, &bwd, &fwd);
        const elem_t whole{f.kind, f.data};
        ASSERT_EQ(elem_tangent_at(&whole, p, &tangent), ST_OK) << f.what;
        EXPECT_LT(turn_gap(fwd, tangent), 1e-9) << f.what;
        EXPECT_LT(turn_gap(bwd, fwd + PI), 1e-9) << f.what;
        ASSERT_EQ(elem_piece_after(f.kind, f.data, p, d, &piece, &over), ST_OK) << f.what;
        elem_start_dir(piece->flags, piece->data, &leave);
        EXPECT_LT(turn_gap(leave, fwd), 1e-9) << f.what;
    }
}

TEST(KernKindOps, TheMarksChooseTheSameRow) {
    for (uint32_t kind : {uint32_t{ELEM_LINE}, uint32_t{ELEM_ARC}, uint32_t{ELEM_CIRCLE}}) {
        ASSERT_NE(kern_kind_ops(kind), nullptr) << kind;
        EXPECT_EQ(kern_kind_ops(kind | 0xABC00000u), kern_kind_ops(kind)) << kind;
        EXPECT_EQ(kern_kind_ops(elem_int_kind(kind)), kern_kind_ops(kind)) << kind;
    }
    // A line's pieces keep the holder's marks of the word they were cut from.
    line_t line{{0, 0}, {4, 0}};
    elem_t first{}, second{};
    elem_split_at(ELEM_LINE | 0x100000u, &line, {1, 0}, &first, &second);
    EXPECT_EQ(first.flags, ELEM_LINE | 0x100000u);
    EXPECT_EQ(static_cast<const line_t*>(second.data)->start.x, 1);
}

TEST(KernKindOps, KindsWithoutARowAreLeftAlone) {
    const uint32_t kinds[] = {0, ELEM_POINT, 4, ELEM_RECT, ELEM_PATH, 19, ELEM_KIND_MASK};
    for (uint32_t kind : kinds) {
        EXPECT_EQ(kern_kind_ops(kind), nullptr) << kind;
        line_t rec{{1, 2}, {3, 4}};
        const line_t before = rec;
        pt_t point{7, 7};
        double over = 5;
        elem_point_from_start(kind, &rec, 1, &point, &over);
        elem_point_after(kind, &rec, {1, 2}, 1, &point, &over);
        EXPECT_TRUE(point.x == 7 && point.y == 7) << kind;
        elem_point_before(kind, &rec, {1, 2}, 1, &point, &over);
        EXPECT_TRUE(point.x == 1 && point.y == 2) << "P itself, " << kind;
        elem_t* piece = nullptr;
        EXPECT_EQ(elem_piece_after(kind, &rec, {1, 2}, 1, &piece, &over), ST_OK) << kind;
        EXPECT_EQ(piece, nullptr) << kind;
        EXPECT_EQ(over, 0) << kind;
        elem_t first{}, second{};
        elem_split_at(kind, &rec, {2, 3}, &first, &second);
        EXPECT_TRUE(first.data == &rec && second.data == &rec && first.flags == kind) << kind;
        double bwd = 9, fwd = 9, tangent = 9;
        elem_dirs_at(kind, &rec, {2, 3}, &bwd, &fwd);
        const elem_t e{kind, &rec};
        EXPECT_EQ(elem_tangent_at(&e, {2, 3}, &tangent), ST_OK) << kind;
        EXPECT_TRUE(bwd == 0 && fwd == 0 && tangent == 0) << kind;
        EXPECT_EQ(std::memcmp(&rec, &before, sizeof rec), 0) << kind;
    }
    elem_t* piece = nullptr;
    line_t line{{0, 0}, {1, 0}};
    EXPECT_EQ(elem_piece_after(ELEM_LINE, &line, {0, 0}, 1, nullptr, nullptr), ST_BAD_ARG);
    EXPECT_EQ(piece, nullptr);
}

} // namespace
