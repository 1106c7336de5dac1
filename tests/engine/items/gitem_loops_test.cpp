// Stored items made from elements and loops, and loops made from stored items.

#include "engine/base/status.h"
#include "engine/element/arc.h"
#include "engine/element/elem_copy.h"
#include "engine/element/elem_ends.h"
#include "engine/element/elem_new.h"
#include "engine/element/ipath.h"
#include "engine/element/loop.h"
#include "engine/element/loop_geom.h"
#include "engine/element/ivpath.h"
#include "engine/items/gitem_edit.h"
#include "engine/items/gitem_iview.h"
#include "engine/items/gitem_loops.h"
#include "engine/items/gitem_outline.h"
#include "tests/engine/element/loop_fixture.h"

#include <gtest/gtest.h>

#include <cmath>
#include <utility>

namespace {

using GitemFromElem = LoopFixture;

TEST_F(GitemFromElem, IntegerFormOnlyWhereTheElementFits) {
    // At a million steps per unit, x = 3000 would be 3000000000, more than the 2147483647 an
    // int32_t can hold, so this line has to stay real.
    line_t far_line{{0, 0}, {3000, 0}};
    line_t near_line{{0, 0}, {1, 0}};
    // Start, middle and end lie at or below x = 2000 and would fit; the centre at 2500 alone does
    // not. A range check limited to the points on the curve would let this arc through.
    arc_t far_centre{{1990, 0}, {1995, 5}, {2000, 0}, {2500, 0}, 510, 1, 3.1, 3.2};
    box_t box{0, 0, 1, 1};
    struct Case {
        const char* what;
        elem_t e;
        uint32_t code;
    };
    const Case cases[] = {
        {"line leaving the range", {ELEM_LINE, &far_line}, GI_LINE | GITEM_REAL},
        {"line inside", {ELEM_LINE, &near_line}, GI_LINE},
        {"arc with its centre outside", {ELEM_ARC, &far_centre}, GI_ARC | GITEM_REAL},
        {"box: no integer form, no item kind either", {ELEM_BOX, &box}, 0},
    };
    for (const Case& c : cases) {
        gitem_t item{};
        gitem_from_elem(&item, &c.e);
        EXPECT_EQ(item.code, c.code) << c.what;
        // The real form borrows the element's record instead of copying it. Such an item lasts as
        // long as the element does and must not be cleared, which is why the loop ends without a
        // gitem_clear.
        if (item.code & GITEM_REAL) {
            EXPECT_EQ(item.data, c.e.data) << c.what << ": the element's own record";
        }
    }
}

TEST_F(GitemFromElem, ViewItemsShareTheStaticIntegerRecord) {
    line_t a{{0, 0}, {1, 0}};
    line_t b{{0, 0}, {2, 0}};
    elem_t ea{ELEM_LINE, &a}, eb{ELEM_LINE, &b};
    gitem_t first{}, kept{}, second{};
    gitem_from_elem(&first, &ea);
    // The copy has to be taken before the next conversion, because gitem_from_elem writes its
    // integer result into one static record that the following call overwrites.
    EXPECT_EQ(0, gitem_copy(first, &kept));
    gitem_from_elem(&second, &eb);
    // Both items point to that one record, so first silently changes from the line ending at 1 to
    // the line ending at 2.
    EXPECT_EQ(first.data, second.data);
    EXPECT_EQ(static_cast<iline_t*>(first.data)->end.x, 2000000) << "shows the second line";
    EXPECT_EQ(static_cast<iline_t*>(kept.data)->end.x, 1000000) << "the copy kept the first";
    // Of the three items, kept alone has a record of its own to release; the other two point at
    // static storage.
    gitem_clear(&kept);
}

TEST_F(GitemFromElem, OwningFormsCopyOrEncode) {
    line_t far_line{{0, 0}, {3000, 0}};
    line_t near_line{{0, 0}, {1, 0}};
    elem_t far_e{ELEM_LINE, &far_line}, near_e{ELEM_LINE, &near_line};
    gitem_t a{}, b{}, c{};
    // This call gives the item a record of its own in either form, unlike gitem_from_elem: the far
    // line is copied as a real record, the near one is turned into integers.
    EXPECT_EQ(0, gitem_from_elem_any(&a, &far_e));
    EXPECT_EQ(0, gitem_from_elem_any(&b, &near_e));
    EXPECT_EQ(a.code, GI_LINE | GITEM_REAL);
    EXPECT_NE(a.data, &far_line);
    EXPECT_EQ(b.code, GI_LINE);

    box_t box{0, 0, 1, 1};
    elem_t box_e{ELEM_BOX, &box};
    EXPECT_EQ(0, gitem_from_elem_any(&c, &box_e));
    EXPECT_EQ(c.code, GI_IPATH) << "a kind without integer form becomes a compact path";
    // All three items own their data, the compact path made from the box included, so each one is
    // cleared.
    for (gitem_t* it : {&a, &b, &c})
        gitem_clear(it);
}

using GitemLoops = LoopFixture;

TEST_F(GitemLoops, LoopToCompactItemAndBack) {
    loop_t* square = polyline({{0, 0}, {1, 0}, {1, 1}, {0, 1}, {0, 0}});
    gitem_t item{};
    ASSERT_EQ(gitem_from_loop(&item, square), ST_OK);
    ASSERT_EQ(item.code, GI_IPATH);
    // The corners run counter-clockwise and the encoding must keep that sense.
    EXPECT_EQ(gitem_orientation(&item), 1);

    loop_t back;
    EXPECT_EQ(0, loop_from_gitem(&item, &back));
    // Five vertices make four lines. The ASSERT also guards the loop below, which follows both
    // lists together and tests just src for the end.
    ASSERT_EQ(back.count, 4);
    const seg_t* s = back.head;
    for (const seg_t* src = square->head; src; src = src->next, s = s->next) {
        pt_t a0, a1, b0, b1;
        EXPECT_EQ(0, elem_ends(src->elem->flags, src->elem->data, &a0, &a1));
        EXPECT_EQ(0, elem_ends(s->elem->flags, s->elem->data, &b0, &b1));
        EXPECT_DOUBLE_EQ(a0.x, b0.x);
        EXPECT_DOUBLE_EQ(a1.y, b1.y);
        // Every segment made from an item carries a pointer to that item in user, so the item has
        // to stay in place for as long as that pointer is used.
        EXPECT_EQ(s->user, &item);
    }
    EXPECT_EQ(0, loop_clear(&back));
    gitem_clear(&item);
}

TEST_F(GitemLoops, PathItemGivesOneSegmentPerPart) {
    // Four vertices with the last away from the first: the path stays open, and no closing line
    // may be added to the three drawn ones.
    ivpath_t* path = ivpath_new();
    EXPECT_EQ(0, ivpath_vertex(path, {0, 0}, IV_START));
    EXPECT_EQ(0, ivpath_vertex(path, {1000000, 0}, IV_LINE));
    EXPECT_EQ(0, ivpath_vertex(path, {1000000, 1000000}, IV_LINE));
    EXPECT_EQ(0, ivpath_vertex(path, {0, 2000000}, IV_LINE));
    gitem_t item{};
    gitem_put_ivpath(&item, path);
    loop_t loop;
    EXPECT_EQ(0, loop_from_gitem(&item, &loop));
    EXPECT_EQ(loop.count, 3);
    EXPECT_EQ(0, loop_clear(&loop));
    // A null item is not an error: the status is 0 and the loop comes back empty.
    EXPECT_EQ(0, loop_from_gitem(nullptr, &loop));
    EXPECT_EQ(loop.count, 0);
    gitem_clear(&item);
}

TEST_F(GitemLoops, SingleElementAndLoopListsBecomeCompactPaths) {
    line_t line{{0, 0}, {1, 1}};
    elem_t e{ELEM_LINE, &line};
    gitem_t single{};
    // The element sits on the stack and belongs to the test, so the item must encode its geometry
    // rather than take the record over.
    EXPECT_EQ(0, gitem_from_single(&single, &e));
    EXPECT_EQ(single.code, GI_IPATH);
    EXPECT_EQ(line.end.x, 1) << "the element is left as it was";
    EXPECT_DOUBLE_EQ(gitem_length(&single), std::sqrt(2.0));

    // The returned loops are not needed here: the fixture's polyline also puts each loop into
    // list_, which is what gitem_from_loops reads below.
    polyline({{0, 0}, {1, 0}});
    polyline({{5, 5}, {5, 6}});
    gitem_t all{};
    EXPECT_EQ(0, gitem_from_loops(&all, &list_));
    // Two lines of length 1 add up to 2. The jump from (1, 0) to (5, 5) between the loops is a
    // move and adds no length.
    EXPECT_DOUBLE_EQ(gitem_length(&all), 2);
    gitem_clear(&single);
    gitem_clear(&all);
}

} // namespace

