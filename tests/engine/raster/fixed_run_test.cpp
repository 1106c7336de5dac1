// The sweep's pass over a run of fixed crossings (fixed_run.h), read a group at a time, against
// the one-crossing-at-a-time loop it replaced: on every list the last of the run must be the
// same crossing, whatever the run's length against the group's, whether the run ends on a
// crossing whose entry has ended (its fixed_last below the row), one that moves (RSWEEP_MOVING)
// or the move's end crossing; and no crossing past the one that ends the run may be read (the
// end crossing is the last of the list).
#include "engine/raster/fixed_run.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <random>
#include <vector>

namespace {

// The loop the group reading replaced: one crossing after another while it is fixed on row r.
const rsweep_active_t* one_at_a_time(const rsweep_active_t* at, int32_t r) {
    while (r <= at[1].fixed_last)
        ++at;
    return at;
}

// A crossing with this fixed_last, the rest of its record left at zero.
rsweep_active_t crossing(int32_t fixed_last) {
    rsweep_active_t a{};
    a.fixed_last = fixed_last;
    return a;
}

// A crossing's fixed_last that records whether it was read, to show the pass stops at the
// crossing that ends the run.
struct watched_last_t {
    int32_t value;
    mutable bool read;
    operator int32_t() const {
        read = true;
        return value;
    }
};

struct watched_crossing_t {
    watched_last_t fixed_last;
};

constexpr int32_t ROW = 100;

struct run_case_t {
    const char* what;
    std::vector<int32_t> lasts; // the list's fixed_lasts; the first is fixed on ROW
    size_t run_last;            // the place of the run's last crossing
};

} // namespace

TEST(FixedRunTest, TableOfRunsEndsWhereTheOneByOneLoopDoes) {
    constexpr int32_t M = RSWEEP_MOVING;
    const run_case_t cases[] = {
        {"alone, then a moving one", {ROW, M}, 0},
        {"alone, then one ended the row before", {ROW, ROW - 1}, 0},
        {"the row itself is still the entry's", {ROW, ROW, ROW + 5, M}, 2},
        {"one short of a group", {ROW, ROW, ROW, ROW, M}, 3},
        {"a whole group after the first", {ROW, ROW, ROW, ROW, ROW, M}, 4},
        {"a group and one", {ROW, ROW, ROW, ROW, ROW, ROW, M}, 5},
        {"two groups", {ROW, 120, 130, 140, 150, 160, 170, 180, 190, M}, 8},
        {"ended inside the second group", {ROW, ROW, ROW, ROW, ROW, ROW, ROW - 1, ROW, M}, 5},
        {"a moving one, then fixed ones after it", {ROW, ROW, M, ROW, ROW, M}, 1},
        {"up to the end crossing", {ROW, ROW, ROW, M}, 2},
    };
    for (const run_case_t& c : cases) {
        std::vector<rsweep_active_t> list;
        for (int32_t last : c.lasts)
            list.push_back(crossing(last));
        const rsweep_active_t* got = rsweep_fixed_run_last(list.data(), ROW);
        EXPECT_EQ(got - list.data(), static_cast<ptrdiff_t>(c.run_last)) << c.what;
        EXPECT_EQ(got, one_at_a_time(list.data(), ROW)) << c.what;
    }
}

TEST(FixedRunTest, ReadsNoCrossingPastTheOneThatEndsTheRun) {
    for (size_t run = 1; run <= 3 * RSWEEP_FIXED_GROUP + 1; ++run) {
        // The run, the crossing that ends it, then crossings the pass must not reach.
        std::vector<watched_crossing_t> list(run + 1 + RSWEEP_FIXED_GROUP);
        for (size_t i = 0; i < list.size(); ++i)
            list[i].fixed_last = {i < run ? ROW : RSWEEP_MOVING, false};
        const watched_crossing_t* got = rsweep_fixed_run_last(list.data(), ROW);
        EXPECT_EQ(got - list.data(), static_cast<ptrdiff_t>(run - 1)) << run;
        for (size_t i = run + 1; i < list.size(); ++i)
            EXPECT_FALSE(list[i].fixed_last.read) << "run " << run << ", crossing " << i;
        EXPECT_TRUE(list[run].fixed_last.read) << run;
    }
}

TEST(FixedRunTest, RandomListsEndWhereTheOneByOneLoopDoes) {
    std::mt19937 rng(20270102);
    std::uniform_int_distribution<int> length(1, 40);
    std::uniform_int_distribution<int> kind(0, 9);
    std::uniform_int_distribution<int32_t> ahead(0, 50);
    for (int trial = 0; trial < 20000; ++trial) {
        const int32_t r = ahead(rng) - 25;
        std::vector<rsweep_active_t> list;
        const int n = length(rng);
        list.push_back(crossing(r + ahead(rng))); // the run's first, fixed on row r
        for (int i = 1; i < n; ++i) {
            const int k = kind(rng); // mostly fixed ones on their rows, as on a pour's rows
            const int32_t last = k < 7   ? r + ahead(rng)
                                 : k < 9 ? RSWEEP_MOVING
                                         : r - 1 - ahead(rng);
            list.push_back(crossing(last));
        }
        list.push_back(crossing(RSWEEP_MOVING)); // the move's end crossing
        ASSERT_EQ(rsweep_fixed_run_last(list.data(), r), one_at_a_time(list.data(), r))
            << "trial " << trial;
    }
}
