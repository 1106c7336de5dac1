#include "engine/layers/layer_aptset.h"

#include "engine/base/status.h"
#include "engine/layers/aptfile.h"
#include "engine/layers/engine_db.h"
#include "engine/layers/layer_items.h"
#include "engine/layers/layer_table.h"


int32_t layer_set_aptset(layer_t* layer, aptfile_t* set) {
    if (!layer || !set)
        return err_raise(ST_BAD_ARG);
    layer->attr.aptset = set;
    return 0;
}

int32_t layer_apt_of_dcode(layer_t* layer, int32_t dcode, apt_node_t** out) {
    if (!out)
        return err_raise(ST_BAD_ARG);
    *out = nullptr;
    aptfile_t* set = layer_aptset(layer);
    if (!set)
        return layer ? 0 : err_raise(ST_BAD_ARG);
    return apt_list_find(&set->apts, dcode, out);
}

int32_t layer_apt_of_dcode_by_number(int32_t number, int32_t dcode, apt_node_t** out) {
    layer_t* layer = nullptr;
    layer_find(number, &layer);
    return layer_apt_of_dcode(layer, dcode, out);
}

int32_t lshape_apt_of_item(const lshape_t* shape, const litem_t* item, apt_t** out) {
    if (!shape || !item || !out)
        return err_raise(ST_BAD_ARG);
    *out = nullptr;
    apt_list_t* list = nullptr;
    lshape_aptlist(shape, &list);
    return list ? apt_list_find_apt(list, item->dcode, out) : 0;
}
