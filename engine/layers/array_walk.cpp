#include "engine/layers/array_walk.h"

#include "engine/base/status.h"
#include "engine/layers/display_mode.h"

namespace {

bool hidden_in(const arr_t* array, int32_t mode) {
    if (array->flags & ARR_DELETED)
        return true;
    if (!(array->flags & ARR_HIDE_1))
        return false;
    return mode == 1 || (mode == 0 && (array->flags & ARR_HIDE_0));
}

arr_t* visible_from(arr_t* array) {
    if (!array)
        return nullptr;
    const int32_t mode = dmode_get();
    while (array && hidden_in(array, mode))
        array = array->next;
    return array;
}

arr_t* live_back_from(arr_t* array) {
    while (array && (array->flags & ARR_DELETED))
        array = array->prev;
    return array;
}

} // namespace

int32_t arr_is_hidden(const arr_t* array) {
    return array && hidden_in(array, dmode_get()) ? 1 : 0;
}

arr_t* arr_group_first(const arr_group_t* group) {
    return group ? visible_from(group->head) : nullptr;
}

arr_t* arr_next(const arr_t* array) {
    return array ? visible_from(array->next) : nullptr;
}

arr_t* arr_group_last(const arr_group_t* group) {
    return group ? live_back_from(group->tail) : nullptr;
}

arr_t* arr_prev(const arr_t* array) {
    return array ? live_back_from(array->prev) : nullptr;
}

int32_t arr_clear_flag_deep(arr_group_t* group, uint32_t mask) {
    if (!group)
        return err_raise(ST_BAD_ARG);
    for (arr_t* array = arr_group_first(group); array; array = arr_next(array)) {
        array->flags &= ~mask;
        if (array->sub)
            (void)arr_clear_flag_deep(array->sub, mask); // cannot fail: the group is given
    }
    return 0;
}
