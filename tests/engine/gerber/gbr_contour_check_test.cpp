// The region contour check against the plain answer: every pair of segments whose grown boxes
// meet, tested one by one.

#include "engine/gerber/gbr_contour_check.h"

#include "engine/element/loop.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <random>
#include <utility>
#include <vector>

namespace {

using pts_t = std::vector<std::pair<double, double>>;

// A closed loop of lines through the points; released with the guard.
struct Contour {
    explicit Contour(const pts_t& pts) {
        EXPECT_EQ(0, loop_init(&loop));
        for (size_t i = 0; i < pts.size(); ++i) {
            const auto [x0, y0] = pts[i];
            const auto [x1, y1] = pts[(i + 1) % pts.size()];
            line_t l{{x0, y0}, {x1, y1}};
            elem_t e{ELEM_LINE, &l};
            EXPECT_EQ(0, loop_add_seg(&loop, &e, nullptr));
        }
    }
    ~Contour() { EXPECT_EQ(0, loop_clear(&loop)); }
    loop_t loop{};
};

bool plain_answer(const loop_t& loop) {
    std::vector<const elem_t*> segs;
    std::vector<box_t> boxes;
    for (const seg_t* s = loop.head; s; s = s->next) {
        const auto* l = static_cast<const line_t*>(s->elem->data);
        segs.push_back(s->elem);
        boxes.push_back({std::min(l->start.x, l->end.x) - 1e-6, std::min(l->start.y, l->end.y) - 1e-6,
                         std::max(l->start.x, l->end.x) + 1e-6, std::max(l->start.y, l->end.y) + 1e-6});
    }
    const auto n = int32_t(segs.size());
    for (int32_t a = 0; a < n; ++a)
        for (int32_t b = a + 1; b < n; ++b) {
            const box_t& p = boxes[a];
            const box_t& q = boxes[b];
            const bool meet = p.xmax >= q.xmin && q.xmax >= p.xmin && p.ymax >= q.ymin &&
                              q.ymax >= p.ymin;
            if (meet && contour_pair_fault(segs.data(), n, a, b))
                return true;
        }
    return false;
}

// A pour's outline along a long edge, with a comb of `teeth` short teeth whose tips touch it;
// `into` pushes one tip through the edge.
pts_t comb(int teeth, int into) {
    pts_t pts{{0, 0}, {100, 0}};
    for (int k = 0; k < teeth; ++k) {
        pts.push_back({99.0 - k, 1.0});
        pts.push_back({98.5 - k, k == into ? -0.25 : 0.0});
    }
    pts.push_back({0, 10});
    return pts;
}

struct Case {
    const char* name;
    pts_t pts;
    bool needs_repair;
};

TEST(GerberContourCheck, AgreesWithEveryPairTestedOneByOne) {
    pts_t star; // petals from the centre: touching itself there only
    for (int k = 0; k < 40; ++k) {
        star.push_back({0, 0});
        star.push_back({10 * std::cos(k * 0.157), 10 * std::sin(k * 0.157)});
        star.push_back({10 * std::cos(k * 0.157 + 0.1), 10 * std::sin(k * 0.157 + 0.1)});
    }
    pts_t circle; // many short segments (enough for the grid over runs), clean
    for (int k = 0; k < 1200; ++k)
        circle.push_back({50 * std::cos(k * 0.0052359), 50 * std::sin(k * 0.0052359)});
    pts_t circle_spike = circle; // one segment folding back over the one before
    const auto tip = circle[799];
    circle_spike.insert(circle_spike.begin() + 800, {{tip.first * 0.9, tip.second * 0.9}, tip});
    const std::vector<Case> cases = {
        {"square", {{0, 0}, {4, 0}, {4, 4}, {0, 4}}, false},
        {"bow-tie", {{0, 0}, {2, 2}, {2, 0}, {0, 4}}, true},
        {"touching at a vertex", {{0, 0}, {4, 0}, {2, 2}, {4, 4}, {0, 4}, {2, 2}}, false},
        {"vertex on an edge", {{0, 0}, {4, 0}, {4, 4}, {2, 0}, {0, 4}}, false},
        // the overlap ends at ends of the segments: not taken for a crossing
        {"collinear overlap", {{0, 0}, {6, 0}, {6, 2}, {3, 2}, {3, 0}, {1, 0}, {1, -2}, {0, -2}}, false},
        {"crossing a collinear overlap", {{0, 0}, {6, 0}, {6, 2}, {3, 2}, {3, -1}, {1, 0}, {1, -2}, {0, -2}}, true},
        {"spike folding back", {{0, 0}, {5, 0}, {9, 0}, {5, 0}, {5, 5}, {0, 5}}, true},
        {"fold-back at the wrap", {{0, 0}, {4, 0}, {4, 4}, {2, 4}, {2, 0}}, true},
        {"long pour edge, teeth touching", comb(60, -1), false},
        {"long pour edge, a tooth through it", comb(60, 37), true},
        {"self-touching fractured pour",
         {{0, 0}, {10, 0}, {10, 10}, {5, 10}, {5, 6}, {6, 6}, {6, 4}, {4, 4}, {4, 6}, {5, 6},
          {5, 10}, {0, 10}},
         false},
        {"star touching at its centre", star, false},
        {"fine circle", circle, false},
        {"fine circle with a spike", circle_spike, true},
    };
    for (const Case& c : cases) {
        Contour contour(c.pts);
        int32_t orientation = 0;
        EXPECT_EQ(contour_may_need_repair(&contour.loop, &orientation), plain_answer(contour.loop))
            << c.name;
        EXPECT_EQ(contour_may_need_repair(&contour.loop, &orientation), c.needs_repair) << c.name;
    }
}

// Polygons around the origin with random radii: clean, but with many segments near others.
TEST(GerberContourCheck, AgreesWithEveryPairOnRandomStars) {
    std::mt19937 random(3);
    std::uniform_real_distribution<double> radius(1.0, 10.0);
    for (int trial = 0; trial < 20; ++trial) {
        const int n = 5 + trial * 15;
        pts_t pts;
        for (int k = 0; k < n; ++k) {
            const double r = radius(random);
            pts.push_back({r * std::cos(k * 6.283 / n), r * std::sin(k * 6.283 / n)});
        }
        Contour contour(pts);
        int32_t orientation = 0;
        EXPECT_FALSE(plain_answer(contour.loop)) << "star " << trial;
        EXPECT_EQ(contour_may_need_repair(&contour.loop, &orientation), plain_answer(contour.loop))
            << "star " << trial;
    }
}

// Walks on a coarse lattice: segments overlap, cross and touch at ends everywhere.
TEST(GerberContourCheck, AgreesWithEveryPairOnRandomWalks) {
    std::mt19937 random(5);
    std::uniform_int_distribution<int> step(-2, 2);
    for (int trial = 0; trial < 60; ++trial) {
        pts_t pts{{0, 0}};
        const int n = 4 + trial * 3;
        for (int k = 1; k < n; ++k)
            pts.push_back({pts.back().first + step(random), pts.back().second + step(random)});
        pts.erase(std::unique(pts.begin(), pts.end()), pts.end());
        if (pts.size() < 3)
            continue;
        Contour contour(pts);
        int32_t orientation = 0;
        EXPECT_EQ(contour_may_need_repair(&contour.loop, &orientation), plain_answer(contour.loop))
            << "walk " << trial;
    }
}

} // namespace
