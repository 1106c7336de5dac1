// The region contour check against the plain answer: every pair of segments whose grown boxes
// meet, tested one by one.

#include "engine/gerber/gbr_contour_check.h"

#include "engine/element/elem_ends.h"
#include "engine/element/loop.h"
#include "engine/merge/contour_repair.h"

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

// The measured answer for two lines that are not neighbours: whether they meet away from their
// ends (contour_pair_fault on a contour of four in which they are the first and the third).
bool measured_fault(const line_t& a, const line_t& b) {
    line_t between{a.end, b.start};
    line_t after{b.end, a.start};
    const elem_t e[4] = {{ELEM_LINE, const_cast<line_t*>(&a)},
                         {ELEM_LINE, &between},
                         {ELEM_LINE, const_cast<line_t*>(&b)},
                         {ELEM_LINE, &after}};
    const elem_t* segs[4] = {&e[0], &e[1], &e[2], &e[3]};
    return contour_pair_fault(segs, 4, 0, 2);
}

// Two lines said to be clear without measuring never meet away from their ends when measured;
// the pairs a pour is made of (sharing an end at a corner, lying a little apart) are decided so.
TEST(GerberContourCheck, TheQuickAnswerForTwoLinesIsTheMeasuredOne) {
    const struct {
        const char* name;
        line_t a;
        line_t b;
        bool quick; // decided without measuring
    } cases[] = {
        {"a corner", {{0, 0}, {1, 0}}, {{1, 0}, {1, 1}}, true},
        {"a sharp corner", {{0, 0}, {1, 0}}, {{1, 0}, {0, 0.01}}, true},
        {"ends meeting head on", {{0, 0}, {1, 0}}, {{2, 1}, {1, 0}}, true},
        {"a micrometre and a half apart", {{0, 0}, {1, 0}}, {{0.5, 1.5e-6}, {2, 1.5e-6}}, false},
        {"three micrometres apart", {{0, 0}, {1, 0}}, {{0.5, 3e-6}, {2, 3e-6}}, true},
        {"apart, the other way round", {{0.5, 3e-6}, {0.6, 1}}, {{0, 0}, {1, 0}}, true},
        {"a crossing", {{0, 0}, {2, 2}}, {{0, 2}, {2, 0}}, false},
        {"an end on the other's middle", {{0, 0}, {2, 0}}, {{1, 0}, {1, 1}}, false},
        {"an end a micrometre off the middle", {{0, 0}, {2, 0}}, {{1, 1e-6}, {1, 1}}, false},
        {"nearly parallel from a common end", {{0, 0}, {1, 0}}, {{0, 0}, {1, 1e-5}}, false},
        {"folding back over each other", {{0, 0}, {2, 0}}, {{2, 0}, {1, 0}}, false},
        {"a common end of a line of no length", {{0, 0}, {0, 0}}, {{0, 0}, {1, 1}}, false},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(lines_surely_clear(c.a, c.b), c.quick) << c.name;
        if (lines_surely_clear(c.a, c.b)) {
            EXPECT_FALSE(measured_fault(c.a, c.b)) << c.name;
        }
    }
    // Lines between the points of a lattice nudged by amounts about the touching distance:
    // every pair decided quickly agrees with its measure.
    std::mt19937 random(7);
    std::uniform_int_distribution<int> cell(0, 3);
    const double nudges[] = {0, 1e-6, 1.5e-6, 2.5e-6, 1e-3};
    std::uniform_int_distribution<int> nudge(0, 4);
    auto point = [&] {
        return pt_t{cell(random) + nudges[nudge(random)], cell(random) + nudges[nudge(random)]};
    };
    int quick = 0;
    for (int trial = 0; trial < 20000; ++trial) {
        const line_t a{point(), point()};
        line_t b{point(), point()};
        if (trial % 2)
            b.start = trial % 4 == 1 ? a.end : a.start; // a common end
        if (!lines_surely_clear(a, b))
            continue;
        ++quick;
        ASSERT_FALSE(measured_fault(a, b))
            << "(" << a.start.x << ", " << a.start.y << ")-(" << a.end.x << ", " << a.end.y
            << ") and (" << b.start.x << ", " << b.start.y << ")-(" << b.end.x << ", " << b.end.y
            << ")";
    }
    EXPECT_GT(quick, 5000);
}

// The contour repair with the check as its test of a contour whose fold-backs it has cut: the
// loops, the cut points and the crossing points as without the test (the merge run on every
// cut contour), and the merge spared exactly where the cut contour is clean.
struct repaired_t {
    std::vector<std::vector<double>> loops; // per loop: kind, start x, y, end x, y per element
    int32_t turns = 0;
    int32_t spikes = 0;
};

int32_t g_clean_asked = 0;
int32_t g_clean_found = 0;

