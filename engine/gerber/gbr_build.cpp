#include "engine/gerber/gbr_build.h"

#include "engine/base/dlist.h"
#include "engine/base/memory.h"
#include "engine/base/record_pool.h"
#include "engine/base/status.h"
#include "engine/element/elem_box.h"
#include "engine/element/elem_ends.h"
#include "engine/element/loop_geom.h"
#include "engine/element/seg_pool.h"
#include "engine/gerber/gbr_contour_check.h"
#include "engine/gerber/rs_ctx.h"
#include "engine/items/gitem.h"
#include "engine/items/gitem_edit.h"
#include "engine/items/gitem_loops.h"
#include "engine/items/prim_walk.h"
#include "engine/layers/apt_list.h"
#include "engine/layers/aptfile.h"
#include "engine/layers/array_flags.h"
#include "engine/layers/layer_arrays.h"
#include "engine/layers/layer_extent.h"
#include "engine/layers/layer_items.h"
#include "engine/layers/layer_shape_arrays.h"
#include "engine/layers/layer_table.h"
#include "engine/layers/msg_log.h"
#include "engine/merge/hole_slits.h"
#include "engine/merge/region_builder.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

namespace {

// The side of the square that stands for the whole working area, in millimetres.
constexpr double kFullAreaSide = 400.0;

bool g_latch_ip = false;
bool g_latch_io = false;
bool g_latch_ir = false;

bool near(pt_t a, pt_t b, double tol) {
    return std::fabs(a.x - b.x) < tol && std::fabs(a.y - b.y) < tol;
}

gbr_dmap_node_t* dmap_find(const gbr_dmap_t* map, int32_t file_code) {
    for (gbr_dmap_node_t* n = map->head; n; n = n->next)
        if (n->file_code == file_code)
            return n;
    return nullptr;
}

gbr_dmap_node_t* dmap_add(gbr_dmap_t* map) {
    auto* node = mem_new_zeroed<gbr_dmap_node_t>();
    if (!node) {
        err_raise(ST_NO_MEMORY);
        return nullptr;
    }
    node->file_code = node->layer_code = -1;
    node->prev = map->tail;
    if (map->tail)
        map->tail->next = node;
    else
        map->head = node;
    map->tail = node;
    ++map->count;
    return node;
}

bool needs_two_arrays(const gbr_build_t* b) {
    const bool repeats = b->repeat_x > 1 || b->repeat_y > 1;
    const bool turned = std::fabs(b->transform.angle) >= 1e-6 ||
                        (b->transform.flags & (XFORM_ROT_MASK | XFORM_MIRROR_X | XFORM_MIRROR_Y));
    return repeats && turned;
}

void set_polarity(const gbr_build_t* b, arr_t* array, int32_t polarity) {
    // Cannot fail: the caller made the array.
    if (polarity == GBR_POLARITY_CLEAR)
        (void)arr_set_clear(array);
    if (b->request && b->request->invert == 1)
        (void)arr_toggle_polarity(array);
}

// The array the next items go to, made from the builder's state.
int32_t new_array(gbr_build_t* b) {
    arr_t* array = nullptr;
    if (needs_two_arrays(b)) {
        arr_t* outer = nullptr;
        if (int32_t status = gbr_build_array_new(b, &outer, 0))
            return status;
        (void)arr_set_flag(outer, ARR_REPEAT_OUTER); // cannot fail: the array was just made
        outer->nx = b->repeat_x;
        outer->ny = b->repeat_y;
        outer->step_x = b->step_x;
        outer->step_y = b->step_y;
        arr_group_t* sub = nullptr;
        if (int32_t status = arr_sub_group_new(outer, &sub))
            return status;
        arr_group_t* saved = b->group;
        b->group = sub;
        const int32_t status = gbr_build_array_new(b, &array, 1);
        b->group = saved;
        if (status)
            return status;
        (void)arr_set_flag(array, ARR_REPEAT_INNER); // cannot fail: the array was just made
        array->xform = b->transform;
    } else {
        if (int32_t status = gbr_build_array_new(b, &array, 1))
            return status;
        array->nx = b->repeat_x;
        array->ny = b->repeat_y;
        array->step_x = b->step_x;
        array->step_y = b->step_y;
        array->xform = b->transform;
    }
    set_polarity(b, array, b->polarity);
    b->current_array = array;
    return 0;
}

// Grows an open knock-out's box by an item's image: its own box widened by its aperture (null
// for a region, which has none).
void ko_grow(gbr_build_t* b, gitem_t* item, const apt_t* apt = nullptr) {
    if (!b->ko_array)
        return;
    box_t box{};
    if (apt)
        gitem_apt_box(item, apt, &box);
    else
        gitem_box(item, &box);
    const int32_t x0 = gbr_ko_units(box.xmin);
    const int32_t y0 = gbr_ko_units(box.ymin);
    const int32_t x1 = gbr_ko_units(box.xmax);
    const int32_t y1 = gbr_ko_units(box.ymax);
    int32_t* k = b->ko_box;
    if (!b->ko_filled) {
        k[0] = x0, k[1] = y0, k[2] = x1, k[3] = y1;
        b->ko_filled = 1;
        return;
    }
    k[0] = std::min(k[0], x0);
    k[1] = std::min(k[1], y0);
    k[2] = std::max(k[2], x1);
    k[3] = std::max(k[3], y1);
}

lshape_t* current_shape(gbr_build_t* b) {
    return b->current_array ? b->current_array->shape : nullptr;
}

// A stored region item from an element (a filled circle or rectangle).
void store_region_elem(gbr_build_t* b, lshape_t* shape, const elem_t* e) {
    litem_t* item = nullptr;
    if (lshape_add_elem(shape, DCODE_REGION, e, &item) == 0 && item) {
        (void)litem_set_region(item); // cannot fail: the item is not null
        ko_grow(b, &item->item);
    }
}

// The apertures of file D codes in the layer's set and the codes they map to, cached by the
// code's low bits: the items of a file go back and forth between a few codes, and the set is a
// list. Cleared whenever the codes change.
constexpr uint32_t kCachedCodes = 64;

struct apt_cache_t {
    struct entry_t {
        int32_t code = INT32_MIN;
        apt_t* apt = nullptr;
        int32_t mapped = -1;
    };
    entry_t entries[kCachedCodes];
};

apt_cache_t g_cache;

const apt_cache_t::entry_t& cached_code(gbr_build_t* b, int32_t dcode) {
    apt_cache_t::entry_t& e = g_cache.entries[static_cast<uint32_t>(dcode) % kCachedCodes];
    if (dcode != e.code) {
        e.code = dcode;
        e.apt = nullptr;
        // Cannot fail: out is given; a missing D code leaves it null.
        (void)apt_list_find_apt(&b->aptset->apts, dcode, &e.apt);
        e.mapped = b->plain_codes ? dcode : gbr_dmap_lookup(&b->dmap, dcode);
    }
    return e;
}

void item_step(gbr_build_t* b, int32_t dcode, gitem_t* object) {
    const apt_cache_t::entry_t& cached = cached_code(b, dcode);
    if (!cached.apt)
        vrk274x_msg_50(dcode);
    else if (cached.apt->type != APT_CUSTOM && cached.apt->size[0] < 1e-6)
        vrk274x_msg_60(dcode);
    int32_t code = cached.mapped;
    if (code < 0) {
        vrk274x_msg_50(dcode);
        code = dcode;
    }
    lshape_t* shape = current_shape(b);
    if (!shape) {
        vrk274x_msg_30("array_new");
        return;
    }
    const litem_head_t head{0, code};
    litem_t* item = nullptr;
    if (lshape_add_gitem_raw(shape, &head, object, &item) == 0 && item)
        ko_grow(b, &item->item, cached.apt);
}

bool is_full_circle(const elem_t* e, pt_t* centre, double* radius) {
    if (elem_kind(e->flags) == ELEM_CIRCLE) {
        const auto* c = static_cast<const circle_t*>(e->data);
        *centre = c->centre;
        *radius = c->radius;
        return true;
    }
    if (elem_kind(e->flags) != ELEM_ARC)
        return false;
    const auto* a = static_cast<const arc_t*>(e->data);
    if (a->start.x != a->end.x || a->start.y != a->end.y || a->radius <= 0)
        return false;
    *centre = a->centre;
    *radius = a->radius;
    return true;
}

// Adds the element to the region contour (a copy, or, when it is the element of the segment
// `seg` of the loop `owner`, that segment itself, moved over).
void region_add(gbr_build_t* b, const elem_t* e, loop_t* owner = nullptr, seg_t* seg = nullptr) {
    const uint32_t kind = elem_kind(e->flags);
    if (kind == ELEM_POINT)
        return;
    pt_t start{};
    pt_t end{};
    elem_ends_walk(e->flags, e->data, &start, &end);
    elem_t line_elem{};
    line_t line{start, end};
    if (kind == ELEM_ARC) {
        const auto* a = static_cast<const arc_t*>(e->data);
        const pt_t mid{(a->start.x + a->end.x) / 2, (a->start.y + a->end.y) / 2};
        if (std::hypot(a->mid.x - mid.x, a->mid.y - mid.y) <= 0.000099) {
            line_elem = elem_t{ELEM_LINE, &line};
            e = &line_elem;
        }
    }
    if (b->contour.count > 0 && !near(start, b->last, 1e-6)) {
        gbr_region_end(b);
        gbr_region_start(b);
    }
    if (b->contour.count == 0)
        b->first = start;
    b->last = end;
    b->contour_open = near(end, b->first, 1e-6) ? 0 : 1;
    if (kind == ELEM_LINE && near(start, end, 1e-10))
        return;
    if (seg && seg->elem == e) {
        dlist_unlink(owner, seg);
        seg->user = nullptr;
        dlist_append(&b->contour, seg);
        return;
    }
    // Out of memory is recorded as the last status.
    (void)seg_pool_add(&b->pool, &b->contour, e, nullptr);
}

// A lone full circle in a region is stored as a filled circle when no contour is open.
void region_circle(gbr_build_t* b, pt_t centre, double radius) {
    if (b->contour.count == 0 || b->contour_open == 0) {
        if (b->contour.count > 0)
            gbr_region_end(b), gbr_region_start(b);
        lshape_t* shape = current_shape(b);
        circle_t circle{1, centre, radius};
        const elem_t e{ELEM_CIRCLE, &circle};
        if (shape)
            store_region_elem(b, shape, &e);
    }
}

void region_step(gbr_build_t* b, gitem_t* object) {
    gitem_iter_t it;
    elem_t* first = gitem_first_prim(object, &it);
    if (!first)
        return;
    pt_t centre{};
    double radius = 0;
    if (is_full_circle(first, &centre, &radius) && !gitem_next_prim(&it)) {
        region_circle(b, centre, radius);
        return;
    }
    for (elem_t* e = gitem_first_prim(object, &it); e; e = gitem_next_prim(&it))
        region_add(b, e);
}

bool is_line(const seg_t* s) {
    return s->elem && elem_kind(s->elem->flags) == ELEM_LINE;
}

// What region_add does to the lines of a chain from `s` on while each continues the open
// contour and draws something, nearly every segment of a chain: the run moves into the contour
// at once. Returns the segment after the run (`s` itself when the run is empty); the segments
// that are not lines or do not continue the contour are region_add's.
seg_t* take_line_run(gbr_build_t* b, loop_t* chain, seg_t* s) {
    if (b->contour.count == 0)
        return s;
    pt_t last = b->last;
    seg_t* end = nullptr;
    int32_t count = 0;
    seg_t* t = s;
    for (; t && is_line(t); t = t->next) {
        const auto* line = static_cast<const line_t*>(t->elem->data);
        if (!near(line->start, last, 1e-6) || near(line->start, line->end, 1e-10))
            break;
        last = line->end;
        t->user = nullptr;
        end = t;
        ++count;
    }
    if (count == 0)
        return s;
    dlist_move_run(chain, s, end, count, &b->contour);
    b->last = last;
    b->contour_open = near(last, b->first, 1e-6) ? 0 : 1;
    return t;
}

// region_step for a chain handed over as a loop whose elements lie where its item's walk would
// give them (loop_to_item_grid): its segments move into the contour instead of being copied.
void region_step_loop(gbr_build_t* b, loop_t* chain) {
    const seg_t* first = chain->head;
    if (!first || !first->elem)
        return;
    pt_t centre{};
    double radius = 0;
    if (is_full_circle(first->elem, &centre, &radius) && !first->next) {
        region_circle(b, centre, radius);
        return;
    }
    for (seg_t* s = chain->head; s;) {
        if (seg_t* after = take_line_run(b, chain, s); after != s) {
            s = after;
            continue;
        }
        seg_t* next = s->next;
        if (s->elem)
            region_add(b, s->elem, chain, s);
        s = next;
    }
}

// From this drawn object on, a load takes the small records of the rest from the record pool
// (record_pool.h): its large page pays for the thousands of items of a layer of tracks and
// pads, while a layer of a few hundred or a thousand (a copper pour and its pads and tracks:
// kit-dev-coldfire In2_Cu, 465 items, and B_Cu, 1 470, 1-5 % slower with the pool open from
// their start) loads as fast from the C heap.
constexpr int32_t kPooledObjects = 2000;

// What every drawn object does to the builder first; false when no array could be made.
bool object_start(gbr_build_t* build) {
    gbr_latches_set();
    if (++build->objects_seen == kPooledObjects && !build->records_pooled)
        build->records_pooled = record_pool_begin() ? 1 : 0;
    if (!build->current_array) {
        build->image_polarity = 1;
        if (new_array(build))
            return false;
    }
    return true;
}

// An orientation not found yet (loop_classify gives +1, -1 or 0).
constexpr int32_t kUnclassified = 2;

// A region contour as one item: closed, run counter-clockwise (a clockwise one is stored
// backwards, the loop itself left as it is); one that encloses no area stays a plain path.
// `known` is the contour's orientation when a walk over it has found it already, else
// kUnclassified.
void store_region_loop(gbr_build_t* build, lshape_t* shape, loop_t* contour,
                       int32_t known = kUnclassified) {
    const int32_t orientation = known != kUnclassified ? known : loop_classify(contour);
    const litem_head_t head{0, DCODE_REGION};
    litem_t* item = nullptr;
    // Out of memory is recorded and fails the load; the item stays null then.
    if (orientation < 0)
        (void)lshape_add_loop_reversed(shape, &head, contour, &item);
    else
        (void)lshape_add_loop(shape, &head, contour, &item);
    if (item && orientation != 0)
        (void)litem_set_region(item); // cannot fail: the item is not null
    if (item)
        ko_grow(build, &item->item);
}

// The contour split into loops that do not cross, unless both region options ask for contours
// as read. The options switch the two repairs: the first the resolving of crossings, the second
// the cutting of fold-backs. Null (store the contour whole) when the contour was clean, when the
// split failed, or when its only fault was a crossing and crossing contours are accepted.
// *orientation is the contour's when the check for repairs has found it, else kUnclassified.
// The repair copies the contour into segments of the builder's pool; *pooled tells that the
// split is that copy, whole (its segments the pool's), rather than loops the repair traced.
loops_t* region_split(gbr_build_t* build, int32_t* orientation, bool* pooled) {
    *orientation = kUnclassified;
    *pooled = false;
    const gbr_load_req_t* req = build->request;
    if (!req || (req->region_opt_a && req->region_opt_b))
        return nullptr;
    if (!contour_may_need_repair(&build->contour, orientation))
        return nullptr;
    *orientation = kUnclassified; // the rare repaired contour is classified as it is stored
    rgn_t* rgn = nullptr;
    if (rgn_new(&rgn) != ST_OK)
        return nullptr;
    rgn->params.mode = req->region_opt_a ? CREP_REPORT : CREP_RESOLVE;
    rgn->params.keep_spikes = req->region_opt_b;
    // A contour whose only faults were fold-backs and that touches itself nowhere once they are
    // cut is the repair's result itself: the strict check says so, and the graph merge is spared.
    rgn->params.clean = contour_touches_nowhere;
    rgn->pool = &build->pool;
    for (const seg_t* s = build->contour.head; s; s = s->next)
        if (s->elem)
            (void)rgn_add(rgn, s->elem, nullptr); // a part left out shows in the split below
    loops_t* split = nullptr;
    (void)rgn_split(rgn, &split); // a failed split leaves `split` null: the contour stays whole
    const bool crossed = rgn_turn_count(rgn) > 0 && rgn->params.mode == CREP_RESOLVE;
    const bool folded = rgn_spike_count(rgn) > 0;
    seg_pool_t* owner = rgn->whole ? &build->pool : nullptr;
    (void)rgn_free(rgn); // the builder made above is never null
    // The repair traces the contour's own course into loops, so a clearance that the contour
    // reached through a cut-in may come back as a clockwise loop of its own: it is joined to the
    // loop around it again, else it would be stored as a filled region over the pad it clears.
    // A single loop has no loop around it to be joined to (a contour that came out whole).
    if (split && (folded || (crossed && !req->region_accept)) &&
        (split->count < 2 || mrg_join_holes(split) == ST_OK)) {
        *pooled = owner != nullptr;
        return split;
    }
    crep_loops_give(split, owner);
    return nullptr;
}

} // namespace

