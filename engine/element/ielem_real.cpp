/*
 * Gets a real-form view from ielem_to_elem and copies its record by value into the matching member
 * of the caller's struct.
 */
#include "engine/element/ielem_real.h"

#include "engine/element/ielem_ends.h"

void ielem_real_copy(uint32_t kind, const void* rec, ireal_t* out) {
    kind = elem_kind(kind);
    out->e = {kind, nullptr};
    elem_t ie{kind, const_cast<void*>(rec)};
    elem_t* view = nullptr;
    ielem_to_elem(&ie, &view);
    // Without a view, e keeps its kind with null data, and the other members are left untouched.
    if (!view)
        return;
    switch (kind) {
    case ELEM_LINE:
        out->line = *static_cast<const line_t*>(view->data);
        out->e.data = &out->line;
        break;
    case ELEM_ARC:
        out->arc = *static_cast<const arc_t*>(view->data);
        out->e.data = &out->arc;
        break;
    case ELEM_CIRCLE:
        out->circle = *static_cast<const circle_t*>(view->data);
        out->e.data = &out->circle;
        break;
    default:
        break;
    }
}