namespace {

// The elements of a loop put on the item grid, against those its compact item's walk gives.
void expect_as_walked(loop_t* loop, const char* what) {
    gitem_t item{};
    // The item must be encoded before loop_to_item_grid runs, since that call changes the loop in
    // place. Encoding afterwards would start from values already rounded and prove nothing about
    // the rounding.
    ASSERT_EQ(gitem_from_loop(&item, loop), ST_OK) << what;
    loop_t walked;
    ASSERT_EQ(loop_from_gitem(&item, &walked), ST_OK) << what;
    ASSERT_EQ(loop_to_item_grid(loop), ST_OK) << what;
    // With equal counts the two lists can be followed together; s is not tested for null in the
    // loop.
    ASSERT_EQ(loop->count, walked.count) << what;
    const seg_t* s = loop->head;
    for (const seg_t* w = walked.head; w; w = w->next, s = s->next) {
        ASSERT_EQ(elem_kind(s->elem->flags), elem_kind(w->elem->flags)) << what;
        if (elem_kind(w->elem->flags) == ELEM_LINE) {
            const auto* a = static_cast<const line_t*>(s->elem->data);
            const auto* b = static_cast<const line_t*>(w->elem->data);
            EXPECT_EQ(a->start.x, b->start.x) << what;
            EXPECT_EQ(a->start.y, b->start.y) << what;
            EXPECT_EQ(a->end.x, b->end.x) << what;
            EXPECT_EQ(a->end.y, b->end.y) << what;
        } else {
            // Whatever is not a line is read as an arc, so callers may pass just loops whose items
            // walk back as lines and arcs.
            const auto* a = static_cast<const arc_t*>(s->elem->data);
            const auto* b = static_cast<const arc_t*>(w->elem->data);
            // The values are compared exactly, middle and centre included: both routes must do the
            // same arithmetic, not merely land close to each other.
            for (const auto& [p, q] :
                 {std::pair{a->start, b->start}, std::pair{a->mid, b->mid},
                  std::pair{a->end, b->end}, std::pair{a->centre, b->centre}}) {
                EXPECT_EQ(p.x, q.x) << what;
                EXPECT_EQ(p.y, q.y) << what;
            }
            EXPECT_EQ(a->radius, b->radius) << what;
            EXPECT_EQ(a->dir, b->dir) << what;
        }
    }
    EXPECT_EQ(0, loop_clear(&walked));
    gitem_clear(&item);
}

// Appends one arc given by its ends, centre and direction, where 1 turns counter-clockwise and -1
// clockwise. The arc is a local, so the loop has to hold a copy of it once this returns.
void add_arc(loop_t* loop, pt_t start, pt_t end, pt_t centre, int32_t dir) {
    arc_t arc{};
    ASSERT_EQ(arc_make(start, end, centre, dir, &arc), ST_OK);
    const elem_t e{ELEM_ARC, &arc};
    EXPECT_EQ(0, loop_add_seg(loop, &e, nullptr));
}

} // namespace

