/*
 * Keeps a placement transform as flag bits plus numbers, and applies it to points, angles and arc
 * directions. The bits decide which numbers count: the rotation class selects either a fixed
 * quarter turn or the stored angle, and the axis bits select either an own mirror axis or the
 * pivot. xform_point runs scaling, mirroring, rotation and shift in that order, and
 * xform_apply_angle keeps the same mirror-then-turn order for directions. Apart from the scale_y
 * saved by xform_uniform_scale, all state lives in the caller's record.
 */
#include "engine/element/xform.h"

#include "engine/base/fields.h"
#include "engine/base/number_text.h"
#include "engine/base/status.h"
#include "engine/element/angles.h"
#include "engine/element/elem_reverse.h"
#include "engine/element/kern_err.h"
#include "usrcl/math/pi.h"

#include <cmath>
#include <cstdio>

namespace {

constexpr double PI = usrcl::math::kPi;
constexpr double TWO_PI = usrcl::math::kTwoPi;
constexpr double THREE_HALVES_PI = 1.5 * usrcl::math::kPi;

double class_angle(int32_t cls) {
    switch (cls) {
    case 1:
        return PI / 2;
    case 2:
        return PI;
    case 3:
        return THREE_HALVES_PI;
    default:
        return 0;
    }
}

// Clears the old class first so that at most one rotation bit is set. Class 3 sets 1 << 2 = 0x4;
// class 0 leaves none.
void set_class_bits(xform_t* t, int32_t cls) {
    t->flags &= ~XFORM_ROT_MASK;
    if (cls >= 1 && cls <= 4)
        t->flags |= uint32_t{1} << (cls - 1);
}

// The value saved between xform_uniform_scale(0) and (1).
double g_saved_scale_y = 1;

} // namespace

xform_t xform_identity() {
    xform_t t{};
    t.scale_x = 1;
    t.scale_y = 1;
    return t;
}

void xform_set_rotation(xform_t* t, int32_t cls) {
    if (!t)
        return;
    set_class_bits(t, cls);
    // Class 4 keeps the stored angle, since the class alone does not say how far to turn.
    if (cls >= 0 && cls <= 3)
        t->angle = class_angle(cls);
}

int32_t xform_rotation(const xform_t* t) {
    if (!t)
        return 0;
    // The lowest set bit wins, should text have brought in several.
    for (int32_t cls = 1; cls <= 4; ++cls)
        if (t->flags & (uint32_t{1} << (cls - 1)))
            return cls;
    return 0;
}

void xform_set_angle(xform_t* t, double angle) {
    if (!t)
        return;
    angle = ang_fold_half_turn(angle);
    // Written as a negated >= because NaN fails every comparison and so also lands here.
    if (!(std::fabs(angle) >= 1e-6)) { // no turn; a non-finite angle (damaged text) likewise
        set_class_bits(t, 0);
        t->angle = std::isfinite(angle) ? angle : 0.0;
        return;
    }
    angle = ang_norm(angle);
    // Any angle is assumed until one of the three quarter turns matches within 1e-6.
    int32_t cls = 4;
    for (int32_t c = 1; c <= 3; ++c)
        if (std::fabs(angle - class_angle(c)) < 1e-6)
            cls = c;
    set_class_bits(t, cls);
    t->angle = angle;
}

double xform_angle(const xform_t* t) {
    if (!t)
        return 0;
    // For classes 0 to 3 the angle comes from the class, so a quarter turn is given as exactly PI
    // / 2 even if the stored angle is off by a rounding error.
    int32_t cls = xform_rotation(t);
    return cls == 4 ? t->angle : class_angle(cls);
}

double xform_angle_deg(const xform_t* t) {
    return xform_angle(t) * 180 / PI;
}

void xform_set_pivot(xform_t* t, double x, double y) {
    if (!t)
        return;
    t->pivot_x = x;
    t->pivot_y = y;
}

// Points into the record at pivot_x, with pivot_y as the next double, so the result is valid only
// as long as the record and the two fields must stay adjacent.
const double* xform_pivot(const xform_t* t) {
    return t ? &t->pivot_x : nullptr;
}

void xform_set_shift(xform_t* t, double x, double y) {
    if (!t)
        return;
    t->shift_x = x;
    t->shift_y = y;
}

const double* xform_shift(const xform_t* t) {
    return t ? &t->shift_x : nullptr;
}

void xform_clear_move(xform_t* t) {
    xform_set_pivot(t, 0, 0);
    xform_set_shift(t, 0, 0);
}

void xform_set_mirror_x(xform_t* t) {
    if (t)
        t->flags |= XFORM_MIRROR_X;
}

