// The loop command over a layer's shapes.

#include "engine/loops/loop_command.h"

#include "engine/base/memory.h"
#include "engine/base/message_files.h"
#include "engine/base/progress.h"
#include "engine/base/status.h"
#include "engine/base/string_list.h"
#include "engine/base/strings.h"
#include "engine/base/switches.h"
#include "engine/element/loop_geom.h"
#include "engine/items/gitem_outline.h"
#include "engine/items/prim_walk.h"
#include "engine/layers/apt_list.h"
#include "engine/layers/array_flags.h"
#include "engine/layers/array_walk.h"
#include "engine/layers/layer_arrays.h"
#include "engine/layers/layer_items.h"
#include "engine/layers/layer_numbers.h"
#include "engine/layers/layer_shape_arrays.h"
#include "engine/layers/layer_table.h"
#include "engine/layers/run_params_utils.h"
#include "engine/loops/loop_builder.h"
#include "engine/loops/loop_nesting.h"

#include <cstring>
#include <vector>

namespace {

// The aperture of a D code in the shape's aperture list, the last one found reused while the
// D code repeats.
struct apt_cache_t {
    int32_t dcode = -999;
    apt_t* apt = nullptr;
};

apt_t* item_aperture(lshape_t* shape, int32_t dcode, apt_cache_t* cache) {
    if (dcode == cache->dcode)
        return cache->apt;
    cache->dcode = dcode;
    cache->apt = nullptr;
    apt_list_t* list = nullptr;
    if (lshape_aptlist(shape, &list) == ST_OK && list)
        // Cannot fail: out is given; a missing D code leaves it null.
        (void)apt_list_find_apt(list, dcode, &cache->apt);
    return cache->apt;
}

bool first_not_point(gitem_t* g) {
    gitem_iter_t it{};
    elem_t* e = litem_first_prim(g, &it);
    return e && elem_kind(e->flags) != ELEM_POINT;
}

// Collects the outline drawings of one shape: open figures into the builder element by element,
// closed figures into the classifier as loops (or marked as regions without one). Every item
// used is marked deleted.
int32_t collect_shape(lcmd_t* cmd, lshape_t* shape, lnest_t* nest, lbld_t* b, int32_t* added,
                      std::vector<litem_t*>* taken) {
    apt_cache_t cache;
    for (litem_t* it = lshape_first(shape); it; it = litem_next(it)) {
        if (litem_is_region(it) && !cmd->include_regions)
            continue;
        apt_t* apt = item_aperture(shape, it->dcode, &cache);
        if (!first_not_point(&it->item) || !lcmd_pen_ok(cmd, apt, it->dcode))
            continue;
        int32_t st = ST_OK;
        if (!gitem_is_closed(&it->item)) {
            gitem_iter_t walk{};
            for (elem_t* e = litem_first_prim(&it->item, &walk); e && st == ST_OK;
                 e = litem_next_prim(&walk))
                st = lbld_add_elem(b, e, it);
            it->flags |= LITEM_DELETED;
            taken->push_back(it);
            ++*added;
        } else if (nest) {
            st = lnest_begin_tag(nest, it);
            gitem_iter_t walk{};
            for (elem_t* e = litem_first_prim(&it->item, &walk); e && st == ST_OK;
                 e = litem_next_prim(&walk))
                st = lnest_add(nest, e);
            (void)lnest_end(nest); // the context is never null here
            it->flags |= LITEM_DELETED;
            taken->push_back(it);
        } else if (!cmd->no_region_flag) {
            (void)litem_set_region(it); // cannot fail: the item is not null
        }
        if (st != ST_OK)
            return st;
    }
    return ST_OK;
}

// The drawings taken by a collection that did not come to a result.
void give_back(const std::vector<litem_t*>& taken) {
    for (litem_t* it : taken)
        it->flags &= ~LITEM_DELETED;
}

// The items appended to a shape after a point, taken back when a store fails half way.
struct shape_mark_t {
    lshape_t* shape;
    litem_t* last; // the shape's last item before the store
};

shape_mark_t shape_mark(lshape_t* shape) {
    return {shape, shape ? shape->tail : nullptr};
}

void take_back(const shape_mark_t& mark) {
    if (!mark.shape)
        return;
    for (litem_t* i = mark.last ? mark.last->next : mark.shape->head; i;) {
        litem_t* next = i->next;
        (void)litem_unlink(mark.shape, i); // cannot fail: the item is the shape's own
        i = next;
    }
}

// One loop as a region item of the shape; a loop without area is left out.
int32_t store_region(const lcmd_t* cmd, lshape_t* shape, loop_t* loop) {
    litem_t* item = nullptr;
    const int32_t st = lshape_add_loop_region(shape, loop, &item);
    if (st == ST_RANGE)
        return ST_OK;
    if (st == ST_OK && item && cmd->no_region_flag)
        (void)litem_clear_region(item); // cannot fail: the item is not null
    return st;
}

int32_t build(lcmd_t* cmd, lbld_t* b, loops_t* out) {
    lbld_params_t p;
    (void)lbld_params_init(&p); // a local record is never null
    p.progress_share = 0;
    p.tol = cmd->chain_tol;
    p.simple_loops = 1;
    int32_t st = lbld_run(b, &p);
    if (st != ST_OK)
        return st;
    return lbld_loops_plain(b, out);
}

// The open chains: into out_loops, or into a new array of the loop output layer.
int32_t store_open(lcmd_t* cmd, lbld_t* b, int32_t no_points) {
    cmd->outputs = lbld_open_count(b);
    if (cmd->out_loops)
        return lbld_open_to_loops(b, cmd->out_loops);
    if (cmd->out_layer <= 0 || cmd->out_layer == cmd->layer || cmd->outputs == 0)
        return ST_OK;
    lshape_t* shape = nullptr;
    int32_t st = layer_shape_of_number(cmd->out_layer, &shape);
    if (st != ST_OK || !shape)
        return st;
    const shape_mark_t mark = shape_mark(shape);
    for (int32_t i = 0; i < lbld_open_count(b) && st == ST_OK; ++i) {
        const loop_t* chain = lbld_open_at(b, i);
        for (const seg_t* s = chain->head; s && st == ST_OK; s = s->next) {
            bool inner = s != chain->head && s != chain->tail;
            st =
                lshape_add_elem(shape, inner ? cmd->dcode_inner : cmd->dcode_end, s->elem, nullptr);
        }
        pt_t start, end;
        if (st == ST_OK && !no_points && loop_ends(chain, &start, &end) == ST_OK) {
            st = lshape_add_marker_9990112(shape, start.x, start.y);
            if (st == ST_OK)
                st = lshape_add_marker_9990112(shape, end.x, end.y);
        }
    }
    if (st != ST_OK)
        take_back(mark);
    return st;
}

// A new array in the source array's group, placed like it, dark or clear.
int32_t new_depth_array(layer_t* layer, const arr_t* source, int32_t clear, arr_t** out) {
    int32_t st = arr_new_form(layer, source->owner, clear ? ARR_POLARITY_CLEAR : ARR_POLARITY_DARK,
                              nullptr, out);
    if (st != ST_OK)
        return st;
    (*out)->nx = source->nx;
    (*out)->ny = source->ny;
    (*out)->step_x = source->step_x;
    (*out)->step_y = source->step_y;
    (*out)->xform = source->xform;
    // Never walked by this run. Cannot fail: a new array always has a shape of its own.
    (void)lshape_flag_set((*out)->shape);
    return ST_OK;
}

// The classified loops as regions: a new array at every change of depth, dark at even depth,
// clear at odd depth. The arrays made are listed in `made`.
int32_t store_classified(lcmd_t* cmd, layer_t* layer, const arr_t* source, lnest_t* nest,
                         std::vector<arr_t*>* made) {
    int32_t count = lnest_count(nest);
    // Progress only.
    (void)sig_begin_steps(static_cast<uint32_t>(cmd->progress_share), static_cast<uint32_t>(count));
    int32_t st = ST_OK, depth = -1;
    arr_t* array = nullptr;
    for (int32_t i = 0; i < count && st == ST_OK; ++i) {
        sig_step(); // the loops are known: they are stored whole, whatever comes
        lnest_loop_t* l = lnest_at(nest, i);
        if (l->depth < 0)
            continue;
        (l->depth % 2 ? cmd->odd_loops : cmd->even_loops)++;
        if (l->depth != depth || !array) {
            st = new_depth_array(layer, source, l->depth % 2, &array);
            if (st != ST_OK)
                break;
            made->push_back(array);
            depth = l->depth;
        }
        st = store_region(cmd, array->shape, &l->loop);
    }
    sig_end_steps();
    return st;
}

// One shape drawn by the array: its drawings built into loops, classified and stored.
int32_t loop_shape_classified(lcmd_t* cmd, layer_t* layer, arr_t* array) {
    lnest_t* nest = nullptr;
    lbld_t* b = nullptr;
    int32_t st = lnest_create(&nest);
    if (st == ST_OK)
        st = lbld_create(&b);
    if (st != ST_OK) {
        (void)lnest_destroy(nest); // null when its creation failed: nothing to release
        return st;
    }
    nest->cfg.tol = 1e-6;
    nest->cfg.progress_share = cmd->progress_share / 2;
    int32_t added = 0;
    std::vector<litem_t*> taken;
    st = collect_shape(cmd, array->shape, nest, b, &added, &taken);
    if (st == ST_OK && added > 0) {
        loops_t built;
        (void)loops_init(&built); // a local list is never null
        st = build(cmd, b, &built);
        for (loop_t* l = built.head; l && st == ST_OK; l = l->next)
            st = lnest_add_loop_tag(nest, l, nullptr);
        (void)loops_clear(&built); // a local list is never null
    }
    if (st == ST_OK && lnest_count(nest) > 0)
        st = lnest_run(nest);
    // Nothing is changed until all the loops are known and stored: a cancel or a failure gives
    // the drawings back as they were, and the arrays a failed store made are dropped.
    if (st == ST_OK) {
        std::vector<arr_t*> made;
        st = store_classified(cmd, layer, array, nest, &made);
        if (st == ST_OK)
            st = store_open(cmd, b, 0);
        if (st != ST_OK)
            for (arr_t* a : made)
                (void)arr_set_flag(a, ARR_DELETED); // cannot fail: the store made the array
    }
    if (st == ST_OK)
        (void)lshape_purge(array->shape); // cannot fail: the array draws a shape
    else
        give_back(taken);
    (void)lbld_destroy(b);     // the builder made above is never null
    (void)lnest_destroy(nest); // the context made above is never null
    return st;
}

// Per shape: loops stored back into the same shape as regions.
int32_t loop_shape_plain(lcmd_t* cmd, lshape_t* shape) {
    lbld_t* b = nullptr;
    int32_t st = lbld_create(&b);
    if (st != ST_OK)
        return st;
    int32_t added = 0;
    std::vector<litem_t*> taken;
    st = collect_shape(cmd, shape, nullptr, b, &added, &taken);
    loops_t built;
    (void)loops_init(&built); // a local list is never null
    if (st == ST_OK && added > 0)
        st = build(cmd, b, &built);
    if (st == ST_OK && added > 0) {
        const shape_mark_t mark = shape_mark(shape);
        for (loop_t* l = built.head; l && st == ST_OK; l = l->next)
            st = store_region(cmd, shape, l);
        if (st == ST_OK)
            st = store_open(cmd, b, 1);
        if (st == ST_OK)
            (void)lshape_purge(shape); // cannot fail: the shape is not null
        else
            take_back(mark);
    }
    if (st != ST_OK)
        give_back(taken);
    (void)loops_clear(&built); // a local list is never null
    (void)lbld_destroy(b);     // the builder made above is never null
    return st;
}

// Every array of the tree that draws a shape not handled yet, depth first. The arrays made by
// the command are appended behind the ones walked and carry marked shapes.
int32_t walk_group(lcmd_t* cmd, layer_t* layer, arr_group_t* group) {
    for (arr_t* a = arr_group_first(group); a; a = arr_next(a)) {
        if (a->shape && !lshape_flag_test(a->shape)) {
            (void)lshape_flag_set(a->shape); // cannot fail: tested just above
            int32_t st = cmd->per_item ? loop_shape_classified(cmd, layer, a)
                                       : loop_shape_plain(cmd, a->shape);
            if (st != ST_OK)
                return st;
        }
        if (a->sub) {
            int32_t st = walk_group(cmd, layer, a->sub);
            if (st != ST_OK)
                return st;
        }
    }
    return ST_OK;
}

void clear_shape_marks(layer_t* layer) {
    for (lshape_t* s = lshape_first_live(&layer->shapes); s; s = lshape_next_live(s))
        (void)lshape_flag_clear(s); // cannot fail: the shape is not null
}

// The loop output layer: coloured with display setting 5 and named by the loop message.
void mark_output_layer(const lcmd_t* cmd) {
    layer_t* out = nullptr;
    if (cmd->outputs <= 0 || cmd->out_layer <= 0 || layer_find(cmd->out_layer, &out) != ST_OK ||
        !out)
        return;
    for (auto& pair : out->attr.display.colour)
        pair[0] = pair[1] = 5;
    // Best effort: a name that cannot be copied leaves the layer its old one.
    (void)layer_set_name(out, msf_format("wqd/util/loop", 40));
}

} // namespace

