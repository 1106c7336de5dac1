// The kernel's columns of the kinds' operations as the walks, cuts and directions reach them:
// the columns of one kind agree with one another on the same figure, the marks never choose
// another row, and kinds without a row are left alone.

#include "engine/base/status.h"
#include "engine/element/elem_ends.h"
#include "engine/element/element_length.h"
#include "engine/element/xform.h"
#include "engine/element/ielem_edit.h"
#include "engine/element/ielem_ends.h"
#include "engine/kernel/directions.h"
#include "engine/kernel/element_walk.h"
#include "engine/kernel/grid_snap.h"
#include "engine/kernel/kern_kind_ops.h"
#include "engine/kernel/length_change.h"
#include "engine/kernel/length_change_fixed.h"
#include "engine/kernel/loop_grid_snap.h"
#include "engine/kernel/placement.h"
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
    // Points, rectangles and paths have a row (they are placed or transformed) but no walks,
    // cuts or directions.
    const uint32_t kinds[] = {0, ELEM_POINT, 4, ELEM_RECT, ELEM_PATH, 19, ELEM_KIND_MASK};
    for (uint32_t kind : kinds) {
        if (kind != ELEM_POINT && kind != ELEM_RECT && kind != ELEM_PATH) {
            EXPECT_EQ(kern_kind_ops(kind), nullptr) << kind;
        }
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

// One figure in both record forms: the integer record holds the real one's coordinates in
// units of 1e-4, the unit of the integer length edits.
struct twin {
    const char* what;
    uint32_t kind;
    void* real;
    void* integer;
};

constexpr double UNIT = 1e4;

ipt_t to_int(pt_t p) {
    return {static_cast<int32_t>(std::lround(p.x * UNIT)), static_cast<int32_t>(std::lround(p.y * UNIT))};
}

double gap(pt_t real, ipt_t integer) {
    return std::hypot(real.x - integer.x / UNIT, real.y - integer.y / UNIT);
}

// The ends of both forms of a figure lie within a few units of each other.
void expect_same_ends(const twin& t, const char* step) {
    pt_t s{}, e{};
    ipt_t is{}, ie{};
    ASSERT_EQ(elem_ends(t.kind, t.real, &s, &e), ST_OK) << t.what;
    ASSERT_EQ(ielem_ends(elem_int_kind(t.kind), t.integer, &is, &ie), ST_OK) << t.what;
    EXPECT_LT(gap(s, is), 3 / UNIT) << t.what << ", " << step << ": start";
    EXPECT_LT(gap(e, ie), 3 / UNIT) << t.what << ", " << step << ": end";
}

TEST(KernKindOps, BothFormsOfOneFigureChangeLengthAlike) {
    line_t line{{-1, 2}, {5, -6}};
    iline_t iline{to_int(line.start), to_int(line.end)};
    arc_t arc{{3, 1}, {1, 3}, {-1, 1}, {1, 1}, 2, 1, 0, PI};
    iarc_t iarc{};
    ASSERT_EQ(iarc_from_3pts(30000, 10000, 10000, 30000, -10000, 10000, &iarc), ST_OK);
    const twin twins[] = {{"line", ELEM_LINE, &line, &iline}, {"arc", ELEM_ARC, &arc, &iarc}};
    for (const twin& t : twins) {
        expect_same_ends(t, "as built");
        // Lengthening the start by 0.5 and shortening the end by 1.25 in either form.
        ASSERT_EQ(geo_extend(t.kind, t.real, 0, 1, 0.5), ST_OK) << t.what;
        ASSERT_EQ(ielem_extend(elem_int_kind(t.kind), t.integer, 0, 1, 5000), ST_OK) << t.what;
        ASSERT_EQ(geo_extend(t.kind, t.real, 1, 0, 1.25), ST_OK) << t.what;
        ASSERT_EQ(ielem_extend(elem_int_kind(t.kind), t.integer, 1, 0, 12500), ST_OK) << t.what;
        expect_same_ends(t, "extended");
        double length = 0;
        ASSERT_EQ(geo_length(t.kind, t.real, &length), ST_OK) << t.what;
        // Giving both the length 1.5 from the start, then 0.75 from the end.
        geo_set_length(t.kind, t.real, 1.5);
        ielem_set_length(elem_int_kind(t.kind), t.integer, 15000);
        expect_same_ends(t, "set from the start");
        geo_set_length_from_end(t.kind, t.real, 0.75);
        ielem_set_length_from_end(elem_int_kind(t.kind), t.integer, 7500);
        expect_same_ends(t, "set from the end");
        ASSERT_EQ(geo_length(t.kind, t.real, &length), ST_OK) << t.what;
        EXPECT_NEAR(length, 0.75, 1e-9) << t.what;
    }
}

TEST(KernKindOps, BothFormsOfOneFigureArePlacedAlike) {
    line_t line{{5, -6}, {-1, 2}};
    iline_t iline{to_int(line.start), to_int(line.end)};
    circle_t circle{1, {2, 3}, 1.5};
    icircle_t icircle{1, to_int(circle.centre), 15000};
    rect_t rect{0, {1, 1}, 2, 3, 0.5};
    irect_t irect{0, to_int(rect.centre), 30000, 20000, 0.5}; // height first
    box_t box{-1, -2, 3, 4};
    ibox_t ibox{{-10000, -20000}, {30000, 40000}};
    const twin twins[] = {{"line", ELEM_LINE, &line, &iline},
                          {"circle", ELEM_CIRCLE, &circle, &icircle},
                          {"rectangle", ELEM_RECT, &rect, &irect},
                          {"second rectangle", ELEM_RECT2, &rect, &irect},
                          {"box", ELEM_BOX, &box, &ibox}};
    for (const twin& t : twins) {
        pt_t ref{};
        ipt_t iref{};
        double s1 = 0, s2 = 0, angle = 0, iangle = 0;
        int32_t is1 = 0, is2 = 0;
        geo_placement(t.kind, t.real, &ref, &s1, &s2, &angle);
        ielem_placement(elem_int_kind(t.kind), t.integer, &iref, &is1, &is2, &iangle);
        EXPECT_LT(gap(ref, iref), 1 / UNIT) << t.what;
        EXPECT_NEAR(s1, is1 / UNIT, 1 / UNIT) << t.what;
        EXPECT_NEAR(s2, is2 / UNIT, 1 / UNIT) << t.what;
        EXPECT_NEAR(angle, iangle, 1e-6) << t.what;
        EXPECT_GT(s1 + s2, 0) << t.what << ": a placed figure has a size";
    }
}

TEST(KernKindOps, LengthAndPlacementLeaveOtherKindsAlone) {
    const uint32_t kinds[] = {0, ELEM_POINT, 4, ELEM_CIRCLE, ELEM_PARRAY, ELEM_PATH, 19,
                              ELEM_KIND_MASK};
    for (uint32_t kind : kinds) {
        line_t rec{{1, 2}, {3, 4}};
        const line_t before = rec;
        iline_t irec{{10, 20}, {30, 40}};
        const iline_t ibefore = irec;
        EXPECT_EQ(geo_extend_both(kind, &rec, 1, 0.5), ST_OK) << kind;
        EXPECT_EQ(ielem_extend_both(elem_int_kind(kind), &irec, 1, 5), ST_OK) << kind;
        geo_set_length(kind, &rec, 0.1);
        geo_set_length_from_end(kind, &rec, 0.1);
        ielem_set_length(elem_int_kind(kind), &irec, 1);
        ielem_set_length_from_end(elem_int_kind(kind), &irec, 1);
        EXPECT_EQ(std::memcmp(&rec, &before, sizeof rec), 0) << kind;
        EXPECT_EQ(std::memcmp(&irec, &ibefore, sizeof irec), 0) << kind;
        if (kind == ELEM_POINT || kind == ELEM_CIRCLE)
            continue; // placed kinds
        pt_t ref{7, 7};
        double s1 = 7, s2 = 7, angle = 7;
        geo_placement(kind, &rec, &ref, &s1, &s2, &angle);
        EXPECT_TRUE(ref.x == 0 && ref.y == 0 && s1 == 0 && s2 == 0 && angle == 0) << kind;
    }
    // A segment's end references are its line's or arc's ends, none for other kinds.
    line_t line{{0, 0}, {4, 0}};
    elem_t le{ELEM_LINE, &line};
    circle_t circle{1, {0, 0}, 1};
    elem_t ce{ELEM_CIRCLE, &circle};
    seg_t seg{};
    seg.elem = &le;
    pt_t *s = nullptr, *e = nullptr;
    seg_end_refs(&seg, &s, &e);
    EXPECT_TRUE(s == &line.start && e == &line.end);
    seg.elem = &ce;
    seg_end_refs(&seg, &s, &e);
    EXPECT_TRUE(s == nullptr && e == nullptr);
}

// A transformed figure is placed where its placement lands under the same transform.
TEST(KernKindOps, ATransformMovesThePlacementAlong) {
    xform_t t = xform_identity();
    xform_set_pivot(&t, 1, -1);
    xform_set_angle(&t, 0.7);
    xform_set_shift(&t, 3, 2);
    xform_set_scale(&t, 1.5, 1.5);
    line_t line{{-1, 2}, {5, -6}};
    arc_t arc{{3, 1}, {1, 3}, {-1, 1}, {1, 1}, 2, 1, 0, PI};
    circle_t circle{1, {2, 3}, 1.5};
    rect_t rect{0, {1, 1}, 2, 3, 0.5};
    mark_t mark{};
    mark.pos = {4, 4};
    mark.size = 1;
    pt_t point{-2, 5};
    const figure figures[] = {{"point", ELEM_POINT, &point},   {"line", ELEM_LINE, &line},
                              {"arc", ELEM_ARC, &arc},         {"circle", ELEM_CIRCLE, &circle},
                              {"rectangle", ELEM_RECT, &rect}, {"mark", ELEM_MARK, &mark}};
    for (const figure& f : figures) {
        pt_t ref{}, moved{};
        double s1 = 0, s2 = 0, angle = 0, ms1 = 0, ms2 = 0, mangle = 0;
        geo_placement(f.kind, f.data, &ref, &s1, &s2, &angle);
        elem_t e{f.kind, f.data};
        elem_transform(&e, &t);
        geo_placement(f.kind, f.data, &moved, &ms1, &ms2, &mangle);
        ASSERT_EQ(xform_point(&ref, &t), ST_OK);
        EXPECT_LT(dist(ref, moved), 1e-9) << f.what;
        if (f.kind != ELEM_MARK) { // a mark's size is its text's, not a length
            EXPECT_NEAR(ms1, 1.5 * s1, 1e-9) << f.what;
            EXPECT_NEAR(ms2, 1.5 * s2, 1e-9) << f.what;
        }
    }
    // Kinds without a transform or a grid snap keep their record, the second rectangle kind
    // among them.
    for (uint32_t kind : {uint32_t{4}, uint32_t{ELEM_RECT2}, uint32_t{ELEM_ELLARC},
                          uint32_t{ELEM_IPATH}, uint32_t{19}, ELEM_KIND_MASK}) {
        rect_t rec{0, {1.01, 1.01}, 2.01, 3.01, 0.5};
        const rect_t before = rec;
        elem_t e{kind, &rec};
        elem_transform(&e, &t);
        elem_snap(&e, 10);
        elem_snap_keep_centre(&e, 10);
        EXPECT_EQ(std::memcmp(&rec, &before, sizeof rec), 0) << kind;
    }
}

} // namespace
