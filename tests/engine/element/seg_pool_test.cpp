// The segment pool: a pool segment holds what a fresh copy holds, given-back segments are filled
// again before a new block is carved, segments inserted and removed keep the loop whole, and a
// failed allocation leaves the loop as it was. The heap's checker (the sanitizer build) sees
// that every path frees what it took.

#include "engine/base/arena.h"
#include "engine/base/dlist.h"
#include "engine/base/memory.h"
#include "engine/base/progress.h"
#include "engine/base/status.h"
#include "engine/element/elem_new.h"
#include "engine/element/loop.h"
#include "engine/element/seg_pool.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

line_t g_line{{1, 2}, {3, -4}};
arc_t g_arc{};
arc_t g_unsound{};
circle_t g_circle{1, {5, 5}, 2};

// Elements of the kind a pool holds in its records (a line) and of kinds it copies to the heap
// (arcs, a circle); the line carries a mark bit, which the copy keeps, and the arc without a
// sound radius becomes its chord, as elem_copy makes it.
struct element_case {
    const char* name;
    elem_t elem;
};

std::vector<element_case> cases() {
    g_arc = arc_t{{1, 0}, {0.7071, 0.7071}, {0, 1}, {0, 0}, 1, 1, 0, 1.5707963};
    g_unsound = arc_t{{1, 0}, {0.5, 0.5}, {0, 1}, {0, 0}, -1, 1, 0, 0};
    return {
        {"marked line", elem_t{ELEM_LINE | 0x00100000u, &g_line}},
        {"arc", elem_t{ELEM_ARC, &g_arc}},
        {"arc without a radius", elem_t{ELEM_ARC | 0x00200000u, &g_unsound}},
        {"circle", elem_t{ELEM_CIRCLE, &g_circle}},
    };
}

bool same_pt(pt_t a, pt_t b) {
    return a.x == b.x && a.y == b.y;
}

// Field by field: the records have padding, which a byte comparison would read.
bool same_element(const elem_t* a, const elem_t* b) {
    if (a->flags != b->flags)
        return false;
    switch (elem_kind(a->flags)) {
    case ELEM_LINE: {
        const auto& p = *static_cast<const line_t*>(a->data);
        const auto& q = *static_cast<const line_t*>(b->data);
        return same_pt(p.start, q.start) && same_pt(p.end, q.end);
    }
    case ELEM_ARC: {
        const auto& p = *static_cast<const arc_t*>(a->data);
        const auto& q = *static_cast<const arc_t*>(b->data);
        return same_pt(p.start, q.start) && same_pt(p.mid, q.mid) && same_pt(p.end, q.end) &&
               same_pt(p.centre, q.centre) && p.radius == q.radius && p.dir == q.dir &&
               p.start_angle == q.start_angle && p.end_angle == q.end_angle;
    }
    case ELEM_CIRCLE: {
        const auto& p = *static_cast<const circle_t*>(a->data);
        const auto& q = *static_cast<const circle_t*>(b->data);
        return p.dir_code == q.dir_code && same_pt(p.centre, q.centre) && p.radius == q.radius;
    }
    default:
        return false;
    }
}

line_t step_line(int32_t k) {
    return line_t{{double(k), 0}, {double(k + 1), double(k % 7)}};
}

void add_lines(seg_pool_t* pool, loop_t* loop, int32_t count) {
    for (int32_t k = 0; k < count; ++k) {
        line_t l = step_line(k);
        const elem_t e{ELEM_LINE, &l};
        ASSERT_EQ(seg_pool_add(pool, loop, &e, nullptr), ST_OK);
    }
}

