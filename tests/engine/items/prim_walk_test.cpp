/*
 * Checks how an item is taken apart into primitives by two walks, one giving real elements in
 * drawing units and one giving integer elements in millionths. A walk starts with a first call
 * that sets up the iterator and goes on with next calls until null; walk() collects the results
 * and kinds() reduces them to element kinds. Fixture helpers build the stored forms: a plain line,
 * vertex paths and coded paths. Further tests cover the state behind the walks: the pool that
 * holds the elements handed out and the ring of cursors for coded paths.
 */
#include "engine/items/prim_walk.h"

#include "engine/base/memory.h"
#include "engine/base/status.h"
#include "engine/element/elem_new.h"
#include "engine/element/elem_tmp.h"
#include "engine/element/ielem_edit.h"
#include "engine/element/ielem_new.h"
#include "engine/element/ipath.h"
#include "engine/element/ivpath.h"
#include "engine/element/path.h"
#include "engine/element/prim_pool.h"
#include "engine/items/cpath_walk.h"
#include "engine/items/gitem_edit.h"
#include "engine/items/gitem_iview.h"
#include "engine/items/gitem_view.h"
#include "engine/items/lpoint.h"
#include "tests/engine/element/ipath_steps.h"
#include "tests/engine/geometry_expectations.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// Integer units in one drawing unit, so M stands for 1.0.
constexpr int32_t M = 1000000;

// Owns the items a test builds and releases them.
class PrimWalk : public ::testing::Test {
protected:
    ~PrimWalk() override {
        for (gitem_t* item : items_)
            gitem_free(item);
    }

    // The vector holds pointers, so an item stays where it is when more are added.
    gitem_t* item() {
        items_.push_back(gitem_new());
        return items_.back();
    }

    gitem_t* int_line(int32_t x1, int32_t y1, int32_t x2, int32_t y2) {
        gitem_t* it = item();
        // The item takes over the new line and releases it in gitem_free.
        gitem_put_iline(it, iline_new(x1, y1, x2, y2));
        return it;
    }

    // An integer vertex path: a line from (0, 0) to (1, 0), then a counter-clockwise half
    // circle about (1, 1) to (1, 2).
    gitem_t* int_path() {
        ivpath_t* path = ivpath_new();
        EXPECT_EQ(0, ivpath_vertex(path, {0, 0}, IV_START));
        EXPECT_EQ(0, ivpath_vertex(path, {M, 0}, IV_LINE));
        // A curve needs two vertices, first its centre and then its end; it starts at the vertex
        // before, here (1, 0).
        EXPECT_EQ(0, ivpath_vertex(path, {M, M}, IV_CCW_CENTRE));
        EXPECT_EQ(0, ivpath_vertex(path, {M, 2 * M}, IV_CCW_END));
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

    // The compact path item of a steps fixture (the item gets its own copy).
    gitem_t* coded(const IpathSteps& s) {
        ipath_t* copy = ipath_new();
        EXPECT_EQ(0, ipath_copy(s.path.count, s.path.steps, copy));
        gitem_t* it = item();
        gitem_put_ipath(it, copy);
        return it;
    }

private:
    std::vector<gitem_t*> items_;
};

// Every primitive of the item by the real walk, or by the micro walk.
std::vector<elem_t*> walk(gitem_t* item, bool micro = false) {
    auto* first = micro ? gitem_first_prim_micro : gitem_first_prim;
    auto* next = micro ? gitem_next_prim_micro : gitem_next_prim;
    std::vector<elem_t*> out;
    gitem_iter_t it;
    for (elem_t* e = first(item, &it); e; e = next(&it))
        out.push_back(e);
    // The elements belong to the engine and not to the caller; their slots are used again as later
    // walks hand out more.
    return out;
}

std::vector<elem_t*> walk_micro(gitem_t* item) {
    return walk(item, true);
}

std::vector<uint32_t> kinds(const std::vector<elem_t*>& prims) {
    std::vector<uint32_t> out;
    for (const elem_t* e : prims)
        out.push_back(elem_kind(e->flags));
    return out;
}

} // namespace

