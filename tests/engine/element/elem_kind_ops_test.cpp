// The kinds' operation table as the element operations reach it: the holder's marks never choose
// another row, kind numbers without a row are refused (or left alone where the operation says
// so), and the real and integer records of one figure agree.

#include "engine/base/status.h"
#include "engine/element/elem_box.h"
#include "engine/element/elem_copy.h"
#include "engine/element/elem_ends.h"
#include "engine/element/elem_kind_ops.h"
#include "engine/element/elem_move.h"
#include "engine/element/elem_reverse.h"
#include "engine/element/elem_scale.h"
#include "engine/element/element_distance.h"
#include "engine/element/element_length.h"
#include "engine/element/ielem_ends.h"
#include "engine/element/integer_helpers.h"
#include "engine/element/path.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>

namespace {

constexpr double PI = 3.141592653589793;
// Bits above the kind, the lowest of them bit 22. They are an arbitrary pattern of several set
// bits, so an operation that forgets to mask the word looks up a wrong kind.
constexpr uint32_t MARKS = 0xABC00000;

double pt_dist_of(pt_t a, pt_t b) {
    return std::hypot(a.x - b.x, a.y - b.y);
}

// A half circle of radius 2 about (1, 1), counter-clockwise from (3, 1) to (-1, 1).
arc_t half_arc() {
    // The fields go start, middle, end, centre, radius, direction, start angle, end angle. They
    // are written out by hand, so a changed value must be followed through the others: the middle
    // (1, 3) is the centre plus the radius upward.
    return {{3, 1}, {1, 3}, {-1, 1}, {1, 1}, 2, 1, 0, PI};
}

// The figure of half_arc with each length times 1e6; the direction and the angles stay as they
// are.
iarc_t half_iarc() {
    return {{3000000, 1000000}, {1000000, 3000000}, {-1000000, 1000000}, {1000000, 1000000},
            2000000, 1, 0, PI};
}

// For each kind the plain call gives the expected answer and the marked call must repeat it
// exactly. This covers the table row, box, length, ends and copy, so an operation that used the
// flags without masking them would show up here.
TEST(ElemKindOps, TheHoldersMarksDoNotChangeAnyOperation) {
    line_t line{{0, 0}, {3, 4}};
    arc_t arc = half_arc();
    circle_t circle{1, {5, 5}, 2};
    // The angle pi/6 turns the rectangle, so its box depends on more than the two side lengths.
    rect_t rect{1, {0, 0}, 4, 2, PI / 6};
    struct {
        const char* what;
        uint32_t kind;
        void* data;
    } cases[] = {
        {"line", ELEM_LINE, &line},
        {"arc", ELEM_ARC, &arc},
        {"circle", ELEM_CIRCLE, &circle},
        {"rectangle", ELEM_RECT, &rect},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(elem_kind_ops(c.kind), elem_kind_ops(c.kind | MARKS)) << c.what;
        box_t plain{}, marked{};
        ASSERT_EQ(elem_box(c.kind, c.data, &plain), ST_OK) << c.what;
        ASSERT_EQ(elem_box(c.kind | MARKS, c.data, &marked), ST_OK) << c.what;
        EXPECT_EQ(std::memcmp(&plain, &marked, sizeof plain), 0) << c.what;
        double length = 0, marked_length = 0;
        ASSERT_EQ(geo_length(c.kind, c.data, &length), ST_OK) << c.what;
        ASSERT_EQ(geo_length(c.kind | MARKS, c.data, &marked_length), ST_OK) << c.what;
        EXPECT_EQ(length, marked_length) << c.what;
        // Two zero lengths would agree as well, so the length must also be positive; the line from
        // (0, 0) to (3, 4) gives 5.
        EXPECT_GT(length, 0) << c.what;
        pt_t s0{}, e0{}, s1{}, e1{};
        ASSERT_EQ(elem_ends(c.kind, c.data, &s0, &e0), ST_OK) << c.what;
        ASSERT_EQ(elem_ends(c.kind | MARKS, c.data, &s1, &e1), ST_OK) << c.what;
        EXPECT_TRUE(s0.x == s1.x && s0.y == s1.y && e0.x == e1.x && e0.y == e1.y) << c.what;
        // A copy is of the same kind, carries the marks and owns a record of the same figure.
        elem_t copy{};
        ASSERT_EQ(elem_copy(c.kind | MARKS, c.data, &copy), ST_OK) << c.what;
        EXPECT_EQ(copy.flags, c.kind | MARKS) << c.what;
        // The copy must sit at another address, since it is freed on its own below while the
        // source is a stack record.
        ASSERT_NE(copy.data, c.data) << c.what;
        box_t copy_box{};
        double copy_length = 0;
        ASSERT_EQ(elem_box(copy.flags, copy.data, &copy_box), ST_OK) << c.what;
        ASSERT_EQ(geo_length(copy.flags, copy.data, &copy_length), ST_OK) << c.what;
        EXPECT_EQ(std::memcmp(&copy_box, &plain, sizeof plain), 0) << c.what;
        EXPECT_EQ(copy_length, length) << c.what;
        // The marked word goes to the release as it is, so the release has to find the kind under
        // the marks too.
        elem_free_data(copy.flags, copy.data);
    }
    // Reversing through the marked flags turns the line round like the plain ones.
    ASSERT_EQ(elem_reverse(ELEM_LINE | MARKS, &line), ST_OK);
    // The turn swaps the ends in place: (0, 0) to (3, 4) becomes (3, 4) to (0, 0).
    EXPECT_EQ(line.start.x, 3);
    EXPECT_EQ(line.end.y, 0);
}

// Each operation meets a kind number that has no row. Most refuse with ST_BAD_ARG, while reversing
// and copying answer ST_OK and do nothing. In no case may the record change, as its layout is
// unknown to the operation.
TEST(ElemKindOps, KindNumbersWithoutARowAreRefusedAndTheRecordStays) {
    // The numbers cover zero, one small number, one large number and the greatest the kind field
    // can hold, so a lookup must check its range as well as empty rows.
    for (uint32_t kind : {0u, 19u, 4096u, ELEM_KIND_MASK}) {
        EXPECT_EQ(elem_kind_ops(kind), nullptr) << kind;
        line_t line{{1, 2}, {3, 4}};
        const line_t before = line;
        // The outputs begin with values other than zero, so the zeros checked below prove that a
        // refused call clears its result.
        box_t box{9, 9, 9, 9};
        ibox_t ibox{{9, 9}, {9, 9}};
        double length = 9;
        EXPECT_EQ(elem_box(kind, &line, &box), ST_BAD_ARG) << kind;
        EXPECT_EQ(box.xmax, 0) << "the box is cleared, " << kind;
        EXPECT_EQ(ielem_box(kind, &line, &ibox), ST_BAD_ARG) << kind;
        EXPECT_EQ(geo_length(kind, &line, &length), ST_BAD_ARG) << kind;
        EXPECT_EQ(length, 0) << kind;
        EXPECT_EQ(elem_move_data(kind, &line, 1, 1), ST_BAD_ARG) << kind;
        EXPECT_EQ(elem_reverse(kind, &line), ST_OK) << "nothing to turn, " << kind;
        pt_t s{7, 7}, e{7, 7};
        EXPECT_EQ(elem_ends(kind, &line, &s, &e), ST_BAD_ARG) << kind;
        EXPECT_TRUE(s.x == 0 && s.y == 0 && e.x == 0 && e.y == 0) << "ends cleared, " << kind;
        ipt_t is{7, 7};
        // The end output is null here: the kind is refused before anything would be written
        // through it.
        EXPECT_EQ(ielem_ends(kind, &line, &is, nullptr), ST_BAD_ARG) << kind;
        elem_scale(kind, &line, 3);
        elem_scale_xy(kind, &line, 2, 3);
        elem_t copy{};
        // ST_OK is no proof of a copy: with an unknown kind the data stays null, so callers have
        // to look at data as well.
        EXPECT_EQ(elem_copy(kind, &line, &copy), ST_OK) << kind;
        EXPECT_EQ(copy.data, nullptr) << "nothing copied, " << kind;
        elem_free_data(kind, nullptr);
        // The scales give no status to check, so this comparison is what shows they left the
        // record alone. It covers the refused move and the reversal too.
        EXPECT_EQ(std::memcmp(&line, &before, sizeof line), 0) << kind;
    }
    // Kinds with a row but without the operation keep their documented answers.
    pt_t p{1, 2};
    // A missing operation is not answered alike everywhere: measuring a point is an error, while
    // turning a point or moving a group succeeds and changes nothing.
    double length = 0;
    EXPECT_EQ(geo_length(ELEM_POINT, &p, &length), ST_BAD_ARG);
    EXPECT_EQ(elem_reverse(ELEM_POINT, &p), ST_OK);
    group_t group{};
    EXPECT_EQ(elem_move_data(ELEM_GROUP, &group, 1, 1), ST_OK) << "groups stay";
    box_t unused{};
    // Kind 4 has a row, and its box is found without reading the data, so null is accepted.
    EXPECT_EQ(elem_box(4, nullptr, &unused), ST_OK) << "kind 4 has an empty box";
}

// Each figure is held in both forms, the integer one being the real one times 1e6, and the same
// questions are put to both. An answer may differ by one integer unit, 1e-6 in real terms, which
// leaves room for rounding.
TEST(ElemKindOps, RealAndIntegerTwinsOfOneFigureAgree) {
    line_t line{{-1.5, 2}, {4, -3}};
    iline_t iline{{-1500000, 2000000}, {4000000, -3000000}};
    arc_t arc = half_arc();
    iarc_t iarc = half_iarc();
    circle_t circle{1, {5, -5}, 0.25};
    icircle_t icircle{1, {5000000, -5000000}, 250000};
    pt_t pts[] = {{0, 0}, {2, 1}, {-1, 3}};
    ipt_t ipts[] = {{0, 0}, {2000000, 1000000}, {-1000000, 3000000}};
    parray_t parray{1, 3, pts};
    iparray_t iparray{1, 3, ipts};
    struct {
        const char* what;
        uint32_t kind;
        void* real;
        void* integer;
    } cases[] = {
        {"line", ELEM_LINE, &line, &iline},
        {"arc", ELEM_ARC, &arc, &iarc},
        {"circle", ELEM_CIRCLE, &circle, &icircle},
        {"point array", ELEM_PARRAY, &parray, &iparray},
    };
    for (const auto& c : cases) {
        // The body ends by reversing both records, so the first pass checks them as written and
        // the second checks them turned. After two turns they are back as they began, which the
        // checks after the loops rely on.
        for (int turn = 0; turn < 2; ++turn) {
            box_t box{};
            ibox_t ibox{};
            ASSERT_EQ(elem_box(c.kind, c.real, &box), ST_OK) << c.what;
            ASSERT_EQ(ielem_box(c.kind, c.integer, &ibox), ST_OK) << c.what;
            EXPECT_NEAR(box.xmin * 1e6, ibox.min.x, 1) << c.what << " turn " << turn;
            EXPECT_NEAR(box.ymin * 1e6, ibox.min.y, 1) << c.what << " turn " << turn;
            EXPECT_NEAR(box.xmax * 1e6, ibox.max.x, 1) << c.what << " turn " << turn;
            EXPECT_NEAR(box.ymax * 1e6, ibox.max.y, 1) << c.what << " turn " << turn;
            pt_t s{}, e{};
            ipt_t is{}, ie{};
            ASSERT_EQ(elem_ends(c.kind, c.real, &s, &e), ST_OK) << c.what;
            ASSERT_EQ(ielem_ends(c.kind, c.integer, &is, &ie), ST_OK) << c.what;
            if (c.kind == ELEM_CIRCLE) { // the real circle runs from angle 0, the integer one sits
                // The real start lies at angle 0, 5 + 0.25 = 5.25, while the integer form answers
                // with the centre's x, 5000000. The two rules differ, so the circle is left out of
                // the comparison of ends.
                EXPECT_EQ(s.x, 5.25);
                EXPECT_EQ(is.x, 5000000);
            } else {
                EXPECT_NEAR(s.x * 1e6, is.x, 1) << c.what << " turn " << turn;
                EXPECT_NEAR(e.y * 1e6, ie.y, 1) << c.what << " turn " << turn;
            }
            // Middle points and lengths: the point array has neither in either form.
            pt_t m{};
            ipt_t im{};
            double length = 0;
            int32_t ilength = 0;
            // The real form's status is the expected value for the integer form, so both must
            // succeed or fail together; which of the two it should be is checked for the point
            // array further down.
            const int32_t mid_st = elem_mid_point(c.kind, c.real, &m);
            EXPECT_EQ(ielem_mid_point(c.kind, c.integer, &im), mid_st) << c.what;
            const int32_t length_st = geo_length(c.kind, c.real, &length);
            EXPECT_EQ(ielem_length(c.kind, c.integer, &ilength), length_st) << c.what;
            if (c.kind == ELEM_PARRAY) {
                EXPECT_EQ(mid_st, ST_BAD_ARG);
                EXPECT_EQ(length_st, ST_BAD_ARG);
            } else {
                // For the arc the real length is 2 * pi = 6.283185, so the integer one must be
                // within 1 of 6283185.
                EXPECT_NEAR(length * 1e6, ilength, 1) << c.what << " turn " << turn;
                if (c.kind != ELEM_CIRCLE) { // the real circle's middle is half way round
                    EXPECT_NEAR(m.x * 1e6, im.x, 1) << c.what << " turn " << turn;
                    EXPECT_NEAR(m.y * 1e6, im.y, 1) << c.what << " turn " << turn;
                }
            }
            // Turning round changes neither box, and both forms turn alike.
            ASSERT_EQ(elem_reverse(c.kind, c.real), ST_OK) << c.what;
            ASSERT_EQ(ielem_reverse(c.kind, c.integer), ST_OK) << c.what;
        }
    }
    EXPECT_EQ(iline.start.x, -1500000) << "twice turned is the start again";
    EXPECT_EQ(arc.dir, iarc.dir);
    EXPECT_EQ(pts[0].x * 1e6, ipts[0].x);
    // A third turn leaves both arcs reversed: the direction goes from 1 to -1 and the start moves
    // to the old end, x = -1 in the real form and -1000000 in the integer one.
    ASSERT_EQ(elem_reverse(ELEM_ARC, &arc), ST_OK);
    ASSERT_EQ(ielem_reverse(ELEM_ARC, &iarc), ST_OK);
    EXPECT_EQ(arc.dir, -1);
    EXPECT_EQ(iarc.dir, -1);
    EXPECT_EQ(arc.start.x * 1e6, iarc.start.x);
    EXPECT_EQ(circle.dir_code, icircle.dir_code);
}

TEST(ElemKindOps, MovesShiftEveryPointOfTheRecord) {
    // Moving by (2, -1) takes the start to (5, 0), the middle to (3, 2), the end to (1, 0) and the
    // centre to (3, 0). Every y must then be 0 or 2, and a point left behind would still show 1 or
    // 3.
    arc_t arc = half_arc();
    ASSERT_EQ(elem_move_data(ELEM_ARC | MARKS, &arc, 2, -1), ST_OK);
    for (pt_t p : {arc.start, arc.mid, arc.end, arc.centre})
        EXPECT_TRUE(std::fabs(p.y) < 1e-12 || std::fabs(p.y - 2) < 1e-12) << p.x << " " << p.y;
    EXPECT_EQ(arc.centre.x, 3);
    EXPECT_EQ(arc.start_angle, 0) << "angles stay";
    box_t b{0, 0, 1, 1};
    elem_t e{ELEM_BOX, &b};
    // elem_move takes the whole element and elem_move_data the kind and record; both change the
    // caller's record in place. Both corners of the box shift, so it keeps its size.
    elem_move(&e, 5, 5);
    EXPECT_EQ(b.xmin, 5);
    EXPECT_EQ(b.ymax, 6);
}

TEST(ElemKindOps, UniformAndAxisScalesDifferOnlyWhereTheKindSaysSo) {
    // A uniform scale keeps an arc's angles; a scale by axes refits it through its points.
    arc_t uniform = half_arc(), by_axes = half_arc();
    elem_scale(ELEM_ARC, &uniform, 2);
    // The factors differ by 1e-7, below the 1e-6 limit, so this counts as a uniform scale and the
    // arc stays a circle of radius 4.
    elem_scale_xy(ELEM_ARC, &by_axes, 2, 2 + 1e-7);
    EXPECT_EQ(uniform.radius, 4);
    EXPECT_EQ(uniform.start_angle, 0);
    EXPECT_NEAR(by_axes.radius, 4, 1e-6) << "factors within 1e-6 scale uniformly";
    // These factors are truly different. The start's y goes 1, 2, 1 and the middle's 3, 6, 3. The
    // tolerance 1e-12 also shows that the near-equal scale above used exactly 2 for y: the extra
    // 1e-7 would leave the start at 1.00000005.
    elem_scale_xy(ELEM_ARC, &by_axes, 1, 0.5);
    EXPECT_NEAR(by_axes.start.y, 1, 1e-12);
    EXPECT_NEAR(by_axes.mid.y, 3, 1e-12);
    // Rectangles take each factor on their own side, boxes on their own axis.
    rect_t r{1, {1, 1}, 4, 2, 0};
    // The second rectangle kind uses the same rect_t. The width goes 4 * 2 = 8, the height 2 * 3 =
    // 6, and the centre's y 1 * 3 = 3, so the place scales along with the sides.
    elem_scale_xy(ELEM_RECT2 | MARKS, &r, 2, 3);
    EXPECT_EQ(r.width, 8);
    EXPECT_EQ(r.height, 6);
    EXPECT_EQ(r.centre.y, 3);
}

// The distance must not depend on the order of the arguments, but the order of the returned points
// must follow it. From the point (-10, 0) to the square about (-10, 10) the distance is 9, with
// points (-10, 0) and (-10, 9); asked the other way, the same two come back swapped.
TEST(ElemKindOps, EveryMeasuredPairGivesOneDistanceInEitherOrder) {
    // Five figures apart from each other, so every pair has a distance above 0 and one pair of
    // nearest points.
    pt_t point{-10, 0};
    line_t line{{0, -10}, {0, -6}};
    arc_t arc = half_arc(); // about (1, 1), radius 2
    circle_t circle{1, {10, 10}, 1};
    rect_t rect{1, {-10, 10}, 2, 2, 0};
    const struct {
        uint32_t kind;
        const void* data;
    } figures[] = {{ELEM_POINT, &point},
                   {ELEM_LINE, &line},
                   {ELEM_ARC, &arc},
                   {ELEM_CIRCLE, &circle},
                   {ELEM_RECT, &rect}};
    for (const auto& a : figures) {
        for (const auto& b : figures) {
            // Figures are told apart by address, so only a figure paired with itself is skipped;
            // each other pair is measured in both orders.
            if (a.data == b.data)
                continue;
            double ab = 0, ba = 0;
            ptvec_t vab{}, vba{};
            // Only this call carries marks, and only on its second kind, so the comparison with
            // the reverse call also shows that they do not affect the choice of measurement.
            ASSERT_EQ(qvsct_distance_pts(a.kind, a.data, b.kind | MARKS, b.data, &ab, &vab), 0)
                << a.kind << " " << b.kind;
            ASSERT_EQ(qvsct_distance_pts(b.kind, b.data, a.kind, a.data, &ba, &vba), 0)
                << b.kind << " " << a.kind;
            EXPECT_GT(ab, 0.5) << a.kind << " " << b.kind;
            EXPECT_NEAR(ab, ba, 1e-9) << a.kind << " " << b.kind;
            // The count is asserted before the points are read, because the checks below go
            // through pts[0] and pts[1] of both results.
            ASSERT_EQ(vab.count, 2) << a.kind << " " << b.kind;
            ASSERT_EQ(vba.count, 2) << b.kind << " " << a.kind;
            // The point on the caller's first element comes first, whichever core measured.
            EXPECT_NEAR(vab.pts[0]->x, vba.pts[1]->x, 1e-9) << a.kind << " " << b.kind;
            EXPECT_NEAR(vab.pts[0]->y, vba.pts[1]->y, 1e-9) << a.kind << " " << b.kind;
            // The distance and the points are separate results, so they are checked against each
            // other: the gap between the two points must be the distance reported.
            EXPECT_NEAR(pt_dist_of(*vab.pts[0], *vab.pts[1]), ab, 1e-9) << a.kind << " " << b.kind;
        }
    }
}

// Extremes, directions and end references are each checked against another operation that should
// give the same figure, so most expected values come from the engine's own boxes, ends and parts.
TEST(ElemKindOps, ExtremesDirectionsAndEndPointsAgreeWithBoxesAndEnds) {
    line_t line{{0, 0}, {3, 4}};
    arc_t arc = half_arc();
    circle_t circle{1, {5, 5}, 2};
    elem_t path{ELEM_PATH, epath_new()};
    auto* p = static_cast<epath_t*>(path.data);
    epath_add_vertex(p, {0, 0}, VTX_START);
    epath_add_vertex(p, {2, 0}, VTX_LINE);
    // The centre (2, 1) lies 1 above the point reached, (2, 0), so the radius is 1 and the half
    // circle bulges to x = 3 on its way up.
    epath_add_vertex(p, {2, 1}, VTX_CCW_CENTRE); // a half circle up to (2, 2)
    epath_add_vertex(p, {2, 2}, VTX_CCW_END);
    const struct {
        const char* what;
        elem_t e;
    } cases[] = {{"line", {ELEM_LINE, &line}},
                 {"arc", {ELEM_ARC, &arc}},
                 {"circle", {ELEM_CIRCLE, &circle}},
                 {"path", path}};
    for (const auto& c : cases) {
        box_t box{};
        ASSERT_EQ(elem_box(c.e.flags, c.e.data, &box), ST_OK) << c.what;
        pt_t low{}, high{};
        elem_lowest_point(&c.e, &low);
        elem_highest_point(&c.e, &high);
        // Only y is compared with the box's edge. The lowest point's x may lie anywhere across the
        // figure, so it is only required to be within the box, with 1e-9 for rounding.
        EXPECT_NEAR(low.y, box.ymin, 1e-9) << c.what;
        EXPECT_NEAR(high.y, box.ymax, 1e-9) << c.what;
        EXPECT_TRUE(box.xmin - 1e-9 <= low.x && low.x <= box.xmax + 1e-9) << c.what;
    }
    // A path leaves its ends as its first and last parts do.
    double path_start = 9, path_end = 9, part_dir = 9;
    elem_start_dir(path.flags, path.data, &path_start);
    const elem_t* first = epath_first(p);
    // The part pointer is checked before use, since a path without parts would have none to give.
    ASSERT_NE(first, nullptr);
    elem_start_dir(first->flags, first->data, &part_dir);
    // Equality is exact because the path should hand the question on to its first part and not
    // work out a direction of its own.
    EXPECT_EQ(path_start, part_dir);
    EXPECT_NEAR(path_start, 0, 1e-12) << "along +x";
    elem_end_dir(path.flags, path.data, &path_end);
    const elem_t* last = epath_last(p);
    ASSERT_NE(last, nullptr);
    elem_end_dir(last->flags, last->data, &part_dir);
    // The half circle arrives at (2, 2) heading along -x; the path must report the same look back
    // from there as its last part does.
    EXPECT_EQ(path_end, part_dir);
    // At the top of the counter-clockwise half circle the arc heads along -x.
    double mid = 0;
    elem_mid_dir(ELEM_ARC, &arc, &mid);
    // Adding 4 * PI and taking the remainder folds the angle into one turn, so a direction of -pi
    // compares equal to pi: -pi + 4pi = 3pi, which leaves pi.
    EXPECT_NEAR(std::fmod(mid + 4 * PI, 2 * PI), PI, 1e-12);
    // End references point into the record at the ends; kinds that hold no ends give none.
    for (elem_t e : {elem_t{ELEM_LINE, &line}, elem_t{ELEM_ARC, &arc}}) {
        pt_t s{}, t{};
        ASSERT_EQ(elem_ends(e.flags, e.data, &s, &t), ST_OK);
        pt_t* sr = elem_start_ref(&e);
        pt_t* er = elem_end_ref(&e);
        // Both references must exist before they are read, as kinds without stored ends answer
        // null.
        ASSERT_TRUE(sr && er);
        EXPECT_TRUE(sr->x == s.x && sr->y == s.y && er->x == t.x && er->y == t.y);
        EXPECT_GE(static_cast<void*>(sr), e.data);
    }
    elem_t round{ELEM_CIRCLE, &circle};
    // A circle has ends by rule but no field that stores them, so elem_ends answers for it while
    // the references are null. The same holds for a path, whose points are in its vertices.
    EXPECT_EQ(elem_start_ref(&round), nullptr);
    EXPECT_EQ(elem_end_ref(&path), nullptr);
    double none = 9;
    elem_mid_dir(ELEM_CIRCLE, &circle, &none);
    EXPECT_EQ(none, 0) << "a circle has no middle direction";
    // The path is freed last: its entry in the table and the first and last part pointers all
    // refer to the same data, and none of them owns it.
    EXPECT_EQ(epath_elem_free(&path), ST_OK);
}

} // namespace