TEST(SegPool, ASegmentHoldsWhatAFreshCopyHolds) {
    int tag = 0;
    for (const element_case& c : cases()) {
        // No pool (the heap's segments), a fresh pool, and a pool whose one segment was given
        // back (holding a circle's copy, which must go when the record is filled again).
        for (const char* pool_state : {"no pool", "fresh pool", "refilled pool"}) {
            SCOPED_TRACE(std::string(c.name) + ", " + pool_state);
            seg_pool_t pool;
            seg_pool_init(&pool);
            seg_pool_t* used = std::string(pool_state) == "no pool" ? nullptr : &pool;
            if (std::string(pool_state) == "refilled pool") {
                loop_t old;
                ASSERT_EQ(loop_init(&old), ST_OK);
                const elem_t circle{ELEM_CIRCLE, &g_circle};
                ASSERT_EQ(seg_pool_add(&pool, &old, &circle, &tag), ST_OK);
                seg_pool_give_loop(&pool, &old);
                EXPECT_EQ(old.count, 0);
                EXPECT_EQ(old.head, nullptr);
                EXPECT_EQ(pool.free.count, 1);
            }
            loop_t fresh;
            loop_t pooled;
            ASSERT_EQ(loop_init(&fresh), ST_OK);
            ASSERT_EQ(loop_init(&pooled), ST_OK);
            ASSERT_EQ(loop_add_seg(&fresh, &c.elem, &tag), ST_OK);
            ASSERT_EQ(seg_pool_add(used, &pooled, &c.elem, &tag), ST_OK);
            ASSERT_EQ(pooled.count, 1);
            EXPECT_EQ(pooled.head->user, &tag);
            EXPECT_NE(pooled.head->elem->data, c.elem.data); // its own record
            EXPECT_TRUE(same_element(fresh.head->elem, pooled.head->elem));
            EXPECT_EQ(pool.free.count, 0);
            EXPECT_EQ(loop_clear(&fresh), ST_OK);
            seg_pool_give_loop(used, &pooled);
            EXPECT_EQ(pooled.count, 0);
            seg_pool_release(&pool);
        }
    }
}

// A board-wide pour given back is filled again whole: the next contours carve no new block, and
// the segments come back in their old order, each holding its new values.
TEST(SegPool, GivenBackSegmentsAreFilledAgainFirst) {
    constexpr int32_t kPour = 5000; // several blocks
    seg_pool_t pool;
    seg_pool_init(&pool);
    loop_t pour;
    ASSERT_EQ(loop_init(&pour), ST_OK);
    add_lines(&pool, &pour, kPour);
    ASSERT_EQ(pour.count, kPour);
    std::vector<const seg_t*> order;
    for (const seg_t* s = pour.head; s; s = s->next)
        order.push_back(s);
    const int32_t left = pool.left;
    seg_pool_give_loop(&pool, &pour);
    EXPECT_EQ(pour.count, 0);
    EXPECT_EQ(pour.head, nullptr);
    EXPECT_EQ(pour.tail, nullptr);
    EXPECT_EQ(pool.free.count, kPour);
    // Two contours filled from the given-back segments.
    loop_t first;
    loop_t second;
    ASSERT_EQ(loop_init(&first), ST_OK);
    ASSERT_EQ(loop_init(&second), ST_OK);
    add_lines(&pool, &first, kPour / 2);
    add_lines(&pool, &second, kPour - kPour / 2);
    EXPECT_EQ(pool.free.count, 0);
    EXPECT_EQ(pool.left, left);
    const seg_t* s = first.head;
    for (int32_t k = 0; k < kPour; ++k, s = s->next) {
        if (k == kPour / 2)
            s = second.head;
        ASSERT_EQ(s, order[static_cast<size_t>(k)]);
        const line_t want = step_line(k < kPour / 2 ? k : k - kPour / 2);
        const auto* got = static_cast<const line_t*>(s->elem->data);
        ASSERT_TRUE(same_pt(got->start, want.start) && same_pt(got->end, want.end)) << k;
    }
    // Segments move between loops of one pool, and go back from wherever they are.
    dlist_move_run(&second, second.head, second.tail, second.count, &first);
    EXPECT_EQ(first.count, kPour);
    seg_pool_give_loop(&pool, &first);
    seg_pool_give_loop(&pool, &second);
    EXPECT_EQ(pool.free.count, kPour);
    seg_pool_release(&pool);
    EXPECT_EQ(pool.free.count, 0);
    EXPECT_EQ(pool.blocks, nullptr);
}