void gbr_build_codes_changed() {
    g_cache = apt_cache_t{};
}

void gbr_latches_clear() {
    g_latch_ip = g_latch_io = g_latch_ir = false;
}

void gbr_latches_set() {
    g_latch_ip = g_latch_io = g_latch_ir = true;
}

int32_t gbr_latch_ip() {
    return g_latch_ip;
}
int32_t gbr_latch_io() {
    return g_latch_io;
}
int32_t gbr_latch_ir() {
    return g_latch_ir;
}
void gbr_latch_set_ip() {
    g_latch_ip = true;
}
void gbr_latch_set_io() {
    g_latch_io = true;
}
void gbr_latch_set_ir() {
    g_latch_ir = true;
}

int32_t gbr_dmap_init(gbr_dmap_t* map, int32_t start) {
    if (!map)
        return err_raise(ST_BAD_ARG);
    *map = gbr_dmap_t{start, start, 0, nullptr, nullptr};
    return 0;
}

int32_t gbr_dmap_register(gbr_dmap_t* map, int32_t file_code) {
    if (dmap_find(map, file_code))
        return 0;
    gbr_dmap_node_t* node = dmap_add(map);
    if (!node)
        return ST_NO_MEMORY;
    node->file_code = node->layer_code = file_code;
    if (file_code > map->highest)
        map->highest = file_code;
    if (file_code > map->next)
        map->next = file_code;
    return 0;
}

