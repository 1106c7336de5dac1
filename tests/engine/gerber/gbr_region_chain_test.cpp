// Region chains handed to the layer builder as loops of the builder's segment pool, as the
// reader collects them (their segments moved into the contour, runs of joined lines at once),
// as loops of the heap (copied, since only the pool's own segments can move) and as path objects
// (each primitive added on its own): all three store the same region items.

#include "engine/commands/commands.h"
#include "engine/element/elem_copy.h"
#include "engine/element/elem_new.h"
#include "engine/element/ipath.h"
#include "engine/element/loop.h"
#include "engine/element/seg_pool.h"
#include "engine/gerber/gbr_build.h"
#include "engine/gerber/rs_ctx.h"
#include "engine/items/gitem.h"
#include "engine/items/gitem_loops.h"
#include "engine/layers/layer_contours.h"
#include "engine/layers/layer_items.h"
#include "engine/layers/layer_shapes.h"
#include "engine/layers/layer_table.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// One element of a chain: a line from a to b, an arc from a to b about c (dir -1 clockwise),
// or a point at a.
struct piece_t {
    char kind; // 'L', 'A' or 'P'
    pt_t a;
    pt_t b;
    pt_t c;
    int32_t dir;
};

piece_t line(double x0, double y0, double x1, double y1) {
    return {'L', {x0, y0}, {x1, y1}, {}, 0};
}

using chain_t = std::vector<piece_t>;

// The chain as a loop whose segments come from the pool (null: the heap).
void fill_loop(const chain_t& chain, seg_pool_t* pool, loop_t* loop) {
    ASSERT_EQ(loop_init(loop), 0);
    for (const piece_t& p : chain) {
        elem_t e{};
        if (p.kind == 'L')
            ASSERT_EQ(elem_set_line(&e, p.a.x, p.a.y, p.b.x, p.b.y), 0);
        else if (p.kind == 'A')
            ASSERT_EQ(elem_set_arc_cse(&e, p.a, p.b, p.c, p.dir), 0);
        else
            ASSERT_EQ(elem_set_point(&e, p.a.x, p.a.y), 0);
        ASSERT_EQ(seg_pool_add(pool, loop, &e, nullptr), 0);
        elem_free_data(e.flags, e.data);
    }
}

// The stored items of the layer, each as its code, D code and compact path steps.
std::vector<std::string> items_of(layer_t* layer) {
    std::vector<std::string> out;
    for (lshape_t* s = lshape_first_live(&layer->shapes); s; s = lshape_next_live(s))
        for (litem_t* it = lshape_first(s); it; it = litem_next(it)) {
            std::string text = std::to_string(it->item.code) + " D" + std::to_string(it->dcode);
            if (gitem_kind(it->item.code) == GI_IPATH && it->item.data) {
                const auto* path = static_cast<const ipath_t*>(it->item.data);
                for (int32_t k = 0; k < path->count; ++k) {
                    text += " " + std::to_string(path->steps[k].code & 0xFFFF) + ":";
                    for (int32_t v = 0; v < ipath_step_nvalues(&path->steps[k]); ++v)
                        text += std::to_string(path->steps[k].values[v]) + ",";
                }
            }
            out.push_back(text);
        }
    return out;
}

// How a chain reaches the builder.
enum class handed_t { pool_loop, heap_loop, path_object };

// Builds a region on a new layer from the chains, handed over as `how` says, and gives the items
// it stored.
std::vector<std::string> region_of(int32_t number, const std::vector<chain_t>& chains,
                                   handed_t how) {
    layer_t* layer = nullptr;
    EXPECT_EQ(layer_get_or_new(number, &layer), 0);
    if (!layer)
        return {};
    gbr_build_t build;
    EXPECT_EQ(gbr_build_init(&build, nullptr, layer, layer_aptset(layer)), 0);
    EXPECT_EQ(gbr_build_root(&build), 0);
    // The reader's context, collecting into the builder's pool as the load sets it up.
    rs_ctx_t reader{};
    EXPECT_EQ(rs_ctx_init_inplace(&reader), 0);
    reader.region.pool = &build.pool;
    seg_pool_t* pool = how == handed_t::pool_loop ? &build.pool : nullptr;
    gbr_region_start(&build);
    for (const chain_t& chain : chains) {
        loop_t loop;
        fill_loop(chain, pool, &loop);
        rs_sink_rec_t rec{
            how == handed_t::pool_loop ? &reader : nullptr, 10, nullptr, nullptr, &build, nullptr};
        if (how != handed_t::path_object) {
            rec.contour = &loop;
            gbr_build_region_loop_hook(&rec);
        } else {
            gitem_t object;
            EXPECT_EQ(gitem_from_loop(&object, &loop), 0);
            rec.object = &object;
            gbr_build_plot_hook(&rec);
            gitem_clear(&object);
        }
        seg_pool_give_loop(pool, &loop);
    }
    gbr_region_end(&build);
    std::vector<std::string> items = items_of(layer);
    rs_ctx_release(&reader);
    gbr_build_term(&build);
    return items;
}

struct case_t {
    const char* what;
    std::vector<chain_t> chains;
};

TEST(GerberRegionChain, LoopsStoreWhatPathObjectsStore) {
    const std::vector<case_t> cases = {
        {"a closed square", {{line(0, 0, 1, 0), line(1, 0, 1, 1), line(1, 1, 0, 1), line(0, 1, 0, 0)}}},
        {"a gap in the chain starts a new contour",
         {{line(0, 0, 1, 0), line(1, 0, 1, 1), line(1, 1, 0, 0), line(5, 5, 6, 5), line(6, 5, 5, 6),
           line(5, 6, 5, 5)}}},
        {"a line of no length in the run",
         {{line(0, 0, 2, 0), line(2, 0, 2, 0), line(2, 0, 2, 2), line(2, 2, 0, 0)}}},
        {"a point in the run", {{line(0, 0, 2, 0), {'P', {2, 0}, {}, {}, 0}, line(2, 0, 2, 2),
                                 line(2, 2, 0, 0)}}},
        {"an arc between runs",
         {{line(0, 0, 2, 0), {'A', {2, 0}, {0, 2}, {0, 0}, 1}, line(0, 2, 0, 0)}}},
        {"joins off the grid by less than a micrometre",
         {{line(0, 0, 1.0000004, 0), line(1.0000001, 0.0000003, 1, 1), line(1, 1, 0.0000004, 0)}}},
        {"a second chain continues the open contour",
         {{line(0, 0, 3, 0), line(3, 0, 3, 3)}, {line(3, 3, 0, 3), line(0, 3, 0, 0)}}},
        {"a second chain starts elsewhere",
         {{line(0, 0, 3, 0), line(3, 0, 3, 3)}, {line(7, 7, 8, 7), line(8, 7, 7, 8)}}},
        {"a clockwise contour", {{line(0, 0, 0, 1), line(0, 1, 1, 1), line(1, 1, 0, 0)}}},
    };
    ASSERT_EQ(engine_init(), 0);
    int32_t number = 20;
    for (const case_t& c : cases) {
        const std::vector<std::string> moved = region_of(number++, c.chains, handed_t::pool_loop);
        const std::vector<std::string> copied = region_of(number++, c.chains, handed_t::heap_loop);
        const std::vector<std::string> added = region_of(number++, c.chains, handed_t::path_object);
        EXPECT_FALSE(moved.empty()) << c.what;
        EXPECT_EQ(moved, added) << c.what;
        EXPECT_EQ(copied, added) << c.what;
    }
    engine_term();
}

} // namespace
