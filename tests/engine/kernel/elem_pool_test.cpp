/*
 * Checks a pool that hands out elements from a fixed number of slots and reuses the oldest once
 * they have all been taken. A result is therefore valid only until as many further takes of its
 * kind as the pool has slots. Small pools keep their slots inside the pool object, large ones in
 * arrays that epool_free releases.
 */
#include "engine/kernel/elem_pool.h"

#include "engine/base/memory.h"
#include "engine/element/elem_new.h"

#include <gtest/gtest.h>

#include <set>

namespace {

TEST(ElemPool, SlotsComeRoundAfterTheCapacity) {
    for (int32_t capacity : {3, 8, 100}) {
        epool_t pool;
        ASSERT_EQ(epool_init(&pool, capacity), 0);
        const pt_t p{1, 2};
        elem_t* first = epool_point(&pool, &p);
        // Holds the addresses of elements and of their data together, so insert fails if either
        // kind of slot repeats before the capacity is used up.
        std::set<const void*> seen{first, first->data};
        for (int32_t i = 1; i < capacity; ++i) {
            elem_t* e = epool_point(&pool, &p);
            EXPECT_TRUE(seen.insert(e).second) << capacity;
            EXPECT_TRUE(seen.insert(e->data).second) << capacity;
        }
        elem_t* again = epool_point(&pool, &p);
        EXPECT_EQ(again, first) << capacity;
        EXPECT_EQ(again->data, first->data) << capacity;
        epool_free(&pool);
    }
}

TEST(ElemPool, SmallPoolsUseTheirInlineRoom) {
    epool_t pool;
    EXPECT_EQ(0, epool_init(&pool, 3));
    // slots points into the pool object itself, so a plain copy of a small pool would still refer
    // to the slots of the original.
    EXPECT_EQ(pool.lines.slots, pool.lines.room);
    epool_free(&pool);
    EXPECT_EQ(pool.lines.slots, pool.lines.room); // nothing to free
    epool_t dflt;
    EXPECT_EQ(0, epool_init8(&dflt));
    EXPECT_EQ(dflt.capacity, 8);
    // A negative capacity falls back to 8 instead of failing.
    EXPECT_EQ(0, epool_init(&dflt, -5));
    EXPECT_EQ(dflt.capacity, 8);
}

TEST(ElemPool, LargePoolsOwnTheirArraysUntilFreed) {
    epool_t pool;
    EXPECT_EQ(0, epool_init(&pool, 100));
    EXPECT_NE(pool.arcs.slots, pool.arcs.room);
    epool_free(&pool);
    EXPECT_EQ(pool.arcs.slots, nullptr);
}

TEST(ElemPool, ElementsCarryOnlyTheirKind) {
    epool_t pool;
    EXPECT_EQ(0, epool_init8(&pool));
    line_t line{{0, 0}, {1, 1}};
    // The extra bit 0x100000 must not reach the copy, whose flags hold the bare kind.
    elem_t marked{ELEM_LINE | 0x100000, &line};
    elem_t* copy = epool_copy(&pool, &marked);
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(copy->flags, ELEM_LINE);
    EXPECT_NE(copy->data, &line);
    EXPECT_EQ(static_cast<line_t*>(copy->data)->end.y, 1.0);

    const pt_t c{2, 3};
    elem_t* circle = epool_circle_make(&pool, 2, &c, 4.0);
    ASSERT_EQ(circle->flags, ELEM_CIRCLE);
    EXPECT_EQ(static_cast<circle_t*>(circle->data)->dir_code, 2);
    EXPECT_EQ(static_cast<circle_t*>(circle->data)->radius, 4.0);

    const pt_t s{1, 0}, e{0, 1}, o{0, 0};
    elem_t* arc = epool_arc_make(&pool, &s, &e, &o, 1);
    ASSERT_EQ(arc->flags, ELEM_ARC);
    EXPECT_NEAR(static_cast<arc_t*>(arc->data)->radius, 1.0, 1e-12);
}

TEST(ElemPool, OtherKindsAreReturnedThemselves) {
    epool_t pool;
    EXPECT_EQ(0, epool_init8(&pool));
    pt_t pts[2] = {{0, 0}, {1, 1}};
    parray_t array{1, 2, pts};
    elem_t e{ELEM_PARRAY, &array};
    // No copy is made of a point array: the caller gets its own element back, which lives only as
    // long as the original and shares its data.
    EXPECT_EQ(epool_copy(&pool, &e), &e);
    EXPECT_EQ(epool_copy(&pool, nullptr), nullptr);
}

TEST(ElemPool, MissingInputsGiveNull) {
    epool_t pool;
    EXPECT_EQ(0, epool_init8(&pool));
    const pt_t p{0, 0};
    EXPECT_EQ(epool_line(&pool, nullptr), nullptr);
    EXPECT_EQ(epool_line_2pts(&pool, &p, nullptr), nullptr);
    EXPECT_EQ(epool_arc_make(&pool, &p, &p, nullptr, 1), nullptr);
    EXPECT_EQ(epool_circle_make(&pool, 1, nullptr, 1), nullptr);
}

TEST(ElemPool, WithoutAPoolTheEngineTemporariesServe) {
    line_t line{{0, 0}, {1, 1}};
    elem_t e{ELEM_LINE, &line};
    // A null pool is allowed and still gives a separate copy, unlike the null inputs above, which
    // give null.
    elem_t* copy = epool_copy(nullptr, &e);
    ASSERT_NE(copy, nullptr);
    EXPECT_NE(copy->data, &line);
    EXPECT_EQ(static_cast<line_t*>(copy->data)->end.x, 1.0);
    EXPECT_NE(epool_arc_slot(nullptr), nullptr);
}

// A pool whose arrays could not be allocated says so and hands out nothing, instead of
// writing through a missing array.
TEST(ElemPool, FailedArraysRefuseTakes) {
    epool_t pool;
    // 1 << 28 asks for 268435456 slots, a request this test expects to fail.
    EXPECT_EQ(epool_init(&pool, 1 << 28), ST_NO_MEMORY);
    const pt_t p{0, 0};
    EXPECT_EQ(epool_point(&pool, &p), nullptr);
    EXPECT_EQ(epool_line_slot(&pool), nullptr);
    // Freeing has to work after a failed init too, so callers can clean up the same way in both
    // cases.
    epool_free(&pool);
}

} // namespace