TEST_F(PrimWalk, SimpleLineYieldsOneLineThenNothing) {
    gitem_t* line = int_line(0, 0, 2 * M, 0);
    gitem_iter_t it;
    elem_t* e = gitem_first_prim(line, &it);
    ASSERT_NE(e, nullptr);
    ASSERT_EQ(elem_kind(e->flags), ELEM_LINE);
    expect_pt(static_cast<const line_t*>(e->data)->end, 2, 0);
    EXPECT_EQ(it.mode, PRIM_SINGLE);
    EXPECT_EQ(gitem_next_prim(&it), nullptr);
    // The end is stable: asking again after null gives null again.
    EXPECT_EQ(gitem_next_prim(&it), nullptr);

    elem_t* m = gitem_first_prim_micro(line, &it);
    ASSERT_NE(m, nullptr);
    EXPECT_EQ(static_cast<const iline_t*>(m->data)->end.x, 2 * M);
    EXPECT_EQ(gitem_next_prim_micro(&it), nullptr);
    EXPECT_EQ(gitem_prim_count(line), 1);
}

TEST_F(PrimWalk, WithoutIteratorGivesTheFirstPrimitiveOnly) {
    // Two lines are stored, but without an iterator there is nowhere to keep a position, so only
    // the one ending at (1, 0) can be had.
    IpathSteps s{{12, {M, 0}}, {12, {M, M}}};
    elem_t* e = gitem_first_prim(coded(s), nullptr);
    ASSERT_NE(e, nullptr);
    expect_pt(static_cast<const line_t*>(e->data)->end, 1, 0);
    EXPECT_NE(gitem_first_prim_micro(int_path(), nullptr), nullptr);
    EXPECT_EQ(gitem_next_prim(nullptr), nullptr);
}

TEST_F(PrimWalk, EmptyAndNullItemsYieldNothing) {
    // Starts with a nonsense mode and cursor: the first call has to reset the iterator even for a
    // null item, or the next call would follow them.
    gitem_iter_t it{7, &it};
    EXPECT_EQ(gitem_first_prim(nullptr, &it), nullptr);
    EXPECT_EQ(it.mode, PRIM_SINGLE);
    EXPECT_EQ(gitem_next_prim(&it), nullptr);
    gitem_t* empty = item();
    // A code without data counts as empty.
    empty->code = GI_LINE;
    EXPECT_EQ(gitem_first_prim(empty, &it), nullptr);
    EXPECT_EQ(gitem_first_prim_micro(empty, &it), nullptr);
    EXPECT_EQ(gitem_prim_count(nullptr), 0);
    EXPECT_EQ(gitem_prim_count(empty), 0);
}

TEST_F(PrimWalk, IntegerVertexPathYieldsItsPartsInBothForms) {
    gitem_t* path = int_path();
    const std::vector<elem_t*> real = walk(path);
    ASSERT_EQ(kinds(real), (std::vector<uint32_t>{ELEM_LINE, ELEM_ARC}));
    // Both parts are still whole after the walk: they live in the pool, not in one static.
    expect_pt(static_cast<const line_t*>(real[0]->data)->end, 1, 0, "line");
    const auto* arc = static_cast<const arc_t*>(real[1]->data);
    expect_pt(arc->centre, 1, 1, "arc");
    expect_pt(arc->end, 1, 2, "arc");
    // 1 is counter-clockwise, matching the IV_CCW vertices of int_path().
    EXPECT_EQ(arc->dir, 1);

    const std::vector<elem_t*> micro = walk_micro(path);
    ASSERT_EQ(kinds(micro), (std::vector<uint32_t>{ELEM_LINE, ELEM_ARC}));
    EXPECT_EQ(static_cast<const iline_t*>(micro[0]->data)->end.x, M);
    EXPECT_EQ(static_cast<const iarc_t*>(micro[1]->data)->centre.y, M);
    EXPECT_EQ(gitem_prim_count(path), 2);
}