bool counted_check(const loop_t* contour) {
    ++g_clean_asked;
    const bool clean = contour_touches_nowhere(contour);
    g_clean_found += clean ? 1 : 0;
    return clean;
}

repaired_t repair(const pts_t& pts, bool (*clean)(const loop_t*)) {
    crep_t* ctx = nullptr;
    EXPECT_EQ(0, crep_new(&ctx));
    ctx->params.clean = clean;
    for (size_t i = 0; i < pts.size(); ++i) {
        const auto [x0, y0] = pts[i];
        const auto [x1, y1] = pts[(i + 1) % pts.size()];
        line_t l{{x0, y0}, {x1, y1}};
        elem_t e{ELEM_LINE, &l};
        EXPECT_EQ(0, crep_add_elem(ctx, &e, nullptr));
    }
    loops_t* out = nullptr;
    EXPECT_EQ(0, crep_run(ctx, &out));
    repaired_t r;
    r.turns = ctx->params.turns.count;
    r.spikes = ctx->params.spikes.count;
    for (const loop_t* l = out ? out->head : nullptr; l; l = l->next) {
        std::vector<double> values;
        for (const seg_t* s = l->head; s; s = s->next) {
            pt_t a{}, b{};
            EXPECT_EQ(0, elem_ends(s->elem->flags, s->elem->data, &a, &b));
            values.insert(values.end(), {double(s->elem->flags), a.x, a.y, b.x, b.y});
        }
        r.loops.push_back(values);
    }
    crep_loops_free(out);
    EXPECT_EQ(0, crep_free(ctx));
    return r;
}

TEST(GerberContourCheck, ACutContourTheCheckCallsCleanSkipsTheMerge) {
    struct cut_case_t {
        const char* name;
        pts_t pts;
        int32_t asked; // times the repair asks the check
        int32_t found; // of which clean
        size_t loops;  // loops of the repair
    };
    const cut_case_t cases[] = {
        {"square", {{0, 0}, {1, 0}, {1, 1}, {0, 1}}, 0, 0, 1},
        {"folded square", {{0, 0}, {1, 0}, {1, 1}, {0.5, 1}, {0.5, 2}, {0.5, 1}, {0, 1}}, 1, 1, 1},
        {"two folds",
         {{0, 0}, {0.3, 0}, {0.3, -1}, {0.3, 0}, {1, 0}, {1, 1}, {0.5, 1}, {0.5, 2}, {0.5, 1},
          {0, 1}},
         1, 1, 1},
        // A fold-back of a micrometre's length at the tip of a tooth.
        {"short fold", {{0, 0}, {4, 0}, {4, 1}, {2, 3}, {2, 3.000001}, {2, 3}, {0, 1}}, 1, 1, 1},
        // Cut, the contour still crosses itself: the merge splits it.
        {"folded bow-tie", {{0, 0}, {2, 2}, {2, 0}, {3, 0}, {2, 0}, {0, 2}}, 1, 0, 2},
        // The fold reaches through the far edge and back: cut away whole, it leaves the square.
        {"fold through an edge",
         {{0, 0}, {2, 0}, {2, 2}, {1, 2}, {1, -0.5}, {1, 2}, {0, 2}}, 1, 1, 1},
        // Two squares meeting at a corner, one folded: cut, the contour still touches itself at
        // the corner, where the merge splits it.
        {"folded corner pair",
         {{0, 0}, {1, 0}, {1, 1}, {2, 1}, {2, 1.5}, {2.5, 1.5}, {2, 1.5}, {2, 2}, {1, 2}, {1, 1},
          {0, 1}},
         1, 0, 2},
        // A folded square with a slot cut in from the top whose floor comes within half a
        // micrometre of the bottom edge: not clean to the check, so the merge runs (and keeps it
        // one loop).
        {"folded near touch",
         {{0, 0}, {2, 0}, {2, 2}, {1.5, 2}, {1.5, 5e-7}, {1.4, 5e-7}, {1.4, 2}, {1, 2}, {1, 1.5},
          {1, 2}, {0, 2}},
         1, 0, 1},
        {"bow-tie", {{0, 0}, {2, 2}, {2, 0}, {0, 2}}, 0, 0, 2},
    };
    for (const cut_case_t& c : cases) {
        SCOPED_TRACE(c.name);
        const repaired_t merged = repair(c.pts, nullptr);
        g_clean_asked = g_clean_found = 0;
        const repaired_t checked = repair(c.pts, counted_check);
        EXPECT_EQ(g_clean_asked, c.asked);
        EXPECT_EQ(g_clean_found, c.found);
        EXPECT_EQ(checked.loops.size(), c.loops);
        EXPECT_EQ(checked.loops, merged.loops);
        EXPECT_EQ(checked.turns, merged.turns);
        EXPECT_EQ(checked.spikes, merged.spikes);
    }
}

} // namespace