TEST_F(GitemLoops, LoopOnTheItemGridIsWhatTheItemsWalkGives) {
    // Ends between grid points (rounded half away from zero), a draw that shrinks to nothing,
    // a gap the item bridges with a move, and coordinates beyond the integer range.
    expect_as_walked(polyline({{0.1234564, 0.0000005},
                               {1.0000004, -0.0000005},
                               {1.0000004, 0.0000004},
                               {-2.5e-7, 3.9999995}}),
                     "lines");
    loop_t* gap = polyline({{0, 0}, {1, 0}});
    // The chain ends at grid step 1000000 and this line starts at 1000002, so two steps of gap
    // remain after rounding and the item needs a move to bridge them.
    line_t apart{{1.0000021, 0}, {2, 2}};
    const elem_t e{ELEM_LINE, &apart};
    EXPECT_EQ(0, loop_add_seg(gap, &e, nullptr));
    expect_as_walked(gap, "gap");
    // 2500 units are 2500000000 steps, beyond int32_t, yet the two routes must still agree to the
    // last bit.
    expect_as_walked(polyline({{2500.1234567, -3000}, {2500.5, 4000.25}}), "far lines");

    // The offsets of 0.0000003 vanish on the grid: the first arc's ends become (1, 0) and (0, 1)
    // and its centre the origin.
    loop_t* arcs = polyline({{0, 0}, {1.0000003, 0}});
    add_arc(arcs, {1.0000003, 0}, {0.0000003, 1}, {0.0000003, 0}, 1);
    add_arc(arcs, {0.0000003, 1}, {0.0000003, 1}, {0.5, 1.0000001}, -1); // full circle
    expect_as_walked(arcs, "arcs");

    // A centre off the integer grid: the item keeps the arc as its chord lines.
    loop_t* far = polyline({{0, 0}, {1, 0}});
    // The centre's x would be -2999000000 steps, below the int32_t minimum. The item therefore
    // walks back as lines, and loop_to_item_grid has to replace the arc with those same lines for
    // the counts to match.
    add_arc(far, {1, 0}, {1.2, 0.5}, {-2999, 0.1}, 1);
    expect_as_walked(far, "far centre");
}

