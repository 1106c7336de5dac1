/*
 * Checks that elements put into a defpoint store come back through decoding and through its walks,
 * and that chains of elements close, orient, give boxes and turn into loops. One fixture holds a
 * store and the other a set of chains; both are initialised before a test and freed after it.
 * Points and records sit in separate block lists, which some tests inspect directly. A walk keeps
 * its place between calls, so a first or last call has to come before next or prev. The test of
 * the current store works on state outside the fixtures and cleans up after itself.
 */
#include "engine/kernel/defpoint_store.h"

#include "engine/kernel/defpoint_chains.h"

#include "engine/element/arc.h"
#include "engine/element/loop.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

class DefpointStore : public testing::Test {
protected:
    void SetUp() override { EXPECT_EQ(0, dpstore_init(&store)); }
    void TearDown() override { EXPECT_EQ(0, dpstore_free(&store)); }

    // The element and its line die with this call, so the record must hold the coordinates itself.
    // Null means the line was refused.
    dprec_t* add_line(double x1, double y1, double x2, double y2) {
        line_t l{{x1, y1}, {x2, y2}};
        elem_t e{ELEM_LINE, &l};
        return dp_add_elem(&store, &e);
    }

    // Counts the points really stored, after sharing: two lines meeting at a corner give 3, not 4.
    int32_t points_used() const {
        int32_t n = 0;
        for (const dpchunk_t* c = store.pt_first; c; c = c->next)
            n += c->used;
        return n;
    }

    dpstore_t store;
};

TEST_F(DefpointStore, MeetingLinesShareTheirCommonPoint) {
    add_line(0, 0, 1, 0);
    add_line(1, 0, 1, 1);
    EXPECT_EQ(points_used(), 3);
    add_line(1, 1.000001, 2, 2); // one micro-unit away: two new points
    // The new start has y = 1000001 micro-units against 1000000 for the earlier end, so sharing
    // needs equal integers, not mere closeness.
    EXPECT_EQ(points_used(), 5);
    EXPECT_EQ(dpstore_count(&store), 3);
}

struct MicroCase {
    double mm;
    int32_t micro;
};

class PtToMicro : public testing::TestWithParam<MicroCase> {};

// y carries the negated input, so one case covers both signs: 0.0000026 mm is 2.6 micro-units and
// must give 3 and -3, where truncation would give 2 and -2.
TEST_P(PtToMicro, RoundsHalfAwayFromZero) {
    const ipt_t p = pt_to_micro({GetParam().mm, -GetParam().mm});
    EXPECT_EQ(p.x, GetParam().micro);
    EXPECT_EQ(p.y, -GetParam().micro);
}

// 2000 mm becomes 2000000000, still below the 32-bit limit of 2147483647.
INSTANTIATE_TEST_SUITE_P(Cases, PtToMicro,
                         testing::Values(MicroCase{1.25, 1250000}, MicroCase{0.0000026, 3},
                                         MicroCase{0.0000024, 2}, MicroCase{0, 0},
                                         MicroCase{2000, 2000000000}));

TEST_F(DefpointStore, ElementsComeBackAsTheyWereStored) {
    arc_t near_arc;
    EXPECT_EQ(0, arc_make({2000, 1}, {1998, 3}, {1999, 3}, -1, &near_arc));
    arc_t far_arc;
    EXPECT_EQ(0, arc_make({2101, 0}, {2100, 1}, {2100, 0}, 1, &far_arc));
    circle_t circle{2, {1, 2}, 3};
    pt_t point{0.5, -0.5};
    elem_t elems[] = {
        {ELEM_ARC, &near_arc}, {ELEM_ARC, &far_arc}, {ELEM_CIRCLE, &circle}, {ELEM_POINT, &point}};
    const uint32_t types[] = {DP_ARC_CW, DP_ARC_3PTS, DP_CIRCLE, DP_POINT};
    for (int i = 0; i < 4; ++i) {
        const dprec_t* rec = dp_add_elem(&store, &elems[i]);
        ASSERT_NE(rec, nullptr);
        // The type code is the low byte of the word. Marks share the same word, so it has to be
        // masked before comparing.
        EXPECT_EQ(rec->word & 0xFF, types[i]);
        const elem_t* back = elem_from_defpoints(rec);
        ASSERT_NE(back, nullptr);
        EXPECT_EQ(back->flags, elems[i].flags);
    }
    // The walk follows insertion order: the two arcs, the circle, the point, then null.
    const arc_t* a = static_cast<const arc_t*>(dp_first(&store)->data);
    EXPECT_EQ(a->dir, -1);
    EXPECT_NEAR(a->centre.x, 1999, 1e-6);
    a = static_cast<const arc_t*>(dp_next(&store)->data);
    EXPECT_NEAR(a->centre.x, 2100, 1e-6);
    EXPECT_NEAR(a->radius, 1, 1e-6);
    const circle_t* c = static_cast<const circle_t*>(dp_next(&store)->data);
    EXPECT_EQ(c->dir_code, 2);
    // Whole micro-unit values such as radius 3 and y -0.5 must return exactly, while the arc
    // centres above are allowed an error of 1e-6.
    EXPECT_EQ(c->radius, 3.0);
    EXPECT_EQ(static_cast<const pt_t*>(dp_next(&store)->data)->y, -0.5);
    EXPECT_EQ(dp_next(&store), nullptr);
}

