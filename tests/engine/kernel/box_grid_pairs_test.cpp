#include "engine/kernel/box_grid_pairs.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <random>
#include <set>
#include <utility>
#include <vector>

namespace {

using pair_set = std::set<std::pair<int32_t, int32_t>>;

struct Visits {
    pair_set seen;
    int32_t calls = 0;
    int32_t stop_after = -1; // -3 from this call on
};

int32_t record(void* user, int32_t a, int32_t b) {
    auto* v = static_cast<Visits*>(user);
    ++v->calls;
    v->seen.insert({std::min(a, b), std::max(a, b)});
    return v->stop_after >= 0 && v->calls >= v->stop_after ? -3 : 0;
}

// The meeting pairs by testing every pair: what the grid must find, each pair once.
pair_set all_pairs(const std::vector<box_t>& boxes) {
    pair_set pairs;
    for (size_t a = 0; a < boxes.size(); ++a)
        for (size_t b = a + 1; b < boxes.size(); ++b)
            if (boxes[a].xmax >= boxes[b].xmin && boxes[b].xmax >= boxes[a].xmin &&
                boxes[a].ymax >= boxes[b].ymin && boxes[b].ymax >= boxes[a].ymin)
                pairs.insert({int32_t(a), int32_t(b)});
    return pairs;
}

void expect_all_pairs_once(const std::vector<box_t>& boxes) {
    Visits v;
    ASSERT_EQ(grid_pairs_run(boxes.data(), int32_t(boxes.size()), record, &v), 0);
    EXPECT_EQ(v.seen, all_pairs(boxes));
    EXPECT_EQ(v.calls, int32_t(v.seen.size())) << "a pair was visited more than once";
}

TEST(BoxGridPairs, FindsEveryMeetingPairOnceAmongShortAndLongBoxes) {
    std::mt19937 random(7);
    std::uniform_real_distribution<double> at(0.0, 100.0);
    std::uniform_real_distribution<double> small(0.0, 2.0);
    std::vector<box_t> boxes;
    for (int k = 0; k < 600; ++k) {
        const double x = at(random), y = at(random);
        boxes.push_back({x, y, x + small(random), y + small(random)});
    }
    // Long edges across the whole extent (the grid keeps them out of its cells) and a
    // diagonal one whose box covers everything.
    boxes.push_back({0, 50, 100, 50});
    boxes.push_back({30, 0, 30, 100});
    boxes.push_back({0, 0, 100, 100});
    expect_all_pairs_once(boxes);
}

TEST(BoxGridPairs, EdgeCasesOfTouchingAndDegenerateBoxes) {
    const double inf = std::numeric_limits<double>::infinity();
    const std::vector<std::vector<box_t>> cases = {
        {{0, 0, 1, 1}, {1, 1, 2, 2}},                  // corners touch
        {{0, 0, 1, 1}, {1.0000001, 0, 2, 1}},          // just apart
        {{5, 5, 5, 5}, {5, 5, 5, 5}, {5, 5, 5, 5}},    // equal points
        {{0, 0, 10, 0}, {2, 0, 3, 0}, {20, 0, 30, 0}}, // on one line (zero height)
        {{0, 0, 1, 1}, {0.5, 0.5, inf, inf}},          // unbounded box
    };
    for (const auto& boxes : cases)
        expect_all_pairs_once(boxes);
}

TEST(BoxGridPairs, CallbackAbortEndsTheRun) {
    std::vector<box_t> boxes(10, box_t{0, 0, 1, 1});
    Visits v;
    v.stop_after = 3;
    EXPECT_EQ(grid_pairs_run(boxes.data(), int32_t(boxes.size()), record, &v), -3);
    EXPECT_EQ(v.calls, 3);
}

TEST(BoxGridPairs, FewerThanTwoBoxesVisitNothing) {
    const box_t one{0, 0, 1, 1};
    Visits v;
    EXPECT_EQ(grid_pairs_run(&one, 1, record, &v), 0);
    EXPECT_EQ(grid_pairs_run(nullptr, 0, record, &v), 0);
    EXPECT_EQ(v.calls, 0);
}

} // namespace
