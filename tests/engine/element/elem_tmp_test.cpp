// The rings of temporary elements: their wrap rule, their separation (by type and by thread)
// and what a copy holds.

#include "engine/base/status.h"
#include "engine/element/elem_tmp.h"
#include "engine/element/etext.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <thread>
#include <vector>

namespace {

TEST(ElemTmp, The65thRequestOfARingReturnsTheFirstSlotAgain) {
    elem_t* first = elem_tmp_point(1, 1);
    const void* first_data = first->data;
    for (int i = 0; i < ELEM_TMP_RING - 1; ++i)
        elem_tmp_point(2, 2);
    EXPECT_EQ(static_cast<const pt_t*>(first_data)->x, 1) << "63 more requests leave it";
    elem_t* again = elem_tmp_point(3, 3);
    EXPECT_EQ(again, first);
    EXPECT_EQ(again->data, first_data);
    EXPECT_EQ(static_cast<const pt_t*>(first_data)->x, 3);
}

TEST(ElemTmp, PathCopiesTakeTheirOwnRing) {
    elem_t* path_slot = elem_tmp_path();
    path_slot->flags = 0x5a5a;
    for (int i = 0; i < 2 * ELEM_TMP_RING; ++i)
        elem_tmp();
    EXPECT_EQ(path_slot->flags, 0x5a5au);
}

// Another thread goes round every ring twice (records, a path copy, a point copy) while a
// temporary of this thread's is held: the held records and points are untouched, and the other
// thread's temporaries lie apart from this thread's.
TEST(ElemTmp, EachThreadHasRingsOfItsOwn) {
    elem_t* line = elem_tmp_line_xy(1, 2, 3, 4);
    elem_t* path = elem_tmp_path();
    path->flags = 0x5a5a;
    const pt_t held_pts[2] = {{5, 6}, {7, 8}};
    parray_t* held = nullptr;
    parray_tmp_copy(parray_t{0, 2, const_cast<pt_t*>(held_pts)}, &held);
    bool apart = true;
    std::thread other([&] {
        const pt_t far[1] = {{-1, -1}};
        for (int i = 0; i < 2 * ELEM_TMP_RING; ++i) {
            apart &= elem_tmp_line_xy(-1, -1, -1, -1)->data != line->data;
            elem_t* other_path = elem_tmp_path();
            apart &= other_path != path;
            other_path->flags = 0;
            parray_t* copy = nullptr;
            parray_tmp_copy(parray_t{0, 1, const_cast<pt_t*>(far)}, &copy);
            apart &= copy->pts != held->pts;
            copy->pts[0].x = -1;
        }
        parray_pts_release(); // the thread's own buffers; ours stay
    });
    other.join();
    EXPECT_TRUE(apart);
    const auto* l = static_cast<const line_t*>(line->data);
    EXPECT_EQ(l->start.x, 1);
    EXPECT_EQ(l->end.y, 4);
    EXPECT_EQ(path->flags, 0x5a5au);
    ASSERT_EQ(held->count, 2);
    EXPECT_EQ(held->pts[0].x, 5);
    EXPECT_EQ(held->pts[1].x, 7);
}

TEST(ElemTmpCopy, CopiesKeepMarksExceptForTheDegenerateArc) {
    const uint32_t marks = 0x00700000;
    arc_t degenerate{{1, 2}, {1, 2}, {5, 6}, {1, 2}, -1, 1, 0, 0};
    elem_t* e = elem_tmp_copy(ELEM_ARC | marks, &degenerate);
    EXPECT_EQ(e->flags, ELEM_LINE);
    EXPECT_EQ(static_cast<line_t*>(e->data)->end.y, 6);

    arc_t zero{{0, 0}, {0, 0}, {0, 0}, {0, 0}, 0, 1, 0, 0};
    e = elem_tmp_copy(ELEM_ARC | marks, &zero);
    EXPECT_EQ(e->flags, ELEM_ARC | marks);

    circle_t c{2, {0, 0}, 1};
    e = elem_tmp_copy(ELEM_CIRCLE | marks, &c);
    EXPECT_EQ(e->flags, ELEM_CIRCLE | marks);
    EXPECT_NE(e->data, &c);

    int dummy = 0;
    for (uint32_t kind : {4u, 7u, 9u, 10u, 11u, 12u, 13u, 18u}) {
        e = elem_tmp_copy(kind | marks, &dummy);
        EXPECT_EQ(e->flags, kind | marks) << kind;
        EXPECT_EQ(e->data, nullptr) << kind;
    }
}

TEST(ElemTmpCopy, TextCopyHasScratchTextsAndNoGlyphs) {
    etext_t t;
    EXPECT_EQ(0, etext_init(&t));
    char text[] = "HELLO";
    t.text = text;
    t.glyphs = reinterpret_cast<loops_t*>(&t); // any non-null list: the copy must drop it
    elem_t* e = elem_tmp_copy(ELEM_TEXT, &t);
    auto* copy = static_cast<etext_t*>(e->data);
    EXPECT_EQ(copy->glyphs, nullptr);
    EXPECT_NE(copy->text, text);
    EXPECT_STREQ(copy->text, "HELLO");
    EXPECT_EQ(copy->alt_text, nullptr);

    std::string longer(2000, 'x');
    t.text = longer.data();
    t.glyphs = nullptr;
    copy = static_cast<etext_t*>(elem_tmp_copy(ELEM_TEXT, &t)->data);
    EXPECT_EQ(std::string(copy->text).size(), 1023u);
}

TEST(ElemTmpCopy, PointBuffersGrowWithSpareRoomAndAreReused) {
    parray_pts_release();
    pt_t ten[10] = {};
    ten[9] = {9, 9};
    auto* a = static_cast<parray_t*>(elem_tmp_parray(1, 10, ten)->data);
    EXPECT_EQ(a->count, 10);
    EXPECT_EQ(a->pts[9].x, 9);
    const pt_t* buffer = a->pts;
    for (int i = 0; i < ELEM_TMP_RING - 1; ++i)
        elem_tmp_parray(1, 1, ten);
    // 64 copies later the same buffer entry comes round: 200 points fit in its 266.
    static pt_t many[300];
    auto* b = static_cast<parray_t*>(elem_tmp_parray(1, 200, many)->data);
    EXPECT_EQ(b->pts, buffer);
    for (int i = 0; i < ELEM_TMP_RING - 1; ++i)
        elem_tmp_parray(1, 1, ten);
    many[299] = {7, 7};
    auto* c = static_cast<parray_t*>(elem_tmp_parray(1, 300, many)->data);
    EXPECT_EQ(c->count, 300);
    EXPECT_EQ(c->pts[299].x, 7);
    parray_pts_release();
}

TEST(ElemTmp, CircleAsArcIsAFullTurnFromItsStartPoint) {
    elem_t* c = elem_tmp_circle_cr(2, {0, 0}, 2);
    elem_t* a = elem_tmp_circle_as_arc(c);
    ASSERT_EQ(a->flags, ELEM_ARC);
    auto* arc = static_cast<arc_t*>(a->data);
    EXPECT_EQ(arc->start.x, 2);
    EXPECT_EQ(arc->mid.x, -2);
    EXPECT_EQ(arc->end.x, 2);
    EXPECT_EQ(arc->dir, -1);
    EXPECT_EQ(arc->radius, 2);
    EXPECT_EQ(arc->start_angle, 0);
    elem_t* l = elem_tmp_line_xy(0, 0, 1, 1);
    EXPECT_EQ(elem_tmp_circle_as_arc(l), l);
    EXPECT_EQ(elem_tmp_circle_as_arc(nullptr), nullptr);
}

TEST(ElemTmp, MadeTextCarriesItsStyleAndCutName) {
    elem_t* e = elem_tmp_etext_make({1, 2}, 3, 1.5, 0.2, 0.4, 0.1, 9, 0x20,
                                    "a-name-that-is-longer-than-thirty-one", "T");
    auto* t = static_cast<etext_t*>(e->data);
    EXPECT_EQ(e->flags, ELEM_TEXT);
    EXPECT_EQ(t->pos.y, 2);
    EXPECT_EQ(t->pitch, 0.2);
    EXPECT_EQ(t->tag, 9);
    EXPECT_EQ(std::string(t->name).size(), 31u);
    EXPECT_STREQ(t->text, "T");
}

TEST(ElemTmp, ArcFromCentreStartEndIsTheQuarterOfItsDirection) {
    elem_t* e = elem_tmp_arc_cse({0, 0}, {1, 0}, {0, 1}, 1);
    ASSERT_EQ(e->flags, ELEM_ARC);
    auto* a = static_cast<arc_t*>(e->data);
    EXPECT_EQ(a->radius, 1);
    EXPECT_NEAR(a->mid.x, std::sqrt(0.5), 1e-12);
    EXPECT_NEAR(a->mid.y, std::sqrt(0.5), 1e-12);
    auto* b = static_cast<arc_t*>(elem_tmp_arc_sec({1, 0}, {0, 1}, {0, 0}, -1)->data);
    EXPECT_NEAR(b->mid.x, -std::sqrt(0.5), 1e-12) << "clockwise: the long way";
    auto* c = static_cast<arc_t*>(elem_tmp_arc_3pts({1, 0}, {0, 1}, {-1, 0})->data);
    EXPECT_NEAR(c->centre.x, 0, 1e-12);
    EXPECT_NEAR(c->radius, 1, 1e-12);
}

} // namespace

