/*
 * Tallies a layer's primitives by walking its tree of arrays from the root group: count_group
 * visits arrays and nested groups, and count_shape visits the items of an array's shape. A region
 * item adds one to the dark or clear count, and its outline is not counted. Other items are first
 * offered to count_directly, and those it declines are walked primitive by primitive.
 */
#include "engine/layers/layer_counts.h"

#include "engine/base/status.h"
#include "engine/items/cpath_segments.h"
#include "engine/items/gitem.h"
#include "engine/items/prim_walk.h"
#include "engine/layers/array_flags.h"
#include "engine/layers/array_walk.h"
#include "engine/layers/layer_arrays.h"
#include "engine/layers/layer_items.h"
#include "engine/layers/layer_shapes.h"
#include "engine/layers/layer_table.h"

namespace {

// Counts a compact path's segments or a one-element item by its kind, as the walk of its
// primitives would (one primitive a segment: a point, a line or an arc), without making them:
// nearly every item a load stores. False for the kinds that are walked.
bool count_directly(gitem_t* item, layer_counts_t* out) {
    // An item without data is left to the primitive walk, since the path case below reads the
    // data.
    if (!item->data)
        return false;
    switch (gitem_kind(item->code)) {
    case GI_POINT:
        ++out->points;
        return true;
    case GI_LINE:
        ++out->lines;
        return true;
    case GI_ARC:
    case GI_CIRCLE:
        ++out->arcs;
        return true;
    case GI_IPATH:
        // A segment that is neither a point nor a line counts as an arc. A path of one point,
        // three lines and an arc adds 1, 3 and 1.
        cpath_each_seg(static_cast<const ipath_t*>(item->data), [out](const cseg_t& seg) {
            if (seg.type == CSEG_POINT)
                ++out->points;
            else if (seg.type == CSEG_LINE)
                ++out->lines;
            else
                ++out->arcs;
        });
        return true;
    default:
        return false;
    }
}

void count_shape(lshape_t* shape, bool clear, layer_counts_t* out) {
    for (litem_t* item = lshape_first(shape); item; item = litem_next(item)) {
        if (litem_is_region(item)) {
            ++(clear ? out->clear_regions : out->dark_regions);
            continue;
        }
        if (count_directly(&item->item, out))
            continue;
        gitem_iter_t it;
        for (elem_t* e = gitem_first_prim(&item->item, &it); e; e = gitem_next_prim(&it)) {
            switch (elem_kind(e->flags)) {
            case ELEM_POINT:
                ++out->points;
                break;
            case ELEM_LINE:
                ++out->lines;
                break;
            case ELEM_ARC:
            case ELEM_CIRCLE:
                ++out->arcs;
                break;
            default:
                break;
            }
        }
    }
}

// The polarity of a region comes from the array that directly holds it; a parent array's clear
// flag is not passed down.
void count_group(arr_group_t* group, layer_counts_t* out) {
    for (arr_t* a = arr_group_first(group); a; a = arr_next(a)) {
        if (a->shape)
            count_shape(a->shape, arr_has_flag(a, ARR_CLEAR) != 0, out);
        // Tested apart from the shape, so an array with both has both counted.
        if (a->sub)
            count_group(a->sub, out);
    }
}

} // namespace

int32_t layer_count_prims(layer_t* layer, layer_counts_t* out) {
    if (!layer || !out)
        return err_raise(ST_BAD_ARG);
    *out = layer_counts_t{};
    // A layer without a root group is not an error: the counts stay at zero.
    if (arr_group_t* root = layer_root_group(layer))
        count_group(root, out);
    return 0;
}
