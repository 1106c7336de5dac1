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

// The boxes, grown by a micrometre, of the closed chain of segments through the points.
std::vector<box_t> chain_boxes(const std::vector<std::pair<double, double>>& pts) {
    std::vector<box_t> boxes;
    for (size_t i = 0; i < pts.size(); ++i) {
        const auto [x0, y0] = pts[i];
        const auto [x1, y1] = pts[(i + 1) % pts.size()];
        boxes.push_back({std::min(x0, x1) - 1e-6, std::min(y0, y1) - 1e-6,
                         std::max(x0, x1) + 1e-6, std::max(y0, y1) + 1e-6});
    }
    return boxes;
}

// What the chain must find: every meeting pair but the neighbours, each once.
void expect_chain_pairs_once(const std::vector<box_t>& boxes) {
    const auto n = int32_t(boxes.size());
    pair_set expected;
    for (const auto& [a, b] : all_pairs(boxes))
        if (b - a != 1 && !(a == 0 && b == n - 1))
            expected.insert({a, b});
    Visits v;
    ASSERT_EQ(chain_pairs_run(boxes.data(), n, record, &v), 0);
    EXPECT_EQ(v.seen, expected) << n << " boxes";
    EXPECT_EQ(v.calls, int32_t(v.seen.size())) << "a pair was visited more than once";
}

TEST(ChainPairs, FindsEveryMeetingPairButNeighboursOnRandomWalks) {
    std::mt19937 random(11);
    std::uniform_real_distribution<double> step(-1.0, 1.0);
    // Lengths around the run size and the point where the runs go through the grid.
    for (int n : {3, 4, 7, 8, 9, 15, 16, 17, 48, 49, 57, 200, 1000}) {
        std::vector<std::pair<double, double>> pts{{0, 0}};
        for (int k = 1; k < n; ++k)
            pts.push_back({pts.back().first + step(random), pts.back().second + step(random)});
        expect_chain_pairs_once(chain_boxes(pts));
    }
}

TEST(ChainPairs, TableOfContourShapes) {
    using pts_t = std::vector<std::pair<double, double>>;
    pts_t pour; // a long pour edge with a comb of short teeth along it, touching it
    pour.push_back({0, 0});
    for (int k = 0; k < 60; ++k) {
        pour.push_back({100.0 - k, 0.5});
        pour.push_back({99.5 - k, 0.0});
    }
    pour.push_back({0, 10});
    pts_t fractured; // a pour cut open to a hole: the cut runs there and back
    fractured = {{0, 0}, {10, 0}, {10, 10}, {5, 10}, {5, 6}, {6, 6},  {6, 4},
                 {4, 4}, {4, 6}, {5, 6},  {5, 10}, {0, 10}, {0, 5}, {0, 2}};
    pts_t many_at_one; // every other point at the centre: a star touching itself there
    for (int k = 0; k < 40; ++k) {
        const double angle = k * 0.157;
        many_at_one.push_back({0, 0});
        many_at_one.push_back({10 * std::cos(angle), 10 * std::sin(angle)});
    }
    const std::vector<pts_t> cases = {
        {{0, 0}, {2, 2}, {2, 0}, {0, 4}},                         // bow-tie crossing
        {{0, 0}, {4, 0}, {4, 4}, {2, 0}, {0, 4}},                 // touching at a vertex
        {{0, 0}, {6, 0}, {6, 2}, {3, 2}, {3, 0}, {1, 0}, {1, -2}}, // collinear overlap
        {{0, 0}, {5, 0}, {9, 0}, {5, 0}, {5, 5}},                 // a spike folding back
        pour,
        fractured,
        many_at_one,
    };
    for (const auto& pts : cases)
        expect_chain_pairs_once(chain_boxes(pts));
}

TEST(ChainPairs, NanBoxesMeetNothingAndSpoilNoRun) {
    const double nan = std::numeric_limits<double>::quiet_NaN();
    std::vector<std::pair<double, double>> pts;
    for (int k = 0; k < 40; ++k)
        pts.push_back({k % 7 * 1.0, k / 7 * 1.0});
    std::vector<box_t> boxes = chain_boxes(pts);
    for (size_t k : {size_t(0), size_t(8), size_t(9), size_t(23)})
        boxes[k] = {nan, nan, nan, nan};
    for (size_t k = 16; k < 24; ++k) // one run of nothing but NaN
        boxes[k] = {nan, nan, nan, nan};
    expect_chain_pairs_once(boxes);
}

TEST(ChainPairs, CallbackAbortAndShortChains) {
    std::vector<box_t> boxes(30, box_t{0, 0, 1, 1});
    Visits v;
    v.stop_after = 5;
    EXPECT_EQ(chain_pairs_run(boxes.data(), int32_t(boxes.size()), record, &v), -3);
    EXPECT_EQ(v.calls, 5);
    Visits none;
    EXPECT_EQ(chain_pairs_run(boxes.data(), 2, record, &none), 0); // neighbours only
    EXPECT_EQ(chain_pairs_run(boxes.data(), 3, record, &none), 0); // all neighbours
    EXPECT_EQ(none.calls, 0);
}

} // namespace
