#include "engine/layers/array_records.h"

#include "engine/base/dlist.h"
#include "engine/base/memory.h"
#include "engine/base/status.h"
#include "engine/base/strings.h"
#include "engine/layers/owned_text.h"

namespace {

void reset_repetition(arr_t* array) {
    array->nx = 1;
    array->ny = 1;
    array->step_x = 0.0;
    array->step_y = 0.0;
    array->xform = xform_identity();
}

} // namespace

int32_t arr_new(arr_group_t* group, arr_t** out) {
    if (!out)
        return err_raise(ST_BAD_ARG);
    *out = mem_new_zeroed<arr_t>();
    if (!*out)
        return err_raise(ST_NO_MEMORY);
    (void)arr_init(*out); // cannot fail: the array is given
    if (group) {
        dlist_append(group, *out);
        (*out)->owner = group;
    }
    return 0;
}

int32_t arr_init(arr_t* array) {
    if (!array)
        return err_raise(ST_BAD_ARG);
    *array = arr_t{};
    reset_repetition(array);
    array->value = -1;
    array->level = -1;
    array->shape_index = -1;
    return 0;
}

int32_t arr_clear(arr_t* array) {
    if (!array)
        return err_raise(ST_BAD_ARG);
    for (char** text : {&array->name, &array->text1, &array->text2, &array->shape_name}) {
        mem_release(*text);
        *text = nullptr;
    }
    if (!(array->flags & ARR_SHARED_SUB))
        arr_group_free(array->sub);
    array->sub = nullptr;
    reset_repetition(array);
    return 0;
}

void arr_free(arr_t* array) {
    if (!array)
        return;
    (void)arr_clear(array); // cannot fail: the array is given
    mem_release(array);
}

int32_t arr_unlink(arr_group_t* group, arr_t* array) {
    if (!group || !array || array->owner != group)
        return err_raise(ST_BAD_ARG);
    dlist_unlink(group, array);
    arr_free(array);
    return 0;
}

int32_t arr_set_all(arr_t* array, const arr_t* values) {
    if (!array || !values)
        return err_raise(ST_BAD_ARG);
    // The texts are copied first, so a failed copy leaves the array as it was.
    char* texts[4] = {};
    const char* sources[4] = {values->name, values->text1, values->text2, values->shape_name};
    for (int k = 0; k < 4; ++k)
        if (int32_t status = owned_text_set(&texts[k], sources[k])) {
            for (char* text : texts)
                mem_release(text);
            return status;
        }
    if (array->sub && array->sub != values->sub && !(array->flags & ARR_SHARED_SUB))
        arr_group_free(array->sub);
    for (char* text : {array->name, array->text1, array->text2, array->shape_name})
        mem_release(text);
    arr_group_t* const owner = array->owner;
    arr_t* const next = array->next;
    arr_t* const prev = array->prev;
    *array = *values;
    array->name = texts[0];
    array->text1 = texts[1];
    array->text2 = texts[2];
    array->shape_name = texts[3];
    array->owner = owner;
    array->next = next;
    array->prev = prev;
    if (array->sub && !(array->flags & ARR_SHARED_SUB))
        array->sub->owner = array;
    return 0;
}

int32_t arr_new_all(arr_group_t* group, const arr_t* values, arr_t** out) {
    if (!values || !out)
        return err_raise(ST_BAD_ARG);
    arr_t* array = nullptr;
    if (int32_t status = arr_new(nullptr, &array))
        return status;
    if (int32_t status = arr_set_all(array, values)) {
        mem_release(array);
        *out = nullptr;
        return status;
    }
    if (group) {
        dlist_append(group, array);
        array->owner = group;
    }
    *out = array;
    return 0;
}

int32_t arr_group_new(arr_group_list_t* list, arr_group_t** out) {
    if (!out)
        return err_raise(ST_BAD_ARG);
    *out = mem_new_zeroed<arr_group_t>();
    if (!*out)
        return err_raise(ST_NO_MEMORY);
    (*out)->id = -1;
    if (list)
        dlist_append(list, *out);
    return 0;
}

int32_t arr_group_new_named(arr_group_list_t* list, const char* name, arr_group_t** out) {
    if (!out)
        return err_raise(ST_BAD_ARG);
    arr_group_t* group = nullptr;
    if (int32_t status = arr_group_new(nullptr, &group))
        return status;
    if (int32_t status = owned_text_set(&group->name, name)) {
        arr_group_free(group);
        *out = nullptr;
        return status;
    }
    if (list)
        dlist_append(list, group);
    *out = group;
    return 0;
}

int32_t arr_sub_group_new(arr_t* array, arr_group_t** out) {
    if (!array || !out)
        return err_raise(ST_BAD_ARG);
    if (array->sub)
        return err_raise(ST_BAD_STATE);
    if (int32_t status = arr_group_new(nullptr, out))
        return status;
    (*out)->owner = array;
    array->sub = *out;
    return 0;
}

int32_t arr_group_clear(arr_group_t* group) {
    if (!group)
        return err_raise(ST_BAD_ARG);
    mem_release(group->name);
    group->name = nullptr;
    dlist_release(group, arr_free);
    return 0;
}

void arr_group_free(arr_group_t* group) {
    if (!group)
        return;
    (void)arr_group_clear(group); // cannot fail: the group is given
    mem_release(group);
}

int32_t arr_group_find_name(const arr_group_list_t* list, const char* name, arr_group_t** out) {
    if (!list || !out)
        return err_raise(ST_BAD_ARG);
    *out = nullptr;
    for (arr_group_t* group = list->head; group; group = group->next)
        if (str_cmp(str_nonnull(group->name), str_nonnull(name)) == 0) {
            *out = group;
            break;
        }
    return 0;
}

arr_group_t* arr_group_parent(const arr_group_t* group) {
    return group && group->owner ? group->owner->owner : nullptr;
}

arr_t* arr_parent(const arr_t* array) {
    return array && array->owner ? array->owner->owner : nullptr;
}

int32_t arr_set_name(arr_t* array, const char* name) {
    if (!array)
        return err_raise(ST_BAD_ARG);
    if (str_cmp(str_nonnull(array->name), str_nonnull(name)) == 0)
        return 0;
    return owned_text_set(&array->name, name);
}

const char* arr_text_1(const arr_t* array) {
    return array ? str_nonnull(array->text1) : "";
}

int32_t arr_set_text_1(arr_t* array, const char* text) {
    return array ? owned_text_set(&array->text1, text) : err_raise(ST_BAD_ARG);
}

const char* arr_text_2(const arr_t* array) {
    return array ? str_nonnull(array->text2) : "";
}

int32_t arr_set_text_2(arr_t* array, const char* text) {
    return array ? owned_text_set(&array->text2, text) : err_raise(ST_BAD_ARG);
}

int32_t arr_value(const arr_t* array) {
    return array ? array->value : -1;
}

int32_t arr_set_value(arr_t* array, int32_t value) {
    if (!array)
        return err_raise(ST_BAD_ARG);
    array->value = value;
    return 0;
}

lshape_t* arr_shape(const arr_t* array) {
    return array ? array->shape : nullptr;
}