void xform_clear_mirror_x(xform_t* t) {
    if (t)
        t->flags &= ~XFORM_MIRROR_X;
}

int32_t xform_mirror_x(const xform_t* t) {
    return t && (t->flags & XFORM_MIRROR_X) ? 1 : 0;
}

void xform_set_mirror_y(xform_t* t) {
    if (t)
        t->flags |= XFORM_MIRROR_Y;
}

void xform_clear_mirror_y(xform_t* t) {
    if (t)
        t->flags &= ~XFORM_MIRROR_Y;
}

int32_t xform_mirror_y(const xform_t* t) {
    return t && (t->flags & XFORM_MIRROR_Y) ? 1 : 0;
}

// Stores the axis and marks it as the record's own; clearing the bit later leaves mirror_x in
// place but unused.
void xform_set_mirror_axis_x(xform_t* t, double x) {
    if (!t)
        return;
    t->mirror_x = x;
    t->flags |= XFORM_OWN_AXIS_X;
}

void xform_clear_mirror_axis_x(xform_t* t) {
    if (t)
        t->flags &= ~XFORM_OWN_AXIS_X;
}

double xform_mirror_axis_x(const xform_t* t) {
    if (!t)
        return 0;
    // Without an own axis the mirror follows the pivot, so moving the pivot moves the axis too.
    return (t->flags & XFORM_OWN_AXIS_X) ? t->mirror_x : t->pivot_x;
}

void xform_set_mirror_axis_y(xform_t* t, double y) {
    if (!t)
        return;
    t->mirror_y = y;
    t->flags |= XFORM_OWN_AXIS_Y;
}

void xform_clear_mirror_axis_y(xform_t* t) {
    if (t)
        t->flags &= ~XFORM_OWN_AXIS_Y;
}

double xform_mirror_axis_y(const xform_t* t) {
    if (!t)
        return 0;
    return (t->flags & XFORM_OWN_AXIS_Y) ? t->mirror_y : t->pivot_y;
}

int32_t xform_mirror_mode(const xform_t* t) {
    // The shift binds tighter than the or, so y adds 2: both mirrors give 1 | 2 = 3.
    return xform_mirror_x(t) | xform_mirror_y(t) << 1;
}

void xform_mirror_point(const xform_t* t, pt_t* p) {
    if (!t || !p)
        return;
    // Reflection about a is 2a - x: with the axis at 10, x = 3 becomes 17. The axes are
    // independent, so the order of the two mirrors does not matter.
    if (xform_mirror_x(t))
        p->x = 2 * xform_mirror_axis_x(t) - p->x;
    if (xform_mirror_y(t))
        p->y = 2 * xform_mirror_axis_y(t) - p->y;
}

// Two mirrors cancel for 1 and -1. A null record has no mirrors and returns dir unchanged.
int32_t xform_mirror_dir(const xform_t* t, int32_t dir) {
    if (xform_mirror_x(t))
        dir = dir == 1 ? -1 : 1;
    if (xform_mirror_y(t))
        dir = dir == 1 ? -1 : 1;
    return dir;
}

// With both mirrors 30 degrees becomes 150, then -150. The result is not normalised.
double xform_mirror_angle(const xform_t* t, double a) {
    if (xform_mirror_x(t))
        a = PI - a;
    if (xform_mirror_y(t))
        a = -a;
    return a;
}

void xform_apply_angle(const xform_t* t, double* a) {
    // The mirror comes before the turn: 30 degrees with an x mirror and a quarter turn gives 150 +
    // 90 = 240.
    if (t && a)
        *a = xform_mirror_angle(t, *a) + xform_angle(t);
}

void xform_set_scale(xform_t* t, double sx, double sy) {
    if (!t)
        return;
    // Zero, negative and NaN factors fail the comparison too and become 1.
    t->scale_x = sx > 1e-6 ? sx : 1;
    t->scale_y = sy > 1e-6 ? sy : 1;
}

int32_t xform_scale(const xform_t* t, double* sx, double* sy) {
    if (!t)
        return kern_err_raise(ST_BAD_ARG);
    if (sx)
        *sx = t->scale_x;
    if (sy)
        *sy = t->scale_y;
    // A result of 1 means unequal scales, not failure, so callers must tell it from the error
    // status.
    return std::fabs(t->scale_x - t->scale_y) >= 1e-6 ? 1 : 0;
}

int32_t xform_is_scaled(const xform_t* t) {
    if (!t)
        return 0;
    // Comparing only scale_x with 1 is enough, because a scale_y that differs from it is caught by
    // the first test.
    return std::fabs(t->scale_x - t->scale_y) >= 1e-6 || std::fabs(t->scale_x - 1) >= 1e-6;
}