// Whether `n` records taken in a row from the rings of an arc, a text and an elliptic arc (the
// largest records) each still hold what was written into them once all are taken.
bool rings_keep_their_records(int n) {
    std::vector<arc_t*> arcs;
    std::vector<etext_t*> texts;
    std::vector<ellarc_t*> ellarcs;
    for (int i = 0; i < n; ++i) {
        arcs.push_back(arc_tmp());
        arcs.back()->radius = i;
        texts.push_back(etext_tmp());
        texts.back()->height = i;
        ellarcs.push_back(ellarc_tmp());
        ellarcs.back()->start_angle = i;
    }
    for (int i = 0; i < n; ++i)
        if (arcs[i]->radius != i || texts[i]->height != i || ellarcs[i]->start_angle != i)
            return false;
    return arc_tmp() == arcs[0]; // and the ring goes round
}

// A helper thread's rings, made by its first records, keep its last 64 records of each type as
// the first thread's do, while the first thread takes records of its own.
TEST(ElemTmp, RingsKeepTheirLastRecordsOnEveryThread) {
    constexpr int kept = ELEM_TMP_RING;
    bool helper_kept = false;
    std::thread helper([&] { helper_kept = rings_keep_their_records(kept); });
    EXPECT_TRUE(rings_keep_their_records(kept)); // while the helper takes its own
    helper.join();
    EXPECT_TRUE(helper_kept);
}
