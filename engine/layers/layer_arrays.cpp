#include "engine/layers/layer_arrays.h"

#include "engine/base/dlist.h"
#include "engine/base/status.h"
#include "engine/layers/array_walk.h"
#include "engine/layers/owned_text.h"

#include <cstdio>

arr_group_t* layer_root_group(const layer_t* layer) {
    return layer ? layer->image.sub : nullptr;
}

arr_group_t* layer_root_group_get(layer_t* layer) {
    if (!layer)
        return nullptr;
    if (layer->image.sub)
        return layer->image.sub;
    arr_group_t* group = nullptr;
    if (arr_group_new_named(nullptr, layer->image.name, &group) != 0)
        return nullptr;
    group->owner = &layer->image;
    layer->image.sub = group;
    return group;
}

arr_t* layer_first_array(const layer_t* layer) {
    return arr_group_first(layer_root_group(layer));
}

namespace {

int32_t count_visible(const arr_group_t* group) {
    int32_t count = 0;
    for (const arr_t* array = arr_group_first(group); array; array = arr_next(array))
        count += 1 + (array->sub ? count_visible(array->sub) : 0);
    return count;
}

} // namespace

int32_t layer_count_arrays(const layer_t* layer) {
    return count_visible(layer_root_group(layer));
}

int32_t layer_count_all_arrays() {
    int32_t count = 0;
    for (const layer_t* layer = layer_first(); layer; layer = layer_next(layer))
        if (layer_root_group(layer))
            count += layer_count_arrays(layer) + 1;
    return count;
}

int32_t arr_new_numbered(layer_t* layer, arr_group_t* group, arr_group_t** target, arr_t** out) {
    if (!layer || !target || !out)
        return err_raise(ST_BAD_ARG);
    *out = nullptr;
    *target = group ? group : layer_root_group(layer);
    if (!*target)
        return err_raise(ST_BAD_ARG);
    char name[32];
    std::snprintf(name, sizeof name, "array-%d", (*target)->count);
    if (int32_t status = arr_new(nullptr, out))
        return status;
    if (int32_t status = arr_set_name(*out, name)) {
        arr_free(*out);
        *out = nullptr;
        return status;
    }
    return 0;
}

int32_t arr_link(arr_group_t* group, arr_t* array) {
    if (!group || !array)
        return err_raise(ST_BAD_ARG);
    dlist_append(group, array);
    array->owner = group;
    return 0;
}

int32_t arr_new_with_sub(layer_t* layer, arr_group_t* group, arr_t** out) {
    if (!out)
        return err_raise(ST_BAD_ARG);
    *out = nullptr;
    arr_t* array = nullptr;
    if (int32_t status = arr_new_numbered(layer, group, &group, &array))
        return status;
    arr_group_t* sub = nullptr;
    if (int32_t status = arr_sub_group_new(array, &sub)) {
        arr_free(array);
        return status;
    }
    (void)arr_link(group, array); // cannot fail: the group and the array are given
    *out = array;
    return 0;
}