TEST_F(PrimWalk, RealPathYieldsItsPartsInBothForms) {
    gitem_t* path = real_path({{0, 0}, {1, 0}, {1, 1.5}});
    const std::vector<elem_t*> real = walk(path);
    ASSERT_EQ(kinds(real), (std::vector<uint32_t>{ELEM_LINE, ELEM_LINE}));
    expect_pt(static_cast<const line_t*>(real[1]->data)->end, 1, 1.5);

    const std::vector<elem_t*> micro = walk_micro(path);
    ASSERT_EQ(kinds(micro), (std::vector<uint32_t>{ELEM_LINE, ELEM_LINE}));
    const auto* first = static_cast<const iline_t*>(micro[0]->data);
    const auto* second = static_cast<const iline_t*>(micro[1]->data);
    EXPECT_EQ(first->end.x, M);
    // 1.5 drawing units are 1500000 integer units.
    EXPECT_EQ(second->end.y, 3 * M / 2);
    EXPECT_EQ(gitem_prim_count(path), 2);
}

TEST_F(PrimWalk, CodedPathItemIsWalkedRecordByRecord) {
    // As the results below show, the move to (0, 0) yields nothing, step 12 draws to (1, 0), step
    // 1 gives only a new y and draws to (1, 1), and step 30 holds the centre (0.5, 1) and the end
    // (0, 1) of a half circle with dir -1.
    IpathSteps s{{11, {0, 0}}, {12, {M, 0}}, {1, {M}}, {30, {M / 2, M, 0, M}}};
    gitem_t* path = coded(s);
    const std::vector<elem_t*> real = walk(path);
    ASSERT_EQ(kinds(real), (std::vector<uint32_t>{ELEM_LINE, ELEM_LINE, ELEM_ARC}));
    const auto* arc = static_cast<const arc_t*>(real[2]->data);
    expect_pt(arc->start, 1, 1, "arc");
    expect_pt(arc->end, 0, 1, "arc");
    expect_pt(arc->centre, 0.5, 1, "arc");
    EXPECT_EQ(arc->dir, -1);

    const std::vector<elem_t*> micro = walk_micro(path);
    ASSERT_EQ(kinds(micro), (std::vector<uint32_t>{ELEM_LINE, ELEM_LINE, ELEM_ARC}));
    EXPECT_EQ(static_cast<const iarc_t*>(micro[2]->data)->centre.x, M / 2);
    EXPECT_EQ(gitem_prim_count(path), 3);
}

// The walk is on the road of every raster and merge: it takes nothing from the engine's heap,
// however many primitives it hands out.
TEST_F(PrimWalk, WalksTakeNothingFromTheHeap) {
    IpathSteps s{{11, {0, 0}}, {12, {M, 0}}, {1, {M}}, {30, {M / 2, M, 0, M}}, {32, {0, 0, M, 0}}};
    gitem_t* items[] = {int_path(), real_path({{0, 0}, {1, 0}, {1, 1.5}}), coded(s)};
    for (gitem_t* item : items) {
        walk(item);
        walk_micro(item); // the first walk may fill the engine's rings of temporaries
        const int32_t before = mem_total();
        // Repeating adds up whatever one walk might keep, so that even a small leftover shows in
        // the total.
        for (int round = 0; round < 20; ++round) {
            EXPECT_FALSE(walk(item).empty());
            EXPECT_FALSE(walk_micro(item).empty());
        }
        EXPECT_EQ(mem_total(), before) << "item code " << item->code;
    }
}

TEST_F(PrimWalk, CodedPathOfMovesOnlyYieldsNothing) {
    // A move only sets the place where the next step starts.
    IpathSteps s{{11, {0, 0}}, {11, {M, M}}};
    gitem_t* path = coded(s);
    EXPECT_TRUE(walk(path).empty());
    EXPECT_TRUE(walk_micro(path).empty());
    EXPECT_EQ(gitem_prim_count(path), 0);
}