TEST_F(DefpointStore, OtherKindsAndTagsHaveNoElement) {
    rect_t r{1, {0, 0}, 1, 1, 0};
    elem_t rect{ELEM_RECT, &r};
    EXPECT_EQ(dp_add_elem(&store, &rect), nullptr);
    EXPECT_EQ(dp_add_elem(&store, nullptr), nullptr);
    // A tag takes a record but stands for no element, so decoding it gives null even though the
    // record is valid. The negative value shows that the sign survives.
    dprec_t* tag = dp_add_tag(&store, -42);
    ASSERT_NE(tag, nullptr);
    EXPECT_EQ(dprec_tag(tag), -42);
    EXPECT_EQ(elem_from_defpoints(tag), nullptr);
    int payload = 0;
    // With this kind the record keeps the caller's pointer instead of coordinates: decoding yields
    // the address of payload itself, so the payload must outlive the use of the record.
    elem_t raw{ELEM_KIND_MASK, &payload};
    const elem_t* back = elem_from_defpoints(dp_add_elem(&store, &raw));
    ASSERT_NE(back, nullptr);
    EXPECT_EQ(back->data, &payload);
}

// Beyond about 2147 mm a coordinate has no micro-unit form; such elements get no record
// instead of a wrapped one.
TEST_F(DefpointStore, CoordinatesBeyondTheRangeAreRefused) {
    EXPECT_EQ(add_line(0, 0, 2200, 0), nullptr);
    // 2147.4837 mm would be 2147483700 micro-units, just over the 32-bit limit, while 2147.48 mm
    // gives 2147480000 and fits.
    EXPECT_EQ(add_line(0, -2147.4837, 0, 0), nullptr);
    EXPECT_NE(add_line(0, -2147.48, 0, 0), nullptr);
    // Only the accepted line counts; the two refused ones left no record.
    EXPECT_EQ(dpstore_count(&store), 1);
}

// Decoded elements come from a ring of eight. The first call and the seven in the loop give
// different addresses, and the ninth call returns the first address again, so a result must be
// copied before the eighth later decode.
TEST_F(DefpointStore, DecodedResultsLiveForEightMore) {
    const dprec_t* rec = add_line(0, 0, 1, 0);
    const elem_t* first = elem_from_defpoints(rec);
    for (int i = 0; i < 7; ++i)
        EXPECT_NE(elem_from_defpoints(rec), first);
    EXPECT_EQ(elem_from_defpoints(rec), first);
}

TEST_F(DefpointStore, BackwardWalkMayReverse) {
    add_line(0, 0, 1, 0);
    add_line(1, 0, 2, 0);
    const line_t* last = static_cast<const line_t*>(dp_last(&store)->data);
    EXPECT_EQ(last->start.x, 1.0);
    // The _rev call swaps the ends of the line it returns: the stored line from x = 1 to x = 2 now
    // starts at 2.
    last = static_cast<const line_t*>(dp_last_rev(&store)->data);
    EXPECT_EQ(last->start.x, 2.0);
    const line_t* prev = static_cast<const line_t*>(dp_prev_rev(&store)->data);
    EXPECT_EQ(prev->start.x, 1.0);
    // Both kinds of backward step share one position, so the plain call carries on from where the
    // reversed one stopped and finds nothing before the first record.
    EXPECT_EQ(dp_prev(&store), nullptr);
}

