// Contour cache of a layer's aperture shapes.

#include "engine/layers/layer_contours.h"

#include "engine/base/status.h"
#include "engine/kernel/shape.h"
#include "engine/layers/aptfile.h"
#include "engine/layers/engine_db.h"
#include "engine/layers/layer_table.h"
#include "engine/merge/shape_merge.h"

#include <cstdio>

aptfile_t* layer_aptset(layer_t* layer) {
    if (!layer)
        return nullptr;
    // The new set is stored in the layer, so later calls return the same one; after a failure the
    // field stays null and the next call tries again.
    if (!layer->attr.aptset) {
        // The prefix takes 8 characters and an int32_t at most 11, so 20 bytes with the terminator
        // fit. Layer 12 gives "$$layer-12".
        char name[32];
        std::snprintf(name, sizeof name, "$$layer-%d", layer->number);
        aptfile_t* set = nullptr;
        if (aptfile_new(prj_aptsets(), name, &set) == ST_OK)
            layer->attr.aptset = set;
    }
    return layer->attr.aptset;
}

int32_t layer_refresh_contours(layer_t* layer, int32_t always) {
    if (!layer)
        return err_raise(ST_BAD_ARG);
    aptfile_t* set = layer_aptset(layer);
    if (!set)
        return ST_OK;
    int32_t result = ST_OK;
    for (shape_t* s = set->apts.shapes.head; s; s = s->next) {
        merge_shape_loops_free(s->loops);
        // Cleared right after the free, so the shape does not keep a pointer to released loops if
        // the merge fails.
        s->loops = nullptr;
        int32_t st =
            always ? merge_shape_loops_always(s, &s->loops) : merge_shape_loops(s, &s->loops);
        if (st != ST_OK && result == ST_OK)
            result = st;
    }
    return result;
}

int32_t db_refresh_contours(int32_t always) {
    int32_t result = ST_OK;
    for (layer_t* l = layer_first(); l; l = layer_next(l)) {
        int32_t st = layer_refresh_contours(l, always);
        // Keeps the first failure while the remaining layers are still refreshed.
        if (st != ST_OK && result == ST_OK)
            result = st;
    }
    return result;
}
