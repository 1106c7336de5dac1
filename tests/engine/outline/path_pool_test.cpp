#include "engine/outline/path_pool.h"

#include <gtest/gtest.h>

#include <thread>
#include <utility>

namespace {

// A record whose vertex room is that of a path of `points` points.
rpath_record_t record_of(otr_path_pool_t* pool, int32_t points) {
    rpath_record_t r = rpath_spare_take(pool->spares(), points);
    r.pt.assign(static_cast<size_t>(points), pt_t{0.5, 0.25});
    r.tag.assign(static_cast<size_t>(points), 3);
    return r;
}

TEST(BandPathPool, AListLetGoOnAnotherThreadComesBackWithItsRecords) {
    otr_path_pool_t pool;
    otr_paths_t paths = pool.take();
    std::vector<rpath_record_t>* list = paths.get();
    paths->push_back(record_of(&pool, 30));
    paths->push_back(record_of(&pool, 200));
    const pt_t* room = (*paths)[1].pt.data();
    // The band that fills the paths last lets them go on its own thread.
    std::thread filler([held = std::move(paths)]() mutable { held.reset(); });
    filler.join();
    EXPECT_EQ(rpath_spare_count(pool.spares()), 0u); // taken back only by the walk

    otr_paths_t next = pool.take();
    EXPECT_EQ(next.get(), list);
    EXPECT_TRUE(next->empty());
    EXPECT_EQ(rpath_spare_count(pool.spares()), 2u);
    // A path of the large record's size builds in its room.
    EXPECT_EQ(rpath_spare_take(pool.spares(), 180).pt.data(), room);
}

TEST(BandPathPool, ListsHeldAtOnceAreEachTheirOwn) {
    otr_path_pool_t pool;
    std::vector<otr_paths_t> held;
    for (int32_t i = 0; i < 5; ++i) {
        held.push_back(pool.take());
        held.back()->push_back(record_of(&pool, 8 + i));
    }
    for (size_t i = 0; i < held.size(); ++i)
        for (size_t j = i + 1; j < held.size(); ++j)
            EXPECT_NE(held[i].get(), held[j].get());
    // One let go while the others are held: the next list is that one, the others untouched.
    std::vector<rpath_record_t>* freed = held[2].get();
    held[2].reset();
    otr_paths_t again = pool.take();
    EXPECT_EQ(again.get(), freed);
    for (size_t i = 0; i < held.size(); ++i) {
        if (held[i]) {
            EXPECT_EQ(held[i]->size(), 1u);
        }
    }
}

} // namespace
