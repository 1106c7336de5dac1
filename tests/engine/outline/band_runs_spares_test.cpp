// The traced bands' runs lists kept for the fillers' next bands: a list handed back comes out
// again empty with its room kept, and once closed the spares and any list handed back after
// are let go, so that none is held past the last band.
#include "engine/outline/band_runs_spares.h"

#include <gtest/gtest.h>

#include <cstddef>

namespace {

constexpr size_t ROOM = 4096; // runs a band's list held

// A band's list as a sweep leaves it: runs, row starts and a glide.
rtov_band_runs_t swept_list() {
    rtov_band_runs_t runs;
    runs.from = 1024;
    runs.runs.assign(ROOM, rtov_run_t{7, 3});
    runs.starts.assign(ROOM / 2, 5);
    runs.glides.push_back({2, 9});
    return runs;
}

TEST(BandRunsSpares, AListHandedBackComesOutEmptyWithItsRoom) {
    otr_band_runs_spares_t spares;
    EXPECT_EQ(0u, spares.take().runs.capacity()) << "none handed back yet: a new list";
    rtov_band_runs_t given = swept_list();
    const rtov_run_t* room = given.runs.data();
    spares.give_back(std::move(given));
    const rtov_band_runs_t taken = spares.take();
    EXPECT_EQ(room, taken.runs.data()) << "the same storage";
    EXPECT_LE(ROOM, taken.runs.capacity());
    EXPECT_TRUE(taken.runs.empty());
    EXPECT_TRUE(taken.starts.empty());
    EXPECT_TRUE(taken.glides.empty());
    EXPECT_EQ(0u, spares.take().runs.capacity()) << "each list is given out once";
}

TEST(BandRunsSpares, ClosedTheyKeepNoList) {
    otr_band_runs_spares_t spares;
    spares.give_back(swept_list());
    spares.close();
    EXPECT_EQ(0u, spares.take().runs.capacity()) << "the spares were let go";
    spares.give_back(swept_list());
    EXPECT_EQ(0u, spares.take().runs.capacity()) << "a list handed back after is let go";
}

} // namespace
