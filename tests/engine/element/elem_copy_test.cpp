// Deep copies and releases of every element kind, in both forms. The sanitizer build proves
// that each copy frees cleanly and that no copy shares a block with its source.

#include "engine/base/memory.h"
#include "engine/base/progress.h"
#include "engine/base/status.h"
#include "engine/element/elem_box.h"
#include "engine/element/elem_copy.h"
#include "engine/element/elem_kind_ops.h"
#include "engine/element/elem_new.h"
#include "engine/element/group.h"
#include "engine/element/ielem_new.h"
#include "engine/element/loop.h"

#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <string>

namespace {

// Copies elements of many kinds and checks that the copy has equal contents, its own blocks and
// the flags expected of it. Real records go through elem_copy and integer records through
// elem_make, and elem_copy also takes records marked integer. A parameterised suite runs the
// common kinds through the same checks, and separate tests cover degenerate arcs, bad codes, empty
// data, groups, glyph loops and missing records. Source and copy are released separately, so a
// block held by both would be freed twice.
constexpr uint32_t MARKS = 0x00300000; // holder's bits 20-31

// The builder fills an empty element inside the running test, which then owns the record and must
// free it. The name also becomes part of the test's name.
struct CopyCase {
    const char* name;
    std::function<int32_t(elem_t*)> build;
    // Whether the copy equals the source in its record's contents.
    std::function<bool(const elem_t&, const elem_t&)> same;
};

// Records without padding compare byte for byte.
template <typename T> bool same_bytes(const elem_t& a, const elem_t& b) {
    // Padding bytes have no defined value, so this comparison is kept for the point, line and box
    // records. Records that mix integers with doubles are compared field by field below.
    return std::memcmp(a.data, b.data, sizeof(T)) == 0;
}

bool same_pt(const pt_t& a, const pt_t& b) {
    return a.x == b.x && a.y == b.y;
}

// Exact equality is meant here: a copy carries the stored numbers over and has no reason to
// recompute the angles or the middle point.
bool same_arc(const elem_t& a, const elem_t& b) {
    auto* x = static_cast<const arc_t*>(a.data);
    auto* y = static_cast<const arc_t*>(b.data);
    return same_pt(x->start, y->start) && same_pt(x->mid, y->mid) && same_pt(x->end, y->end) &&
           same_pt(x->centre, y->centre) && x->radius == y->radius && x->dir == y->dir &&
           x->start_angle == y->start_angle && x->end_angle == y->end_angle;
}

bool same_circle(const elem_t& a, const elem_t& b) {
    auto* x = static_cast<const circle_t*>(a.data);
    auto* y = static_cast<const circle_t*>(b.data);
    return x->dir_code == y->dir_code && same_pt(x->centre, y->centre) && x->radius == y->radius;
}

// Serves both rectangle kinds, as they share the record type. The code is compared too, since it
// is 1 in one case and 3 in the other.
bool same_rect(const elem_t& a, const elem_t& b) {
    auto* x = static_cast<const rect_t*>(a.data);
    auto* y = static_cast<const rect_t*>(b.data);
    return x->code == y->code && same_pt(x->centre, y->centre) && x->width == y->width &&
           x->height == y->height && x->angle == y->angle;
}

bool same_ellarc(const elem_t& a, const elem_t& b) {
    auto* x = static_cast<const ellarc_t*>(a.data);
    auto* y = static_cast<const ellarc_t*>(b.data);
    return same_pt(x->p0, y->p0) && same_pt(x->p1, y->p1) && same_pt(x->centre, y->centre) &&
           x->dir == y->dir && x->start_angle == y->start_angle && x->end_angle == y->end_angle &&
           x->x_axis == y->x_axis && x->y_axis == y->y_axis && x->rotation == y->rotation;
}

const pt_t kPts[3] = {{0, 0}, {1, 2}, {3, 4}};

std::vector<CopyCase> real_cases() {
    return {
        {"point", [](elem_t* e) { return elem_set_point(e, 1.5, -2); }, same_bytes<pt_t>},
        {"line", [](elem_t* e) { return elem_set_line(e, 0, 0, 3, 4); }, same_bytes<line_t>},
        {"arc",
         [](elem_t* e) {
             arc_t a{{1, 0}, {0.7, 0.7}, {0, 1}, {0, 0}, 1, 1, 0, 1.5707963267948966};
             return elem_set_arc(e, &a);
         },
         same_arc},
        {"circle", [](elem_t* e) { return elem_set_circle(e, 2, 1, 1, 3); }, same_circle},
        {"rect", [](elem_t* e) { return elem_set_rect(e, 1, 1, 2, 4, 3, 0.5); }, same_rect},
        {"rect7", [](elem_t* e) { return elem_set_rect7(e, 3, 1, 2, 4, 3, 0); }, same_rect},
        {"point array", [](elem_t* e) { return elem_set_parray(e, 1, 3, kPts); },
         [](const elem_t& a, const elem_t& b) {
             auto* x = static_cast<const parray_t*>(a.data);
             auto* y = static_cast<const parray_t*>(b.data);
             // Equal contents are not enough: the pointers must differ, or releasing one element
             // would take the points from the other. The 3 is the number of points in kPts.
             return x->code == y->code && x->count == y->count && x->pts != y->pts &&
                    std::memcmp(x->pts, y->pts, sizeof(pt_t) * 3) == 0;
         }},
        {"simple text", [](elem_t* e) { return elem_set_mark(e, 1, 2, 0.5, 0.1, "R12"); },
         [](const elem_t& a, const elem_t& b) {
             auto* x = static_cast<const mark_t*>(a.data);
             auto* y = static_cast<const mark_t*>(b.data);
             // The pointers must differ while the characters agree. Turning one side into a
             // std::string makes == compare text instead of addresses.
             return x->text != y->text && std::string(x->text) == y->text && x->size == y->size;
         }},
        {"box", [](elem_t* e) { return elem_set_box(e, -1, -2, 3, 4); }, same_bytes<box_t>},
        {"text",
         [](elem_t* e) {
             // The line break inside the string must survive the copy, as the comparison covers
             // the whole text.
             return elem_set_etext(e, 1, 2, 1, 2, 0.5, 1, 0, "AB\r\nCDE", "style", 7, 0x20);
         },
         [](const elem_t& a, const elem_t& b) {
             auto* x = static_cast<const etext_t*>(a.data);
             auto* y = static_cast<const etext_t*>(b.data);
             return x->text != y->text && std::string(x->text) == y->text &&
                    std::string(x->name) == y->name && x->tag == y->tag && x->flags == y->flags;
         }},
        {"ellipse arc",
         [](elem_t* e) {
             ellarc_t r{{1, 0}, {0, 1}, {0, 0}, 1, 0, 1.57, 2, 1, 0.3};
             return elem_set_rec17(e, &r);
         },
         same_ellarc},
    };
}

class RealCopy : public ::testing::TestWithParam<CopyCase> {};

TEST_P(RealCopy, CopyIsDeepEqualAndKeepsTheHoldersMarks) {
    elem_t src{};
    ASSERT_EQ(GetParam().build(&src), ST_OK);
    elem_t copy{};
    // The marks are added to the flags for the call only and are not part of src, so finding them
    // in the copy shows that elem_copy passes on the holder's bits along with the kind.
    ASSERT_EQ(elem_copy(src.flags | MARKS, src.data, &copy), ST_OK);
    EXPECT_EQ(copy.flags, src.flags | MARKS);
    EXPECT_NE(copy.data, src.data);
    EXPECT_TRUE(GetParam().same(src, copy));
    elem_free_data(copy.flags, copy.data);
    elem_free_data(src.flags, src.data);
}

// The copy into a holder's room: a plain element (line, arc, circle) written into the room,
// any other a copy of its own; either way the record elem_copy gives, released cleanly.
TEST_P(RealCopy, CopyInARoomIsTheCopyAndOnlyPlainOnesLiveThere) {
    elem_t src{};
    ASSERT_EQ(GetParam().build(&src), ST_OK);
    // The room must outlive the copy, because a plain element's data points straight into it.
    elem_plain_record_t room;
    elem_t copy{};
    ASSERT_TRUE(elem_copy_in(&src, &room, &copy));
    EXPECT_EQ(copy.flags, src.flags);
    EXPECT_NE(copy.data, src.data);
    // Checks both directions: a plain kind must use the room, and any other kind must not.
    EXPECT_EQ(copy.data == &room, elem_plain_kind(src.flags));
    EXPECT_TRUE(GetParam().same(src, copy));
    // A record in the room is part of this stack frame and not a heap block, so the release is
    // given the room along with the copy.
    elem_free_copy_in(copy, &room);
    elem_free_data(src.flags, src.data);
}

// GoogleTest accepts only letters, digits and underscores in these names, so "point array" becomes
// "point_array".
INSTANTIATE_TEST_SUITE_P(Kinds, RealCopy, ::testing::ValuesIn(real_cases()), [](const auto& info) {
    std::string n = info.param.name;
    for (char& c : n)
        if (c == ' ')
            c = '_';
    return n;
});

TEST(ElemCopy, DegenerateArcBecomesTheLineOfItsEndsKeepingTheMarks) {
    // Radius -1 marks the arc as degenerate. The copy keeps the start (1, 2) and the end (5, 6) as
    // a line and drops the middle point, so callers must read the kind from the copy and not from
    // the source.
    arc_t a{{1, 2}, {1, 2}, {5, 6}, {1, 2}, -1, 1, 0, 0};
    elem_t copy{};
    ASSERT_EQ(elem_copy(ELEM_ARC | MARKS, &a, &copy), ST_OK);
    ASSERT_EQ(copy.flags, ELEM_LINE | MARKS);
    auto* l = static_cast<line_t*>(copy.data);
    EXPECT_EQ(l->start.x, 1);
    EXPECT_EQ(l->start.y, 2);
    EXPECT_EQ(l->end.x, 5);
    EXPECT_EQ(l->end.y, 6);
    elem_free_data(copy.flags, copy.data);
}

TEST(ElemCopy, ArcOfRadiusZeroStaysAnArc) {
    // A zero radius is not the degenerate mark, so even an arc whose points all coincide keeps its
    // kind.
    arc_t a{{0, 0}, {0, 0}, {0, 0}, {0, 0}, 0, 1, 0, 0};
    elem_t e{};
    ASSERT_EQ(elem_set_arc(&e, &a), ST_OK);
    EXPECT_EQ(e.flags, ELEM_ARC);
    elem_free_data(e.flags, e.data);
}

TEST(ElemCopy, KindsWithoutCopyGiveAnEmptyElementWithTheMarks) {
    pt_t dummy{0, 0};
    for (uint32_t kind : {4u, 9u, 12u, 19u}) {
        // The element starts out as a line with data, so the checks prove that both fields are
        // overwritten. Only the marks remain in the flags, the kind bits being zero.
        elem_t out{ELEM_LINE, &dummy};
        EXPECT_EQ(elem_copy(kind | MARKS, &dummy, &out), ST_OK) << kind;
        EXPECT_EQ(out.flags, MARKS) << kind;
        EXPECT_EQ(out.data, nullptr) << kind;
    }
}

TEST(ElemCopy, CodeWordOutsideOneToThreeIsRefused) {
    pt_t pts[1] = {{0, 0}};
    // 0 and 4 are the nearest values on either side of the accepted range. The refusal must also
    // leave no data behind, so a caller has nothing to free.
    for (int32_t code : {0, 4}) {
        circle_t c{code, {0, 0}, 1};
        rect_t r{code, {0, 0}, 1, 1, 0};
        parray_t a{code, 1, pts};
        struct {
            uint32_t kind;
            const void* data;
        } cases[] = {{ELEM_CIRCLE, &c}, {ELEM_RECT, &r}, {ELEM_RECT2, &r}, {ELEM_PARRAY, &a}};
        for (auto& k : cases) {
            elem_t out{};
            EXPECT_EQ(elem_copy(k.kind, k.data, &out), ST_BAD_ARG) << k.kind << " " << code;
            EXPECT_EQ(out.data, nullptr);
        }
    }
}

// An empty point array is bad data, not an allocation failure: it must not cancel the command.
TEST(ElemCopy, EmptyPointArrayIsRefusedWithoutRequestingCancel) {
    // The cancel request is shared state that an earlier test could have left set. Clearing it
    // first ties the final check to the two refusals in this test.
    sig_reset();
    parray_t a{1, 0, nullptr};
    iparray_t ia{1, 0, nullptr};
    elem_t out{};
    EXPECT_EQ(elem_copy(ELEM_PARRAY, &a, &out), ST_BAD_ARG);
    EXPECT_EQ(out.data, nullptr);
    EXPECT_EQ(elem_make(ELEM_PARRAY, &ia, &out), ST_BAD_ARG);
    EXPECT_EQ(out.data, nullptr);
    EXPECT_EQ(sig_is_cancel(), 0);
}

TEST(ElemCopy, SimpleTextWithEmptyStringGetsNullText) {
    mark_t m{{0, 0}, 1, 0, const_cast<char*>("")};
    elem_t out{};
    ASSERT_EQ(elem_copy(ELEM_MARK, &m, &out), ST_OK);
    // An empty string is stored as a null pointer, so code that reads the text of a copied mark
    // has to allow for null.
    EXPECT_EQ(static_cast<mark_t*>(out.data)->text, nullptr);
    elem_free_data(out.flags, out.data);
}

TEST(ElemCopy, GroupCopyHoldsCopiesInOrderAndOutlivesTheSource) {
    elem_t src{};
    ASSERT_EQ(elem_set_group_empty(&src), ST_OK);
    // The group record is attached by hand and from here on belongs to src, whose release below
    // frees it with its members.
    src.data = group_new();
    auto* g = static_cast<group_t*>(src.data);
    g->mode = 3;
    line_t l{{0, 0}, {1, 0}};
    pt_t p{5, 5};
    ASSERT_EQ(group_add(g, ELEM_LINE, &l), ST_OK);
    ASSERT_EQ(group_add(g, ELEM_POINT, &p), ST_OK);

    elem_t copy{};
    ASSERT_EQ(elem_copy(src.flags, src.data, &copy), ST_OK);
    // The source goes before the copy is looked at, so a member still shared with it would be read
    // after being freed.
    elem_free_data(src.flags, src.data);

    auto* cg = static_cast<group_t*>(copy.data);
    EXPECT_EQ(cg->mode, 3);
    ASSERT_EQ(cg->members.count, 2);
    EXPECT_EQ(cg->members.head->elem.flags, ELEM_LINE);
    EXPECT_EQ(cg->members.tail->elem.flags, ELEM_POINT);
    EXPECT_EQ(static_cast<pt_t*>(cg->members.tail->elem.data)->x, 5);
    elem_free_data(copy.flags, copy.data);
}

TEST(ElemCopy, EmptyGroupCopiesWithItsMode) {
    // This group lives on the stack and has no members, so only the copy is released. Its mode
    // must come across even though there is nothing else to copy.
    group_t g{2, {}};
    elem_t copy{};
    ASSERT_EQ(elem_copy(ELEM_GROUP, &g, &copy), ST_OK);
    EXPECT_EQ(static_cast<group_t*>(copy.data)->mode, 2);
    EXPECT_EQ(static_cast<group_t*>(copy.data)->members.count, 0);
    elem_free_data(copy.flags, copy.data);
}

TEST(ElemCopy, TextCopyOwnsItsGlyphLoops) {
    elem_t src{};
    ASSERT_EQ(elem_set_etext(&src, 0, 0, 1, 2, 0, 0, 0, "A", nullptr, 0, 0), ST_OK);
    auto* t = static_cast<etext_t*>(src.data);
    // The glyph loops are attached by hand, and freeing the text element later releases them too.
    t->glyphs = loops_new();
    loop_t* glyph = nullptr;
    ASSERT_EQ(loops_add(t->glyphs, &glyph), ST_OK);
    line_t l{{0, 0}, {1, 1}};
    elem_t le{ELEM_LINE, &l};
    ASSERT_EQ(loop_add_seg(glyph, &le, nullptr), ST_OK);

    elem_t copy{};
    ASSERT_EQ(elem_copy(src.flags, src.data, &copy), ST_OK);
    auto* ct = static_cast<etext_t*>(copy.data);
    ASSERT_NE(ct->glyphs, nullptr);
    EXPECT_NE(ct->glyphs, t->glyphs);
    EXPECT_EQ(ct->glyphs->count, 1);
    // Follows the chain from the loop list through its first loop and first segment down to the
    // element, which must be a separate one at that depth as well.
    EXPECT_NE(ct->glyphs->head->head->elem, glyph->head->elem);
    elem_free_data(src.flags, src.data);
    elem_free_data(copy.flags, copy.data);
}

TEST(ElemMake, IntegerCopiesKeepDegenerateArcsAndTheWholeKindWord) {
    // The real copy would turn this arc into a line. The integer copy keeps it an arc with radius
    // -1, and its flags gain the integer form of the kind beside the marks.
    iarc_t a{{0, 0}, {1, 0}, {2, 0}, {0, 0}, -1, 1, 0, 0};
    elem_t out{};
    ASSERT_EQ(elem_make(ELEM_ARC | MARKS, &a, &out), ST_OK);
    EXPECT_EQ(out.flags, elem_int_kind(ELEM_ARC) | MARKS);
    EXPECT_EQ(static_cast<iarc_t*>(out.data)->radius, -1);
    ielem_free_data(out.flags, out.data);
}

TEST(ElemMake, EveryIntegerKindCopiesAndFrees) {
    ipt_t pts[2] = {{1, 2}, {3, 4}};
    ipt_t p{1, 2};
    iline_t l{{0, 0}, {5, 5}};
    icircle_t c{1, {0, 0}, 10};
    irect_t r{2, {0, 0}, 3, 5, 0};
    iparray_t a{1, 2, pts};
    imark_t m{{1, 1}, 5, 0, const_cast<char*>("X1")};
    ibox_t b{{0, 0}, {9, 9}};
    itext_t t{};
    EXPECT_EQ(0, itext_init(&t));
    // The text points at a literal, so this record is never released itself; the copy made from it
    // in the loop is.
    t.text = const_cast<char*>("TXT");
    struct {
        uint32_t kind;
        const void* data;
    } cases[] = {{ELEM_POINT, &p}, {ELEM_LINE, &l},  {ELEM_CIRCLE, &c},
                 {ELEM_RECT, &r},  {ELEM_RECT2, &r}, {ELEM_PARRAY, &a},
                 {ELEM_MARK, &m},  {ELEM_BOX, &b},   {ELEM_TEXT, &t}};
    for (auto& k : cases) {
        elem_t out{};
        ASSERT_EQ(elem_make(k.kind, k.data, &out), ST_OK) << k.kind;
        EXPECT_EQ(out.flags, elem_int_kind(k.kind)) << "the copy is marked integer";
        ASSERT_NE(out.data, nullptr) << k.kind;
        EXPECT_NE(out.data, k.data);
        ielem_free_data(out.flags, out.data);
    }
}

// Success does not mean that there is a record: the data stays null. The kind comes back as given,
// without the integer mark, whereas elem_copy clears it for kinds it cannot copy.
TEST(ElemMake, KindsWithoutIntegerCopyLeaveTheCallersData) {
    int dummy = 0;
    for (uint32_t kind : {4u, 9u, 12u, 17u}) {
        elem_t out{0, nullptr};
        EXPECT_EQ(elem_make(kind, &dummy, &out), ST_OK);
        EXPECT_EQ(out.flags, kind);
        EXPECT_EQ(out.data, nullptr);
    }
}

// Integer groups and point lists, which the copy of a marked record hands to elem_make, are
// copied with everything they hold (they used to come back empty, so a box of the copy read a
// missing record); real point lists copy too.
TEST(ElemMake, GroupsAndPointListsCopyWhatTheyHold) {
    elem_t group{};
    ASSERT_EQ(elem_set_igroup(&group, 1), ST_OK);
    auto* g = static_cast<group_t*>(group.data);
    ASSERT_EQ(elist_add_iline(&g->members, 0, 0, 5000000, 1000000, nullptr), ST_OK);
    ASSERT_EQ(elist_add_icircle(&g->members, 1, -2000000, 0, 500000, nullptr), ST_OK);
    const ipt_t pts[] = {{1, 2}, {-30, 40}, {500, -600}};
    elem_t plist{};
    ASSERT_EQ(elem_set_iplist(&plist, 3, pts), ST_OK);
    const pt_t rpts[] = {{1, 2}, {-3, 4}};
    plist_t* real = plist_new(2, rpts);
    ASSERT_NE(real, nullptr);

    for (const elem_t& src : {group, plist}) {
        // Both routes are tried on the same source and must agree, flags included.
        for (bool by_copy : {false, true}) {
            elem_t copy{};
            ASSERT_EQ(by_copy ? elem_copy(src.flags, src.data, &copy)
                              : elem_make(src.flags, src.data, &copy),
                      ST_OK);
            ASSERT_NE(copy.data, nullptr);
            EXPECT_NE(copy.data, src.data);
            EXPECT_EQ(copy.flags, src.flags);
            ibox_t a{}, b{};
            // Comparing boxes makes the test read what the copy holds. For the point list the box
            // runs from (-30, -600) to (500, 40), which a copy without its points could not give.
            ASSERT_EQ(ielem_box(src.flags, src.data, &a), ST_OK);
            ASSERT_EQ(ielem_box(copy.flags, copy.data, &b), ST_OK);
            EXPECT_EQ(std::memcmp(&a, &b, sizeof a), 0);
            elem_free_data(copy.flags, copy.data);
        }
    }
    const auto* members = &static_cast<group_t*>(group.data)->members;
    // elem_kind takes the kind alone out of the member's flags, so the comparison holds whatever
    // marks they carry.
    EXPECT_EQ(elem_kind(members->head->elem.flags), uint32_t{ELEM_LINE});

    elem_t real_copy{};
    ASSERT_EQ(elem_copy(ELEM_PLIST, real, &real_copy), ST_OK);
    ASSERT_NE(real_copy.data, nullptr);
    const auto* c = static_cast<const plist_t*>(real_copy.data);
    ASSERT_EQ(c->count, 2);
    EXPECT_NE(c->pts, real->pts);
    EXPECT_EQ(c->pts[1].y, 4);
    elem_free_data(real_copy.flags, real_copy.data);
    elem_free_data(ELEM_PLIST, real);
    elem_free_data(group.flags, group.data);
    elem_free_data(plist.flags, plist.data);
}

// A missing record has the box of nothing (kinds without a box are refused as ever): no kind's
// box reads it.
TEST(ElemBox, MissingRecordsGiveTheZeroBox) {
    const box_t zero{};
    const ibox_t izero{};
    // The loop runs one past ELEM_IPATH. A kind may have no operations entry, so the pointer is
    // tested before its box functions are looked at.
    for (uint32_t kind = 0; kind <= ELEM_IPATH + 1; ++kind) {
        const elem_kind_ops_t* ops = elem_kind_ops(kind);
        box_t b{1, 2, 3, 4};
        ibox_t ib{{1, 2}, {3, 4}};
        EXPECT_EQ(elem_box(kind, nullptr, &b), ops && ops->box ? ST_OK : ST_BAD_ARG) << kind;
        EXPECT_EQ(ielem_box(elem_int_kind(kind), nullptr, &ib),
                  ops && ops->ibox ? ST_OK : ST_BAD_ARG)
            << kind;
        // The zero box is required after a refusal too, so a caller that ignores the status does
        // not go on with the old values.
        EXPECT_EQ(std::memcmp(&b, &zero, sizeof b), 0) << kind;
        EXPECT_EQ(std::memcmp(&ib, &izero, sizeof ib), 0) << kind;
    }
}

// The element and its record are both on the heap, and one call frees the pair. Integer duplicates
// have their own release, and both releases accept null.
TEST(ElemDup, DuplicateIsAHeapElementFreedWithElemFree) {
    line_t l{{0, 0}, {1, 1}};
    elem_t* e = elem_dup(ELEM_LINE | MARKS, &l);
    ASSERT_NE(e, nullptr);
    EXPECT_EQ(e->flags, ELEM_LINE | MARKS);
    elem_free(e);
    ipt_t p{3, 4};
    elem_t* ie = elem_make_new(ELEM_POINT, &p);
    ASSERT_NE(ie, nullptr);
    EXPECT_EQ(static_cast<ipt_t*>(ie->data)->y, 4);
    ielem_free(ie);
    elem_free(nullptr);
    ielem_free(nullptr);
}

TEST(ParraySet, EmptyArraySucceedsWithoutBlockAndOthersAreCopied) {
    parray_t a{};
    // Setting an empty array succeeds here, although elem_copy refuses to copy one. It allocates
    // no block, so the second call on the same record overwrites nothing that needed freeing.
    EXPECT_EQ(parray_set(2, 0, nullptr, &a), ST_OK);
    EXPECT_EQ(a.pts, nullptr);
    EXPECT_EQ(a.code, 2);
    EXPECT_EQ(parray_set(1, 3, kPts, &a), ST_OK);
    ASSERT_NE(a.pts, nullptr);
    EXPECT_NE(a.pts, kPts);
    EXPECT_EQ(a.pts[2].y, 4);
    elem_free_data(ELEM_PARRAY, mem_new_zeroed<parray_t>()); // empty record frees cleanly
    iparray_t ia{};
    ipt_t ip[1] = {{7, 8}};
    EXPECT_EQ(iparray_set(1, 1, ip, &ia), ST_OK);
    EXPECT_EQ(ia.pts[0].x, 7);
    // Release the blocks through a record the engine owns.
    parray_t* owned = mem_new_zeroed<parray_t>();
    *owned = a;
    // The assignment handed the block of points to the heap record, so this call frees both, and
    // the local record must not be released again.
    elem_free_data(ELEM_PARRAY, owned);
    iparray_t* iowned = mem_new_zeroed<iparray_t>();
    *iowned = ia;
    ielem_free_data(ELEM_PARRAY, iowned);
}

} // namespace
