#include "engine/layers/layer_extent.h"

#include "engine/base/status.h"
#include "engine/element/gitem_edit.h"
#include "engine/element/shape.h"
#include "engine/element/xform.h"
#include "engine/kernel/apt_box.h"
#include "engine/layers/apt_list.h"
#include "engine/layers/array_walk.h"
#include "engine/layers/layer_arrays.h"
#include "engine/layers/layer_items.h"
#include "engine/layers/layer_shapes.h"
#include "engine/layers/layer_table.h"

#include <cmath>

namespace {

void box_join(box_t* into, const box_t& b, bool* has) {
    if (!*has) {
        *into = b;
        *has = true;
        return;
    }
    into->xmin = std::fmin(into->xmin, b.xmin);
    into->ymin = std::fmin(into->ymin, b.ymin);
    into->xmax = std::fmax(into->xmax, b.xmax);
    into->ymax = std::fmax(into->ymax, b.ymax);
}

bool xform_is_identity(const xform_t& t) {
    return t.flags == 0 && std::fabs(t.angle) < 1e-12 && std::fabs(t.shift_x) < 1e-12 &&
           std::fabs(t.shift_y) < 1e-12 && std::fabs(t.pivot_x) < 1e-12 &&
           std::fabs(t.pivot_y) < 1e-12 && std::fabs(t.scale_x - 1) < 1e-12 &&
           std::fabs(t.scale_y - 1) < 1e-12;
}

bool has_content(const arr_t* array) {
    if (array->shape && lshape_first(array->shape))
        return true;
    return array->sub && arr_group_first(array->sub);
}

} // namespace

int32_t litem_box(litem_t* item, const apt_t* aperture, box_t* out) {
    if (!item || !out)
        return err_raise(ST_BAD_ARG);
    gitem_box(&item->item, out);
    if (!aperture)
        return 0;
    box_t a{};
    if (aperture->type == APT_CUSTOM && aperture->shape)
        shape_box(aperture->shape, &a);
    else
        apt_box(aperture, &a);
    out->xmin += a.xmin;
    out->ymin += a.ymin;
    out->xmax += a.xmax;
    out->ymax += a.ymax;
    return 0;
}

int32_t lshape_box(lshape_t* shape, int32_t with_apertures, box_t* out) {
    if (!shape || !out)
        return err_raise(ST_BAD_ARG);
    *out = box_t{};
    apt_list_t* list = nullptr;
    if (with_apertures)
        lshape_aptlist(shape, &list);
    bool has = false;
    int32_t last_code = INT32_MIN;
    apt_t* aperture = nullptr;
    for (litem_t* item = lshape_first(shape); item; item = litem_next(item)) {
        if (list && item->dcode != last_code) {
            aperture = nullptr;
            apt_list_find_apt(list, item->dcode, &aperture);
            last_code = item->dcode;
        }
        box_t b{};
        litem_box(item, aperture, &b);
        box_join(out, b, &has);
    }
    return 0;
}

int32_t lshape_update_box(lshape_t* shape) {
    if (!shape)
        return err_raise(ST_BAD_ARG);
    return lshape_box(shape, 1, &shape->box);
}

int32_t layer_update_boxes(layer_t* layer) {
    if (!layer)
        return 0;
    for (lshape_t* s = lshape_first_live(&layer->shapes); s; s = lshape_next_live(s))
        lshape_update_box(s);
    return layer_update_extent(layer, nullptr);
}

int32_t layer_update_extent(layer_t* layer, box_t* out) {
    if (out)
        *out = box_t{};
    if (!layer)
        return err_raise(ST_BAD_ARG);
    layer->image.box = box_t{};
    if (arr_group_t* root = layer_root_group(layer))
        group_tree_box(root, &layer->image.box);
    if (out)
        *out = layer->image.box;
    return 0;
}

int32_t layer_extent(const layer_t* layer, box_t* out) {
    if (!layer || !out)
        return err_raise(ST_BAD_ARG);
    *out = layer->image.box;
    return 0;
}

int32_t group_tree_box(arr_group_t* group, box_t* out) {
    *out = box_t{};
    if (!group || !arr_group_first(group))
        return -1;
    for (arr_t* a = arr_group_first(group); a; a = arr_next(a)) {
        a->box = box_t{};
        bool has = false;
        if (a->shape && lshape_first(a->shape))
            box_join(&a->box, a->shape->box, &has);
        if (a->sub) {
            box_t sub{};
            if (group_tree_box(a->sub, &sub) == 0)
                box_join(&a->box, sub, &has);
        }
    }
    return group_repeat_box(group, out);
}

int32_t group_repeat_box(arr_group_t* group, box_t* out) {
    *out = box_t{};
    bool has = false;
    for (arr_t* a = arr_group_first(group); a; a = arr_next(a)) {
        box_t b{};
        if (arr_repeat_box(a, &b) == 0)
            box_join(out, b, &has);
    }
    return 0;
}

int32_t arr_repeat_box(arr_t* array, box_t* out) {
    if (!array || !out)
        return err_raise(ST_BAD_ARG);
    if (!has_content(array))
        return 1;
    box_t b = array->box;
    const int32_t ax = array->nx > 1 ? array->nx - 1 : 0;
    const int32_t ay = array->ny > 1 ? array->ny - 1 : 0;
    if (array->step_x >= -1e-6)
        b.xmax += ax * array->step_x;
    else
        b.xmin += ax * array->step_x;
    if (array->step_y >= -1e-6)
        b.ymax += ay * array->step_y;
    else
        b.ymin += ay * array->step_y;
    arr_box_transform(array, 0, 0, &b);
    *out = b;
    return 0;
}

int32_t arr_repeat_offset(const arr_t* array, int32_t i, int32_t j, pt_t* out) {
    if (!array || !out)
        return err_raise(ST_BAD_ARG);
    const xform_t& t = array->xform;
    double dx = i * array->step_x;
    double dy = j * array->step_y;
    if (std::fabs(t.scale_x) >= 1e-6)
        dx *= t.scale_x;
    if (std::fabs(t.scale_y) >= 1e-6)
        dy *= t.scale_y;
    if (t.flags & XFORM_MIRROR_X)
        dx = -dx;
    if (t.flags & XFORM_MIRROR_Y)
        dy = -dy;
    const double a = xform_angle(&t);
    const double c = std::cos(a);
    const double s = std::sin(a);
    *out = pt_t{dx * c - dy * s - t.pivot_x, dx * s + dy * c - t.pivot_y};
    return 0;
}

int32_t arr_box_transform(const arr_t* array, int32_t i, int32_t j, box_t* box) {
    if (!array || !box)
        return err_raise(ST_BAD_ARG);
    pt_t offset{};
    if (i != 0 || j != 0)
        arr_repeat_offset(array, i, j, &offset);
    if (xform_is_identity(array->xform)) {
        box->xmin += offset.x;
        box->xmax += offset.x;
        box->ymin += offset.y;
        box->ymax += offset.y;
        return 0;
    }
    pt_t corners[4] = {{box->xmin, box->ymin},
                       {box->xmax, box->ymin},
                       {box->xmax, box->ymax},
                       {box->xmin, box->ymax}};
    bool has = false;
    box_t result{};
    for (pt_t& p : corners) {
        xform_point(&p, &array->xform);
        box_join(&result, box_t{p.x + offset.x, p.y + offset.y, p.x + offset.x, p.y + offset.y},
                 &has);
    }
    *box = result;
    return 0;
}
