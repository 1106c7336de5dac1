#include "engine/layers/layer_array_move.h"

#include "engine/base/dlist.h"
#include "engine/base/status.h"
#include "engine/layers/array_walk.h"
#include "engine/layers/layer_arrays.h"
#include "engine/layers/layer_attr.h"
#include "engine/layers/layer_items.h"
#include "engine/layers/layer_shape_arrays.h"
#include "engine/layers/layer_shapes.h"
#include "engine/layers/owned_text.h"

#include <string>

namespace {

std::string prefixed(const layer_t* layer, const char* name) {
    const char* layer_text = layer_name(layer);
    std::string text = layer_text && *layer_text ? std::string(layer_text) + "_" : std::string();
    return text + (name ? name : "");
}

// Whether any array of the group's tree, by the raw links, other than `except` draws the shape.
bool drawn_in(const arr_group_t* group, const lshape_t* shape, const arr_t* except) {
    for (const arr_t* a = group ? group->head : nullptr; a; a = a->next) {
        if (a != except && a->shape == shape)
            return true;
        if (a->sub && drawn_in(a->sub, shape, except))
            return true;
    }
    return false;
}

bool drawn_elsewhere(const layer_t* layer, const lshape_t* shape, const arr_t* except) {
    if (drawn_in(layer_root_group(layer), shape, except))
        return true;
    for (const arr_group_t* g = layer->free_groups.head; g; g = g->next)
        if (drawn_in(g, shape, except))
            return true;
    return false;
}

std::string free_name(lshape_list_t* list, std::string name) {
    lshape_t* taken = nullptr;
    while (lshape_find_name(list, name.c_str(), &taken) == 0 && taken)
        name += "___";
    return name;
}

// A copy of the shape in the list, its items keeping their flags and D codes.
int32_t copy_shape(const lshape_t* shape, lshape_list_t* list, lshape_t** out) {
    if (int32_t status = lshape_new(list, out))
        return status;
    for (litem_t* i = lshape_first(shape); i; i = litem_next(i)) {
        const litem_head_t head{i->flags, i->dcode};
        if (int32_t status = lshape_add_gitem(*out, &head, &i->item, nullptr)) {
            (void)lshape_unlink(list, *out); // cannot fail: the shape was just made in the list
            *out = nullptr;
            return status;
        }
    }
    return 0;
}

int32_t move_shape(layer_t* source, arr_t* array, layer_t* target) {
    lshape_t* shape = array->shape;
    if (shape->owner == &target->shapes) // moved already for another array of the same move
        return arr_attach_shape(array, shape);
    const std::string name = free_name(&target->shapes, prefixed(source, shape->name));
    if (drawn_elsewhere(source, shape, array)) {
        lshape_t* copy = nullptr;
        if (int32_t status = copy_shape(shape, &target->shapes, &copy))
            return status;
        shape = copy;
    } else {
        dlist_unlink(&source->shapes, shape);
        if (source->shapes.current == shape)
            source->shapes.current = nullptr;
        dlist_append(&target->shapes, shape);
        shape->owner = &target->shapes;
    }
    if (int32_t status = lshape_set_name(shape, name.c_str()))
        return status;
    return arr_attach_shape(array, shape);
}

int32_t move_shapes(layer_t* source, arr_t* array, layer_t* target) {
    if (array->shape)
        return move_shape(source, array, target);
    for (arr_t* a = arr_group_first(array->sub); a; a = arr_next(a))
        if (int32_t status = move_shapes(source, a, target))
            return status;
    return 0;
}

} // namespace

int32_t arr_move(layer_t* layer, arr_t* array, layer_t* target_layer, arr_group_t* target_group) {
    if (!layer || !array || !target_layer || !target_group)
        return err_raise(ST_BAD_ARG);
    if (!array->owner)
        return err_raise(ST_BAD_STATE);
    if (array->owner == target_group)
        return 0;
    dlist_unlink(array->owner, array);
    dlist_append(target_group, array);
    array->owner = target_group;
    if (layer_name(layer) && *layer_name(layer)) {
        if (int32_t status = arr_set_name(array, prefixed(layer, array->name).c_str()))
            return status;
    }
    if (target_layer->number != layer->number) {
        if (int32_t status = move_shapes(layer, array, target_layer))
            return status;
    }
    if (layer_is_empty(layer))
        (void)layer_flags_set(layer, LAYER_DELETED); // cannot fail: the layer is given
    return 0;
}
