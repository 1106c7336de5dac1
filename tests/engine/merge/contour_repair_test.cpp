// Contour repair of self-crossing, folded and open region contours.

#include "engine/base/status.h"
#include "engine/element/loop_geom.h"
#include "engine/merge/mrg2.h"
#include "engine/merge/region_builder.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

namespace {

void add_poly(crep_t* c, const std::vector<pt_t>& p, bool close = true) {
    size_t n = close ? p.size() : p.size() - 1;
    for (size_t i = 0; i < n; ++i) {
        line_t l{p[i], p[(i + 1) % p.size()]};
        elem_t e{ELEM_LINE, &l};
        ASSERT_EQ(crep_add_elem(c, &e, nullptr), 0);
    }
}

struct repaired_t {
    int32_t status;
    int32_t count;
    double abs_area; // sum of the loops' absolute areas
    int32_t turns;
    int32_t spikes;
};

repaired_t repair(const std::vector<pt_t>& poly, int32_t mode = CREP_RESOLVE) {
    rgn_t* b = nullptr;
    EXPECT_EQ(rgn_new(&b), 0);
    b->params.mode = mode;
    add_poly(b, poly);
    loops_t* out = nullptr;
    repaired_t r{rgn_split(b, &out), 0, 0.0, rgn_turn_count(b), rgn_spike_count(b)};
    if (out) {
        r.count = out->count;
        for (loop_t* l = out->head; l; l = l->next) {
            EXPECT_FALSE(loop_is_open(l));
            r.abs_area += std::fabs(mrg2_loop_area(l));
        }
    }
    crep_loops_free(out);
    EXPECT_EQ(0, rgn_free(b));
    return r;
}

TEST(ContourRepair, SelfCrossingContoursFallApartIntoLoops) {
    struct case_t {
        const char* name;
        std::vector<pt_t> poly;
        int32_t loops;
        double area;
        int32_t turns;
    };
    const case_t cases[] = {
        {"square", {{0, 0}, {1, 0}, {1, 1}, {0, 1}}, 1, 1.0, 0},
        {"bow-tie", {{0, 0}, {2, 2}, {2, 0}, {0, 2}}, 2, 2.0, 1},
        // A figure-eight of two squares whose paths cross at (1, 1).
        {"figure-eight", {{0, 0}, {1, 0}, {1, 2}, {2, 2}, {2, 1}, {0, 1}}, 2, 2.0, 1},
        // A loop that crosses itself twice: a square with a twisted ear.
        {"double cross",
         {{0, 0}, {4, 0}, {4, 4}, {2, 4}, {2, 5}, {3, 5}, {3, 3}, {0, 3}},
         2,
         13.0 + 1.0,
         1},
    };
    for (const case_t& c : cases) {
        SCOPED_TRACE(c.name);
        repaired_t r = repair(c.poly);
        EXPECT_EQ(r.status, 0);
        EXPECT_EQ(r.count, c.loops);
        EXPECT_NEAR(r.abs_area, c.area, 1e-9);
        EXPECT_EQ(r.turns > 0, c.turns > 0);
    }
}

TEST(ContourRepair, SpikeIsCut) {
    // A square whose top edge runs out to (2, 1) and back: a fold-back.
    repaired_t r = repair({{0, 0}, {1, 0}, {1, 1}, {0.5, 1}, {0.5, 2}, {0.5, 1}, {0, 1}});
    EXPECT_EQ(r.status, 0);
    EXPECT_EQ(r.count, 1);
    EXPECT_NEAR(r.abs_area, 1.0, 1e-9);
    EXPECT_GT(r.spikes, 0);
}

TEST(ContourRepair, ReportModeReturnsTheContourWhole) {
    repaired_t r = repair({{0, 0}, {2, 2}, {2, 0}, {0, 2}}, CREP_REPORT);
    EXPECT_EQ(r.status, 0);
    EXPECT_EQ(r.count, 1);
    EXPECT_GT(r.turns, 0);
}

TEST(ContourRepair, OpenContourIsRefused) {
    crep_t* c = nullptr;
    ASSERT_EQ(crep_new(&c), 0);
    add_poly(c, {{0, 0}, {1, 0}, {1, 1}, {0, 1}}, false);
    loops_t* out = reinterpret_cast<loops_t*>(1);
    EXPECT_EQ(crep_run(c, &out), ST_MERGE_REFUSED);
    EXPECT_EQ(out, nullptr);
    EXPECT_EQ(0, crep_free(c));
    EXPECT_EQ(rgn_free(nullptr), ST_BAD_ARG);
}

TEST(ContourRepair, ArcsComeBackWhole) {
    // A half disc: one arc and its diameter; the arc must come back as one arc.
    crep_t* c = nullptr;
    ASSERT_EQ(crep_new(&c), 0);
    arc_t a{};
    a.start = {1, 0};
    a.end = {-1, 0};
    a.mid = {0, 1};
    a.centre = {0, 0};
    a.radius = 1;
    a.dir = 1;
    a.start_angle = 0;
    a.end_angle = M_PI;
    elem_t ae{ELEM_ARC, &a};
    line_t l{{-1, 0}, {1, 0}};
    elem_t le{ELEM_LINE, &l};
    ASSERT_EQ(crep_add_elem(c, &ae, nullptr), 0);
    ASSERT_EQ(crep_add_elem(c, &le, nullptr), 0);
    loops_t* out = nullptr;
    ASSERT_EQ(crep_run(c, &out), 0);
    ASSERT_NE(out, nullptr);
    ASSERT_EQ(out->count, 1);
    EXPECT_EQ(out->head->count, 2);
    EXPECT_NEAR(mrg2_loop_area(out->head), M_PI / 2, 1e-9);
    crep_loops_free(out);
    EXPECT_EQ(0, crep_free(c));
}

TEST(ContourRepair, LoopFormHandsTheReportBack) {
    loop_t loop;
    EXPECT_EQ(0, loop_init(&loop));
    const pt_t p[] = {{0, 0}, {2, 2}, {2, 0}, {0, 2}};
    for (int i = 0; i < 4; ++i) {
        line_t l{p[i], p[(i + 1) % 4]};
        elem_t e{ELEM_LINE, &l};
        EXPECT_EQ(0, loop_add_seg(&loop, &e, nullptr));
    }
    crep_param_t settings;
    EXPECT_EQ(0, crep_param_init(&settings));
    loops_t* out = nullptr;
    ASSERT_EQ(crep_loop(&settings, &loop, &out), 0);
    ASSERT_NE(out, nullptr);
    EXPECT_EQ(out->count, 2);
    EXPECT_EQ(settings.turns.count, 1);
    crep_loops_free(out);
    EXPECT_EQ(0, crep_param_term(&settings));
    EXPECT_EQ(0, loop_clear(&loop));
}

} // namespace
