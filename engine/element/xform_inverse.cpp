/*
 * Undoes a placement by running elem_transform up to three times, each with a fresh transform
 * holding a single inverse step. The steps change the element in place, and their order must stay
 * the reverse of xform_point's.
 */
#include "engine/element/xform_inverse.h"

#include "engine/base/status.h"
#include "engine/element/elem_move.h"
#include "usrcl/math/pi.h"

#include <cmath>

namespace {

using usrcl::math::kTwoPi;

void undo_rotation(elem_t* element, const xform_t& t) {
    const int32_t cls = xform_rotation(&t);
    if (cls == 0)
        return;
    xform_t back = xform_identity();
    xform_set_pivot(&back, t.pivot_x, t.pivot_y);
    // A turn of 30 degrees is undone by one of 330.
    if (cls == 4)
        xform_set_angle(&back, kTwoPi - t.angle);
    else
        xform_set_rotation(&back, 4 - cls);
    elem_transform(element, &back);
}

void redo_mirrors(elem_t* element, const xform_t& t) {
    if (!xform_mirror_x(&t) && !xform_mirror_y(&t))
        return;
    xform_t mirror = xform_identity();
    if (xform_mirror_x(&t)) {
        xform_set_mirror_x(&mirror);
        // The axis in effect is copied as an own axis, because the fresh transform's pivot is (0,
        // 0), not t's.
        xform_set_mirror_axis_x(&mirror, xform_mirror_axis_x(&t));
    }
    if (xform_mirror_y(&t)) {
        xform_set_mirror_y(&mirror);
        xform_set_mirror_axis_y(&mirror, xform_mirror_axis_y(&t));
    }
    elem_transform(element, &mirror);
}

void undo_scale(elem_t* element, const xform_t& t) {
    // A factor near zero counts as 1, which keeps the division below finite.
    const double sx = std::fabs(t.scale_x) < 1e-12 ? 1 : t.scale_x;
    const double sy = std::fabs(t.scale_y) < 1e-12 ? 1 : t.scale_y;
    if (std::fabs(sx - 1) < 1e-6 && std::fabs(sy - 1) < 1e-6)
        return;
    xform_t scale = xform_identity();
    xform_set_pivot(&scale, t.pivot_x, t.pivot_y);
    scale.scale_x = 1 / sx;
    scale.scale_y = 1 / sy;
    elem_transform(element, &scale);
}

} // namespace

int32_t xform_inverse_apply(elem_t* element, const xform_t* t) {
    if (!element || !t)
        return err_raise(ST_BAD_ARG);
    if (t->shift_x != 0 || t->shift_y != 0)
        elem_move(element, -t->shift_x, -t->shift_y);
    undo_rotation(element, *t);
    redo_mirrors(element, *t);
    undo_scale(element, *t);
    return 0;
}