TEST_F(DefpointStore, ManyRecordsSpanBlocksInOrder) {
    // A block holds 16384 records, so 32773 lines fill two blocks and put five records in a third.
    const int n = 2 * 16384 + 5;
    for (int i = 0; i < n; ++i)
        add_line(i * 1e-3, 0, (i + 1) * 1e-3, 0);
    EXPECT_EQ(dpstore_count(&store), n);
    EXPECT_EQ(store.rec_chunk_count, 3);
    int i = 0;
    for (const elem_t* e = dp_first(&store); e; e = dp_next(&store), ++i)
        ASSERT_NEAR(static_cast<const line_t*>(e->data)->start.x, i * 1e-3, 1e-9);
    EXPECT_EQ(i, n);
    // i enters as n and is lowered before each comparison, so the last record is checked against n
    // - 1 and the first against 0.
    for (const elem_t* e = dp_last(&store); e; e = dp_prev(&store))
        ASSERT_NEAR(static_cast<const line_t*>(e->data)->start.x, --i * 1e-3, 1e-9);
    EXPECT_EQ(i, 0);
}

TEST_F(DefpointStore, ResetKeepsTheBlocks) {
    add_line(0, 0, 1, 0);
    dpchunk_t* block = store.rec_first;
    EXPECT_EQ(0, dpstore_reset(&store));
    EXPECT_EQ(dpstore_count(&store), 0);
    EXPECT_EQ(dp_first(&store), nullptr);
    add_line(5, 5, 6, 6);
    // The same address shows that reset only empties the store and that new records reuse the old
    // memory. Pointers to records from before a reset therefore end up on new data.
    EXPECT_EQ(store.rec_first, block);
    EXPECT_EQ(static_cast<const line_t*>(dp_first(&store)->data)->start.x, 5.0);
}

TEST_F(DefpointStore, RecordMarks) {
    dprec_t* rec = add_line(0, 0, 1, 0);
    dprec_set_flags(rec, DP_MARK_1 | DP_MARK_2);
    // Clearing one mark must leave the other mark and the type byte alone, as all three share one
    // word.
    dprec_clear_flags(rec, DP_MARK_1);
    EXPECT_EQ(dprec_test_flags(rec, DP_MARK_1), 0);
    EXPECT_EQ(dprec_test_flags(rec, DP_MARK_2), 1);
    EXPECT_EQ(rec->word & 0xFF, DP_LINE);
    EXPECT_EQ(dprec_test_flags(nullptr, DP_MARK_2), 0);
}

TEST(DefpointCurrent, UnselectRestartsTheDefaultStoreKeepingItsBlocks) {
    // The default store outlives single tests, so this call gives a known empty start.
    dpstore_unselect();
    line_t l{{0, 0}, {1, 0}};
    elem_t e{ELEM_LINE, &l};
    dp_add_elem_current(&e);
    dpstore_t* dflt = dpstore_current();
    EXPECT_EQ(dpstore_count(dflt), 1);
    dpchunk_t* block = dflt->rec_first;

    dpstore_t mine;
    EXPECT_EQ(0, dpstore_init(&mine));
    dpstore_select(&mine);
    EXPECT_EQ(dpstore_current(), &mine);
    dp_add_elem_current(&e);
    EXPECT_EQ(dpstore_count(&mine), 1);
    EXPECT_EQ(0, dpstore_free(&mine));

    // Unselecting does two things: it makes the default store current again and empties it, which
    // is why its count drops from 1 to 0.
    dpstore_unselect();
    EXPECT_EQ(dpstore_current(), dflt);
    EXPECT_EQ(dpstore_count(dflt), 0);
    dp_add_elem_current(&e);
    EXPECT_EQ(dflt->rec_first, block);
    // No fixture frees the default store, so the test does it.
    EXPECT_EQ(0, dpstore_free(dflt));
    dpstore_unselect();
}

class DefpointChains : public testing::Test {
protected:
    void SetUp() override { EXPECT_EQ(0, dpset_init(&set)); }
    void TearDown() override { EXPECT_EQ(0, dpset_free(&set)); }

