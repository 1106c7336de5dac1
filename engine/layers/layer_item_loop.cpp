/*
 * Builds the loop's path in a local stored item and moves it into the layer item only once that
 * has succeeded.
 */
#include "engine/layers/layer_item_loop.h"

#include "engine/base/status.h"
#include "engine/items/gitem.h"
#include "engine/items/gitem_loops.h"
#include "engine/layers/layer_items.h"

int32_t litem_set_loop(litem_t* item, const loop_t* loop) {
    if (!item || !loop)
        return err_raise(ST_BAD_ARG);
    gitem_t path;
    gitem_init(&path);
    if (const int32_t status = gitem_from_loop(&path, loop)) {
        gitem_clear(&path);
        return status;
    }
    // The old data goes first, as the assignment below overwrites the only record of it.
    gitem_clear(&item->item);
    item->item = path;
    return 0;
}