int32_t gbr_dmap_redefine(gbr_dmap_t* map, int32_t file_code) {
    gbr_dmap_node_t* node = dmap_find(map, file_code);
    if (!node)
        return -1;
    if (node->layer_code == -1) {
        node->layer_code = file_code;
    } else {
        node->layer_code = ++map->next;
        if (map->next > map->highest)
            map->highest = map->next;
    }
    return node->layer_code;
}

int32_t gbr_dmap_set(gbr_dmap_t* map, int32_t file_code, int32_t layer_code) {
    gbr_dmap_node_t* node = dmap_find(map, file_code);
    if (!node) {
        node = dmap_add(map);
        if (!node)
            return ST_NO_MEMORY;
        node->file_code = file_code;
    }
    node->layer_code = layer_code;
    return 0;
}

int32_t gbr_dmap_lookup(const gbr_dmap_t* map, int32_t file_code) {
    const gbr_dmap_node_t* node = dmap_find(map, file_code);
    return node ? node->layer_code : -1;
}

void gbr_dmap_register_set(gbr_dmap_t* map, const aptfile_t* set) {
    if (!set)
        return;
    for (const apt_node_t* n = set->apts.head; n; n = n->next)
        if (n->dcode >= 0)
            // A code that finds no memory stays unmapped.
            (void)gbr_dmap_register(map, n->dcode);
}

