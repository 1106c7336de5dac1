// Stored graphic items: storage classes, names, the real and integer views, storing, moves,
// copies, turning direction, closed outlines, stroke classes and descriptions.

#include "engine/base/memory.h"
#include "engine/base/number_text.h"
#include "engine/base/status.h"
#include "engine/element/apt_record.h"
#include "engine/element/elem_box.h"
#include "engine/element/elem_new.h"
#include "engine/element/ielem_edit.h"
#include "engine/element/ielem_new.h"
#include "engine/element/ipath.h"
#include "engine/element/ivpath.h"
#include "engine/element/path.h"
#include "engine/items/gitem.h"
#include "engine/items/gitem_edit.h"
#include "engine/items/gitem_iview.h"
#include "engine/items/gitem_outline.h"
#include "engine/items/gitem_view.h"
#include "engine/items/ipath_encode.h"

#include <gtest/gtest.h>

#include <climits>
#include <cmath>
#include <cstring>
#include <string>
#include <vector>

namespace {

// Builds items in integer form (millionths) and real form (drawing units), then checks how the
// engine stores, views, moves, copies and classifies them. A test gets an empty item from the
// fixture, puts heap-allocated geometry into it and reads the result back through the item or one
// of its views. The fixture keeps the pointers and frees the items after the test, so test bodies
// neither free an item nor the record they put in it. Converted views of one kind can share a
// record, so a value has to be read or copied before another item is converted.
constexpr int32_t M = 1000000; // millionths per drawing unit

// Owns the items a test builds and releases them (the sanitizer run checks every kind).
class GitemTest : public ::testing::Test {
protected:
    // Runs even when a fatal assertion has left the test body early, so a failing test does not
    // leak its items.
    ~GitemTest() override {
        for (gitem_t* item : items_)
            gitem_free(item);
    }

    // The item is registered before any geometry goes in, so whatever a test stores later is
    // released with it. Callers must not free the result.
    gitem_t* item() {
        gitem_t* it = gitem_new();
        items_.push_back(it);
        return it;
    }

    // Coordinates are millionths: int_line(0, 0, M, 0) is one drawing unit long, the same line as
    // real_line(0, 0, 1, 0).
    gitem_t* int_line(int32_t x1, int32_t y1, int32_t x2, int32_t y2) {
        gitem_t* it = item();
        gitem_put_iline(it, iline_new(x1, y1, x2, y2));
        return it;
    }

    gitem_t* real_line(double x1, double y1, double x2, double y2) {
        gitem_t* it = item();
        gitem_put_line(it, line_new(x1, y1, x2, y2));
        return it;
    }

    // The sign of dir is the sense of travel: 1 runs counterclockwise and -1 clockwise. Equal
    // start and end points make a full turn, not an empty arc.
    gitem_t* real_arc(pt_t s, pt_t e, pt_t c, int32_t dir) {
        gitem_t* it = item();
        gitem_put_arc(it, arc_new_cse(s, e, c, dir));
        return it;
    }

    // An integer vertex path through the points; a gap starts a new run at `gap_at`.
    gitem_t* int_path(const std::vector<ipt_t>& pts, int gap_at = -1) {
        ivpath_t* path = ivpath_new();
        // Point 0 starts the first run whatever gap_at says. With gap_at = 2, points 0 and 1 form
        // one run and point 2 starts the next, with no stroke between points 1 and 2. The checks
        // are EXPECT because ASSERT can't be used in a function that returns a value.
        for (size_t i = 0; i < pts.size(); ++i)
            EXPECT_EQ(0,
                      ivpath_vertex(path, pts[i], i == 0 || int(i) == gap_at ? IV_START : IV_LINE));
        EXPECT_EQ(0, ivpath_finish(path));
        gitem_t* it = item();
        gitem_put_ivpath(it, path);
        return it;
    }