TEST(SegPool, InsertedAndRemovedSegmentsKeepTheLoopWhole) {
    for (const bool with_pool : {false, true}) {
        SCOPED_TRACE(with_pool ? "pool" : "no pool");
        seg_pool_t pool;
        seg_pool_init(&pool);
        seg_pool_t* used = with_pool ? &pool : nullptr;
        loop_t loop;
        ASSERT_EQ(loop_init(&loop), ST_OK);
        add_lines(used, &loop, 3); // lines 0, 1, 2
        line_t before_head = step_line(10);
        line_t before_tail = step_line(11);
        const elem_t a{ELEM_LINE, &before_head};
        const elem_t b{ELEM_LINE, &before_tail};
        ASSERT_EQ(seg_pool_insert(used, &loop, loop.head, &a, nullptr), ST_OK);
        ASSERT_EQ(seg_pool_insert(used, &loop, loop.tail, &b, nullptr), ST_OK);
        seg_pool_remove(used, &loop, loop.head->next); // line 0
        EXPECT_EQ(seg_pool_insert(used, &loop, nullptr, &a, nullptr), ST_BAD_ARG);
        // 10, 1, 11, 2 forwards and backwards.
        const std::vector<double> want = {10, 1, 11, 2};
        ASSERT_EQ(loop.count, 4);
        std::vector<double> forwards;
        std::vector<double> backwards;
        for (const seg_t* s = loop.head; s; s = s->next)
            forwards.push_back(static_cast<const line_t*>(s->elem->data)->start.x);
        for (const seg_t* s = loop.tail; s; s = s->prev)
            backwards.insert(backwards.begin(), static_cast<const line_t*>(s->elem->data)->start.x);
        EXPECT_EQ(forwards, want);
        EXPECT_EQ(backwards, want);
        EXPECT_EQ(pool.free.count, with_pool ? 1 : 0);
        seg_pool_give_loop(used, &loop);
        seg_pool_release(&pool);
    }
}

// A loop still holding segments when its pool is released: the release frees them and the
// heap copies they hold (the leak checker would tell otherwise).
TEST(SegPool, ReleaseFreesWhatLoopsStillHold) {
    seg_pool_t pool;
    seg_pool_init(&pool);
    loop_t loop;
    ASSERT_EQ(loop_init(&loop), ST_OK);
    for (const element_case& c : cases())
        ASSERT_EQ(seg_pool_add(&pool, &loop, &c.elem, nullptr), ST_OK);
    ASSERT_EQ(seg_pool_add(&pool, &loop, nullptr, nullptr), ST_OK); // no element, as loop_add_seg
    EXPECT_EQ(loop.tail->elem, nullptr);
    seg_pool_release(&pool);
    EXPECT_EQ(pool.blocks, nullptr);
    // The pool serves again after its release.
    ASSERT_EQ(loop_init(&loop), ST_OK);
    add_lines(&pool, &loop, 2);
    EXPECT_EQ(loop.count, 2);
    seg_pool_release(&pool);
}

TEST(SegPool, AFailedAllocationLeavesTheLoopAsItWas) {
    seg_pool_t pool;
    seg_pool_init(&pool);
    loop_t loop;
    ASSERT_EQ(loop_init(&loop), ST_OK);
    const elem_t line{ELEM_LINE, &g_line};
    const elem_t circle{ELEM_CIRCLE, &g_circle};
    // The first block, then (with a record to spare) the circle's copy find no memory.
    mem_fail_nth(1);
    EXPECT_EQ(seg_pool_add(&pool, &loop, &line, nullptr), ST_NO_MEMORY);
    EXPECT_EQ(loop.count, 0);
    EXPECT_EQ(pool.blocks, nullptr);
    mem_fail_nth(0);
    mem_ok_set();
    ASSERT_EQ(seg_pool_add(&pool, &loop, &line, nullptr), ST_OK);
    mem_fail_nth(1);
    EXPECT_EQ(seg_pool_add(&pool, &loop, &circle, nullptr), ST_NO_MEMORY);
    mem_fail_nth(1);
    EXPECT_EQ(seg_pool_insert(&pool, &loop, loop.head, &circle, nullptr), ST_NO_MEMORY);
    mem_fail_nth(0);
    mem_ok_set();
    sig_reset(); // a failure also asks the run to stop
    ASSERT_EQ(loop.count, 1);
    EXPECT_EQ(loop.head, loop.tail);
    EXPECT_EQ(elem_kind(loop.head->elem->flags), uint32_t{ELEM_LINE});
    EXPECT_EQ(pool.free.count, 1); // the record the circle did not get
    seg_pool_give_loop(&pool, &loop);
    seg_pool_release(&pool);
}

} // namespace