void gbr_dmap_free(gbr_dmap_t* map) {
    for (gbr_dmap_node_t* n = map->head; n;) {
        gbr_dmap_node_t* next = n->next;
        mem_release(n);
        n = next;
    }
    map->head = map->tail = nullptr;
    map->count = 0;
}

int32_t gbr_build_init(gbr_build_t* build, gbr_load_req_t* request, layer_t* layer,
                       aptfile_t* set) {
    if (!build)
        return err_raise(ST_BAD_ARG);
    *build = gbr_build_t{};
    build->request = request;
    build->layer = layer;
    build->aptset = set;
    // The build's own map is never null.
    (void)gbr_dmap_init(&build->dmap, request ? request->dcode_base : 900);
    gbr_dmap_register_set(&build->dmap, set);
    build->region = GBR_REGION_NONE;
    build->contour_open = 1;
    (void)loop_init(&build->contour); // a member, never null
    seg_pool_init(&build->pool);
    build->polarity = GBR_POLARITY_UNSET;
    build->repeat_x = build->repeat_y = 1;
    build->transform = xform_identity();
    build->length_scale = 1.0;
    build->image_polarity = -1;
    build->axis_ab = 1;
    g_cache = apt_cache_t{};
    return 0;
}

void gbr_build_term(gbr_build_t* build) {
    if (!build)
        return;
    if (build->records_pooled)
        record_pool_end();
    build->records_pooled = 0;
    gbr_dmap_free(&build->dmap);
    seg_pool_give_loop(&build->pool, &build->contour);
    seg_pool_release(&build->pool);
    g_cache = apt_cache_t{};
}

