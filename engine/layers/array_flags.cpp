#include "engine/layers/array_flags.h"

#include "engine/base/status.h"

int32_t arr_has_flag(const arr_t* array, uint32_t mask) {
    return array && (array->flags & mask) ? 1 : 0;
}

int32_t arr_set_flag(arr_t* array, uint32_t mask) {
    if (!array)
        return err_raise(ST_BAD_ARG);
    array->flags |= mask;
    return 0;
}

int32_t arr_clear_flag(arr_t* array, uint32_t mask) {
    if (!array)
        return err_raise(ST_BAD_ARG);
    array->flags &= ~mask;
    return 0;
}

int32_t arr_is_clear(const arr_t* array) {
    return arr_has_flag(array, ARR_CLEAR);
}

int32_t arr_set_dark(arr_t* array) {
    return arr_clear_flag(array, ARR_CLEAR);
}

int32_t arr_set_clear(arr_t* array) {
    return arr_set_flag(array, ARR_CLEAR);
}

int32_t arr_set_polarity(arr_t* array, int32_t polarity) {
    if (polarity == 1)
        return arr_set_dark(array);
    if (polarity == 2)
        return arr_set_clear(array);
    return err_raise(array ? ST_RANGE : ST_BAD_ARG);
}

int32_t arr_toggle_polarity(arr_t* array) {
    return arr_is_clear(array) ? arr_set_dark(array) : arr_set_clear(array);
}

int32_t arr_is_negative(const arr_t* array) {
    return arr_has_flag(array, ARR_NEGATIVE);
}

int32_t arr_set_positive(arr_t* array) {
    return arr_clear_flag(array, ARR_NEGATIVE);
}

int32_t arr_set_negative(arr_t* array) {
    return arr_set_flag(array, ARR_NEGATIVE);
}

int32_t arr_toggle_negative(arr_t* array) {
    return arr_is_negative(array) ? arr_set_positive(array) : arr_set_negative(array);
}

int32_t arr_polarity_200(const arr_t* array) {
    return array ? arr_is_negative(array) : -1;
}
