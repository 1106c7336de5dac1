#include "engine/outline/item_elements.h"

#include "engine/element/ipath.h"
#include "engine/items/gitem.h"
#include "engine/layers/array_records.h"
#include "engine/layers/layer_forms.h"

int32_t otr_item_elements(const litem_t* item, int32_t over) {
    const gitem_t& g = item->item;
    switch (gitem_kind(g.code)) {
    case GI_POINT:
    case GI_LINE:
    case GI_ARC:
    case GI_CIRCLE:
    case GI_RECT:
        return 1;
    case GI_IPATH:
        return g.data ? static_cast<const ipath_t*>(g.data)->count : 0;
    default:
        return over;
    }
}

namespace {

// The elements of the form's painted items, those of regions too or not, counted up to `most` + 1;
// an item the count does not see into counts `unseen`.
int32_t form_elements_up_to(const layer_t* layer, const arr_form_t* form, int32_t most,
                            bool regions, int32_t unseen) {
    if (!layer || !form)
        return 0;
    const int32_t over = most + 1;
    int32_t count = 0;
    arr_t** arrays = nullptr;
    // Out of memory is recorded, and the command reports it; no arrays count nothing.
    (void)layer_form_arrays(layer, form, &count, &arrays);
    int32_t elements = 0;
    for (int32_t i = 0; i < count && elements <= most; ++i) {
        const lshape_t* shape = arrays[i] ? arr_shape(arrays[i]) : nullptr;
        for (const litem_t* item = shape ? lshape_first(shape) : nullptr; item && elements <= most;
             item = litem_next(item))
            if (regions || !litem_is_region(item))
                elements += otr_item_elements(item, unseen);
    }
    arr_form_release(arrays);
    return elements <= most ? elements : over;
}

} // namespace

int32_t otr_form_elements_up_to(const layer_t* layer, const arr_form_t* form, int32_t most) {
    return form_elements_up_to(layer, form, most, true, most + 1);
}

int32_t otr_form_drawn_elements_up_to(const layer_t* layer, const arr_form_t* form, int32_t most) {
    return form_elements_up_to(layer, form, most, false, 0);
}