void gbr_build_finish_boxes(gbr_build_t* build) {
    for (lshape_t* s = build->layer->shapes.head; s; s = s->next)
        s->box_later = false;
    layer_update_boxes(build->layer);
}

int32_t gbr_build_root(gbr_build_t* build) {
    build->image_array = &build->layer->image;
    build->group = layer_root_group_get(build->layer);
    build->current_array = nullptr;
    return build->group ? 0 : err_raise(ST_NO_MEMORY);
}

int32_t gbr_build_array_new(gbr_build_t* build, arr_t** out, int32_t with_shape) {
    *out = nullptr;
    lshape_t* shape = nullptr;
    if (with_shape && (lshape_new(&build->layer->shapes, &shape) || !shape)) {
        vrk274x_msg_30("shapes_new");
        return ST_NO_MEMORY;
    }
    const int32_t number = build->group ? build->group->count : 0;
    arr_group_t* target = nullptr;
    arr_t* array = nullptr;
    if (arr_new_numbered(build->layer, build->group, &target, &array) || !array) {
        if (shape)
            (void)lshape_unlink(&build->layer->shapes, shape); // cannot fail: made there above
        vrk274x_msg_30("array_new");
        return ST_NO_MEMORY;
    }
    const arr_t* owner = target ? target->owner : nullptr;
    const std::string name = owner && owner->name
                                 ? std::string(owner->name) + "-" + std::to_string(number)
                                 : "arr-" + std::to_string(number);
    // Best effort: a name that cannot be copied leaves the array (or its shape name) without it.
    (void)arr_set_name(array, name.c_str());
    if (shape) {
        // The load measures its shapes once at its end (gbr_build_finish_boxes).
        shape->box_later = true;
        (void)arr_attach_shape(array, shape);
    }
    (void)arr_link(target, array); // cannot fail: the target group and the array are given
    *out = array;
    return 0;
}