int32_t lcmd_pen_ok(const lcmd_t* cmd, const apt_t* apt, int32_t dcode) {
    if (!cmd)
        return 0;
    if (cmd->dcodes && *cmd->dcodes)
        return !apt || sel_contains(cmd->dcodes, dcode);
    if (!apt)
        return 1;
    return (apt->type == APT_NONE || apt->type == APT_ROUND) &&
           apt->size[0] < cmd->pen_limit + 1e-6;
}

int32_t lcmd_init(lcmd_t* cmd) {
    if (!cmd)
        return err_raise(ST_BAD_ARG);
    std::memset(cmd, 0, sizeof *cmd);
    const setup_utils_t* u = setup_utils();
    int32_t vacant = 0;
    (void)layer_vacant(&vacant); // out of memory is recorded and leaves no layer number (0)
    cmd->out_layer = vacant;
    cmd->dcode_inner = 900;
    cmd->dcode_end = 9001;
    cmd->per_item = 1;
    cmd->chain_tol = u ? u->step_a : 0.001;
    cmd->pen_limit = u ? u->step_b : 1e-6;
    cmd->dcodes = (u && u->name && *u->name) ? str_dup(u->name) : nullptr;
    cmd->plain_chains = u ? u->mode : 1;
    if (u)
        cmd->tol = u->tolerances;
    else
        (void)tol_init(&cmd->tol); // cmd is not null
    cmd->progress_share = 100;
    return ST_OK;
}

