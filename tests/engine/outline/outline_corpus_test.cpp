// Copper layers of the corpus's KiCad boards outlined through the engine: the outline has one
// island per connected copper group, and the contour offset by 0.1 mm keeps that distance from
// the copper (measured by the kernel's distances on samples, the pairs found by the box sweep).
#include "engine/base/messages.h"
#include "engine/commands/commands.h"
#include "engine/element/elem_copy.h"
#include "engine/element/elem_move.h"
#include "engine/element/element_distance.h"
#include "engine/items/prim_walk.h"
#include "engine/kernel/aperture_clearance.h"
#include "engine/kernel/aperture_outline.h"
#include "engine/kernel/box_sweep.h"
#include "engine/kernel/shape.h"
#include "engine/layers/array_flags.h"
#include "engine/layers/layer_aptset.h"
#include "engine/layers/layer_arrays.h"
#include "engine/layers/layer_items.h"
#include "engine/layers/layer_table.h"
#include "engine/merge/shape_merge.h"
#include "tests/engine/outline/engine_fixture.h"
#include "usrcl/geometric2/arc_sweep.h"

#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <numeric>
#include <string>
#include <vector>

namespace {

// Lengths here are in mm. The distance check allows two steps of GRID, so a sample counts as too
// near only below 0.1 - 2 * 0.002 = 0.096.
constexpr double GRID = 0.002;
constexpr double OFFSET = 0.1;
// Points taken along each arc of a region contour.
constexpr int kArcSamples = 16;

// The copper items of a layer: each primitive with its aperture (own copies).
struct CopperItem {
    elem_t elem;
    // Borrowed from the layer, unlike elem, so the layer must stay loaded for as long as the items
    // are in use.
    const apt_t* apt;
};

// Collects the items array by array and leaves out clear arrays, so copper_groups and
// copper_distances see dark copper only. If the layer or its root group is not found, the result
// is empty and the caller has to check for that.
std::vector<CopperItem> copper_of(int32_t number) {
    std::vector<CopperItem> items;
    layer_t* layer = nullptr;
    EXPECT_EQ(0, layer_find(number, &layer));
    if (!layer || !layer_root_group(layer))
        return items;
    for (arr_t* a = layer_root_group(layer)->head; a; a = a->next) {
        if (!a->shape || arr_is_clear(a))
            continue;
        for (litem_t* item = lshape_first(a->shape); item; item = litem_next(item)) {
            apt_t* apt = nullptr;
            EXPECT_EQ(0, lshape_apt_of_item(a->shape, item, &apt));
            // Items with no aperture, or with one of practically zero size, draw no copper that
            // could be grouped or measured.
            if (!apt || apt->size[0] <= 1e-6)
                continue;
            gitem_iter_t it{};
            for (elem_t* e = litem_first_prim(&item->item, &it); e; e = litem_next_prim(&it)) {
                CopperItem c{};
                // Only a successful copy enters the list, so each entry owns the element data that
                // free_items later releases.
                if (elem_copy(e->flags, e->data, &c.elem) == 0) {
                    c.apt = apt;
                    items.push_back(c);
                }
            }
        }
    }
    return items;
}

// Releases the element data but not the apertures. The entries stay in the vector with dangling
// data pointers, so this has to be the last use of the list.
void free_items(std::vector<CopperItem>* items) {
    for (CopperItem& c : *items)
        elem_free_data(c.elem.flags, c.elem.data);
}

// Connected groups of copper items: pairs found by the sweep, joined when they touch.
int32_t copper_groups(const std::vector<CopperItem>& items) {
    struct ctx_t {
        const std::vector<CopperItem>* items;
        std::vector<int32_t> parent;
        // Follows parents up to the root and shortens the path on the way. With the chain 0 -> 1
        // -> 2 -> 3, find(0) points 0 at 2, steps to 2, finds 3 and returns it.
        int32_t find(int32_t i) {
            while (parent[static_cast<size_t>(i)] != i)
                i = parent[static_cast<size_t>(i)] =
                    parent[static_cast<size_t>(parent[static_cast<size_t>(i)])];
            return i;
        }
    } ctx{&items, std::vector<int32_t>(items.size())};
    // Each item starts as its own root. A root is recognised by being its own parent, which both
    // find and the final count rely on.
    std::iota(ctx.parent.begin(), ctx.parent.end(), 0);
    sweep_t f{};
    EXPECT_EQ(0, sweep_init(&f));
    f.user = &ctx;
    // The joining happens in the filter itself and no action is set. The 1 returned for each pair
    // is the same value copper_distances returns for pairs it does not want measured.
    f.filter = [](void* user, sweep_item_t* a, sweep_item_t* b) -> int32_t {
        auto* c = static_cast<ctx_t*>(user);
        const CopperItem& ia = (*c->items)[static_cast<size_t>(a->id)];
        const CopperItem& ib = (*c->items)[static_cast<size_t>(b->id)];
        double gap = 1;
        // The gap is read only if the call succeeded. Up to 1e-6 counts as touching, which absorbs
        // rounding between abutting tracks. Two items already in one group have the same root, and
        // the assignment then changes nothing.
        if (elem_clearance_value(&ia.elem, ia.apt, &ib.elem, ib.apt, &gap) == 0 && gap <= 1e-6)
            c->parent[static_cast<size_t>(c->find(a->id))] = c->find(b->id);
        return 1;
    };
    // The id given to the sweep is the index in items, because the filter uses it to index both
    // items and parent.
    for (size_t i = 0; i < items.size(); ++i)
        EXPECT_EQ(
            0, sweep_add_apt(&f, static_cast<int32_t>(i), &items[i].elem, items[i].apt, nullptr));
    EXPECT_EQ(0, sweep_run(&f));
    EXPECT_EQ(0, sweep_clear(&f));
    int32_t groups = 0;
    // Each group has exactly one root, so counting roots counts groups. Five items with 0-1 and
    // 1-2 joined leave the roots 2, 3 and 4, which makes three groups.
    for (size_t i = 0; i < items.size(); ++i)
        groups += ctx.find(static_cast<int32_t>(i)) == static_cast<int32_t>(i) ? 1 : 0;
    return groups;
}

// Points along the region contours of a layer, with the number of dark regions.
std::vector<pt_t> contour_samples(int32_t number, int32_t* dark) {
    // Samples the contours of dark and clear regions alike, so the edges of holes are checked for
    // distance too, while only regions in dark arrays are added to the count.
    std::vector<pt_t> pts;
    *dark = 0;
    layer_t* layer = nullptr;
    EXPECT_EQ(0, layer_find(number, &layer));
    if (!layer || !layer_root_group(layer))
        return pts;
    for (arr_t* a = layer_root_group(layer)->head; a; a = a->next) {
        if (!a->shape)
            continue;
        for (litem_t* item = lshape_first(a->shape); item; item = litem_next(item)) {
            if (!litem_is_region(item))
                continue;
            *dark += arr_is_clear(a) ? 0 : 1;
            gitem_iter_t it{};
            for (elem_t* e = litem_first_prim(&item->item, &it); e; e = litem_next_prim(&it)) {
                if (elem_kind(e->flags) == ELEM_LINE) {
                    const auto* l = static_cast<const line_t*>(e->data);
                    // Keeps the spacing below 0.05 mm. A line of 0.12 mm gives n = 1 + 2 = 3 and
                    // points at 0, 0.04 and 0.08. The end point is left out, and a line of no
                    // length still gives its start.
                    int32_t n =
                        1 + static_cast<int32_t>(
                                std::hypot(l->end.x - l->start.x, l->end.y - l->start.y) / 0.05);
                    for (int32_t k = 0; k < n; ++k)
                        pts.push_back({l->start.x + (l->end.x - l->start.x) * k / n,
                                       l->start.y + (l->end.y - l->start.y) * k / n});
                } else if (elem_kind(e->flags) == ELEM_ARC) {
                    const auto* c = static_cast<const arc_t*>(e->data);
                    double s = std::atan2(c->start.y - c->centre.y, c->start.x - c->centre.x);
                    double t = std::atan2(c->end.y - c->centre.y, c->end.x - c->centre.x);
                    // The difference of two atan2 angles can come out negative: an arc turning
                    // counter-clockwise from 170 to -170 degrees gives -340 although it turns by
                    // 20. The sweep is therefore normalised as a positive turn first, and its sign
                    // is put back from dir in the call below.
                    const double sweep =
                        usrcl::geometric::whole_turn_sweep(c->dir > 0 ? t - s : s - t, 1e-12);
                    usrcl::geometric::for_each_chord_end(
                        c->centre.x, c->centre.y, c->radius, s, c->dir > 0 ? sweep : -sweep,
                        kArcSamples, 0, kArcSamples - 1, [&pts](int, double x, double y) {
                            pts.push_back({x, y});
                        });
                }
            }
        }
    }
    return pts;
}

// The smallest distance from each sample to the copper's outlines (pairs within 0.15 mm only).
std::vector<double> copper_distances(const std::vector<CopperItem>& items,
                                     const std::vector<pt_t>& samples) {
    // A sample that no copper comes near keeps 1e9, which the test reads as far enough away.
    std::vector<double> best(samples.size(), 1e9);
    // Holds copies it owns. The list is filled completely before the sweep takes addresses of its
    // entries, since a later push_back could move them.
    std::vector<elem_t> outlines;
    for (const CopperItem& c : items) {
        if (c.apt->type == 9 && c.apt->shape && elem_kind(c.elem.flags) == ELEM_POINT) {
            // A custom aperture's copper is its merged contour at the flash point.
            loops_t* merged = nullptr;
            EXPECT_EQ(0, merge_shape_loops_always(c.apt->shape, &merged));
            const pt_t* at = static_cast<const pt_t*>(c.elem.data);
            for (loop_t* l = merged ? merged->head : nullptr; l; l = l->next)
                for (seg_t* s = l->head; s; s = s->next) {
                    // The contour belongs to the merge result, which is freed below, and is placed
                    // relative to the flash point. Hence each segment is copied first and the copy
                    // is moved.
                    elem_t copy{};
                    if (elem_copy(s->elem->flags, s->elem->data, &copy) != 0)
                        continue;
                    elem_move(&copy, at->x, at->y);
                    outlines.push_back(copy);
                }
            merge_shape_loops_free(merged);
            continue;
        }
        int32_t count = 0;
        elem_t* parts = nullptr;
        if (geo_apt_outline(&c.elem, c.apt, &count, &parts) != 0 || !parts)
            continue;
        for (int32_t i = 0; i < count; ++i) {
            elem_t copy{};
            if (elem_copy(parts[i].flags, parts[i].data, &copy) == 0)
                outlines.push_back(copy);
        }
    }
    sweep_t f{};
    EXPECT_EQ(0, sweep_init(&f));
    f.user = &best;
    // Copper outlines all carry the id -1 and samples their index from 0 up, so the sign tells
    // them apart. Only pairs of one sample and one outline go on to the action.
    f.filter = [](void*, sweep_item_t* a, sweep_item_t* b) -> int32_t {
        return (a->id < 0) != (b->id < 0) ? 0 : 1;
    };
    // The sweep may deliver the two in either order, so the sign of the id decides which is the
    // sample before its slot is looked up.
    f.action = [](void* user, sweep_item_t* a, sweep_item_t* b) -> int32_t {
        sweep_item_t* sample = a->id >= 0 ? a : b;
        sweep_item_t* copper = a->id >= 0 ? b : a;
        double d = 0;
        if (qvsct_distance(sample->elem.flags, sample->elem.data, copper->elem.flags,
                           copper->elem.data, &d) == 0) {
            double& slot =
                (*static_cast<std::vector<double>*>(user))[static_cast<size_t>(sample->id)];
            slot = std::fmin(slot, d);
        }
        return 0;
    };
    // Only the copper boxes are grown. The reach has to stay above the 0.096 threshold of the
    // test, or a sample that is too near could go unpaired, keep 1e9 and pass.
    for (const elem_t& e : outlines)
        EXPECT_EQ(0, sweep_add_grown(&f, -1, &e, 0.3, nullptr));
    for (size_t i = 0; i < samples.size(); ++i)
        EXPECT_EQ(
            0, sweep_add_point(&f, static_cast<int32_t>(i), samples[i].x, samples[i].y, nullptr));
    EXPECT_EQ(0, sweep_run(&f));
    EXPECT_EQ(0, sweep_clear(&f));
    // Freed only after the sweep has run and been cleared, because the action reads the data of
    // these elements.
    for (elem_t& e : outlines)
        elem_free_data(e.flags, e.data);
    return best;
}

class OutlineCorpus : public EngineFixture<::testing::TestWithParam<const char*>> {
protected:
    int32_t outline(double offset_distance, int32_t target) {
        return outline_plain(GRID, offset_distance, target, &messages);
    }
};

// Layer 1 holds the board's copper, layer 2 receives the plain outline and layer 3 the offset one,
// so neither result disturbs the copper it is compared with.
TEST_P(OutlineCorpus, IslandsAreCopperGroupsAndTheOffsetKeepsItsDistance) {
    if (!load_gerber_layer(1, kicad_corpus(GetParam()), &messages))
        GTEST_SKIP() << "corpus file missing: " << GetParam();
    std::vector<CopperItem> copper = copper_of(1);
    ASSERT_FALSE(copper.empty());

    ASSERT_EQ(outline(0.0, 2), 0);
    int32_t islands = 0;
    // The samples are not needed here, only the count of dark regions. Holes lie in clear arrays
    // and do not add to it.
    contour_samples(2, &islands);
    EXPECT_EQ(islands, copper_groups(copper));

    ASSERT_EQ(outline(OFFSET, 3), 0);
    int32_t dark = 0;
    std::vector<pt_t> samples = contour_samples(3, &dark);
    // Without this, an empty contour would leave near at 0 and the test would pass with nothing
    // measured.
    ASSERT_GT(samples.size(), 100u);
    std::vector<double> d = copper_distances(copper, samples);
    int32_t near = 0;
    double worst = 1e9;
    for (double v : d) {
        worst = std::fmin(worst, v);
        // The check is one-sided: 0.097 passes and 0.095 counts as too near, while a contour lying
        // too far out is not counted.
        near += v < OFFSET - 2 * GRID ? 1 : 0;
    }
    EXPECT_EQ(near, 0) << "nearest sample " << worst << " mm from the copper";
    free_items(&copper);
}

INSTANTIATE_TEST_SUITE_P(KiCad, OutlineCorpus,
                         ::testing::Values("ecc83-pp/rs274x/ecc83-pp-F_Cu.gbr",
                                           "complex_hierarchy/rs274x/complex_hierarchy-F_Cu.gbr",
                                           "sonde_xilinx/rs274x/sonde xilinx-F_Cu.gbr",
                                           "carte_test/rs274x/carte_test-F_Cu.gbr"));

} // namespace