int32_t gbr_build_full_area(gbr_build_t* build, arr_t** out, rect_t* area) {
    if (!build || !out)
        return err_raise(ST_BAD_ARG);
    *out = nullptr;
    arr_t* array = nullptr;
    if (int32_t status = gbr_build_array_new(build, &array, 1))
        return status;
    (void)arr_set_flag(array, ARR_FULL_AREA); // cannot fail: the array was just made
    arr_group_t* sub = nullptr;
    if (int32_t status = arr_sub_group_new(array, &sub))
        return status;
    if (area)
        *area = rect_t{0, {0.0, 0.0}, kFullAreaSide, kFullAreaSide, 0.0};
    *out = array;
    return 0;
}

namespace {

// Whether a data block holds a coordinate or a draw, move or flash operation: data that should
// leave something on the layer (an aperture select or a mode code alone does not).
bool holds_plot_data(const char* p) {
    for (; *p; ++p) {
        const char c = static_cast<char>(*p & ~0x20); // letters as capitals
        if (c == 'X' || c == 'Y')
            return true;
        if (c != 'D')
            continue;
        int32_t code = 0;
        const char* digits = p + 1;
        while (*digits >= '0' && *digits <= '9' && code < 10)
            code = code * 10 + (*digits++ - '0');
        if (digits > p + 1 && code >= 1 && code <= 3)
            return true;
    }
    return false;
}

} // namespace

