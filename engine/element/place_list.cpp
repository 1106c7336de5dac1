#include "engine/element/place_list.h"

#include "engine/base/dlist.h"
#include "engine/base/memory.h"
#include "engine/base/status.h"
#include "engine/base/strings.h"
#include "engine/element/kern_err.h"

void place_list_init(place_list_t* list) {
    if (list)
        *list = place_list_t{};
}

void place_list_clear(place_list_t* list) {
    if (list)
        dlist_release(list, [](auto* node) { place_free(node); });
}

void place_init(place_t* node) {
    if (node)
        *node = place_t{nullptr, 1, 1, 0.0, 0.0, xform_identity(), nullptr, nullptr};
}

void place_free(place_t* node) {
    if (!node)
        return;
    mem_release(node->name);
    mem_release(node);
}

int32_t place_list_new(place_list_t* list, place_t** out) {
    if (!out)
        return kern_err_raise(ST_BAD_ARG);
    *out = mem_new_zeroed<place_t>();
    if (!*out)
        return kern_err_raise(ST_NO_MEMORY);
    place_init(*out);
    if (list)
        dlist_append(list, *out);
    return ST_OK;
}

void place_list_add(place_list_t* list, int32_t nx, int32_t ny, double step_x, double step_y,
                    const xform_t* xform, const char* name) {
    if (!list)
        return;
    place_t* node = nullptr;
    if (place_list_new(list, &node) != ST_OK)
        return;
    node->name = str_dup(name);
    node->nx = nx;
    node->ny = ny;
    node->step_x = step_x;
    node->step_y = step_y;
    if (xform)
        node->xform = *xform;
}

void place_list_add_unnamed(place_list_t* list, int32_t nx, int32_t ny, double step_x,
                            double step_y, const xform_t* xform) {
    place_list_add(list, nx, ny, step_x, step_y, xform, nullptr);
}
