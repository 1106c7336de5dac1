/*
 * Works out the axis-parallel box of an element drawn with an aperture: take the element's bare
 * box, then push its sides out by the aperture's half sizes. elem_box_apt is the general entry; it
 * prefers the kind's own function from the kind table and otherwise widens the box from elem_box.
 * Paths call back into it for their parts and join the results, so widening happens per part and
 * not again on the union.
 */
#include "engine/kernel/aperture_box.h"

#include "engine/element/elem_box.h"
#include "engine/element/elem_ends.h"
#include "engine/element/ipath_decode.h"
#include "engine/kernel/kern_kind_ops.h"

#include <algorithm>

namespace {

// Types not listed here are widened by their first size in both directions, so a new type with a
// separate height has to be added or its second size is ignored.
bool has_width_and_height(int32_t type) {
    switch (type) {
    case APT_RECTANGLE:
    case APT_OBLONG:
    case 11: // octagon2
    case 12: // diamond
    case 13: // h_hexagon
    case 14: // v_hexagon
    case 15: // butterfly
    case 16: // s_butterfly
    case 17: // triangle
    case 18: // half_oblong
    case 19: // ellipes
        return true;
    default:
        return false;
    }
}

// The status can be dropped because apt_half_size fails only on null outputs, and both addresses
// here are locals.
int32_t grow_by(const apt_t* apt, box_t* box) {
    double hx = 0.0, hy = 0.0;
    (void)apt_half_size(apt, &hx, &hy); // no aperture leaves the half sizes 0
    box_grow(box, hx, hy);
    return 0;
}

void box_join(box_t* acc, const box_t& b) {
    acc->xmin = std::min(acc->xmin, b.xmin);
    acc->ymin = std::min(acc->ymin, b.ymin);
    acc->xmax = std::max(acc->xmax, b.xmax);
    acc->ymax = std::max(acc->ymax, b.ymax);
}

} // namespace

int32_t path_box_apt(elem_t path, const apt_t* apt, box_t* out) {
    *out = box_t{};
    bool first = true;
    for (elem_t* part = elem_first_part(&path); part; part = elem_next_part(&path)) {
        box_t b{};
        const int32_t status = elem_box_apt(part->flags, part->data, apt, &b);
        if (status != 0)
            return status;
        // The first part replaces the zero box instead of joining it; otherwise the origin would
        // be pulled in. A single part spanning x 5 to 7 would come out as 0 to 7. When a later
        // part fails, out keeps the union of the parts before it.
        if (first)
            *out = b;
        else
            box_join(out, b);
        first = false;
    }
    return 0;
}

// A rectangle sized 10 by 4 gives 5 and 2; a round aperture of size 10 gives 5 and 5.
int32_t apt_half_size(const apt_t* apt, double* hx, double* hy) {
    if (!hx || !hy)
        return kern_err_raise(ST_BAD_ARG);
    *hx = *hy = 0.0;
    if (!apt || apt->type == APT_NONE || apt->type == APT_LASER_ON || apt->type == APT_LASER_OFF)
        return 0;
    *hx = apt->size[0] / 2.0;
    *hy = has_width_and_height(apt->type) ? apt->size[1] / 2.0 : *hx;
    return 0;
}

void box_grow(box_t* box, double hx, double hy) {
    if (!box)
        return;
    box->xmin -= hx;
    box->ymin -= hy;
    box->xmax += hx;
    box->ymax += hy;
}

int32_t pt_box_apt(const pt_t* p, const apt_t* apt, box_t* out) {
    if (!p || !apt || !out)
        return kern_err_raise(ST_BAD_ARG);
    *out = box_t{p->x, p->y, p->x, p->y};
    return grow_by(apt, out);
}

int32_t line_box_apt(const line_t* line, const apt_t* apt, box_t* out) {
    if (!line || !apt || !out)
        return kern_err_raise(ST_BAD_ARG);
    line_extent(line->start, line->end, out);
    return grow_by(apt, out);
}

int32_t arc_box_apt(const arc_t* arc, const apt_t* apt, box_t* out) {
    if (!arc || !apt || !out)
        return kern_err_raise(ST_BAD_ARG);
    const int32_t status = arc_box(*arc, out);
    if (status != 0)
        return status;
    return grow_by(apt, out);
}

int32_t ipath_box_apt(const ipath_t* ipath, const apt_t* apt, box_t* out) {
    epath_t* path = nullptr;
    ipath_to_epath(ipath, &path);
    if (!path) {
        *out = box_t{};
        return 0;
    }
    return path_box_apt(elem_t{ELEM_PATH, path}, apt, out);
}

int32_t circle_box_apt(const circle_t* circle, const apt_t* apt, box_t* out) {
    if (!circle || !apt || !out)
        return kern_err_raise(ST_BAD_ARG);
    circle_extent(circle->centre, circle->radius, out);
    return grow_by(apt, out);
}

int32_t elem_box_apt(uint32_t flags, const void* data, const apt_t* apt, box_t* out) {
    if (!out)
        return kern_err_raise(ST_BAD_ARG);
    // Has to come before the table lookup: pt_box_apt, line_box_apt and the other single-element
    // functions refuse a null aperture.
    if (!apt)
        return elem_box(flags, data, out);
    if (const kern_kind_ops_t* row = kern_kind_ops(flags); row && row->box_apt)
        return row->box_apt(data, apt, out);
    // Every other kind is widened from its own box, so that no caller is left with a box that
    // was never written.
    if (const int32_t status = elem_box(flags, data, out))
        return status;
    return grow_by(apt, out);
}
