#include "engine/layers/array_repeat.h"

#include "engine/base/status.h"
#include "engine/element/box_relation.h"
#include "engine/element/elem_box.h"
#include "engine/element/elem_move.h"
#include "engine/element/xform_inverse.h"
#include "engine/layers/array_forms.h"
#include "engine/layers/array_records.h"
#include "engine/layers/layer_extent.h"

#include <cmath>

namespace {

rect_t rect_of_box(const box_t& b) {
    rect_t r{};
    r.code = ELEM_RECT;
    r.centre = pt_t{(b.xmin + b.xmax) / 2, (b.ymin + b.ymax) / 2};
    r.width = b.xmax - b.xmin;
    r.height = b.ymax - b.ymin;
    return r;
}

box_t box_cut(const box_t& a, const box_t& window) {
    return box_t{std::fmax(a.xmin, window.xmin), std::fmax(a.ymin, window.ymin),
                 std::fmin(a.xmax, window.xmax), std::fmin(a.ymax, window.ymax)};
}

} // namespace

int32_t arr_repeat_apply(const arr_t* array, int32_t i, int32_t j, elem_t* element) {
    if (!array || !element)
        return err_raise(ST_BAD_ARG);
    elem_transform(element, &array->xform);
    pt_t offset{};
    (void)arr_repeat_offset(array, i, j, &offset); // cannot fail: the array and out are given
    if (offset.x != 0 || offset.y != 0)
        elem_move(element, offset.x, offset.y);
    return 0;
}

int32_t arr_repeat_unapply(const arr_t* array, int32_t i, int32_t j, elem_t* element) {
    if (!array || !element)
        return err_raise(ST_BAD_ARG);
    pt_t offset{};
    (void)arr_repeat_offset(array, i, j, &offset); // cannot fail: the array and out are given
    if (offset.x != 0 || offset.y != 0)
        elem_move(element, -offset.x, -offset.y);
    return xform_inverse_apply(element, &array->xform);
}

int32_t arr_rect_repeat(const arr_t* array, int32_t i, int32_t j, rect_t* rect) {
    if (!array || !rect)
        return err_raise(ST_BAD_ARG);
    elem_t element{ELEM_RECT, rect};
    return arr_repeat_apply(array, i, j, &element);
}

int32_t arr_repeat_boxes_in_window(arr_t* array, box_t window, box_t* out) {
    if (!array || !out)
        return err_raise(ST_BAD_ARG);
    box_t all{};
    if (arr_repeat_box(array, &all))
        return 0;
    int32_t relation = BOX_APART;
    box_relation(all, window, &relation);
    if (relation == BOX_A_IN_B || relation == BOX_EQUAL)
        return 1;
    if (relation == BOX_APART)
        return 0;
    const int32_t nx = array->nx > 1 ? array->nx : 1;
    const int32_t ny = array->ny > 1 ? array->ny : 1;
    if (static_cast<int64_t>(nx) * ny > 100)
        return -100;
    int32_t meeting = 0;
    box_acc_t parts;
    box_acc_start(&parts);
    if (out->xmin < out->xmax || out->ymin < out->ymax)
        box_acc_add2(&parts, pt_t{out->xmin, out->ymin}, pt_t{out->xmax, out->ymax});
    for (int32_t i = 0; i < nx; ++i)
        for (int32_t j = 0; j < ny; ++j) {
            box_t repeat = array->box;
            (void)arr_box_transform(array, i, j, &repeat); // cannot fail: the array is given
            box_relation(repeat, window, &relation);
            if (relation == BOX_A_IN_B || relation == BOX_EQUAL)
                return 1;
            if (relation == BOX_APART)
                continue;
            ++meeting;
            const box_t part = relation == BOX_B_IN_A ? window : box_cut(repeat, window);
            rect_t r = rect_of_box(part);
            elem_t element{ELEM_RECT, &r};
            // A transform without an inverse leaves the part as it stands.
            (void)arr_repeat_unapply(array, i, j, &element);
            box_t back{};
            rect_box(r, &back);
            box_acc_add2(&parts, pt_t{back.xmin, back.ymin}, pt_t{back.xmax, back.ymax});
        }
    if (meeting)
        box_acc_end(&parts, out);
    return -meeting;
}

int32_t chain_changes(const arr_form_t* chain) {
    for (const arr_form_t* f = chain; f; f = f->next) {
        const xform_t& t = f->xform;
        if (f->nx > 1 || f->ny > 1 || t.flags != 0)
            return 1;
        if (std::fabs(t.angle) >= 1e-6 || std::fabs(t.pivot_x) >= 1e-6 ||
            std::fabs(t.pivot_y) >= 1e-6 || std::fabs(t.shift_x) >= 1e-6 ||
            std::fabs(t.shift_y) >= 1e-6)
            return 1;
        if (std::fabs(t.scale_x - 1) >= 1e-6 || std::fabs(t.scale_y - 1) >= 1e-6)
            return 1;
    }
    return 0;
}