void lcmd_term(lcmd_t* cmd) {
    if (cmd) {
        mem_release(cmd->dcodes);
        cmd->dcodes = nullptr;
    }
}

int32_t lcmd_exec(lcmd_t* cmd) {
    if (!cmd)
        return err_raise(ST_BAD_ARG);
    if (cmd->out_loops)
        (void)loops_init(cmd->out_loops); // checked just above
    cmd->outputs = 0;
    if (sw_get("loop") != 0)
        return ST_OK;
    layer_t* layer = nullptr;
    if (layer_find(cmd->layer, &layer) != ST_OK || !layer)
        return ST_OK;
    arr_group_t* root = layer_root_group(layer);
    int32_t st = ST_OK;
    if (root) {
        clear_shape_marks(layer);
        st = walk_group(cmd, layer, root);
        clear_shape_marks(layer);
    }
    (void)layer_flags_set(layer, LAYER_CHANGED); // cannot fail: the layer is given
    mark_output_layer(cmd);
    return st;
}

int32_t layer_region_marks(layer_t* layer) {
    if (!layer)
        return err_raise(ST_BAD_ARG);
    return lshape_list_mark_regions(&layer->shapes);
}

int32_t layers_region_marks() {
    // Every layer is marked; the first failure is the result.
    int32_t first = ST_OK;
    for (layer_t* l = layer_first(); l; l = layer_next(l)) {
        const int32_t status = layer_region_marks(l);
        if (first == ST_OK)
            first = status;
    }
    return first;
}