void xform_scale_point(const xform_t* t, pt_t* p) {
    if (!t || !p)
        return;
    // The pivot stays fixed: with pivot 10 and factor 3, x = 12 becomes 10 + 2 * 3 = 16.
    if (std::fabs(t->scale_x - 1) >= 1e-6)
        p->x = t->pivot_x + (p->x - t->pivot_x) * t->scale_x;
    if (std::fabs(t->scale_y - 1) >= 1e-6)
        p->y = t->pivot_y + (p->y - t->pivot_y) * t->scale_y;
}

// Calls must come in pairs, 0 then 1, on the same record. A second 0 before the 1 overwrites the
// saved factor; other values of which do nothing.
void xform_uniform_scale(xform_t* t, int32_t which) {
    if (!t)
        return;
    if (which == 0) {
        g_saved_scale_y = t->scale_y;
        t->scale_y = t->scale_x;
    } else if (which == 1) {
        t->scale_y = g_saved_scale_y;
    }
}

void xform_set_mark(xform_t* t) {
    if (t)
        t->flags |= XFORM_MARK;
}

int32_t xform_mark(const xform_t* t) {
    return t && (t->flags & XFORM_MARK) ? 1 : 0;
}

void xform_to_text(const xform_t* t, char* out, size_t size) {
    if (!out || size == 0)
        return;
    // Ends the buffer first, so a null record leaves an empty text.
    out[0] = '\0';
    if (!t)
        return;
    std::snprintf(out, size, "%d,%s,%s,%s,%s,%s,%s,%s,%s,%s", static_cast<int>(t->flags),
                  txt_real(t->mirror_x), txt_real(t->mirror_y), txt_real(t->pivot_x),
                  txt_real(t->pivot_y), txt_real(t->shift_x), txt_real(t->shift_y),
                  txt_real(t->angle * 180 / PI), txt_real(t->scale_x), txt_real(t->scale_y));
}

void xform_from_text(const char* text, xform_t* out) {
    if (!out)
        return;
    *out = xform_identity();
    if (!text)
        return;
    // Flags are written as a signed int, so they are read as one and cast back.
    int32_t flags = 0;
    if (fld_item_int_keep(text, ',', 0, &flags) == ST_OK)
        out->flags = static_cast<uint32_t>(flags);
    double* reals[] = {&out->mirror_x, &out->mirror_y, &out->pivot_x,
                       &out->pivot_y,  &out->shift_x,  &out->shift_y};
    // A missing or bad item leaves its value as it was.
    for (int32_t i = 0; i < 6; ++i)
        (void)fld_item_real_keep(text, ',', i + 1, reals[i]);
    // The text holds degrees and the record radians. The rotation class comes from the flags item
    // alone and is not worked out again from this angle.
    double degrees = 0;
    if (fld_item_real_keep(text, ',', 7, &degrees) == ST_OK)
        out->angle = degrees * PI / 180;
    (void)fld_item_real_keep(text, ',', 8, &out->scale_x);
    (void)fld_item_real_keep(text, ',', 9, &out->scale_y);
}

void pt_rotate_about(double cx, double cy, double px, double py, double angle, pt_t* out) {
    pt_t v{};
    // The turn goes into a local, so out may be the point whose coordinates were passed in.
    vec_rotate(px - cx, py - cy, angle, &v);
    *out = {cx + v.x, cy + v.y};
}

int32_t xform_point(pt_t* p, const xform_t* t) {
    if (!p || !t)
        return kern_err_raise(ST_BAD_ARG);
    xform_scale_point(t, p);
    xform_mirror_point(t, p);
    // Taken after scaling and mirroring, as the offset from the pivot; c is the pivot with the
    // shift already added, so one step both turns and shifts.
    const pt_t d{p->x - t->pivot_x, p->y - t->pivot_y};
    const pt_t c{t->pivot_x + t->shift_x, t->pivot_y + t->shift_y};
    switch (xform_rotation(t)) {
    case 0:
        *p = {c.x + d.x, c.y + d.y};
        break;
    // Quarter turns swap and negate coordinates, with no sine or cosine rounding. With pivot (0,
    // 0) and shift (5, 0), (2, 1) goes to (5 - 1, 0 + 2) = (4, 2).
    case 1:
        *p = {c.x - d.y, c.y + d.x};
        break;
    case 2:
        *p = {c.x - d.x, c.y - d.y};
        break;
    case 3:
        *p = {c.x + d.y, c.y - d.x};
        break;
    // Only class 4 gets here, the one class that reads the stored angle.
    default:
        pt_rotate_about(c.x, c.y, c.x + d.x, c.y + d.y, t->angle, p);
        break;
    }
    return ST_OK;
}