namespace {

// Loops of the cases the encoder treats apart.
class EncodedLoops : public LoopFixture {
protected:
    // Ends between grid points and a gap the path bridges with a move.
    loop_t* lines_with_gap() {
        loop_t* lines = polyline({{0.1234564, -0.0000005}, {-1.0000004, 2.5}, {3.9999995, 1}});
        // The chain above ends near (4, 1) and this line starts at (7, -3), which is what makes
        // the gap.
        line_t apart{{7, -3}, {6, -2}};
        const elem_t far_line{ELEM_LINE, &apart};
        EXPECT_EQ(0, loop_add_seg(lines, &far_line, nullptr));
        return lines;
    }
    loop_t* line_and_point() {
        loop_t* loop = polyline({{0, 0}, {1, 1}});
        // Lies outside the box of the line, so leaving it out would show: the line alone spans 0
        // to 1 both ways, while with the point x starts at -4.5 and y reaches 9.25.
        pt_t lone{-4.5, 9.25};
        const elem_t lone_point{ELEM_POINT, &lone};
        EXPECT_EQ(0, loop_add_seg(loop, &lone_point, nullptr));
        return loop;
    }
    // An arc about a centre off the integer grid, which the path keeps as its chord lines.
    loop_t* chords() {
        loop_t* loop = polyline({{0, 0}, {1, 0}});
        add_arc(loop, {1, 0}, {1.2, 0.5}, {-2999, 0.1}, 1);
        return loop;
    }
};

} // namespace

TEST_F(EncodedLoops, BoxKnownFromTheEncodingIsTheWalkedBox) {
    // Straight steps (rounded ends, a gap bridged by a move, a lone point, the chord lines of an
    // arc about a centre off the grid) and arc steps give their box; a path with nothing drawn
    // leaves the box to the walk.
    loop_t* lines = lines_with_gap();
    loop_t* point = line_and_point();
    // this-> is needed because the local variable has the same name as the fixture's method and
    // hides it from its own declaration onwards.
    loop_t* chords = this->chords();
    loop_t* arc = polyline({{0, 0}, {1, 0}});
    add_arc(arc, {1, 0}, {0, 1}, {0, 0}, 1);
    // A loop without segments, the one case here in which the encoder has no box to report.
    loop_t* empty = polyline({});
    struct Case {
        const char* what;
        loop_t* loop;
        bool boxed;
    };
    const Case cases[] = {{"lines", lines, true},
                          {"point", point, true},
                          {"chords", chords, true},
                          {"arc", arc, true},
                          {"empty", empty, false}};
    for (const Case& c : cases) {
        gitem_t item{};
        // Starts at a value that none of the boxes here has as a whole, so a box that was not
        // written can be told from one that was.
        box_t known{-1, -1, -1, -1};
        // Starts as the opposite of the expected answer, so the call has to set it in both cases;
        // a flag left alone fails the check below.
        bool boxed = !c.boxed;
        // The third argument chooses the direction: false encodes the loop as it runs, true, as in
        // the next test, encodes it backwards.
        ASSERT_EQ(gitem_from_loop_boxed(&item, c.loop, false, &known, &boxed), ST_OK) << c.what;
        ASSERT_EQ(boxed, c.boxed) << c.what;
        if (boxed) {
            box_t walked{};
            gitem_box(&item, &walked);
            // Exact comparison: the box gathered while encoding must be usable in place of a
            // walked one, so even a difference in the last bit counts as wrong.
            EXPECT_EQ(known.xmin, walked.xmin) << c.what;
            EXPECT_EQ(known.ymin, walked.ymin) << c.what;
            EXPECT_EQ(known.xmax, walked.xmax) << c.what;
            EXPECT_EQ(known.ymax, walked.ymax) << c.what;
        } else {
            EXPECT_EQ(known.xmin, -1) << c.what << ": the box is left alone";
        }
        gitem_clear(&item);
    }
}

