/*
 * Checks vectors that hold pointers to points rather than the points themselves. The slots behind
 * those pointers come from one ring that separate vectors share, PTVEC_CAPACITY long, so adding to
 * one vector can overwrite a point another still refers to. Clearing a vector does not rewind the
 * ring, and results therefore depend on the order of adds across vectors.
 */
#include "engine/element/point_vector.h"

#include <gtest/gtest.h>

namespace {

TEST(PointVector, FullVectorRefusesWithoutTakingASlot) {
    ptvec_t full{};
    for (int i = 0; i < PTVEC_CAPACITY; ++i)
        ASSERT_EQ(ptvec_add(&full, i, 0), 0);
    EXPECT_EQ(ptvec_add(&full, 100, 0), ST_RANGE);
    EXPECT_EQ(full.count, PTVEC_CAPACITY);
    // The refused add left the ring alone: the next point overwrites the oldest one, point 0.
    ptvec_t other{};
    EXPECT_EQ(0, ptvec_add(&other, 7, 7));
    EXPECT_EQ(full.pts[0]->x, 7.0);
    EXPECT_EQ(full.pts[1]->x, 1.0);
}

TEST(PointVector, AddNthReportsAPointLostToAFullVector) {
    ptvec_t full{};
    for (int i = 0; i < PTVEC_CAPACITY; ++i)
        EXPECT_EQ(0, ptvec_add(&full, i, 0));
    // With n at 5 the call appends, so a full vector has to refuse it and keep its count.
    EXPECT_EQ(ptvec_add_nth(&full, 5, 1, 1), ST_RANGE);
    EXPECT_EQ(full.count, PTVEC_CAPACITY);
    // n below 1 starts over, so the same vector takes the point.
    EXPECT_EQ(ptvec_add_nth(&full, 0, 1, 2), 0);
    EXPECT_EQ(full.count, 1);
    EXPECT_EQ(full.pts[0]->y, 2.0);
}

TEST(PointVector, PointsLiveUntilTheRingWraps) {
    ptvec_t first{};
    EXPECT_EQ(0, ptvec_add(&first, 42, 42));
    ptvec_t other{};
    // The add to first plus these PTVEC_CAPACITY - 1 adds use each slot once, so 42 survives; one
    // more add lands on its slot. Clearing other each time keeps it from filling up.
    for (int i = 0; i < PTVEC_CAPACITY - 1; ++i) {
        ptvec_clear(&other);
        EXPECT_EQ(0, ptvec_add(&other, -1, -1));
    }
    EXPECT_EQ(first.pts[0]->x, 42.0);
    EXPECT_EQ(0, ptvec_add(&other, -1, -1));
    EXPECT_EQ(first.pts[0]->x, -1.0);
}

TEST(PointVector, CopySharesSlotsAndReverseKeepsTheSource) {
    ptvec_t src{};
    EXPECT_EQ(0, ptvec_add(&src, 1, 0));
    EXPECT_EQ(0, ptvec_add(&src, 2, 0));
    EXPECT_EQ(0, ptvec_add(&src, 3, 0));
    ptvec_t dst{};
    ptvec_copy(src, &dst);
    ptvec_reverse(&dst);
    EXPECT_EQ(src.pts[0]->x, 1.0);
    EXPECT_EQ(dst.pts[0]->x, 3.0);
    // Pointers are compared here, not coordinates: the copy refers to the same slots, and
    // reversing only reorders dst's own pointers.
    EXPECT_EQ(dst.pts[1], src.pts[1]);
    EXPECT_EQ(dst.pts[2], src.pts[0]);
}

TEST(PointVector, RemoveNearIsInclusiveOnBothAxesAndKeepsOrder) {
    ptvec_t v{};
    EXPECT_EQ(0, ptvec_add(&v, 0, 0));
    EXPECT_EQ(0, ptvec_add(&v, 1, 1));
    EXPECT_EQ(0, ptvec_add(&v, 0.5, 0)); // exactly the tolerance away in x: removed
    EXPECT_EQ(0, ptvec_add(&v, 0, 0.6)); // beyond it in y: kept
    EXPECT_EQ(0, ptvec_add(&v, 2, 2));
    ptvec_remove_near(&v, 0, 0, 0.5);
    ASSERT_EQ(v.count, 3);
    EXPECT_EQ(v.pts[0]->x, 1.0);
    EXPECT_EQ(v.pts[1]->y, 0.6);
    EXPECT_EQ(v.pts[2]->x, 2.0);
}

TEST(PointVector, NullVectorsAreHarmless) {
    // A null vector reports 0, so the status does not tell a caller that the point went nowhere.
    EXPECT_EQ(ptvec_add(nullptr, 1, 1), 0);
    ptvec_clear(nullptr); // each returns without touching memory
    ptvec_reverse(nullptr);
    ptvec_t v{};
    ptvec_copy(v, nullptr);
}

} // namespace