int32_t gbr_build_region_hook(rs_ctx_t* ctx, const char* text) {
    auto* build = static_cast<gbr_build_t*>(ctx->user_data);
    if (!build || !text)
        return 0;
    const char* p = text;
    while (*p == ' ')
        ++p;
    // Comments (G04, G4) and program stops (M0...) are not counted.
    const bool comment = p[0] == 'G' && (p[1] == '4' || (p[1] == '0' && p[2] == '4'));
    const bool stop = p[0] == 'M' && p[1] == '0';
    if (!comment && !stop) {
        ++build->other_blocks;
        if (!build->plot_data && holds_plot_data(p))
            build->plot_data = 1;
    }
    // G36 and G37 found in one pass over the block, unless the reader saw no G in it.
    bool start = false;
    bool end = false;
    const char* first_g = ctx->data_without_g ? nullptr : std::strchr(text, 'G');
    for (const char* g = first_g; g; g = std::strchr(g + 1, 'G'))
        if (g[1] == '3') {
            start = start || g[2] == '6';
            end = end || g[2] == '7';
        }
    if (start)
        gbr_region_start(build);
    if (end)
        gbr_region_end(build);
    return 0;
}

void gbr_build_plot_hook(rs_sink_rec_t* rec) {
    auto* build = static_cast<gbr_build_t*>(rec->user_data);
    if (!build || !rec->object)
        return;
    if (build->request && build->request->offset) {
        const double dx = std::round(build->request->offset[0] * 1e6) / 1e6;
        const double dy = std::round(build->request->offset[1] * 1e6) / 1e6;
        (void)gitem_move(rec->object, dx, dy); // only no memory, which the command reports
    }
    if (!object_start(build))
        return;
    if (build->region == GBR_REGION_INSIDE)
        region_step(build, rec->object);
    else
        item_step(build, rec->aperture, rec->object);
}

void gbr_build_region_loop_hook(rs_sink_rec_t* rec) {
    auto* build = static_cast<gbr_build_t*>(rec->user_data);
    if (!build || !rec->contour)
        return;
    // The chain's segments can move into the contour only from the builder's own pool.
    const bool own_segments = rec->ctx && rec->ctx->region.pool == &build->pool;
    if ((build->request && build->request->offset) || build->region != GBR_REGION_INSIDE ||
        !own_segments) {
        // Moved, stored as a path item, or made of segments of another pool: the chain goes on
        // as the object it makes.
        gitem_t object;
        (void)gitem_from_loop(&object, rec->contour); // only no memory, which the command reports
        rs_sink_rec_t as_object = *rec;
        as_object.object = &object;
        as_object.contour = nullptr;
        gbr_build_plot_hook(&as_object);
        gitem_clear(&object);
        return;
    }
    if (!object_start(build))
        return;
    if (loop_to_item_grid(rec->contour, &build->pool) == ST_OK)
        region_step_loop(build, rec->contour);
}

void gbr_region_start(gbr_build_t* build) {
    seg_pool_give_loop(&build->pool, &build->contour);
    build->region = GBR_REGION_INSIDE;
    build->contour_open = 1;
}

