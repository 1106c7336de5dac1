#include "engine/layers/layer_aptset.h"

#include "engine/base/paths.h"
#include "engine/base/status.h"
#include "engine/layers/aptfile.h"
#include "engine/layers/engine_db.h"
#include "engine/layers/layer_items.h"
#include "engine/layers/layer_shapes.h"
#include "engine/layers/layer_table.h"

#include <string>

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
    (void)layer_find(number, &layer); // a missing layer or project leaves it null
    return layer_apt_of_dcode(layer, dcode, out);
}

int32_t lshape_apt_of_item(const lshape_t* shape, const litem_t* item, apt_t** out) {
    if (!shape || !item || !out)
        return err_raise(ST_BAD_ARG);
    *out = nullptr;
    apt_list_t* list = nullptr;
    (void)lshape_aptlist(shape, &list); // cannot fail: out is given
    return list ? apt_list_find_apt(list, item->dcode, out) : 0;
}

int32_t layer_apt_find_equal(layer_t* layer, const apt_t* aperture, apt_node_t** out) {
    if (!aperture || !out)
        return err_raise(ST_BAD_ARG);
    *out = nullptr;
    aptfile_t* set = layer_aptset(layer);
    if (!set)
        return layer ? err_raise(ST_NO_MEMORY) : err_raise(ST_BAD_ARG);
    return apt_list_find_equal(&set->apts, aperture, out);
}

int32_t layer_apt_find_or_add(layer_t* layer, const apt_t* aperture, apt_node_t** out) {
    if (!aperture || !out)
        return err_raise(ST_BAD_ARG);
    *out = nullptr;
    aptfile_t* set = layer_aptset(layer);
    if (!set)
        return layer ? err_raise(ST_NO_MEMORY) : err_raise(ST_BAD_ARG);
    return apt_list_intern(&set->apts, aperture, out);
}

int32_t layer_aptset_load(layer_t* layer, const char* path) {
    if (!layer || !path)
        return err_raise(ST_BAD_ARG);
    aptfile_t* set = layer_aptset(layer);
    if (!set)
        return err_raise(ST_NO_MEMORY);
    return aptfile_load(path, set);
}

int32_t layer_aptset_complete(layer_t* layer) {
    if (!layer)
        return err_raise(ST_BAD_ARG);
    aptfile_t* set = layer_aptset(layer);
    if (!set)
        return err_raise(ST_NO_MEMORY);
    int32_t previous = -999;
    for (lshape_t* s = lshape_first_live(&layer->shapes); s; s = lshape_next_live(s))
        for (litem_t* item = lshape_first(s); item; item = litem_next(item)) {
            if (item->dcode == previous)
                continue;
            previous = item->dcode;
            apt_node_t* node = nullptr;
            if (const int32_t status = apt_list_get(&set->apts, item->dcode, &node))
                return status;
        }
    return 0;
}

int32_t prj_aptset_from_file(const char* path, aptfile_t** out) {
    if (!path || !out)
        return err_raise(ST_BAD_ARG);
    *out = nullptr;
    aptfiles_t* registry = prj_aptsets();
    if (!registry)
        return err_raise(ST_NO_MEMORY);
    std::string name;
    path_stem(path, &name);
    if (const int32_t status = aptfile_new(registry, name.c_str(), out))
        return status;
    if (!*out)
        return err_raise(ST_NO_MEMORY);
    return aptfile_load(path, *out);
}