    gitem_t* real_path(const std::vector<pt_t>& pts) {
        epath_t* path = epath_new();
        for (size_t i = 0; i < pts.size(); ++i)
            epath_add_vertex(path, pts[i], i == 0 ? VTX_START : VTX_LINE);
        gitem_t* it = item();
        gitem_put_path(it, path);
        return it;
    }

private:
    // The owning list; an item may appear here once only, since each entry is freed.
    std::vector<gitem_t*> items_;
};

using GitemStorage = GitemTest;

TEST_F(GitemStorage, ClassFollowsKindAndRealBit) {
    struct Case {
        uint32_t code;
        int32_t storage;
    };
    // The kind and the real bit decide together. A line changes class with the real bit, while the
    // dimension is a kernel item even with that bit set. Bits outside these, such as the region
    // bit or 0x7700000, must not change the answer.
    const Case cases[] = {
        {GI_LINE, GITEM_INT},
        {GI_LINE | GITEM_REAL, GITEM_ELEM},
        {GI_IPATH, GITEM_INT},
        {99 | GITEM_REGION, GITEM_INT},
        {GI_IPOINTS, GITEM_KERNEL},
        {GI_DIM | GITEM_REAL, GITEM_KERNEL},
        {0x7700000 | GI_ARC, GITEM_INT},
    };
    for (const Case& c : cases)
        EXPECT_EQ(gitem_storage(&c.code), c.storage) << std::hex << c.code;
    // The code is passed by address, so a null address has its own answer instead of a storage
    // class.
    EXPECT_EQ(gitem_storage(nullptr), GITEM_NONE);
}

TEST_F(GitemStorage, WrappingNullsIsRefused) {
    gitem_t it{};
    elem_t e{ELEM_LINE, nullptr};
    EXPECT_EQ(gitem_wrap_int(nullptr, &e), ST_BAD_ARG);
    EXPECT_EQ(gitem_wrap_int(&it, nullptr), ST_BAD_ARG);
    EXPECT_EQ(gitem_wrap_elem(&it, nullptr), ST_BAD_ARG);
}

TEST_F(GitemStorage, SetCopiesTheElementSoTheCallerKeepsItsRecord) {
    // The record lives on the stack. If the item kept this address, the fixture would later free
    // memory that never came from the heap.
    line_t line{{1, 2}, {3, 4}};
    elem_t e{ELEM_LINE, &line};
    gitem_t* target = item();
    ASSERT_EQ(gitem_set_elem(target, &e), ST_OK);
    EXPECT_EQ(target->code, GI_LINE | GITEM_REAL);
    EXPECT_NE(target->data, &line);
    EXPECT_EQ(static_cast<line_t*>(target->data)->end.y, 4);

    // Both element records carry the tag ELEM_LINE, although one points to a line_t and the other
    // to an iline_t. The tag can't tell them apart; the function called decides how the data is
    // read, and the real bit in the code records it.
    iline_t iline{{1, 2}, {3, 4}};
    elem_t ie{ELEM_LINE, &iline};
    gitem_t* itarget = item();
    ASSERT_EQ(gitem_set_int(itarget, &ie), ST_OK);
    EXPECT_EQ(itarget->code, GI_LINE);
    EXPECT_NE(itarget->data, &iline);
}

using GitemNames = GitemTest;

TEST_F(GitemNames, CopiesOwnTheirNameText) {
    gitem_t* a = int_line(0, 0, M, 0);
    gitem_set_name(a, "pad 1");
    gitem_t* b = item();
    EXPECT_EQ(0, gitem_copy(*a, b));
    ASSERT_TRUE(gitem_is_named(b));
    // Two items sharing one text would leave b with a dangling name once a is reset below.
    ASSERT_NE(b->name, a->name);
    gitem_reset(a);
    EXPECT_FALSE(gitem_is_named(a));
    EXPECT_STREQ(b->name, "pad 1");
    // A named item is described by its name, not by its geometry.
    EXPECT_STREQ(elem_describe(b), "pad 1");
}

TEST_F(GitemNames, RenamingAndUnnaming) {
    gitem_t* a = int_line(0, 0, M, 0);
    gitem_set_name(a, "first");
    gitem_set_name(a, "second");
    EXPECT_STREQ(a->name, "second");
    // The new text is the item's own buffer here. Releasing the old name before copying the new
    // one would read freed memory.
    gitem_set_name(a, a->name);
    EXPECT_STREQ(a->name, "second") << "renaming to its own name keeps the text";
    gitem_unname(a);
    EXPECT_EQ(a->code & GITEM_NAMED, 0u);
    EXPECT_EQ(a->name, nullptr);
    // Both calls accept a null item, the second answering that it has no name.
    gitem_unname(nullptr);
    EXPECT_FALSE(gitem_is_named(nullptr));
}

using GitemViews = GitemTest;

TEST_F(GitemViews, IntegerLineSeenInDrawingUnits) {
    gitem_t* it = int_line(M, -2 * M, 0, 0);
    const elem_t* v = gitem_elem(it);
    ASSERT_NE(v, nullptr);
    ASSERT_EQ(v->flags, ELEM_LINE);
    const auto* l = static_cast<const line_t*>(v->data);
    EXPECT_DOUBLE_EQ(l->start.x, 1);
    EXPECT_DOUBLE_EQ(l->start.y, -2);
    EXPECT_EQ(l->end.x, 0);

    gitem_t* real = real_line(1, -2, 0, 0);
    // Only the data pointers are compared: no conversion takes place, so the view reads the item's
    // own record.
    EXPECT_EQ(gitem_elem(real)->data, real->data) << "a real item is its own view";
}

TEST_F(GitemViews, RealLineSeenInMillionthsRoundedHalfAway) {
    // Half a millionth of a unit scales to 0.5 and must become 1, and -0.5 must become -1.
    // Truncation or rounding half to even would give 0 for both.
    gitem_t* it = real_line(0.0000005, -0.0000005, 1, 1);
    const elem_t* v = gitem_ielem(it);
    ASSERT_NE(v, nullptr);
    const auto* l = static_cast<const iline_t*>(v->data);
    EXPECT_EQ(l->start.x, 1);
    EXPECT_EQ(l->start.y, -1);
    EXPECT_EQ(l->end.x, M);
    EXPECT_EQ(l->end.y, M);
}

TEST_F(GitemViews, ConvertedViewsOfOneKindShareTheirRecord) {
    gitem_t* a = item();
    gitem_put_iarc(a, iarc_new_cse(M, 0, -M, 0, 0, 0, 1));
    gitem_t* b = item();
    gitem_put_iarc(b, iarc_new_cse(2 * M, 0, -2 * M, 0, 0, 0, 1));
    // Only the record's address is kept. The conversion of b overwrites what it holds, so the
    // radius read below is 2, from b, and no longer 1, from a. Code that needs two views of one
    // kind at a time must copy the first.
    const void* first = gitem_elem(a)->data;
    const void* second = gitem_elem(b)->data;
    EXPECT_EQ(first, second);
    EXPECT_DOUBLE_EQ(static_cast<const arc_t*>(first)->radius, 2);
}

TEST_F(GitemViews, IntegerPathViewKeepsVerticesAndCachedBox) {
    gitem_t* it = int_path({{0, 0}, {M, 0}, {M, M}});
    const elem_t* v = gitem_elem(it);
    ASSERT_NE(v, nullptr);
    ASSERT_EQ(v->flags, ELEM_PATH);
    const auto* path = static_cast<const epath_t*>(v->data);
    const auto* src = static_cast<const ivpath_t*>(it->data);
    // The box is carried over byte for byte from the integer path.
    EXPECT_EQ(std::memcmp(path->ibox, src->box, sizeof path->ibox), 0);
    // Two steps from the head is the third vertex, (M, M), which reads as (1, 1) in drawing units.
    const vnode_t* last = path->head->next->next;
    EXPECT_EQ(last->flags & VTX_KIND_MASK, VTX_LINE);
    EXPECT_DOUBLE_EQ(last->pt.y, 1);
}

TEST_F(GitemViews, KindsWithoutItemCodeLeaveAnEmptyItem) {
    gitem_t* it = item();
    // A stale line kind is planted beside the region bit, to show that a failed put clears the
    // first and leaves the second.
    it->code = GITEM_REGION | GI_LINE;
    mark_t mark{};
    elem_t e13{ELEM_MARK, &mark};
    gitem_put_elem(it, &e13);
    EXPECT_EQ(it->code, GITEM_REGION) << "the kind byte is cleared, the other bits kept";
    EXPECT_EQ(it->data, nullptr);

    ibox_t box{};
    // The integer route gets the same check with another kind that has no item code. With no data
    // stored, the item has no view either.
    elem_t e14{ELEM_BOX, &box};
    gitem_put_ielem(it, &e14);
    EXPECT_EQ(gitem_kind(it->code), 0u);
    EXPECT_EQ(it->data, nullptr);
    EXPECT_EQ(gitem_elem(it), nullptr);
}

TEST_F(GitemViews, CoarseCodes) {
    gitem_t* it = int_line(0, 0, 100 * M, 0);
    // The four bytes are low x, low y, high x and high y. This one spans the whole range of codes.
    const uint8_t anywhere[4] = {0, 0, 255, 255};
    // The value -1 marks the item as having no coarse code, so a search can't rule it out and has
    // to look at the exact geometry.
    gitem_set_coarse(it, -1);
    EXPECT_EQ(gitem_coarse_overlap(it, anywhere), 1) << "no code: never rejected";

    gitem_update_coarse(it);
    EXPECT_EQ(it->coarse_box[0], 127);
    EXPECT_EQ(it->coarse_box[2], 137);
    // Its x range, 200 to 210, begins beyond the line's last x code, 137, so the two can't meet
    // although the y range is the full one.
    const uint8_t far_right[4] = {200, 0, 210, 255};
    EXPECT_EQ(gitem_coarse_overlap(it, far_right), 0);
    EXPECT_EQ(gitem_coarse_overlap(it, anywhere), 1);

    gitem_t* real = item();
    elem_t e{ELEM_LINE, line_new(0, 0, 100, 0)};
    // The coarse code is set as part of this put; no separate update is called for the real item.
    gitem_put_elem_coarse(real, &e);
    EXPECT_EQ(std::memcmp(real->coarse_box, it->coarse_box, 4), 0) << "both forms agree";
}

TEST_F(GitemViews, BoxDrawnWithAnAperture) {
    gitem_t* it = int_line(0, 0, 2 * M, 0);
    apt_t round{};
    round.type = APT_ROUND;
    // The size is a diameter, so half of it, 0.25, is added on each side: x runs from 0 - 0.25 to
    // 2 + 0.25. Without an aperture the plain box of the line remains.
    round.size[0] = 0.5;
    box_t box;
    gitem_apt_box(it, &round, &box);
    EXPECT_DOUBLE_EQ(box.xmin, -0.25);
    EXPECT_DOUBLE_EQ(box.ymax, 0.25);
    EXPECT_DOUBLE_EQ(box.xmax, 2.25);
    gitem_apt_box(it, nullptr, &box);
    EXPECT_DOUBLE_EQ(box.xmax, 2);
}

// An integer line's or point's box is the box its real view gives, in either direction and
// for ends on both sides of the origin and far out.
TEST_F(GitemViews, IntegerLineAndPointBoxesAreTheirViewsBoxes) {
    // The rows include ends that run backwards on both axes, a line of zero length, and the limits
    // of the 32-bit range, where integer arithmetic on the coordinates could overflow.
    const int32_t ends[][4] = {{0, 0, 2 * M, 0},           {2 * M, 3 * M, -M, -5},
                               {-7, -7, -7, -7},            {123456789, -987654, 1, 2},
                               {INT32_MAX, INT32_MIN, 0, 1}, {5, 9, 5, -9}};
    for (const auto& e : ends) {
        SCOPED_TRACE(e[0]);
        gitem_t* line = int_line(e[0], e[1], e[2], e[3]);
        box_t got{}, want{};
        gitem_box(line, &got);
        const elem_t* view = gitem_elem(line);
        ASSERT_NE(view, nullptr);
        // The wanted box is taken from the view at once, before the next item is converted.
        ASSERT_EQ(0, elem_box(view->flags, view->data, &want));
        // Comparing bytes is stricter than comparing values: 0.0 and -0.0 are equal as numbers but
        // would fail here.
        EXPECT_EQ(std::memcmp(&got, &want, sizeof got), 0);
        gitem_t* point = item();
        gitem_put_ipoint(point, ipoint_new(e[2], e[3]));
        gitem_box(point, &got);
        view = gitem_elem(point);
        ASSERT_NE(view, nullptr);
        ASSERT_EQ(0, elem_box(view->flags, view->data, &want));
        EXPECT_EQ(std::memcmp(&got, &want, sizeof got), 0);
    }
}

using GitemMoves = GitemTest;

TEST_F(GitemMoves, IntegerItemsMoveByRoundedMillionths) {
    struct Case {
        double dx;
        int32_t moved;
    };
    // The offset is scaled to millionths and rounded half away from zero: 0.4 gives 0, 0.5 gives
    // 1, -0.5 gives -1, and 2.5 units give 2500000.
    const Case cases[] = {{0.0000004, 0}, {0.0000005, 1}, {-0.0000005, -1}, {2.5, 2500000}};
    for (const Case& c : cases) {
        // Each case gets a fresh line, so that offsets do not add up from one case to the next.
        gitem_t* it = int_line(0, 0, M, 0);
        EXPECT_EQ(0, gitem_move(it, c.dx, 0));
        EXPECT_EQ(static_cast<iline_t*>(it->data)->start.x, c.moved) << c.dx;
    }
}

TEST_F(GitemMoves, RealItemsMoveUnrounded) {
    gitem_t* it = real_line(0, 0, 1, 0);
    // This is 2.5 millionths, which lies between two grid steps; an integer item could not hold
    // it.
    EXPECT_EQ(0, gitem_move(it, 0.0000025, 0));
    EXPECT_DOUBLE_EQ(static_cast<line_t*>(it->data)->start.x, 0.0000025);
}

TEST_F(GitemMoves, IntegerPathsAndCompactPathsMoveToo) {
    gitem_t* path = int_path({{0, 0}, {M, 0}});
    EXPECT_EQ(0, gitem_move(path, 1, 2));
    EXPECT_EQ(static_cast<ivpath_t*>(path->data)->head->pt.y, 2 * M);

    ivpath_t src{};
    EXPECT_EQ(0, ivpath_vertex(&src, {0, 0}, IV_START));
    EXPECT_EQ(0, ivpath_vertex(&src, {M, 0}, IV_LINE));
    ipath_t* compact = ipath_new();
    EXPECT_EQ(0, ipath_from_intpath(&src, compact));
    // The encoded path has its own values, so the source can be cleared before the compact path is
    // moved.
    EXPECT_EQ(0, ivpath_clear(&src));
    gitem_t* it = item();
    gitem_put_ipath(it, compact);
    EXPECT_EQ(0, gitem_move(it, 1, 0));
    const ipt_t* start = nullptr;
    // The item holds this same compact path, so the move shows through the test's pointer: 0 plus
    // one unit is M.
    ipath_start_pt(compact, &start);
    ASSERT_NE(start, nullptr);
    EXPECT_EQ(start->x, M);
}

TEST_F(GitemMoves, EndMovesRefitLinesOfBothForms) {
    gitem_t* a = int_line(0, 0, M, 0);
    // The new end is given in drawing units for both forms; the integer line stores (2, 1) as (2 *
    // M, M).
    gitem_set_end(a, 2, 1);
    EXPECT_EQ(static_cast<iline_t*>(a->data)->end.x, 2 * M);
    EXPECT_EQ(static_cast<iline_t*>(a->data)->end.y, M);
    gitem_t* b = real_line(0, 0, 1, 0);
    gitem_set_start(b, -1, 0);
    EXPECT_EQ(static_cast<line_t*>(b->data)->start.x, -1);
}

using GitemCopies = GitemTest;

TEST_F(GitemCopies, DeepCopiesOfEveryForm) {
    gitem_t* sources[] = {int_line(0, 0, M, 0), real_line(0, 0, 1, 0),
                          int_path({{0, 0}, {M, 0}, {M, M}}), real_path({{0, 0}, {1, 0}})};
    for (gitem_t* src : sources) {
        // The region bit and the coarse code are set by hand to values the geometry would not
        // give, so they can reach the copy only by being carried over. The four bytes differ, so a
        // change in their order would show too.
        src->code |= GITEM_REGION;
        gitem_set_coarse(src, 0x01020304);
        gitem_t* dst = item();
        ASSERT_EQ(gitem_copy(*src, dst), ST_OK);
        EXPECT_EQ(dst->code, src->code);
        // Both items are freed by the fixture, so a shared record would be released twice.
        EXPECT_NE(dst->data, src->data);
        EXPECT_EQ(std::memcmp(dst->coarse_box, src->coarse_box, 4), 0);
        box_t a, b;
        gitem_box(src, &a);
        gitem_box(dst, &b);
        EXPECT_EQ(a.xmax, b.xmax);
        EXPECT_EQ(a.ymax, b.ymax);
    }
}

TEST_F(GitemCopies, ReversedCopiesRunTheOtherWay) {
    gitem_t* sources[] = {int_line(0, 0, M, 0), real_line(0, 0, 1, 0),
                          int_path({{0, 0}, {M, 0}, {M, M}})};
    for (gitem_t* src : sources) {
        gitem_t* dst = item();
        EXPECT_EQ(0, gitem_copy_reversed(*src, dst));
        const pt_t* s = nullptr;
        gitem_start_pt(dst, &s);
        ASSERT_NE(s, nullptr);
        // The point is copied out before the next call, because the pointer may lead into a view
        // that a later conversion overwrites.
        const pt_t start = *s;
        const pt_t* e = nullptr;
        gitem_end_pt(src, &e);
        EXPECT_DOUBLE_EQ(start.x, e->x);
        EXPECT_DOUBLE_EQ(start.y, e->y);
    }
}

TEST_F(GitemCopies, KernelPointsCopyWithoutReversal) {
    gitem_t* src = item();
    ipoints_t* pts = ipoints_new();
    const ipt_t p[2] = {{1, 2}, {3, 4}};
    ipoints_fill(5, 2, p, 10, 20, "a", "b", pts);
    gitem_put_ipoints(src, pts);
    gitem_t* a = item();
    gitem_t* b = item();
    EXPECT_EQ(0, gitem_copy(*src, a));
    // Kernel points have no direction of travel, so the reversing copy keeps their order: the
    // first x stays 1, where a reversal would give 3.
    EXPECT_EQ(0, gitem_copy_reversed(*src, b));
    const auto* pa = static_cast<const ipoints_t*>(a->data);
    const auto* pb = static_cast<const ipoints_t*>(b->data);
    ASSERT_NE(pa, nullptr);
    ASSERT_NE(pb, nullptr);
    EXPECT_EQ(pa->pts[0].x, 1);
    EXPECT_EQ(pb->pts[0].x, 1);
    EXPECT_EQ(pb->anchor.y, 20);
}

using GitemOrientation = GitemTest;

TEST_F(GitemOrientation, ByKind) {
    // A half circle doesn't close, so it has no turning direction, whatever its dir.
    gitem_t* open_arc = real_arc({1, 0}, {-1, 0}, {0, 0}, 1);
    gitem_t* full_cw = real_arc({1, 0}, {1, 0}, {0, 0}, -1);
    gitem_t* cw_circle = item();
    // Circles use another code for the sense than arcs do: 2 is clockwise and 1 counterclockwise.
    gitem_put_icircle(cw_circle, icircle_new(2, 0, 0, M));
    gitem_t* ccw_circle = item();
    gitem_put_icircle(ccw_circle, icircle_new(1, 0, 0, M));
    gitem_t* ccw_square = int_path({{0, 0}, {M, 0}, {M, M}, {0, M}, {0, 0}});
    gitem_t* cw_square = int_path({{0, 0}, {0, M}, {M, M}, {M, 0}, {0, 0}});
    // These are the corners of the counterclockwise square, but a new run starts at the third. The
    // last point still meets the first, yet the break leaves the outline without an orientation.
    gitem_t* gap = int_path({{0, 0}, {M, 0}, {M, M}, {0, M}, {0, 0}}, 2);
    EXPECT_EQ(gitem_orientation(open_arc), 0);
    EXPECT_EQ(gitem_orientation(full_cw), -1);
    EXPECT_EQ(gitem_orientation(cw_circle), -1);
    EXPECT_EQ(gitem_orientation(ccw_circle), 1);
    EXPECT_EQ(gitem_orientation(ccw_square), 1);
    EXPECT_EQ(gitem_orientation(cw_square), -1);
    EXPECT_EQ(gitem_orientation(gap), 0);
    EXPECT_EQ(gitem_orientation(nullptr), 0);
}

using GitemOutline = GitemTest;

TEST_F(GitemOutline, ArcClosesOnlyBelowTheTolerance) {
    struct Case {
        double gap;
        int closed;
    };
    // The limit itself is excluded: a gap of 0.5e-10 closes the arc and one of exactly 1e-10 does
    // not.
    const Case cases[] = {{0, 1}, {0.5e-10, 1}, {1e-10, 0}, {1e-3, 0}};
    for (const Case& c : cases) {
        // Taken from the heap because the item frees it. The fields are filled in directly, so
        // that the end misses the start by exactly the gap under test.
        arc_t* a = mem_new_zeroed<arc_t>();
        *a = {{1, 0}, {-1, 0}, {1, c.gap}, {0, 0}, 1, 1, 0, 2 * M_PI};
        gitem_t* it = item();
        gitem_put_arc(it, a);
        EXPECT_EQ(gitem_is_closed(it), c.closed) << c.gap;
    }
}

TEST_F(GitemOutline, PathGapReportsTheEndBeforeIt) {
    // The runs are points 0 to 1 and points 2 to 3. The chain stops at the end of the first, (M,
    // 0), reported as (1, 0) in drawing units.
    gitem_t* gap = int_path({{0, 0}, {M, 0}, {M, M}, {2 * M, M}}, 2);
    // A place off the path, so a call that leaves it unwritten can't pass by chance.
    pt_t stop{-9, -9};
    EXPECT_EQ(gitem_closed_at(gap, &stop), 0);
    EXPECT_DOUBLE_EQ(stop.x, 1);
    EXPECT_DOUBLE_EQ(stop.y, 0);

    gitem_t* open = int_path({{0, 0}, {M, 0}, {M, M}});
    EXPECT_EQ(gitem_closed_at(open, &stop), 0);
    EXPECT_DOUBLE_EQ(stop.y, 1) << "an open end is where the chain stopped";

    gitem_t* square = int_path({{0, 0}, {M, 0}, {M, M}, {0, M}, {0, 0}});
    EXPECT_EQ(gitem_is_closed(square), 1);
    gitem_t* circle = item();
    gitem_put_icircle(circle, icircle_new(1, 0, 0, M));
    EXPECT_EQ(gitem_is_closed(circle), 1);
}

TEST_F(GitemOutline, StrokeClasses) {
    struct Case {
        const char* what;
        std::vector<ipt_t> pts;
        int gap_at;
        int32_t cls;
    };
    // The second path adds a stroke from (M, M) to (0, 2 * M), parallel to neither axis. That one
    // stroke is enough to change the class of the whole path.
    const Case cases[] = {
        {"horizontal and vertical lines", {{0, 0}, {M, 0}, {M, M}}, -1, GSHAPE_AXIS_LINES},
        {"plus one oblique line", {{0, 0}, {M, 0}, {M, M}, {0, 2 * M}}, -1, GSHAPE_LINES},
    };
    for (const Case& c : cases)
        EXPECT_EQ(gitem_shape_class(int_path(c.pts, c.gap_at)), c.cls) << c.what;

    ivpath_t* mixed = ivpath_new();
    EXPECT_EQ(0, ivpath_vertex(mixed, {0, 0}, IV_START));
    EXPECT_EQ(0, ivpath_vertex(mixed, {M, 0}, IV_LINE));
    // A lone point beside a line leaves no single class that fits both.
    EXPECT_EQ(0, ivpath_vertex(mixed, {5 * M, 5 * M}, IV_POINT));
    gitem_t* with_point = item();
    gitem_put_ivpath(with_point, mixed);
    EXPECT_EQ(gitem_shape_class(with_point), GSHAPE_MIXED);

    gitem_t* point = item();
    gitem_put_ipoint(point, ipoint_new(1, 1));
    EXPECT_EQ(gitem_shape_class(point), GSHAPE_POINTS);
    // An arc counts as a circle only when it makes the full turn; the half turn in the next check
    // falls into the mixed class.
    EXPECT_EQ(gitem_shape_class(real_arc({1, 0}, {1, 0}, {0, 0}, 1)), GSHAPE_CIRCLES);
    EXPECT_EQ(gitem_shape_class(real_arc({1, 0}, {-1, 0}, {0, 0}, 1)), GSHAPE_MIXED);

    gitem_t* region = int_line(0, 0, M, M);
    // The region bit outranks the strokes: the oblique line inside no longer matters.
    region->code |= GITEM_REGION;
    EXPECT_EQ(gitem_shape_class(region), GSHAPE_REGION);
}

TEST_F(GitemOutline, AnItemWithoutStrokesIsEmpty) {
    gitem_t* empty = item();
    EXPECT_EQ(gitem_shape_class(empty), GSHAPE_EMPTY);
    EXPECT_EQ(gitem_shape_class(nullptr), GSHAPE_EMPTY);
    // With no stroke there is no gap to find, so an empty item counts as closed. The closed answer
    // alone therefore doesn't prove that there is an outline.
    EXPECT_EQ(gitem_is_closed(empty), 1);
    EXPECT_EQ(gitem_length(empty), 0);
}

TEST_F(GitemOutline, LengthAndBoxOverThePrimitives) {
    // The strokes are 3 to the right, 4 up and 4 to the left, from x = 3 to x = -1. The low side
    // of the box comes from the last end alone.
    gitem_t* path = int_path({{0, 0}, {3 * M, 0}, {3 * M, 4 * M}, {-M, 4 * M}});
    EXPECT_DOUBLE_EQ(gitem_length(path), 3 + 4 + 4);
    box_t box;
    gitem_box(path, &box);
    EXPECT_DOUBLE_EQ(box.xmin, -1);
    EXPECT_DOUBLE_EQ(box.xmax, 3);
    EXPECT_DOUBLE_EQ(box.ymax, 4);
    EXPECT_DOUBLE_EQ(gitem_length(real_path({{0, 0}, {0, 2}})), 2);
}

TEST_F(GitemOutline, Descriptions) {
    // Numbers go through the engine's own formatter, so the expected text follows its format. Each
    // result is copied into a string before the next call.
    auto n = [](double v) { return std::string(txt_real(v)); };
    EXPECT_EQ(std::string(elem_describe(real_line(1, 2, 3, 4))),
              "line start=" + n(1) + "," + n(2) + " end=" + n(3) + "," + n(4));
    gitem_t* point = item();
    gitem_put_ipoint(point, ipoint_new(M / 2, 0));
    EXPECT_EQ(std::string(elem_describe(point)), "point x=" + n(0.5) + " y=" + n(0));
    gitem_t* cw = real_arc({1, 0}, {-1, 0}, {0, 0}, -1);
    // Only the sense and the label after it are searched for, which leaves the format of the
    // numbers out of this check.
    EXPECT_NE(std::string(elem_describe(cw)).find(" wise=cw radius="), std::string::npos);
    // The middle vertex, (1, 0), is not spelled out; the dots stand for what lies between the two
    // ends.
    EXPECT_EQ(std::string(elem_describe(int_path({{0, 0}, {M, 0}, {M, M}}))),
              "path start=" + n(0) + "," + n(0) + " .... end=" + n(1) + "," + n(1));
    // A null item and an item without data both give an empty string rather than a null pointer,
    // so the result can be printed unchecked.
    EXPECT_STREQ(elem_describe(nullptr), "");
    EXPECT_STREQ(elem_describe(item()), "");
}

} // namespace
