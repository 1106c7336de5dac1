#include "engine/layers/array_forms.h"

#include "engine/base/strings.h"
#include "engine/base/wildcards.h"

#include <cmath>
#include <string>

namespace {

constexpr double same_within = 1e-6;

bool near(double a, double b) {
    return std::fabs(a - b) < same_within;
}

bool counts_agree(int32_t a, int32_t b) {
    return (a <= 1 && b <= 1) || a == b;
}

bool repeats(const arr_form_t* form) {
    return form->nx > 1 || form->ny > 1;
}

} // namespace

arr_form_t arr_form_of(const arr_t* array) {
    arr_form_t form{};
    form.nx = array->nx;
    form.ny = array->ny;
    form.step_x = array->step_x;
    form.step_y = array->step_y;
    form.xform = array->xform;
    return form;
}

int32_t arr_form_equal(const arr_form_t* a, const arr_form_t* b) {
    if (!a || !b)
        return 0;
    if (!counts_agree(a->nx, b->nx) || !counts_agree(a->ny, b->ny))
        return 0;
    if ((repeats(a) || repeats(b)) && !(near(a->step_x, b->step_x) && near(a->step_y, b->step_y)))
        return 0;
    return a->xform.flags == b->xform.flags && near(a->xform.angle, b->xform.angle) ? 1 : 0;
}

int32_t arr_name_matches(const slist_t* patterns, int32_t case_sensitive, const arr_t* array) {
    if (!array)
        return 0;
    const char* name = str_nonnull(array->name);
    const char* dash = str_rchr(name, '-');
    const std::string stem = dash ? std::string(name, static_cast<size_t>(dash - name)) : name;
    return wild_list_match(patterns, case_sensitive, stem.c_str());
}
