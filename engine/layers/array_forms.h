#pragma once

// Array forms: the repetition of an array (its grid and transform), by which the outline and
// loop commands work each repeated pattern once; and the match of an array's name against a
// keyword list.

#include "engine/base/string_list.h"
#include "engine/layers/array_records.h"

#include <cstdint>

struct arr_form_t {
    int32_t nx;
    int32_t ny;
    double step_x;
    double step_y;
    xform_t xform;
    arr_form_t* next;
    arr_form_t* prev;
};

// The array's repetition as a form (links cleared).
arr_form_t arr_form_of(const arr_t* array);
// 1 when two forms repeat alike: the counts agree wherever either repeats along an axis, the
// steps agree within 1e-6 when either repeats at all, and the transforms have the same flags and
// angles within 1e-6 (pivots, shifts, mirror axes and scales are not compared).
int32_t arr_form_equal(const arr_form_t* a, const arr_form_t* b);

// 1 when the array's name, cut at its last '-' ("array-3" is tested as "array"), matches a
// pattern of the list: with letter case when case_sensitive is 1, without it when 0.
int32_t arr_name_matches(const slist_t* patterns, int32_t case_sensitive, const arr_t* array);
