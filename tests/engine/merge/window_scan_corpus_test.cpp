// The window scan's stroke road against the graph merge of the stroke outlines (the road the
// engine takes for every other input) on corpus copper layers: consecutive round-aperture
// tracks and flashes taken a few at a time, the outer outline of their union traced on the window scan and
// the largest loop of the graph merge bound the same area within half a grid step along the
// boundary.

#include "engine/element/apt_record.h"
#include "engine/element/elem_box.h"
#include "engine/element/elem_copy.h"
#include "engine/element/elem_ends.h"
#include "engine/element/loop_geom.h"
#include "engine/items/prim_walk.h"
#include "engine/kernel/aperture_outline.h"
#include "engine/layers/array_records.h"
#include "engine/layers/layer_aptset.h"
#include "engine/layers/layer_forms.h"
#include "engine/layers/layer_items.h"
#include "engine/layers/layer_table.h"
#include "engine/merge/mrg2.h"
#include "engine/merge/mrg2_strokes.h"
#include "tests/engine/outline/engine_fixture.h"
#include "tests/engine/outline/layer_figures.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

namespace {

struct stroke_t {
    elem_t elem; // own copy
    apt_t apt;
};

// The layer's tracks (lines and arcs) and flashes of round apertures wide enough for the
// window scan.
std::vector<stroke_t> layer_strokes(int32_t layer) {
    std::vector<stroke_t> out;
    LayerFigures figures(layer);
    figures.each_drawn([&](gitem_t* g, apt_t* apt) {
        if (apt->type != APT_ROUND || apt->size[0] <= 0.020001)
            return;
        gitem_iter_t it{};
        for (elem_t* prim = litem_first_prim(g, &it); prim; prim = litem_next_prim(&it))
            if (elem_kind(prim->flags) == ELEM_LINE || elem_kind(prim->flags) == ELEM_ARC ||
                elem_kind(prim->flags) == ELEM_POINT) {
                stroke_t s{{}, *apt};
                EXPECT_EQ(0, elem_copy(prim->flags, prim->data, &s.elem));
                s.apt.name = s.apt.shape_name = nullptr;
                out.push_back(s);
            }
    });
    return out;
}

double box_area(const loop_t* l) {
    box_t b{};
    if (loop_box(l, &b) != 0)
        return -1;
    return (b.xmax - b.xmin) * (b.ymax - b.ymin);
}

// The outer loop of the graph merge that the window scan traced: the counter-clockwise loop
// of the largest box (components of equal boxes are told apart by the box's corner).
const loop_t* matching_outer(const loops_t* loops, const loop_t* traced) {
    box_t want{};
    if (loop_box(traced, &want) != 0)
        return nullptr;
    const loop_t* best = nullptr;
    double best_gap = 1e300;
    for (const loop_t* l = loops->head; l; l = l->next) {
        box_t b{};
        if (mrg2_loop_area(l) <= 0 || loop_box(l, &b) != 0)
            continue;
        double gap = std::fabs(b.xmin - want.xmin) + std::fabs(b.ymin - want.ymin) +
                     std::fabs(b.xmax - want.xmax) + std::fabs(b.ymax - want.ymax);
        if (gap < best_gap) {
            best = l;
            best_gap = gap;
        }
    }
    return best;
}

double largest_box(const loops_t* loops) {
    double best = 0;
    for (const loop_t* l = loops->head; l; l = l->next)
        best = std::fmax(best, box_area(l));
    return best;
}

void compare_groups(std::vector<stroke_t>& strokes, size_t group);

class WindowScanCorpus : public EngineFixture<::testing::TestWithParam<const char*>> {};

TEST_P(WindowScanCorpus, StrokesGiveTheOuterOutlineOfTheGraphMerge) {
    if (!load_gerber_layer(1, kicad_corpus(GetParam()), &messages))
        GTEST_SKIP() << "corpus file missing: " << GetParam();
    layer_t* layer = nullptr;
    ASSERT_EQ(0, layer_find(1, &layer));
    std::vector<stroke_t> strokes = layer_strokes(1);
    ASSERT_GT(strokes.size(), 50u);
    for (size_t group : {size_t{4}, size_t{40}})
        compare_groups(strokes, group);
    for (stroke_t& s : strokes)
        elem_free_data(s.elem.flags, s.elem.data);
}

// Consecutive strokes `group` at a time through both roads.
void compare_groups(std::vector<stroke_t>& strokes, size_t group) {
    int32_t compared = 0;
    double worst = 0;
    double total_area = 0;
    for (size_t first = 0; first + group <= strokes.size() && compared < 200; first += group) {
        // Groups whose tracks spread over more than 100 mm take the outlines' road.
        box_t span{1e300, 1e300, -1e300, -1e300};
        for (size_t i = first; i < first + group; ++i) {
            box_t b{};
            ASSERT_EQ(0, elem_box(strokes[i].elem.flags, strokes[i].elem.data, &b));
            span.xmin = std::fmin(span.xmin, b.xmin);
            span.ymin = std::fmin(span.ymin, b.ymin);
            span.xmax = std::fmax(span.xmax, b.xmax);
            span.ymax = std::fmax(span.ymax, b.ymax);
        }
        if (span.xmax - span.xmin > 100 || span.ymax - span.ymin > 100)
            continue;
        mrg2_t scan{}, graph{};
        ASSERT_EQ(0, mrg2_init(&scan));
        ASSERT_EQ(0, mrg2_init(&graph));
        for (size_t i = first; i < first + group; ++i) {
            elem_t e = strokes[i].elem;
            ASSERT_EQ(0, mrg2_add_elem_stroke(&scan, &e, &strokes[i].apt, 0));
            int32_t n = 0;
            elem_t* outline = nullptr;
            ASSERT_EQ(0, geo_apt_outline(&e, &strokes[i].apt, &n, &outline));
            loop_t figure{};
            ASSERT_EQ(0, loop_init(&figure));
            for (int32_t j = 0; j < n; ++j)
                ASSERT_EQ(0, loop_add_seg(&figure, &outline[j], nullptr));
            ASSERT_EQ(0, mrg2_add_loop(&graph, &figure, loop_orient(&figure) < 0));
            EXPECT_EQ(0, loop_clear(&figure));
        }
        ASSERT_EQ(0, mrg2_run(&scan));
        ASSERT_EQ(0, mrg2_run(&graph));
        ASSERT_EQ(scan.results.count, 1) << "strokes from " << first;
        // The traced loop is the one of the largest box, and it bounds what the graph merge's
        // loop of that component bounds.
        const loop_t* outer = matching_outer(&graph.results, scan.results.head);
        ASSERT_NE(outer, nullptr);
        EXPECT_NEAR(box_area(scan.results.head), largest_box(&graph.results), 0.01)
            << "strokes from " << first;
        double perimeter = 0;
        ASSERT_EQ(0, loop_length(outer, &perimeter));
        double traced = std::fabs(mrg2_loop_area(scan.results.head));
        double exact = std::fabs(mrg2_loop_area(outer));
        EXPECT_NEAR(traced, exact, perimeter * 0.005) << "strokes from " << first;
        pt_t a{}, b{};
        ASSERT_EQ(0, loop_ends(scan.results.head, &a, &b));
        EXPECT_LT(std::hypot(a.x - b.x, a.y - b.y), 1e-6) << "closed, strokes from " << first;
        worst = std::fmax(worst, std::fabs(traced - exact) / perimeter);
        total_area += exact;
        ++compared;
        mrg2_term(&scan);
        mrg2_term(&graph);
    }
    EXPECT_GT(compared, 5);
    std::printf("%d groups of %zu strokes, outer outlines of %.4f mm2: largest area difference "
                "%.7f mm2 per mm of outline\n",
                compared, group, total_area, worst);
}

INSTANTIATE_TEST_SUITE_P(
    KiCad, WindowScanCorpus,
    ::testing::Values("kit-dev-coldfire-xilinx_5213/rs274x/kit-dev-coldfire-xilinx_5213-F_Cu.gbr",
                      "pic_programmer/rs274x/pic_programmer-B_Cu.gbr"));

} // namespace
