// The item kinds' table: every kind held in both forms is seen, stored, moved, copied, turned
// and closed alike in either form; the compact path and the kernel records answer through their
// rows; item kinds that name no row are refused with the item's record untouched; elements are
// stored under the item kind that holds them.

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
#include "engine/items/gitem_kind_ops.h"
#include "engine/items/gitem_outline.h"
#include "engine/items/gitem_view.h"
#include "engine/items/ipath_encode.h"
#include "engine/items/kitem.h"
#include "engine/items/lpoint.h"
#include "tests/engine/geometry_expectations.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

namespace {

constexpr int32_t M = 1000000; // millionths per drawing unit

// One geometry stored twice: as a real record and as the integer record of the same place.
struct form_pair {
    std::string what;
    uint32_t kind;
    // Both items belong to the fixture that made them. Copying a form_pair copies pointers, so the
    // pairs in a vector stay usable until the test ends and must not be freed by the test.
    gitem_t* real;
    gitem_t* integer;
};

// Hands out items and keeps a pointer to each one, so tests can make as many as they like and
// leave an ASSERT early without cleaning up.
class GitemKindOps : public ::testing::Test {
protected:
    ~GitemKindOps() override {
        // Items from item() are freed here, even after a test stops at a failed ASSERT. A test
        // that frees one itself would cause a second free.
        for (gitem_t* it : items_)
            gitem_free(it);
    }

    // The vector holds pointers rather than items, so when it grows the items stay where they are
    // and pointers handed out earlier remain valid.
    gitem_t* item() {
        items_.push_back(gitem_new());
        return items_.back();
    }

    // A braced list is evaluated from left to right, so the real item is made before the integer
    // one. Both start without a geometry; the caller puts in the two records.
    form_pair pair(std::string what, uint32_t kind) {
        return {std::move(what), kind, item(), item()};
    }

    // A closed square of side 1 at the origin, counter-clockwise, in both path forms.
    void square_paths(gitem_t* real, gitem_t* integer) {
        // Five points make four sides: the last repeats the first, which is what closes the path.
        const pt_t pts[] = {{0, 0}, {1, 0}, {1, 1}, {0, 1}, {0, 0}};
        epath_t* path = epath_new();
        ivpath_t* ipath = ivpath_new();
        for (size_t i = 0; i < 5; ++i) {
            epath_add_vertex(path, pts[i], i == 0 ? VTX_START : VTX_LINE);
            // The cast drops any fraction. That loses nothing here because each coordinate is 0 or
            // 1 and becomes exactly 0 or 1000000; corners such as 0.1234567 would need rounding
            // instead.
            const ipt_t ip{int32_t(pts[i].x * M), int32_t(pts[i].y * M)};
            EXPECT_EQ(0, ivpath_vertex(ipath, ip, i == 0 ? IV_START : IV_LINE));
        }
        EXPECT_EQ(0, ivpath_finish(ipath));
        // From here the paths belong to the items; nothing in the test frees them separately.
        gitem_put_path(real, path);
        gitem_put_ivpath(integer, ipath);
    }

