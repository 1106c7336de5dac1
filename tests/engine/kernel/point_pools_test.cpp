/*
 * Checks the block pools for integer and floating-point points, the growing array of micro-unit
 * coordinates, the read-only point view and the sorted index for box queries. The pools hand out
 * pointers to runs inside their blocks and start another block when a run does not fit. Integer
 * coordinates count millionths of a millimetre, so tests that mix both forms also check the
 * scaling and rounding.
 */
#include "engine/kernel/point_pools.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

namespace {

TEST(IntegerPointPool, LargeRunsGetTheirOwnBlock) {
    ipool_t pool;
    ipool_init(&pool);
    // 1500 points exceed the usual block of 1024, so the block is made exactly as large as the
    // run. It is then full, and the next request opens a normal block.
    ipt_t* big = ipool_reserve(&pool, 1500);
    ASSERT_NE(big, nullptr);
    EXPECT_EQ(pool.tail->capacity, 1500);
    ipt_t* small = ipool_reserve(&pool, 10);
    ASSERT_NE(small, nullptr);
    EXPECT_EQ(pool.count, 2);
    EXPECT_EQ(pool.tail->capacity, 1024);
    ipt_t* next = ipool_reserve(&pool, 10);
    EXPECT_EQ(next, small + 10); // runs follow one another in a block
    EXPECT_EQ(ipool_reserve(nullptr, 1), nullptr);
    ipool_free(&pool);
    EXPECT_EQ(pool.head, nullptr);
}

TEST(IntegerPointPool, ShiftMovesEveryStoredPoint) {
    ipool_t pool;
    // With blocks of four points, the first run of three leaves one place, so the second run needs
    // a new block. The shift then has to reach both.
    ipool_init_n(&pool, 4);
    const ipt_t pairs[3] = {{0, 0}, {1000000, 0}, {0, -5}};
    ipt_t* run = ipool_copy(&pool, 3, pairs);
    ipool_copy(&pool, 3, pairs); // a second block
    // In micro-units this is 500000 and -2.6. The latter rounds to -3, so y = -5 ends at -8.
    const pt_t d{0.5, -0.0000026};
    ipool_shift(&pool, &d);
    EXPECT_EQ(run[1].x, 1500000);
    EXPECT_EQ(run[1].y, -3);
    EXPECT_EQ(pool.tail->points[2].y, -8);
    ipool_free(&pool);
}

TEST(PointPool, JoinedRunsShareTheirFirstPoint) {
    ppool_t pool;
    ppool_init(&pool);
    const pt_t first[2] = {{0, 0}, {1, 1}};
    ppool_copy(&pool, 2, first);
    const pt_t more[3] = {{1, 1}, {2, 2}, {3, 3}};
    // The run begins with the point stored last, (1, 1), so that entry is reused and two more are
    // added: 2 + 2 = 4.
    pt_t* run = ppool_copy_joined(&pool, 3, more);
    ASSERT_NE(run, nullptr);
    EXPECT_EQ(pool.tail->used, 4); // two points added
    EXPECT_EQ(run[0].x, 1.0);
    EXPECT_EQ(run[2].y, 3.0);
    const pt_t apart[2] = {{9, 9}, {8, 8}};
    // (9, 9) differs from the last point (3, 3), so both points are stored: 4 + 2 = 6.
    run = ppool_copy_joined(&pool, 2, apart);
    EXPECT_EQ(pool.tail->used, 6);
    EXPECT_EQ(run[0].x, 9.0);
    const ipt_t pairs[1] = {{2500000, -1}};
    EXPECT_EQ(ppool_copy_ipoints(&pool, 1, pairs)->x, 2.5);
    ppool_free(&pool);
}

TEST(PointArray, NearPointsReplaceTheLastAndTheCentroidFollows) {
    parr_t a;
    EXPECT_EQ(0, parr_init(&a));
    EXPECT_EQ(0, parr_add_point(&a, {0, 0}));
    EXPECT_EQ(0, parr_add_point(&a, {0.0000005, 0}));
    ASSERT_EQ(a.count, 1);
    EXPECT_EQ(a.items[0][0], 1); // 0.0000005 mm rounds to one micro-unit
    for (pt_t p : {pt_t{2, 0}, pt_t{2, 2}, pt_t{0, 2}})
        EXPECT_EQ(0, parr_add_point(&a, p));
    pt_t c{};
    EXPECT_EQ(0, parr_centroid(&a, &c));
    EXPECT_NEAR(c.x, 1, 1e-6);
    EXPECT_NEAR(c.y, 1, 1e-6);
    // Neighbouring rows differ by just one unit, yet parr_add4 keeps them all: 4 + 3000 = 3004.
    // The capacity is the next multiple of 1024, which is 3072.
    for (int i = 0; i < 3000; ++i)
        ASSERT_EQ(parr_add4(&a, i, i, i, i), 0);
    EXPECT_EQ(a.count, 3004);
    EXPECT_EQ(a.capacity, 3072);
    EXPECT_EQ(a.items[3003][3], 2999);
    EXPECT_EQ(0, parr_free(&a));
    EXPECT_EQ(a.items, nullptr);
}

TEST(PointArray, CoordinatesBeyondTheMicroGridSaturate) {
    // 1e7 mm is 1e13 micro-units: the stored value stops at the int32 ends instead of being an
    // undefined conversion.
    parr_t a;
    EXPECT_EQ(0, parr_init(&a));
    ASSERT_EQ(parr_add_point(&a, {1e7, -1e7}), 0);
    ASSERT_EQ(a.count, 1);
    EXPECT_EQ(a.items[0][0], INT32_MAX);
    EXPECT_EQ(a.items[0][1], INT32_MIN);
    EXPECT_EQ(0, parr_free(&a));
}

TEST(PointView, CountItemAndBox) {
    pt_t pts[3] = {{1, 5}, {-2, 3}, {4, 4}};
    pvec_t v{3, pts};
    EXPECT_EQ(pvec_count(&v), 3);
    EXPECT_EQ(pvec_count(nullptr), 0);
    // The index equals the count, one past the last point.
    EXPECT_EQ(pvec_item(&v, 3), nullptr);
    EXPECT_EQ(pvec_item(&v, 1), &pts[1]);
    box_t b;
    ASSERT_EQ(pvec_box(&v, &b), 0);
    EXPECT_EQ(b.xmin, -2.0);
    EXPECT_EQ(b.ymax, 5.0);
    EXPECT_EQ(pvec_box(nullptr, &b), ST_BAD_ARG);
}

// The query hands back the user pointer stored in the index, here the vector that gathers the hits
// in order of arrival.
void collect(void* user, int32_t, pt_t* p) {
    static_cast<std::vector<pt_t*>*>(user)->push_back(p);
}

TEST(SortedPointIndex, BoxQueriesFindThePointsInside) {
    std::vector<pt_t> pts;
    for (int x = 0; x < 10; ++x)
        for (int y = 0; y < 10; ++y)
            pts.push_back({double(9 - x), double(y)});
    // Addresses are taken once the vector is full, since growing it could move the points.
    std::vector<pt_t*> refs;
    for (pt_t& p : pts)
        refs.push_back(&p);
    spidx_t index{};
    EXPECT_EQ(0, spidx_build(&index, static_cast<int32_t>(refs.size()), refs.data()));
    std::vector<pt_t*> found;
    index.user = &found;
    index.callback = collect;
    // Holds x = 3 and 4 with y = 4 and 5. The points were entered with x falling from 9 to 0, so
    // getting (3, 4) first shows that the index sorted them.
    const box_t box{2.5, 3.5, 4.5, 5.5};
    spidx_query(&index, &box, 0);
    ASSERT_EQ(found.size(), 4u);
    EXPECT_EQ(found[0]->x, 3.0); // in index order
    EXPECT_EQ(found[0]->y, 4.0);
    EXPECT_EQ(found[3]->x, 4.0);
    found.clear();
    const box_t left{-5, 0, -1, 10};
    spidx_query(&index, &left, 0);
    EXPECT_TRUE(found.empty());
}

} // namespace
