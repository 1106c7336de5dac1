// The integer form's mark in the kind word: every way of making or viewing an integer record
// sets it, no real record carries it, and it never changes the kind, the operations' row or
// what an operation answers.

#include "engine/base/status.h"
#include "engine/element/elem_box.h"
#include "engine/element/elem_copy.h"
#include "engine/element/elem_kind_ops.h"
#include "engine/element/elem_new.h"
#include "engine/element/elist.h"
#include "engine/element/ielem_edit.h"
#include "engine/element/ielem_ends.h"
#include "engine/element/ielem_new.h"
#include "engine/element/integer_helpers.h"
#include "engine/element/ivpath.h"

#include <gtest/gtest.h>

#include <cstring>
#include <vector>

namespace {

// The integer constructors must give the kind with the mark and the real ones the bare kind. Both
// forms are held in the same elem_t, so the flags word is all that tells a reader which record
// type data points to.
TEST(ElemIntForm, IntegerConstructorsMarkTheirRecordsAndRealOnesNever) {
    elem_t e{};
    ASSERT_EQ(elem_set_iline(&e, 0, 0, 3000000, 4000000), ST_OK);
    EXPECT_EQ(e.flags, elem_int_kind(ELEM_LINE));
    // The record has to be released before e is filled again, because the next constructor puts a
    // new pointer into data and the old one would be lost.
    ielem_free_data(e.flags, e.data);
    ASSERT_EQ(elem_set_icircle(&e, 1, 0, 0, 5), ST_OK);
    EXPECT_TRUE(elem_is_int(e.flags));
    EXPECT_EQ(elem_kind(e.flags), ELEM_CIRCLE);
    ielem_free_data(e.flags, e.data);

    elist_t list{};
    ASSERT_EQ(elist_add_ipoint(&list, 1, 2, nullptr), ST_OK);
    ASSERT_EQ(elist_add_ibox(&list, 0, 0, 9, 9, nullptr), ST_OK);
    ASSERT_EQ(elist_add_irect7(&list, 1, 0, 0, 4, 2, 0, nullptr), ST_OK);
    // The adders were called with a null last argument, so the marks are checked by walking the
    // list itself. A failure prints the bare kind, which names the adder at fault.
    for (const enode_t* n = list.head; n; n = n->next)
        EXPECT_TRUE(elem_is_int(n->elem.flags)) << elem_kind(n->elem.flags);
    EXPECT_EQ(elist_clear_int(&list), ST_OK);

    // The same element now takes real records. Here the flags equal ELEM_LINE exactly, which rules
    // out any extra bit and not just the integer mark.
    ASSERT_EQ(elem_set_line(&e, 0, 0, 3, 4), ST_OK);
    EXPECT_EQ(e.flags, ELEM_LINE);
    elem_free_data(e.flags, e.data);
    ASSERT_EQ(elem_set_circle(&e, 1, 0, 0, 5), ST_OK);
    EXPECT_FALSE(elem_is_int(e.flags));
    elem_free_data(e.flags, e.data);
}

// The mark must be invisible to the operations: each one is called with the bare and with the
// marked kind on the same integer record, and the two answers must match bit for bit.
TEST(ElemIntForm, TheMarkKeepsTheKindsRowAndEveryAnswer) {
    iline_t line{{-1500000, 2000000}, {4000000, -3000000}};
    // The upper half circle of radius 2000000 about (1000000, 1000000), counter-clockwise from
    // angle 0 to pi. The fields must agree with each other, since nothing computes them here:
    // start, middle and end all lie 2000000 from the centre.
    iarc_t arc{{3000000, 1000000},
               {1000000, 3000000},
               {-1000000, 1000000},
               {1000000, 1000000},
               2000000,
               1,
               0,
               3.141592653589793};
    icircle_t circle{1, {5000000, -5000000}, 250000};
    struct {
        uint32_t kind;
        void* data;
    } cases[] = {{ELEM_LINE, &line}, {ELEM_ARC, &arc}, {ELEM_CIRCLE, &circle}};
    for (const auto& c : cases) {
        const uint32_t marked = elem_int_kind(c.kind);
        EXPECT_EQ(elem_kind(marked), c.kind);
        // Both words must give the same row pointer, not merely equal contents, so the mark is
        // dropped before the table is looked up.
        EXPECT_EQ(elem_kind_ops(marked), elem_kind_ops(c.kind)) << c.kind;
        ibox_t plain{}, with_mark{};
        ASSERT_EQ(ielem_box(c.kind, c.data, &plain), ST_OK) << c.kind;
        ASSERT_EQ(ielem_box(marked, c.data, &with_mark), ST_OK) << c.kind;
        // The boxes are compared as raw bytes with no tolerance, because the same integer record
        // must give the same integers.
        EXPECT_EQ(std::memcmp(&plain, &with_mark, sizeof plain), 0) << c.kind;
        // Two empty boxes would also compare equal, so this makes sure there was something to
        // measure: the line's box is 4000000 + 1500000 = 5500000 wide.
        EXPECT_GT(plain.max.x, plain.min.x) << c.kind;
        int32_t length = 0, marked_length = 0;
        ASSERT_EQ(ielem_length(c.kind, c.data, &length), ST_OK) << c.kind;
        ASSERT_EQ(ielem_length(marked, c.data, &marked_length), ST_OK) << c.kind;
        EXPECT_EQ(length, marked_length) << c.kind;
        // A copy of either word is a marked integer record of the same figure; the real view of
        // a marked record is unmarked.
        elem_t copy{};
        // The word passed in is unmarked, yet the copy comes out marked, so a bare kind given to
        // elem_make with an integer record does not lose the form.
        ASSERT_EQ(elem_make(c.kind, c.data, &copy), ST_OK) << c.kind;
        EXPECT_EQ(copy.flags, marked) << c.kind;
        ibox_t copy_box{};
        ASSERT_EQ(ielem_box(copy.flags, copy.data, &copy_box), ST_OK) << c.kind;
        EXPECT_EQ(std::memcmp(&plain, &copy_box, sizeof plain), 0) << c.kind;
        // Converting to the real form gives an element with the bare kind. Only the integer copy
        // is released below; the converted element is not freed by the caller.
        elem_t* real = nullptr;
        ielem_to_elem(&copy, &real);
        ASSERT_NE(real, nullptr) << c.kind;
        EXPECT_EQ(real->flags, c.kind) << c.kind;
        ielem_free_data(copy.flags, copy.data);
    }
}

// Four vertices give two parts: the start vertex and the arc's centre vertex make none by
// themselves. The line runs to (1000000, 0), then the centre and end vertices together make a
// counter-clockwise quarter about (1000000, 1000000), ending at (2000000, 1000000).
TEST(ElemIntForm, PathPartsAreMarkedIntegerRecords) {
    elem_t path{};
    ASSERT_EQ(ivpath_elem_new(&path), ST_OK);
    EXPECT_EQ(path.flags, elem_int_kind(ELEM_PATH));
    auto* p = static_cast<ivpath_t*>(path.data);
    ASSERT_EQ(ivpath_vertex(p, {0, 0}, IV_START), ST_OK);
    ASSERT_EQ(ivpath_vertex(p, {1000000, 0}, IV_LINE), ST_OK);
    // The centre has to come before the end vertex. The arc's start is not given, as it is the
    // point the path has already reached, (1000000, 0), which sets the radius at 1000000.
    ASSERT_EQ(ivpath_vertex(p, {1000000, 1000000}, IV_CCW_CENTRE), ST_OK);
    ASSERT_EQ(ivpath_vertex(p, {2000000, 1000000}, IV_CCW_END), ST_OK);
    std::vector<uint32_t> kinds;
    for (elem_t* part = ivpath_first(p); part; part = ivpath_next(p)) {
        EXPECT_TRUE(elem_is_int(part->flags));
        kinds.push_back(elem_kind(part->flags));
    }
    EXPECT_EQ(kinds, (std::vector<uint32_t>{ELEM_LINE, ELEM_ARC}));
    // The walk by reference is a second way to reach the parts, so it is checked for the mark as
    // well.
    for (elem_t* part = ivpath_first_ref(p); part; part = ivpath_next_ref(p))
        EXPECT_TRUE(elem_is_int(part->flags));
    EXPECT_EQ(ivpath_elem_free(&path), ST_OK);
}

// Every integer constructor and maker marks what it builds, so the one release of either form
// (elem_free_data, elist_clear) frees each as the integer record it is, owned blocks included.
TEST(ElemIntForm, EveryIntegerMakerMarksAndTheOneReleaseFreesIt) {
    // Three points shared by the point array and the point list; the makers are told the count 3
    // separately, so it must not exceed the length of this array.
    const ipt_t pts[] = {{0, 0}, {2000000, 0}, {0, 1000000}};
    iarc_t arc{};
    // The three pairs are start, middle and end of the half circle about (1000000, 1000000). The
    // assertion matters because the arc maker below copies this record.
    ASSERT_EQ(iarc_from_3pts(3000000, 1000000, 1000000, 3000000, -1000000, 1000000, &arc), ST_OK);
    using maker = int32_t (*)(elem_t*, const ipt_t*, const iarc_t*);
    // One row for each maker. The lambdas capture nothing, so they convert to the plain function
    // pointer type; all take the points and the arc, used or not, to share one signature. A new
    // integer maker needs a row here with the kind it should give.
    const struct {
        const char* what;
        uint32_t kind;
        maker make;
    } makers[] = {
        {"point", ELEM_POINT,
         [](elem_t* e, const ipt_t*, const iarc_t*) { return elem_set_ipoint(e, 1, 2); }},
        {"line", ELEM_LINE,
         [](elem_t* e, const ipt_t*, const iarc_t*) { return elem_set_iline(e, 0, 0, 5, 5); }},
        {"arc", ELEM_ARC,
         [](elem_t* e, const ipt_t*, const iarc_t* a) { return elem_set_iarc(e, a); }},
        {"arc by 3 points", ELEM_ARC,
         [](elem_t* e, const ipt_t*, const iarc_t*) {
             return elem_set_iarc_3pts(e, 3000000, 1000000, 1000000, 3000000, -1000000, 1000000);
         }},
        {"arc by centre", ELEM_ARC,
         [](elem_t* e, const ipt_t*, const iarc_t*) {
             return elem_set_iarc_cse(e, 2000000, 0, 0, 2000000, 0, 0, 1);
         }},
        {"circle", ELEM_CIRCLE,
         [](elem_t* e, const ipt_t*, const iarc_t*) { return elem_set_icircle(e, 1, 0, 0, 5); }},
        {"rectangle", ELEM_RECT,
         [](elem_t* e, const ipt_t*, const iarc_t*) {
             return elem_set_irect(e, 1, 0, 0, 4, 2, 0.5);
         }},
        {"rectangle by corner", ELEM_RECT,
         [](elem_t* e, const ipt_t*, const iarc_t*) {
             return elem_set_irect_corner(e, 1, 0, 0, 4, 2, 0);
         }},
        {"rectangle by span", ELEM_RECT,
         [](elem_t* e, const ipt_t*, const iarc_t*) {
             return elem_set_irect_span(e, 1, 0, 0, 4, 2);
         }},
        {"second rectangle", ELEM_RECT2,
         [](elem_t* e, const ipt_t*, const iarc_t*) {
             // This maker gives ELEM_RECT2 and not ELEM_RECT, so the two rectangle kinds are both
             // covered.
             return elem_set_irect7(e, 1, 0, 0, 4, 2, 0);
         }},
        {"point array", ELEM_PARRAY,
         [](elem_t* e, const ipt_t* p, const iarc_t*) { return elem_set_iparray(e, 1, 3, p); }},
        {"group", ELEM_GROUP,
         [](elem_t* e, const ipt_t*, const iarc_t*) { return elem_set_igroup(e, 1); }},
        {"point list", ELEM_PLIST,
         [](elem_t* e, const ipt_t* p, const iarc_t*) { return elem_set_iplist(e, 3, p); }},
        {"mark", ELEM_MARK,
         [](elem_t* e, const ipt_t*, const iarc_t*) {
             return elem_set_imark(e, 1, 2, 3, 0, "R12");
         }},
        {"box", ELEM_BOX,
         [](elem_t* e, const ipt_t*, const iarc_t*) { return elem_set_ibox(e, 0, 0, 9, 9); }},
        {"path", ELEM_PATH,
         [](elem_t* e, const ipt_t*, const iarc_t*) { return ivpath_elem_new(e); }},
    };
    for (const auto& m : makers) {
        elem_t e{};
        ASSERT_EQ(m.make(&e, pts, &arc), ST_OK) << m.what;
        // Comparing the whole word checks the kind and the mark together, and shows that a maker
        // sets no further bits.
        EXPECT_EQ(e.flags, elem_int_kind(m.kind)) << m.what;
        // elem_make and elem_copy of the marked record give marked copies of the same box.
        elem_t made{}, copied{};
        ASSERT_EQ(elem_make(e.flags, e.data, &made), ST_OK) << m.what;
        ASSERT_EQ(elem_copy(e.flags, e.data, &copied), ST_OK) << m.what;
        EXPECT_EQ(made.flags, e.flags) << m.what;
        EXPECT_EQ(copied.flags, e.flags) << m.what;
        // The pointers are checked first because elem_copy can answer ST_OK with null data, and
        // the box calls below read through them.
        ASSERT_NE(made.data, nullptr) << m.what;
        ASSERT_NE(copied.data, nullptr) << m.what;
        ibox_t a{}, b{}, c{};
        ASSERT_EQ(ielem_box(e.flags, e.data, &a), ST_OK) << m.what;
        ASSERT_EQ(ielem_box(made.flags, made.data, &b), ST_OK) << m.what;
        ASSERT_EQ(ielem_box(copied.flags, copied.data, &c), ST_OK) << m.what;
        EXPECT_EQ(std::memcmp(&a, &b, sizeof a), 0) << m.what;
        EXPECT_EQ(std::memcmp(&a, &c, sizeof a), 0) << m.what;
        // Source, made and copied are each released once through the release that also serves real
        // records. A copy that shared the source's block, or its point array, would have that
        // block freed twice here.
        elem_free_data(e.flags, e.data);
        elem_free_data(made.flags, made.data);
        elem_free_data(copied.flags, copied.data);
    }

    // A list holding both forms is released by the one list release.
    elist_t list{};
    // Nine integer elements and then two real ones go into one list, so a release that chose the
    // form once for the whole list would free some of them as the wrong record.
    ASSERT_EQ(elist_add_imark(&list, 1, 2, 3, 0, "U1", nullptr), ST_OK);
    ASSERT_EQ(elist_add_iparray(&list, 1, 3, pts, nullptr), ST_OK);
    ASSERT_EQ(elist_add_iplist(&list, 3, pts, nullptr), ST_OK);
    ASSERT_EQ(
        elist_add_iarc_3pts(&list, 3000000, 1000000, 1000000, 3000000, -1000000, 1000000, nullptr),
        ST_OK);
    ASSERT_EQ(elist_add_iarc_cse(&list, 2000000, 0, 0, 2000000, 0, 0, 1, nullptr), ST_OK);
    ASSERT_EQ(elist_add_icircle(&list, 1, 0, 0, 5, nullptr), ST_OK);
    ASSERT_EQ(elist_add_iline(&list, 0, 0, 5, 5, nullptr), ST_OK);
    ASSERT_EQ(elist_add_irect(&list, 1, 0, 0, 4, 2, 0, nullptr), ST_OK);
    ASSERT_EQ(elist_add_igroup(&list, 1, nullptr), ST_OK);
    const pt_t real_pts[] = {{0, 0}, {1, 1}};
    ASSERT_EQ(elist_add_plist(&list, 2, real_pts, nullptr), ST_OK);
    ASSERT_EQ(elist_add_parray(&list, 1, 2, real_pts, nullptr), ST_OK);
    int ints = 0, reals = 0;
    // Both counters are int, so the conditional yields one of the variables itself and the
    // increment lands on it.
    for (const enode_t* n = list.head; n; n = n->next)
        ++(elem_is_int(n->elem.flags) ? ints : reals);
    EXPECT_EQ(ints, 9);
    EXPECT_EQ(reals, 2);
    // Clearing must also reset the head, so that the list does not keep a pointer to freed nodes.
    EXPECT_EQ(elist_clear(&list), ST_OK);
    EXPECT_EQ(list.head, nullptr);
}

} // namespace