// The walks of different items interleave: each iterator keeps its own cursor.
TEST_F(PrimWalk, InterleavedWalksKeepTheirOwnCursors) {
    IpathSteps a{{12, {M, 0}}, {12, {2 * M, 0}}};
    IpathSteps b{{12, {0, M}}, {12, {0, 2 * M}}};
    gitem_t* pa = coded(a);
    gitem_t* pb = coded(b);
    gitem_iter_t ia;
    gitem_iter_t ib;
    // Both walks are started before either goes on. With one shared cursor the next call on ia
    // would continue pb and give (0, 2) instead of (2, 0).
    gitem_first_prim(pa, &ia);
    gitem_first_prim(pb, &ib);
    elem_t* ea = gitem_next_prim(&ia);
    elem_t* eb = gitem_next_prim(&ib);
    ASSERT_NE(ea, nullptr);
    ASSERT_NE(eb, nullptr);
    expect_pt(static_cast<const line_t*>(ea->data)->end, 2, 0, "a");
    expect_pt(static_cast<const line_t*>(eb->data)->end, 0, 2, "b");
}

namespace {

struct KindCase {
    const char* name;
    elem_t* (*make)(); // a temporary element in drawing units
    bool integer_form; // also stored in the integer form
};

const pt_t kSquare[] = {{0, 0}, {1, 0}, {1, 1}};

// The lambdas capture nothing, so they convert to the plain function pointers of KindCase. An
// element is made when a test calls for it, not when the table is set up, because temporaries are
// used again.
const KindCase kKinds[] = {
    {"point", [] { return elem_tmp_point(1, 2); }, true},
    {"line", [] { return elem_tmp_line_xy(0, 0, 3, 4); }, true},
    {"arc",
     [] {
         return elem_tmp_arc_cse({0, 0}, {1, 0}, {0, 1}, 1);
     },
     true},
    {"circle",
     [] {
         return elem_tmp_circle_cr(1, {2, 2}, 0.5);
     },
     true},
    {"text",
     [] {
         return elem_tmp_etext_make({1, 1}, 2.54, 1.27, 0, 0, 0, 0, 0, "", "abc");
     },
     true},
    {"rectangle",
     [] {
         return elem_tmp_rect_c(1, {0, 0}, 2, 1, 0);
     },
     false},
    {"point array", [] { return elem_tmp_parray(1, 3, kSquare); }, false},
};

} // namespace

// Every plain item kind, in either form, yields its one element in both walks.
TEST_F(PrimWalk, EveryPlainKindYieldsItsElementOnce) {
    for (const KindCase& c : kKinds) {
        // Five kinds are stored in both forms and two in the real form only, which makes twelve
        // items.
        for (bool integer : {false, true}) {
            if (integer && !c.integer_form)
                continue;
            elem_t* e = c.make();
            elem_t* stored = e;
            if (integer) {
                // Points stored at the integer form while e keeps the real one, whose kind is what
                // both walks are compared with.
                elem_int_view(e, &stored);
            }
            gitem_t* it = item();
            ASSERT_EQ(integer ? gitem_set_int(it, stored) : gitem_set_elem(it, stored), ST_OK)
                << c.name;
            const std::string what = std::string(c.name) + (integer ? " (integer)" : " (real)");
            // Both walks run on both forms, so an item is also converted to the form it is not
            // stored in.
            EXPECT_EQ(kinds(walk(it)), std::vector<uint32_t>{elem_kind(e->flags)}) << what;
            EXPECT_EQ(kinds(walk_micro(it)), std::vector<uint32_t>{elem_kind(e->flags)}) << what;
            EXPECT_EQ(gitem_prim_count(it), 1) << what;
        }
    }
}

TEST_F(PrimWalk, KernelPointItemsYieldTheirViews) {
    const ipt_t pts[] = {{0, 0}, {M, 0}};
    ipoints_t* labelled = ipoints_new();
    ipoints_fill(1, 2, pts, 0, 0, nullptr, nullptr, labelled);
    gitem_t* array = item();
    gitem_put_ipoints(array, labelled);
    // The whole array is one primitive and not one for each point.
    EXPECT_EQ(kinds(walk(array)), std::vector<uint32_t>{ELEM_PARRAY});

    lpoint_t* point = lpoint_new();
    lpoint_set(1, 2, "p", point);
    gitem_t* named = item();
    // Code and data are set directly; from here the item owns the point and the fixture releases
    // it.
    named->code = GI_NPOINT;
    named->data = point;
    const std::vector<elem_t*> prims = walk(named);
    ASSERT_EQ(kinds(prims), std::vector<uint32_t>{ELEM_POINT});
    expect_pt(*static_cast<const pt_t*>(prims[0]->data), 1, 2);
}