namespace {

// The same steps and values in both compact path items.
void expect_same_path(const gitem_t& a, const gitem_t& b, const char* what) {
    // Reads the data as compact paths without looking at the item code, so both items must have
    // been made by the loop encoder.
    const auto* p = static_cast<const ipath_t*>(a.data);
    const auto* q = static_cast<const ipath_t*>(b.data);
    // Equal counts have to be established first, since the index k runs over p and is used on q as
    // well.
    ASSERT_EQ(p->count, q->count) << what;
    for (int32_t k = 0; k < p->count; ++k) {
        ASSERT_EQ(p->steps[k].code, q->steps[k].code) << what << " step " << k;
        // How many values a step has follows from the step itself. The codes were found equal just
        // above, so the number taken from p holds for q too, and values beyond it are not
        // compared.
        for (int32_t v = 0; v < ipath_step_nvalues(&p->steps[k]); ++v)
            EXPECT_EQ(p->steps[k].values[v], q->steps[k].values[v]) << what << " step " << k;
    }
}

} // namespace

TEST_F(EncodedLoops, BackwardsItemIsTheItemOfTheReversedLoop) {
    // Lines with rounded ends and a gap, arcs either way, a circle, the chords of an arc about a
    // centre off the grid, and a point: each stored backwards as the loop turned first would be.
    loop_t* lines = lines_with_gap();
    loop_t* arcs = polyline({{0, 0}, {1.0000003, 0}});
    add_arc(arcs, {1.0000003, 0}, {0.0000003, 1}, {0.0000003, 0}, 1);
    // Clockwise from the right of the centre (-1, 1) to the point above it, which is three
    // quarters of a turn. Together with the arc before it, both directions are covered.
    add_arc(arcs, {0.0000003, 1}, {-1, 2}, {-1, 1}, -1);
    loop_t* circle = polyline({});
    elem_t ring{};
    ASSERT_EQ(0, elem_set_circle(&ring, 2, 1, 1, 0.5));
    EXPECT_EQ(0, loop_add_seg(circle, &ring, nullptr));
    // The loop holds its own copy of the circle, so the record made by elem_set_circle is released
    // right after it was added.
    elem_free_data(ring.flags, ring.data);
    loop_t* chords = this->chords();
    loop_t* point = line_and_point();
    const std::pair<const char*, loop_t*> cases[] = {
        {"lines", lines}, {"arcs", arcs}, {"circle", circle}, {"chords", chords}, {"point", point}};
    for (const auto& [what, loop] : cases) {
        pt_t before{}, unused{};
        // Keeps the start of the first segment. Encoding backwards must not turn the caller's loop
        // around in passing, and its first start point would then change.
        ASSERT_EQ(0, elem_ends(loop->head->elem->flags, loop->head->elem->data, &before, &unused));
        gitem_t backwards{};
        box_t box{};
        bool boxed = false;
        ASSERT_EQ(gitem_from_loop_boxed(&backwards, loop, true, &box, &boxed), ST_OK) << what;
        pt_t after{};
        ASSERT_EQ(0, elem_ends(loop->head->elem->flags, loop->head->elem->data, &after, &unused));
        EXPECT_EQ(before.x, after.x) << what << ": the loop is left as it was";
        EXPECT_EQ(before.y, after.y) << what << ": the loop is left as it was";
        loop_t turned;
        (void)loop_init(&turned);
        // The reversal works in place, so it is done on a copy and the loop under test stays as it
        // was.
        ASSERT_EQ(0, loop_copy(loop, &turned)) << what;
        ASSERT_EQ(0, loop_reverse_classified(&turned)) << what;
        gitem_t expected{};
        ASSERT_EQ(gitem_from_loop(&expected, &turned), ST_OK) << what;
        // Compares step by step instead of by shape: the backwards encoding must give the same
        // codes and values as reversing first, including where moves and chord lines fall.
        expect_same_path(backwards, expected, what);
        // The box reported for the backwards item is held against the walked box of the other one.
        // That is sound because the two paths were just found equal.
        if (boxed) {
            box_t walked{};
            gitem_box(&expected, &walked);
            EXPECT_EQ(box.xmin, walked.xmin) << what;
            EXPECT_EQ(box.ymax, walked.ymax) << what;
        }
        EXPECT_EQ(0, loop_clear(&turned));
        gitem_clear(&backwards);
        gitem_clear(&expected);
    }
}
