#include "engine/text/shape_lists.h"

#include "engine/base/dlist.h"
#include "engine/base/status.h"
#include "engine/element/kern_err.h"
#include "engine/kernel/shape_edit.h"

int32_t shapes_init(shapes_t* list) {
    if (list == nullptr)
        return kern_err_raise(ST_BAD_ARG);
    *list = shapes_t{};
    return ST_OK;
}

int32_t shapes_clear(shapes_t* list) {
    if (list == nullptr)
        return kern_err_raise(ST_BAD_ARG);
    dlist_release(list, [](shape_t* shape) { shape_free(shape); });
    return ST_OK;
}

int32_t shapes_copy_chain(const shape_t* first, shapes_t* list) {
    const int32_t st = shapes_init(list);
    if (st != ST_OK)
        return st;
    for (const shape_t* src = first; src != nullptr; src = src->next) {
        shape_t* copy = nullptr;
        if (shapes_new(list, &copy) != ST_OK)
            return ST_NO_MEMORY;
        const int32_t copied = shape_copy(*src, copy);
        if (copied != ST_OK)
            return copied;
    }
    return ST_OK;
}
