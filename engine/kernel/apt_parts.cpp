#include "engine/kernel/apt_parts.h"

#include "engine/base/status.h"
#include "engine/element/arc.h"
#include "engine/element/elem_reverse.h"
#include "engine/element/elem_tmp.h"
#include "engine/element/kern_err.h"
#include "engine/element/point_match.h"

#include <utility>

namespace {

int g_whole_shapes = 1;

elem_t* next_slot(apt_parts_t* parts) {
    if (!parts || parts->count >= parts->capacity)
        return nullptr;
    return &parts->out[parts->count++];
}

// A failed arc record (radius -1: a cap smaller than the point tolerance, whose ends lie at its
// centre, or three points on no circle) stands for the chord of its ends, which keeps the loop
// closed; a chord without length is left out.
bool failed_arc(const arc_t& arc) {
    return !(arc.radius >= 0);
}

void out_chord(apt_parts_t* parts, const arc_t& arc) {
    out_line(parts, arc.start, arc.end);
}

} // namespace

int apt_whole_shapes() {
    return g_whole_shapes;
}

void apt_whole_shapes_off() {
    g_whole_shapes = 0;
}

void apt_whole_shapes_on() {
    g_whole_shapes = 1;
}

void out_line(apt_parts_t* parts, pt_t from, pt_t to) {
    if (pt_match(from, to))
        return;
    if (elem_t* slot = next_slot(parts))
        elem_set_tmp_line(slot, from, to);
}

void out_arc(apt_parts_t* parts, pt_t start, pt_t end, pt_t centre, int32_t dir) {
    arc_t arc{};
    if (arc_make(start, end, centre, dir, &arc) != ST_OK) {
        out_chord(parts, arc);
        return;
    }
    if (elem_t* slot = next_slot(parts))
        elem_set_tmp_arc(slot, arc);
}

void out_arc3(apt_parts_t* parts, pt_t start, pt_t middle, pt_t end) {
    arc_t arc{};
    if (arc_from_3pts(start, middle, end, &arc) != ST_OK) {
        out_chord(parts, arc);
        return;
    }
    if (elem_t* slot = next_slot(parts))
        elem_set_tmp_arc(slot, arc);
}

void out_circle(apt_parts_t* parts, int32_t dir_code, pt_t centre, double radius) {
    // A negative radius (an aperture size read below zero) or one that is not a number makes
    // no circle.
    if (!(radius >= 0))
        return;
    elem_t* slot = next_slot(parts);
    if (!slot)
        return;
    elem_set_tmp_circle_cr(slot, dir_code, centre, radius);
    if (!g_whole_shapes)
        *slot = *elem_tmp_circle_as_arc(slot);
}

void out_rect(apt_parts_t* parts, const rect_t& rect) {
    if (g_whole_shapes) {
        if (elem_t* slot = next_slot(parts))
            elem_set_tmp_rect(slot, rect);
        return;
    }
    pt_t c[4];
    rect_corners(rect, c);
    for (int i = 0; i < 4; ++i)
        out_line(parts, c[i], c[(i + 1) % 4]);
}

void out_elems(apt_parts_t* parts, const elem_t* elems, int32_t n) {
    for (int32_t i = 0; i < n; ++i) {
        const elem_t& e = elems[i];
        switch (elem_kind(e.flags)) {
        case ELEM_CIRCLE: {
            const auto* c = static_cast<const circle_t*>(e.data);
            out_circle(parts, c->dir_code, c->centre, c->radius);
            break;
        }
        case ELEM_RECT:
            out_rect(parts, *static_cast<const rect_t*>(e.data));
            break;
        case ELEM_ARC:
            if (e.data && failed_arc(*static_cast<const arc_t*>(e.data))) {
                out_chord(parts, *static_cast<const arc_t*>(e.data));
                break;
            }
            [[fallthrough]];
        default:
            if (elem_t* slot = next_slot(parts))
                *slot = e;
        }
    }
}

int32_t parts_reverse(int32_t n, elem_t* parts) {
    if (n > 0 && !parts)
        return kern_err_raise(ST_BAD_ARG);
    for (int32_t i = 0, j = n - 1; i < j; ++i, --j)
        std::swap(parts[i], parts[j]);
    for (int32_t i = 0; i < n; ++i)
        (void)elem_reverse(parts[i].flags, parts[i].data); // each part has its record
    return ST_OK;
}
