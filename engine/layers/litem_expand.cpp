#include "engine/layers/litem_expand.h"

#include "engine/base/dlist.h"
#include "engine/base/memory.h"
#include "engine/base/status.h"
#include "engine/element/elem_copy.h"
#include "engine/items/gitem_loops.h"
#include "engine/items/gitem_view.h"
#include "engine/layers/array_forms.h"
#include "engine/layers/array_records.h"
#include "engine/layers/array_repeat.h"
#include "engine/layers/layer_items.h"

namespace {

struct expansion_t {
    uint32_t region; // the source item's region bit, kept on every placed copy
    const uint8_t* filter;
    glist_t* out;
    int32_t status;
};

// The record as an array, so one repeat is placed exactly as the layer's extent and the writer
// place it.
arr_t array_of(const arr_form_t& form) {
    arr_t array{};
    (void)arr_init(&array); // cannot fail: the array is given
    array.nx = form.nx;
    array.ny = form.ny;
    array.step_x = form.step_x;
    array.step_y = form.step_y;
    array.xform = form.xform;
    return array;
}

void keep(expansion_t* run, const elem_t* placed) {
    gnode_t* node = nullptr;
    if (int32_t status = glist_add(nullptr, &node)) {
        run->status = status;
        return;
    }
    const int32_t status = gitem_from_elem_any(&node->item, placed);
    gitem_update_coarse(&node->item);
    if (status || !gitem_coarse_overlap(&node->item, run->filter)) {
        run->status = status ? status : run->status;
        gnode_free(node);
        return;
    }
    node->item.code |= GITEM_EXPANDED | run->region;
    dlist_append(run->out, node);
}

// Every repeat of the record, each copy carried on through the records further out.
void expand(expansion_t* run, const elem_t* element, const arr_form_t* record) {
    if (!record) {
        keep(run, element);
        return;
    }
    const arr_t array = array_of(*record);
    const int32_t nx = array.nx > 1 ? array.nx : 1;
    const int32_t ny = array.ny > 1 ? array.ny : 1;
    for (int32_t i = 0; i < nx && run->status == 0; ++i)
        for (int32_t j = 0; j < ny && run->status == 0; ++j) {
            elem_t copy{};
            if (int32_t status = elem_copy(element->flags, element->data, &copy)) {
                run->status = status;
                elem_free_data(copy.flags, copy.data);
                return;
            }
            // Cannot fail: the array and the element are given.
            (void)arr_repeat_apply(&array, i, j, &copy);
            expand(run, &copy, record->next);
            elem_free_data(copy.flags, copy.data);
        }
}

} // namespace

int32_t litem_expand(litem_t* item, const arr_form_t* chain, const uint8_t* filter, glist_t** out) {
    if (!item || !out)
        return err_raise(ST_BAD_ARG);
    *out = nullptr;
    if (!chain || !chain_changes(chain))
        return 0;
    const elem_t* element = gitem_elem(litem_gitem(item));
    if (!element)
        return 0;
    // The view is rewritten by the next view of its kind: the walk starts from a copy.
    elem_t start{};
    if (int32_t status = elem_copy(element->flags, element->data, &start)) {
        elem_free_data(start.flags, start.data);
        return status;
    }
    glist_t* list = mem_new_zeroed<glist_t>();
    if (!list) {
        elem_free_data(start.flags, start.data);
        return err_raise(ST_NO_MEMORY);
    }
    expansion_t run{litem_gitem(item)->code & GITEM_REGION, filter, list, 0};
    expand(&run, &start, chain);
    elem_free_data(start.flags, start.data);
    if (run.status) {
        litem_expand_free(list);
        return run.status;
    }
    *out = list;
    return 0;
}

void litem_expand_free(glist_t* list) {
    if (!list)
        return;
    dlist_release(list, gnode_free);
    mem_release(list);
}