    // Joins neighbouring points by lines, so n points give n - 1 lines and a single point an empty
    // chain. Repeating the first point at the end makes the ends meet, but the ring is linked only
    // by dpchain_close.
    dpchain_t* polyline(std::initializer_list<pt_t> pts) {
        dpchain_t* chain = nullptr;
        EXPECT_EQ(0, dpset_add_chain(&set, &chain));
        const pt_t* prev = nullptr;
        for (const pt_t& p : pts) {
            if (prev) {
                line_t l{*prev, p};
                elem_t e{ELEM_LINE, &l};
                EXPECT_EQ(0, dpchain_add(chain, &e));
            }
            // The address stays valid in the next round because the list's backing array lives for
            // the whole call.
            prev = &p;
        }
        return chain;
    }

    dpset_t set;
};

TEST_F(DefpointChains, ClosedRingWalkEndsAfterItsLast) {
    dpchain_t* c = polyline({{0, 0}, {1, 0}, {0, 1}, {0, 0}});
    dpchain_close(c);
    // Once closed, next links never reach null, so code that follows them directly must stop by
    // itself. The walk functions below do end after three elements.
    EXPECT_EQ(c->tail->next, c->head);
    int n = 0;
    for (elem_t* e = dpchain_first(c); e; e = dpchain_next(c))
        ++n;
    EXPECT_EQ(n, 3);
    n = 0;
    for (elem_t* e = dpchain_last(c); e; e = dpchain_prev(c))
        ++n;
    EXPECT_EQ(n, 3);
    // (0,0), (1,0), (0,1) runs counter-clockwise, which is reported as 1.
    EXPECT_EQ(dpchain_orient(c), 1);
    EXPECT_EQ(dpchain_orient_of(&c->flags), 1);
}

TEST_F(DefpointChains, TwoLinesCloseButHaveNoOrientation) {
    dpchain_t* c = polyline({{0, 0}, {1, 0}, {0, 0}});
    dpchain_close(c);
    EXPECT_EQ(c->head->prev, c->tail);
    // Going out and back encloses no area. The ring is still linked, but the answer is -3, so a
    // non-zero result alone does not mean an orientation was found.
    EXPECT_EQ(dpchain_orient(c), -3);
}

TEST_F(DefpointChains, OpenChainsStayOpen) {
    dpchain_t* c = polyline({{0, 0}, {1, 0}, {1, 1}});
    // The chain ends at (1,1) and starts at (0,0), so closing leaves it unlinked.
    dpchain_close(c);
    EXPECT_EQ(c->tail->next, nullptr);
    EXPECT_EQ(dpchain_orient_of(nullptr), 0);
}

TEST_F(DefpointChains, ElementsWithoutRecordEndTheWalk) {
    dpchain_t* c = polyline({{0, 0}, {1, 0}});
    rect_t r{1, {0, 0}, 1, 1, 0};
    elem_t rect{ELEM_RECT, &r};
    EXPECT_EQ(0, dpchain_add(c, &rect));
    // The rectangle is counted although the store keeps no record for it. The walk then returns
    // null after one element, so count can be larger than the number of elements a walk delivers.
    EXPECT_EQ(c->count, 2);
    EXPECT_NE(dpchain_first(c), nullptr);
    EXPECT_EQ(dpchain_next(c), nullptr);
}

TEST_F(DefpointChains, BoxAndLoops) {
    polyline({{0, 0}, {3, 0}, {3, 2}, {0, 0}});
    // This chain lies at negative coordinates, so xmin = 0 below shows that the box covers one
    // chain and not the whole set.
    dpchain_t* second = polyline({{-1, -1}, {-2, -2}});
    const box_t* box = dpchain_box(set.head);
    ASSERT_NE(box, nullptr);
    EXPECT_EQ(box->xmax, 3.0);
    EXPECT_EQ(box->ymax, 2.0);
    EXPECT_EQ(box->xmin, 0.0);
    dpchain_t* empty = nullptr;
    EXPECT_EQ(0, dpset_add_chain(&set, &empty));
    EXPECT_EQ(dpchain_box(empty), nullptr);
    EXPECT_EQ(second->set, &set);

    loops_t loops;
    ASSERT_EQ(dpset_to_loops(&set, &loops), 0);
    // The empty chain has no box but still becomes a loop, with no elements, so loops and chains
    // match one to one.
    ASSERT_EQ(loops.count, 3);
    EXPECT_EQ(loops.head->count, 3);
    EXPECT_EQ(loops.head->next->count, 1);
    EXPECT_EQ(loops.tail->count, 0);
    EXPECT_EQ(0, loops_clear(&loops));
}

} // namespace