void gbr_region_end(gbr_build_t* build) {
    build->region = GBR_REGION_NONE;
    build->contour_open = 1;
    if (build->contour.count == 0)
        return;
    if (std::fabs(build->last.x - build->first.x) >= 1e-10 ||
        std::fabs(build->last.y - build->first.y) >= 1e-10) {
        vrk274x_msg_70_points(build->first.x, build->first.y, build->last.x, build->last.y);
        line_t line{build->last, build->first};
        const elem_t e{ELEM_LINE, &line};
        // Out of memory is recorded as the last status.
        (void)seg_pool_add(&build->pool, &build->contour, &e, nullptr);
    }
    lshape_t* shape = current_shape(build);
    if (!build->current_array)
        new_array(build), shape = current_shape(build);
    if (shape) {
        int32_t orientation = kUnclassified;
        bool pooled = false;
        loops_t* split = region_split(build, &orientation, &pooled);
        if (split) {
            for (loop_t* l = split->head; l; l = l->next)
                if (l->count > 0)
                    store_region_loop(build, shape, l);
        } else {
            store_region_loop(build, shape, &build->contour, orientation);
        }
        crep_loops_give(split, pooled ? &build->pool : nullptr);
    }
    seg_pool_give_loop(&build->pool, &build->contour);
}

int32_t gbr_ko_start(gbr_build_t* build, int32_t polarity) {
    gbr_latches_set();
    if (build->ko_array)
        gbr_ko_finish(build);
    arr_t* array = nullptr;
    if (int32_t status = gbr_build_array_new(build, &array, 1))
        return status;
    set_polarity(build, array, polarity == GBR_POLARITY_CLEAR ? GBR_POLARITY_CLEAR : 1);
    build->ko_array = array;
    // The next items draw into a new array after the knock-out.
    build->current_array = nullptr;
    return 0;
}

int32_t gbr_ko_units(double mm) {
    const double v = mm * 1e6;
    if (!(v == v))
        return 0;
    return static_cast<int32_t>(v > INT32_MAX ? INT32_MAX : v < INT32_MIN ? INT32_MIN : v);
}

void gbr_ko_by_margin(gbr_build_t* build, int32_t margin) {
    build->ko_margin = margin;
    build->ko_filled = 0;
}

void gbr_ko_finish(gbr_build_t* build) {
    if (!build->ko_array || !build->ko_array->shape)
        return;
    if (!build->ko_filled) {
        // A margin with nothing drawn after it encloses nothing: the array stays empty.
        build->ko_array = nullptr;
        build->ko_margin = 0;
        return;
    }
    // In doubles: a box at the ends of the int32 range widened by the margin must not wrap.
    const double m = build->ko_margin;
    int32_t* k = build->ko_box;
    const double x0 = std::min(k[0], k[2]) - m;
    const double y0 = std::min(k[1], k[3]) - m;
    const double x1 = std::max(k[0], k[2]) + m;
    const double y1 = std::max(k[1], k[3]) + m;
    // The filled rectangle as a counter-clockwise contour.
    const pt_t corners[4] = {
        {x0 / 1e6, y0 / 1e6}, {x1 / 1e6, y0 / 1e6}, {x1 / 1e6, y1 / 1e6}, {x0 / 1e6, y1 / 1e6}};
    loop_t outline;
    (void)loop_init(&outline); // a local loop is never null
    for (int32_t k = 0; k < 4; ++k) {
        line_t side{corners[k], corners[(k + 1) % 4]};
        const elem_t e{ELEM_LINE, &side};
        (void)loop_add_seg(&outline, &e, nullptr); // out of memory is recorded as the last status
    }
    arr_t* ko = build->ko_array;
    build->ko_array = nullptr;
    // A box enclosing no area knocks nothing out; out of memory is recorded and fails the load.
    (void)lshape_add_loop_region(ko->shape, &outline, nullptr);
    (void)loop_clear(&outline); // a local loop is never null
    build->ko_box[0] = build->ko_box[1] = build->ko_box[2] = build->ko_box[3] = 0;
    build->ko_margin = 0;
    build->ko_filled = 0;
}
