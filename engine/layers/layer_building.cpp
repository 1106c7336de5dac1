#include "engine/layers/layer_building.h"

#include "engine/base/status.h"
#include "engine/layers/array_flags.h"
#include "engine/layers/drill_list_registry.h"
#include "engine/layers/engine_db.h"
#include "engine/layers/layer_drills.h"
#include "engine/layers/layer_extent.h"
#include "engine/layers/layer_items.h"
#include "engine/layers/layer_shape_arrays.h"
#include "engine/layers/layer_table.h"

namespace {

constexpr const char* kDefaultDrillList = "Default";

// A one-item result: the function's own pair and cell, handed out through the cell.
struct one_item_result_t {
    litem_one_t pair{};
    litem_one_t* cell = nullptr;

    void hand_out(litem_t* item, litem_one_t*** out) {
        pair = litem_one_t{1, item};
        cell = &pair;
        *out = &cell;
    }
};

// Adds the element with the D code to the referenced layer's shape of the polarity (-1: the last
// array's, whatever its polarity; layer and array made when missing), widens the shape's box by
// it and hands the item out through the result; null when nothing could be added.
litem_t* add_to_layer(const layer_ref_t* ref, int32_t polarity, int32_t dcode,
                      const elem_t* element, one_item_result_t* result, litem_one_t*** out) {
    if (out)
        *out = nullptr;
    if (!ref || !element || !out)
        return nullptr;
    lshape_t* shape = nullptr;
    litem_t* item = nullptr;
    if (layer_shape_for_polarity(ref->number, polarity, &shape) || !shape ||
        lshape_add_elem(shape, dcode, element, &item) || lshape_widen(shape, item))
        return nullptr;
    result->hand_out(item, out);
    return item;
}

} // namespace

void layer_ref_init(layer_ref_t* ref) {
    if (ref)
        *ref = layer_ref_t{};
}

int32_t layer_ref_fill(const layer_t* layer, layer_ref_t* ref) {
    if (!layer || !ref)
        return err_raise(ST_BAD_ARG);
    layer_ref_init(ref);
    ref->number = layer->number;
    return 0;
}

layer_ref_t* layer_ref_first() {
    static layer_ref_t ref;
    layer_t* layer = layer_first();
    if (!layer)
        return nullptr;
    (void)layer_ref_fill(layer, &ref); // cannot fail: the layer and the reference are given
    return &ref;
}

layer_ref_t* layer_ref_next(const layer_ref_t* ref) {
    static layer_ref_t next_ref;
    layer_t* layer = nullptr;
    if (!ref || layer_find(ref->number, &layer) || !layer)
        return nullptr;
    layer_t* next = layer_next(layer);
    if (!next)
        return nullptr;
    (void)layer_ref_fill(next, &next_ref); // cannot fail: the layer and the reference are given
    return &next_ref;
}

int32_t layer_ref_by_number(int32_t number, layer_ref_t** out) {
    static layer_ref_t ref;
    if (!out)
        return err_raise(ST_BAD_ARG);
    *out = nullptr;
    layer_t* layer = nullptr;
    (void)layer_find(number, &layer); // a missing layer or project leaves it null
    if (!layer)
        return 0;
    (void)layer_ref_fill(layer, &ref); // cannot fail: the layer and the reference are given
    *out = &ref;
    return 0;
}

int32_t hook_layer_ref(int32_t number, layer_ref_t** out) {
    static layer_ref_t ref;
    if (!out)
        return 0;
    *out = nullptr;
    layer_t* layer = nullptr;
    // A layer that cannot be made leaves it null, told below.
    (void)layer_get_or_new(number, &layer);
    if (!layer)
        return 0;
    layer_ref_init(&ref);
    ref.number = number;
    *out = &ref;
    return 0;
}