    // Builds new items on each call, eight pairs in a set order. TurningAndClosingByKind matches
    // its expected values to this order by index, so a pair added or moved here needs the same
    // change there.
    std::vector<form_pair> every_kind_in_both_forms() {
        std::vector<form_pair> pairs;
        form_pair p = pair("point", GI_POINT);
        elem_t point{};
        EXPECT_EQ(0, elem_set_point(&point, 1.5, -2));
        // The element is a local that serves just to obtain a point record. Its data pointer goes
        // into the item and must outlive the element, so elem_free_data is not called on it.
        gitem_put_point(p.real, static_cast<pt_t*>(point.data));
        // Multiplying before dividing keeps the value exact: 3 * 1000000 / 2 is 1500000, the same
        // place as 1.5, and -2 * M matches -2.
        gitem_put_ipoint(p.integer, ipoint_new(3 * M / 2, -2 * M));
        pairs.push_back(p);
        p = pair("line", GI_LINE);
        gitem_put_line(p.real, line_new(0, 0, 2, 1));
        gitem_put_iline(p.integer, iline_new(0, 0, 2 * M, M));
        pairs.push_back(p);
        p = pair("open arc", GI_ARC);
        // Half a turn about the origin. Start and end differ, so the arc is expected to be open
        // and to have no orientation.
        gitem_put_arc(p.real, arc_new_cse({1, 0}, {-1, 0}, {0, 0}, 1));
        gitem_put_iarc(p.integer, iarc_new_cse(M, 0, -M, 0, 0, 0, 1));
        pairs.push_back(p);
        p = pair("full arc", GI_ARC);
        // Start and end are the same point, which stands for a whole turn and not for an arc of no
        // length: it is expected to be closed, with orientation -1 from its direction.
        gitem_put_arc(p.real, arc_new_cse({1, 0}, {1, 0}, {0, 0}, -1));
        gitem_put_iarc(p.integer, iarc_new_cse(M, 0, M, 0, 0, 0, -1));
        pairs.push_back(p);
        p = pair("clockwise circle", GI_CIRCLE);
        gitem_put_circle(p.real, circle_new(2, 1, 1, 0.5));
        gitem_put_icircle(p.integer, icircle_new(2, M, M, M / 2));
        pairs.push_back(p);
        p = pair("rectangle", GI_RECT);
        gitem_put_rect(p.real, rect_new(1, 0, 0, 2, 1, 0));
        gitem_put_irect(p.integer, irect_new(1, 0, 0, 2 * M, M, 0));
        pairs.push_back(p);
        p = pair("point array", GI_PARRAY);
        const pt_t pts[] = {{0, 0}, {1, 2}, {-1, 3}};
        const ipt_t ipts[] = {{0, 0}, {M, 2 * M}, {-M, 3 * M}};
        gitem_put_parray(p.real, parray_new(1, 3, pts));
        gitem_put_iparray(p.integer, iparray_new(1, 3, ipts));
        pairs.push_back(p);
        p = pair("closed path", GI_PATH);
        square_paths(p.real, p.integer);
        pairs.push_back(p);
        return pairs;
    }

private:
    std::vector<gitem_t*> items_;
};

void expect_same_box(gitem_t* a, gitem_t* b, const std::string& what) {
    box_t ba, bb;
    gitem_box(a, &ba);
    gitem_box(b, &bb);
    // The box of a is the expectation and the box of b is what gets tested. The tolerance of 1e-6
    // is one step of the integer grid, so the two forms may differ by a rounding but not by more.
    expect_box(bb, ba.xmin, ba.ymin, ba.xmax, ba.ymax, what, 1e-6);
}

TEST_F(GitemKindOps, BothFormsAreSeenAlike) {
    for (const form_pair& p : every_kind_in_both_forms()) {
        // A kind without a row gives view 0, and the comparisons below would then mean nothing,
        // hence the ASSERT.
        const uint32_t view = gitem_view_kind(p.kind);
        ASSERT_NE(view, 0u) << p.what;
        for (gitem_t* it : {p.real, p.integer}) {
            const std::string what = p.what + (it == p.real ? " (real)" : " (integer)");
            EXPECT_EQ(gitem_kind(it->code), p.kind) << what;
            const elem_t* real_view = gitem_elem(it);
            ASSERT_NE(real_view, nullptr) << what;
            // The whole flags word is compared, so the real view must carry the plain view kind
            // with no extra bits, even when the item is held in integers.
            EXPECT_EQ(real_view->flags, view) << what;
            const elem_t* int_view = gitem_ielem(it);
            ASSERT_NE(int_view, nullptr) << what;
            EXPECT_EQ(int_view->flags, elem_int_kind(view)) << what;
            // The integer item's own record is its integer view; the real one's is converted.
            EXPECT_EQ(int_view->data == it->data, it == p.integer) << what;
            EXPECT_EQ(real_view->data == it->data, it == p.real) << what;
        }
        // Done once per pair, after both items have been viewed in both forms, so it also shows
        // that asking for a view leaves the item's geometry as it was.
        expect_same_box(p.real, p.integer, p.what);
        EXPECT_EQ(gitem_orientation(p.real), gitem_orientation(p.integer)) << p.what;
        EXPECT_EQ(gitem_is_closed(p.real), gitem_is_closed(p.integer)) << p.what;
    }
}

// Lines and points held in integers are measured from their ends directly: the box is exactly
// the box of the real view the item shows.
TEST_F(GitemKindOps, IntegerLinesAndPointsMeasureAsTheirViews) {
    struct case_t {
        const char* name;
        bool line;
        ipt_t a, b; // a point uses a only
    };
    // The values are chosen to leave round numbers: -M / 3 is -333333, 2 * M + 1 is one step past
    // 2, and 7 is seven steps from zero. The backward and zero-length lines check that minimum and
    // maximum come out right whatever the order of the ends.
    const case_t cases[] = {
        {"slanted line", true, {-3 * M, 7}, {2 * M + 1, -M / 3}},
        {"backward line", true, {5 * M, 5 * M}, {-5 * M, -4 * M}},
        {"vertical line", true, {M, -M}, {M, 2 * M}},
        {"line of no length", true, {-123457, 987654}, {-123457, 987654}},
        {"point", false, {-1, 2 * M + 3}, {}},
        {"point at the origin", false, {0, 0}, {}},
    };
    for (const case_t& c : cases) {
        SCOPED_TRACE(c.name);
        gitem_t* it = item();
        if (c.line)
            gitem_put_iline(it, iline_new(c.a.x, c.a.y, c.b.x, c.b.y));
        else
            gitem_put_ipoint(it, ipoint_new(c.a.x, c.a.y));
        const elem_t* view = gitem_elem(it);
        ASSERT_NE(view, nullptr);
        box_t expected{};
        // The expected box is computed from the view's own kind and record, without going through
        // gitem_box, so the two results come by different routes.
        ASSERT_EQ(0, elem_box(view->flags, view->data, &expected));
        box_t got{};
        gitem_box(it, &got);
        // Compared without tolerance on purpose. If the direct route turned integers into drawing
        // units by another formula than the view does, the last bits could differ and these lines
        // would show it.
        EXPECT_EQ(got.xmin, expected.xmin);
        EXPECT_EQ(got.ymin, expected.ymin);
        EXPECT_EQ(got.xmax, expected.xmax);
        EXPECT_EQ(got.ymax, expected.ymax);
    }
}

TEST_F(GitemKindOps, TurningAndClosingByKind) {
    // What is expected of one pair: orientation is 1 for counter-clockwise, -1 for clockwise and 0
    // where the item has no turning sense; closed is 1 or 0.
    struct Want {
        int32_t orientation;
        int32_t closed;
    };
    // In the order of every_kind_in_both_forms.
    const Want want[] = {{0, 1}, {0, 0}, {0, 0}, {-1, 1}, {-1, 1}, {0, 1}, {0, 0}, {1, 1}};
    // Some rows are easy to get wrong: the point at index 0 counts as closed with orientation 0,
    // and so does the rectangle at index 5. The real items alone are looked at, since
    // BothFormsAreSeenAlike ties the integer ones to them.
    const std::vector<form_pair> pairs = every_kind_in_both_forms();
    // Stops the test when a pair was added without its expected row; the loop would otherwise read
    // past the end of want.
    ASSERT_EQ(pairs.size(), std::size(want));
    for (size_t i = 0; i < pairs.size(); ++i) {
        EXPECT_EQ(gitem_orientation(pairs[i].real), want[i].orientation) << pairs[i].what;
        EXPECT_EQ(gitem_is_closed(pairs[i].real), want[i].closed) << pairs[i].what;
    }
}

TEST_F(GitemKindOps, CopiesAndMovesKeepTheFormAndTheGeometry) {
    for (const form_pair& p : every_kind_in_both_forms()) {
        for (gitem_t* it : {p.real, p.integer}) {
            const std::string what = p.what + (it == p.real ? " (real)" : " (integer)");
            gitem_t* copy = item();
            ASSERT_EQ(gitem_copy(*it, copy), 0) << what;
            // The code holds the form bit as well as the kind, so equality means that a real item
            // is copied as real and an integer item as integer.
            EXPECT_EQ(copy->code, it->code) << what;
            // The copy needs a record of its own, otherwise the move below would shift the source
            // too.
            EXPECT_NE(copy->data, it->data) << what;
            expect_same_box(it, copy, what);
            box_t before, after;
            gitem_box(it, &before);
            // Both offsets are whole numbers of grid steps, 500000 and -250000, so the integer
            // form can take them without rounding and one expectation serves both forms.
            ASSERT_EQ(gitem_move(copy, 0.5, -0.25), 0) << what;
            gitem_box(copy, &after);
            expect_box(after, before.xmin + 0.5, before.ymin - 0.25, before.xmax + 0.5,
                       before.ymax - 0.25, what, 1e-6);
        }
    }
}

TEST_F(GitemKindOps, CompactPathAndKernelRecordsAnswerThroughTheirRows) {
    // A clockwise square.
    ivpath_t src{};
    // The first side goes up the y axis and the second to the right, which makes the turn
    // clockwise; the table below therefore expects orientation -1.
    const ipt_t corners[] = {{0, 0}, {0, M}, {M, M}, {M, 0}, {0, 0}};
    for (size_t i = 0; i < std::size(corners); ++i)
        EXPECT_EQ(0, ivpath_vertex(&src, corners[i], i == 0 ? IV_START : IV_LINE));
    ipath_t* compact = ipath_new();
    ASSERT_EQ(0, ipath_from_intpath(&src, compact));
    // The source is cleared before the compact path is first used, so the encoded path must not
    // depend on the source's storage.
    EXPECT_EQ(0, ivpath_clear(&src));
    gitem_t* cpath = item();
    gitem_put_ipath(cpath, compact);

    gitem_t* points = item();
    ipoints_t* pts = ipoints_new();
    // The box in the table follows from these two points: x runs from 1 to 3 and y from -1 to 2.
    const ipt_t ip[] = {{M, 2 * M}, {3 * M, -M}};
    ipoints_fill(0, 2, ip, 0, 0, "a", "b", pts);
    gitem_put_ipoints(points, pts);

    gitem_t* named = item();
    lpoint_t* lp = lpoint_new();
    // Unlike the integer records above, this one is filled in drawing units, so 2.5 is passed as
    // it is and not multiplied by M.
    lpoint_set(2.5, -1, "pin", lp);
    gitem_put_npoint(named, lp);

    struct Case {
        const char* what;
        gitem_t* it;
        uint32_t view;
        // Kept apart from view because the compact path is an exception: its integer view is
        // ELEM_IPATH, not the integer kind of the ELEM_PATH it shows as a real view.
        uint32_t int_flags;
        box_t box;
        int32_t orientation;
    };
    const Case cases[] = {
        {"compact path", cpath, ELEM_PATH, ELEM_IPATH, {0, 0, 1, 1}, -1},
        {"labelled points", points, ELEM_PARRAY, elem_int_kind(ELEM_PARRAY), {1, -1, 3, 2}, 0},
        {"labelled point", named, ELEM_POINT, elem_int_kind(ELEM_POINT), {2.5, -1, 2.5, -1}, 0},
    };
    for (const Case& c : cases) {
        const elem_t* real_view = gitem_elem(c.it);
        ASSERT_NE(real_view, nullptr) << c.what;
        EXPECT_EQ(real_view->flags, c.view) << c.what;
        const elem_t* int_view = gitem_ielem(c.it);
        ASSERT_NE(int_view, nullptr) << c.what;
        EXPECT_EQ(int_view->flags, c.int_flags) << c.what;
        EXPECT_EQ(gitem_orientation(c.it), c.orientation) << c.what;
        box_t b;
        gitem_box(c.it, &b);
        expect_box(b, c.box.xmin, c.box.ymin, c.box.xmax, c.box.ymax, c.what, 1e-9);
        // The copy is moved rather than the item, so the items stay where the table says and can
        // be measured again by gitem_kernel_box after the loop.
        gitem_t* copy = item();
        ASSERT_EQ(gitem_copy(*c.it, copy), 0) << c.what;
        ASSERT_EQ(gitem_move(copy, 1, 1), 0) << c.what;
        gitem_box(copy, &b);
        expect_box(b, c.box.xmin + 1, c.box.ymin + 1, c.box.xmax + 1, c.box.ymax + 1, c.what, 1e-9);
    }
    // The kernel records box themselves; the compact path is no kernel record.
    box_t kb;
    ASSERT_EQ(gitem_kernel_box(named, &kb), 0);
    expect_box(kb, 2.5, -1, 2.5, -1, "labelled point");
    // kb still holds the box of the labelled point, so the zeros show that the call writes the box
    // even for an item that is no kernel record. The status is 0 both times and does not tell the
    // two apart.
    ASSERT_EQ(gitem_kernel_box(cpath, &kb), 0);
    expect_box(kb, 0, 0, 0, 0, "compact path");
}

TEST_F(GitemKindOps, KindsWithoutRowAreRefusedWithTheRecordUntouched) {
    for (uint32_t kind : {0u, 10u, 50u, 99u, 103u, 200u, 255u}) {
        // Each number is tried with and without the real form bit, because the refusal must depend
        // on the kind alone.
        for (uint32_t form : {uint32_t{0}, uint32_t{GITEM_REAL}}) {
            const std::string what = std::to_string(kind) + (form ? " real" : " integer");
            // The record lives on the stack. A kitem_free_data that released it for an unknown
            // kind would free memory that was never allocated.
            iline_t record{{1, 2}, {3, 4}};
            const iline_t before = record;
            gitem_t it{kind | form, &record, {9, 9, 9, 9}, nullptr};
            EXPECT_EQ(gitem_kind_ops(kind), nullptr) << what;
            EXPECT_EQ(gitem_view_kind(kind), 0u) << what;
            EXPECT_EQ(gitem_elem(&it), nullptr) << what;
            EXPECT_EQ(gitem_ielem(&it), nullptr) << what;
            EXPECT_EQ(gitem_orientation(&it), 0) << what;
            // Refusal is quiet: the moves, the free and the copy all return 0, so a caller cannot
            // learn from the status that nothing was done. The checks on the record and the
            // pointers below are what prove it.
            EXPECT_EQ(gitem_move(&it, 5, 5), 0) << what;
            EXPECT_EQ(kitem_move(&it, 5, 5), 0) << what;
            EXPECT_EQ(kitem_free_data(&it), 0) << what;
            // Filled with ones so that the zero box expected next must have been written by the
            // call.
            box_t b{1, 1, 1, 1};
            EXPECT_EQ(gitem_kernel_box(&it, &b), 0) << what;
            expect_box(b, 0, 0, 0, 0, what);
            // The target already is a line with a record. A refused copy has to leave both its
            // code and its pointer alone, and not clear it first.
            gitem_t target{GI_LINE, &record, {}, nullptr};
            EXPECT_EQ(kitem_copy(it, &target), 0) << what;
            EXPECT_EQ(target.code, GI_LINE) << what;
            EXPECT_EQ(target.data, &record) << what;
            // Compares the bytes after all the calls above, so a move by 5 that treated the record
            // as a line in either form would show here.
            EXPECT_EQ(std::memcmp(&record, &before, sizeof record), 0) << what;
            EXPECT_EQ(it.data, &record) << what;
        }
    }
}

TEST_F(GitemKindOps, ElementsAreStoredUnderTheKindThatHoldsThem) {
    // Element kind -> item kind; kinds that no item holds leave kind byte 0 and no data. Only
    // the integer store keeps the compact path.
    struct Case {
        uint32_t elem_kind;
        uint32_t real_item;
        uint32_t int_item;
    };
    const Case cases[] = {
        {ELEM_POINT, GI_POINT, GI_POINT},
        {ELEM_LINE, GI_LINE, GI_LINE},
        {ELEM_ARC, GI_ARC, GI_ARC},
        {4, 0, 0},
        {ELEM_CIRCLE, GI_CIRCLE, GI_CIRCLE},
        {ELEM_RECT, GI_RECT, GI_RECT},
        {ELEM_RECT2, 0, 0},
        {ELEM_PARRAY, GI_PARRAY, GI_PARRAY},
        {ELEM_PCHAIN, 0, 0},
        {ELEM_GROUP, 0, 0},
        {ELEM_PLIST, 0, 0},
        {12, 0, 0},
        {ELEM_MARK, 0, 0},
        {ELEM_BOX, 0, 0},
        {ELEM_TEXT, GI_TEXT, GI_TEXT},
        {ELEM_PATH, GI_PATH, GI_PATH},
        {ELEM_ELLARC, 0, 0},
        {ELEM_IPATH, 0, GI_IPATH},
        {19, 0, 0},
        {0x7FFFF, 0, 0},
    };
    // Serves as an address to compare with: the same eight bytes stand for the data of every
    // element kind in the table.
    char record[8] = {};
    for (const Case& c : cases) {
        const std::string what = "element kind " + std::to_string(c.elem_kind);
        const elem_t e{c.elem_kind, record};
        // Starts as a circle with one more bit set, so a store has to replace the old kind while
        // leaving 0x400 in place. Without the starting kind, a store that did nothing would pass
        // the rows that expect 0.
        gitem_t real{GI_CIRCLE | 0x400, nullptr, {}, nullptr};
        gitem_put_elem(&real, &e);
        EXPECT_EQ(gitem_kind(real.code), c.real_item) << what;
        EXPECT_EQ(real.data, c.real_item ? record : nullptr) << what;
        EXPECT_EQ(real.code & 0x400, 0x400u) << what; // the other bits are kept
        // The form bit goes with the kind: it is set when the element found an item kind and
        // absent otherwise. ELEM_IPATH shows the difference between the stores: the real one gives
        // kind 0 and no data, the integer one GI_IPATH with the record.
        EXPECT_EQ((real.code & GITEM_REAL) != 0, c.real_item != 0) << what;
        gitem_t integer{GI_CIRCLE, nullptr, {}, nullptr};
        gitem_put_ielem(&integer, &e);
        EXPECT_EQ(gitem_kind(integer.code), c.int_item) << what;
        EXPECT_EQ(integer.data, c.int_item ? record : nullptr) << what;
        // The lookup is asked with the integer form of the element kind and must agree with what
        // gitem_put_ielem has just stored.
        EXPECT_EQ(gitem_kind_of_elem(elem_int_kind(c.elem_kind)), c.int_item) << what;
    }
}

} // namespace
