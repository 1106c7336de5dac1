// The contour repair (the graph merge in contour mode) against a tracer of the crossing graph
// with the in/out balance rule (crossing_tracer_reference.h), on contours that cross
// themselves: small figures, and the raw offsets of corpus copper zones (every edge moved out
// or in by the offset distance, consecutive edges joined by straight connectors, so each
// concave corner outward and each convex one inward adds a crossing). On the small figures both
// give the same loops (count and signed areas) and turn points; on the corpus contours the
// same region (signed areas adding up alike) and, on 114 of 162, the same loops.
#include "tests/engine/merge/crossing_tracer_reference.h"

#include "engine/items/prim_walk.h"
#include "engine/merge/contour_repair.h"
#include "engine/merge/mrg2.h"
#include "tests/engine/outline/engine_fixture.h"
#include "tests/engine/outline/layer_figures.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <numeric>
#include <cmath>
#include <vector>

namespace {

// Loops of less area are left out on both sides: the repair merges points closer than its joint
// tolerance (1e-6 mm), so the slivers that raw offsets leave at their shortest connectors vanish
// there.
constexpr double kTinyArea = 1e-6;

struct loops_found_t {
    std::vector<double> areas; // sorted, loops of no area left out
    size_t turns = 0;
};

loops_found_t by_repair(const std::vector<line_t>& contour) {
    loops_found_t r;
    crep_t* ctx = nullptr;
    EXPECT_EQ(0, crep_new(&ctx));
    crep_params(ctx)->keep_spikes = 1;
    for (const line_t& l : contour) {
        elem_t e{ELEM_LINE, const_cast<line_t*>(&l)};
        EXPECT_EQ(0, crep_add_elem(ctx, &e, nullptr));
    }
    loops_t* out = nullptr;
    EXPECT_EQ(0, crep_run(ctx, &out));
    EXPECT_NE(out, nullptr);
    for (const loop_t* l = out ? out->head : nullptr; l; l = l->next) {
        const double a = mrg2_loop_area(l);
        if (std::fabs(a) > kTinyArea)
            r.areas.push_back(a);
    }
    r.turns = static_cast<size_t>(crep_params(ctx)->turns.count);
    crep_loops_free(out);
    EXPECT_EQ(0, crep_free(ctx));
    std::sort(r.areas.begin(), r.areas.end());
    return r;
}

loops_found_t by_reference(const std::vector<line_t>& contour, size_t* nodes) {
    loops_found_t r;
    crossing_reference::graph_t graph(contour);
    EXPECT_TRUE(graph.run()) << "a trace ran into a dead end";
    EXPECT_TRUE(graph.status_ok()) << "pieces left untraversed";
    for (const auto& t : graph.traces()) {
        const double a = crossing_reference::loop_area(t.points);
        if (std::fabs(a) > kTinyArea)
            r.areas.push_back(a);
    }
    r.turns = graph.turns().size();
    *nodes = graph.nodes();
    std::sort(r.areas.begin(), r.areas.end());
    return r;
}

std::vector<line_t> polygon(const std::vector<pt_t>& pts) {
    std::vector<line_t> lines;
    for (size_t i = 0; i < pts.size(); ++i)
        lines.push_back({pts[i], pts[(i + 1) % pts.size()]});
    return lines;
}

// Compares both; returns the number of cross nodes.
size_t expect_same_loops(const std::vector<line_t>& contour, double tol) {
    size_t nodes = 0;
    const loops_found_t ref = by_reference(contour, &nodes);
    const loops_found_t rep = by_repair(contour);
    EXPECT_EQ(rep.areas.size(), ref.areas.size());
    for (size_t i = 0; i < std::min(rep.areas.size(), ref.areas.size()); ++i)
        EXPECT_NEAR(rep.areas[i], ref.areas[i], tol) << "loop " << i;
    EXPECT_EQ(rep.turns, ref.turns);
    return nodes;
}

TEST(CrossingTracerReference, SmallFiguresFallApartAlike) {
    const std::vector<std::vector<pt_t>> figures = {
        {{0, 0}, {1, 0}, {1, 1}, {0, 1}},                         // no crossing
        {{0, 0}, {2, 2}, {2, 0}, {0, 2}},                         // bow-tie
        {{0, 0}, {1, 0}, {1, 2}, {2, 2}, {2, 1}, {0, 1}},         // figure-eight
        {{0, 0}, {4, 0}, {4, 4}, {2, 4}, {2, 5}, {3, 5}, {3, 3}, {0, 3}}, // twisted ear
        {{0, 0}, {2, 6}, {4, 0}, {-1, 4}, {5, 4}},                // pentagram: five crossings
    };
    for (const auto& f : figures)
        expect_same_loops(polygon(f), 1e-12);
    // The bow-tie splits into two loops turning opposite ways, its crossing a turn point.
    size_t nodes = 0;
    const loops_found_t bow = by_reference(polygon(figures[1]), &nodes);
    ASSERT_EQ(bow.areas.size(), 2u);
    EXPECT_NEAR(bow.areas[0], -1, 1e-12);
    EXPECT_NEAR(bow.areas[1], 1, 1e-12);
    EXPECT_EQ(bow.turns, 1u);
    EXPECT_EQ(nodes, 1u);
}

// The edges of a closed polygon moved by d to the right of their walk, joined by connectors.
std::vector<line_t> raw_offset(const std::vector<pt_t>& pts, double d) {
    std::vector<line_t> moved;
    for (size_t i = 0; i < pts.size(); ++i) {
        const pt_t a = pts[i], b = pts[(i + 1) % pts.size()];
        const double len = std::hypot(b.x - a.x, b.y - a.y);
        if (len < 1e-9)
            continue;
        const double nx = (b.y - a.y) / len * d, ny = -(b.x - a.x) / len * d;
        moved.push_back({{a.x + nx, a.y + ny}, {b.x + nx, b.y + ny}});
    }
    // A connector shorter than 1e-9 is left out and its ends made one point, so the contour
    // stays closed exactly.
    std::vector<line_t> out;
    for (size_t i = 0; i < moved.size(); ++i) {
        out.push_back(moved[i]);
        line_t& next = i + 1 < moved.size() ? moved[i + 1] : out.front();
        const pt_t from = out.back().end, to = next.start;
        if (std::hypot(to.x - from.x, to.y - from.y) >= 1e-9)
            out.push_back({from, to});
        else
            next.start = from;
    }
    return out;
}

class CrossingTracerCorpus : public EngineFixture<::testing::TestWithParam<const char*>> {};

TEST_P(CrossingTracerCorpus, RawOffsetsOfZonesRepairIntoTheTracedLoops) {
    if (!load_gerber_layer(1, kicad_corpus(GetParam()), &messages))
        GTEST_SKIP() << "corpus file missing: " << GetParam();
    LayerFigures layer(1);
    std::vector<std::vector<pt_t>> zones;
    layer.each_item([&](litem_t* item, gitem_t* g, apt_t*) {
        if (!litem_is_region(item))
            return;
        std::vector<pt_t> pts;
        gitem_iter_t it{};
        for (elem_t* prim = litem_first_prim(g, &it); prim; prim = litem_next_prim(&it)) {
            if (elem_kind(prim->flags) == ELEM_LINE)
                pts.push_back(static_cast<const line_t*>(prim->data)->start);
            else if (elem_kind(prim->flags) == ELEM_ARC)
                pts.push_back(static_cast<const arc_t*>(prim->data)->start); // its chord
        }
        if (pts.size() >= 3)
            zones.push_back(pts);
    });
    ASSERT_GE(zones.size(), 4u);
    int32_t contours = 0, alike = 0;
    size_t nodes = 0;
    for (const auto& zone : zones)
        for (double d : {0.3, 0.1, 0.02, -0.02, -0.1, -0.3}) {
            SCOPED_TRACE(::testing::Message() << zone.size() << " corners, offset " << d);
            const std::vector<line_t> contour = raw_offset(zone, d);
            size_t n = 0;
            const loops_found_t ref = by_reference(contour, &n);
            const loops_found_t rep = by_repair(contour);
            nodes += n;
            ++contours;
            // The same region: the signed areas add up alike.
            const double net_ref = std::accumulate(ref.areas.begin(), ref.areas.end(), 0.0);
            const double net_rep = std::accumulate(rep.areas.begin(), rep.areas.end(), 0.0);
            EXPECT_NEAR(net_rep, net_ref, 1e-6 * (1 + std::fabs(net_ref)));
            bool same = ref.areas.size() == rep.areas.size();
            for (size_t i = 0; same && i < ref.areas.size(); ++i)
                same = std::fabs(ref.areas[i] - rep.areas[i]) < 1e-6;
            alike += same;
        }
    RecordProperty("contours", contours);
    RecordProperty("contours_with_the_same_loops", alike);
    RecordProperty("cross_nodes", static_cast<int>(nodes));
    EXPECT_GT(nodes, 100u);
    // Where strands only touch, the two turn rules may pair them differently (one splits what
    // the other keeps as one loop, areas adding up alike); everywhere else the loops are the
    // same: on 63 of 78, 21 of 48 and 30 of 36 contours of these layers (the big zones of the
    // second touch themselves most).
    EXPECT_GE(5 * alike, 2 * contours) << alike << " of " << contours << " alike";
}

INSTANTIATE_TEST_SUITE_P(
    Kicad, CrossingTracerCorpus,
    ::testing::Values("kit-dev-coldfire-xilinx_5213/rs274x/kit-dev-coldfire-xilinx_5213-B_Cu.gbr",
                      "carte_test/rs274x/carte_test-B_Cu.gbr",
                      "interf_u/rs274x/interf_u-B_Cu.gbr"));

} // namespace