int32_t dtool_list_merge(const dtool_list_t* source, dtool_list_t* target) {
    if (!source || !target)
        return err_raise(ST_BAD_ARG);
    for (const dtool_t* tool = source->head; tool; tool = tool->next) {
        dtool_t* held = nullptr;
        (void)dhole_list_find_id(target, tool->id, &held); // not found leaves held null
        if (!held) {
            if (const int32_t status = dhole_list_add(target, tool->id, &tool->hole, nullptr))
                return status;
        } else if (dhole_compare(&held->hole, &tool->hole) != 0) {
            return 1;
        }
    }
    return 0;
}

int32_t drill_list_merge(idr_t* source, idr_t* target) {
    if (!source || !target)
        return err_raise(ST_BAD_ARG);
    if (const int32_t status = dtool_list_merge(idr_by_dcode(source), idr_by_dcode(target)))
        return status;
    return dtool_list_merge(idr_by_number(source), idr_by_number(target));
}

int32_t drill_list_merge_named(idr_t* list, const char** out) {
    if (!list || !out)
        return err_raise(ST_BAD_ARG);
    *out = nullptr;
    drlfiles_t* registry = prj_drill_lists();
    if (!registry)
        return err_raise(ST_NO_MEMORY);
    const char* name = list->name && *list->name ? list->name : kDefaultDrillList;
    drlfile_t* entry = nullptr;
    // Cannot fail: the registry and the name are given; a missing list leaves it null.
    (void)drlfiles_find(registry, name, &entry);
    if (!entry) {
        if (const int32_t status = drlfiles_new(registry, &entry))
            return status;
        if (const int32_t status = idr_set_name(&entry->drills.name, name)) {
            drlfiles_remove(registry, entry);
            return status;
        }
    }
    if (const int32_t status = drill_list_merge(list, &entry->drills))
        return status;
    (void)idr_sort(&entry->drills); // a list left unsorted when memory runs out (recorded) still
                                    // holds every tool
    *out = entry->drills.name;
    return 0;
}

void layer_attach_drill_list(const layer_ref_t* ref, const char* name) {
    if (!ref || !name)
        return;
    drlfile_t* entry = nullptr;
    if (drlfiles_t* registry = prj_drill_lists())
        (void)drlfiles_find(registry, name, &entry); // cannot fail: the registry and the name are
                                                     // given; a missing list leaves it null
    layer_t* layer = nullptr;
    (void)layer_find(ref->number, &layer); // a missing layer or project leaves it null
    if (layer)
        layer->attr.drills = entry;
}

int32_t hook_attach_drill_list(const layer_ref_t* ref, idr_t* list, const char** out) {
    if (out)
        *out = nullptr;
    if (!ref || !list || !out)
        return 0;
    const char* name = nullptr;
    if (drill_list_merge_named(list, &name) || !name)
        return 0;
    layer_attach_drill_list(ref, name);
    *out = name;
    return 0;
}

void layer_add_element(const layer_ref_t* ref, int32_t dcode, const elem_t* element,
                       litem_one_t*** out) {
    static one_item_result_t result;
    add_to_layer(ref, -1, dcode, element, &result, out);
}

int32_t hook_add_flash(const layer_ref_t* ref, int32_t dcode, const pt_t* point,
                       litem_one_t*** out) {
    static one_item_result_t result;
    if (out)
        *out = nullptr;
    if (!point)
        return 0;
    pt_t at = *point;
    const elem_t element{ELEM_POINT, &at};
    add_to_layer(ref, -1, dcode, &element, &result, out);
    return 0;
}

void layer_add_region(const layer_ref_t* ref, int32_t polarity, const elem_t* element,
                      litem_one_t*** out) {
    static one_item_result_t result;
    if (litem_t* item =
            add_to_layer(ref, polarity == 2 ? 1 : 0, DCODE_REGION, element, &result, out))
        (void)litem_set_region(item); // cannot fail: the item is not null
}

int32_t layer_set_negative(layer_ref_t* ref, int32_t number, int32_t negative) {
    if (!ref)
        return 0;
    layer_t* layer = nullptr;
    if (layer_get_or_new(number, &layer) || !layer)
        return 0;
    ref->number = number;
    return negative ? arr_set_negative(&layer->image) : arr_set_positive(&layer->image);
}

int32_t hook_nop() {
    return 0;
}