// The integer box is taken over the micro walk: the half circle of the path bulges to x = 2.
TEST_F(PrimWalk, IntegerBoxCoversEveryPrimitive) {
    ibox_t box{};
    gitem_ibox(int_path(), &box);
    EXPECT_EQ(box.min.x, 0);
    EXPECT_EQ(box.min.y, 0);
    // The arc has centre (1, 1) and radius 1 and runs from (1, 0) to (1, 2), so its end points
    // alone would give M here.
    EXPECT_EQ(box.max.x, 2 * M);
    EXPECT_EQ(box.max.y, 2 * M);
    IpathSteps s{{11, {M, M}}, {12, {3 * M, -M}}};
    // box still holds the first result, whose min.x is 0; getting M shows that gitem_ibox starts
    // afresh and does not widen what it is given.
    gitem_ibox(coded(s), &box);
    EXPECT_EQ(box.min.y, -M);
    EXPECT_EQ(box.max.x, 3 * M);
    EXPECT_EQ(box.min.x, M) << "the move only places the line";
}

// Coded paths walk on cursors of a ring: the seventeenth walk started reuses the first cursor.
TEST_F(PrimWalk, SeventeenthCodedWalkReusesTheFirstCursor) {
    IpathSteps s{{12, {M, 0}}, {12, {M, M}}};
    gitem_t* path = coded(s);
    gitem_iter_t first;
    ASSERT_NE(gitem_first_prim(path, &first), nullptr);
    ASSERT_EQ(first.mode, PRIM_CODED_PATH);
    // Starts at 1 since the walk above has taken one slot. After the loop every slot has been
    // given out once, and the next start comes round to the first.
    for (int i = 1; i < CPATH_CURSOR_SLOTS; ++i) {
        gitem_iter_t other;
        gitem_first_prim(path, &other);
        EXPECT_NE(other.cursor, first.cursor) << i;
    }
    gitem_iter_t seventeenth;
    // A micro walk takes its cursor from the same ring as the real ones. A walk left unfinished
    // therefore loses its cursor once CPATH_CURSOR_SLOTS more coded walks have begun.
    gitem_first_prim_micro(path, &seventeenth);
    EXPECT_EQ(seventeenth.cursor, first.cursor);
}

// A dimension's texts are handed out of the micro walk as views of their real records, which
// one static record per kind holds: the pool copies them, so that the value text is still
// whole when the tolerance texts after it have been handed out.
TEST_F(PrimWalk, PooledTextViewsStayWholeForTheirRound) {
    gitem_t* texts[2] = {item(), item()};
    ASSERT_EQ(gitem_set_elem(texts[0], elem_tmp_etext_make({1, 1}, 2, 1, 0, 0, 0, 0, 0, "", "a")),
              ST_OK);
    ASSERT_EQ(gitem_set_elem(texts[1], elem_tmp_etext_make({5, 7}, 2, 1, 0, 0, 0, 0, 0, "", "b")),
              ST_OK);
    // A braced list is evaluated from left to right, so the second view is made after the first
    // was kept. If prim_keep_micro did not copy, both entries would show the second text at (5,
    // 7).
    const elem_t* micro[2] = {prim_keep_micro(gitem_ielem(texts[0])),
                              prim_keep_micro(gitem_ielem(texts[1]))};
    const auto* first = static_cast<const itext_t*>(micro[0]->data);
    const auto* second = static_cast<const itext_t*>(micro[1]->data);
    EXPECT_EQ(first->x, M);
    EXPECT_EQ(first->y, M);
    EXPECT_EQ(second->x, 5 * M);
    EXPECT_EQ(second->y, 7 * M);
}
