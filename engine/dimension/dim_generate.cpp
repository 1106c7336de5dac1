/*
 * Builds the drawable elements of a dimension from its type, three points and styles. dim_generate
 * runs the chain: the input is stored in the work record, the ends are ordered and automatic text
 * renewed, the value text is placed, then the geometry and after it the texts are appended to the
 * list. The work record carries the data between steps, so their order matters.
 */
#include "engine/dimension/dim_generate.h"

#include "engine/base/memory.h"
#include "engine/base/status.h"
#include "engine/base/strings.h"
#include "engine/dimension/dim_draw_linear.h"
#include "engine/dimension/dim_draw_radial.h"
#include "engine/dimension/dim_place.h"
#include "engine/dimension/dim_text.h"
#include "engine/element/elist.h"
#include "engine/element/kern_err.h"

#include <cmath>
#include <utility>

namespace {

constexpr double kSame = 1e-6;

// An oblique arrow segment gets an axis-parallel landing along the axis it is closer to.
void snap_landing(dim_work_t* work) {
    const pt_t p0 = work->p0;
    const pt_t p1 = work->p1;
    pt_t& p2 = work->p2;
    if (std::fabs(p0.x - p1.x) < kSame || std::fabs(p0.y - p1.y) < kSame)
        return;
    // With p0 0,0, p1 3,4 and p2 10,5 the landing runs 7 across and 1 up, so p2 becomes 10,4.
    // Equal distances give a vertical landing.
    if (std::fabs(p1.x - p2.x) <= std::fabs(p1.y - p2.y))
        p2.x = p1.x;
    else
        p2.y = p1.y;
}

// The linear generators run the line on before the first end and past the second, so reversed ends
// would shorten it in outside mode. Equal ends stay as they are. In the other types p0 has a role
// of its own, such as centre or vertex, and must not be exchanged.
bool out_of_order(int32_t type, pt_t p0, pt_t p1) {
    switch (type) {
    case DIM_HORIZONTAL:
        return p1.x < p0.x;
    case DIM_VERTICAL:
        return p1.y < p0.y;
    case DIM_ALIGNED:
        return p1.x < p0.x || (p1.x == p0.x && p1.y < p0.y);
    default:
        return false;
    }
}

} // namespace

int32_t dim_work_fill(dim_work_t* work, int32_t type, pt_t p0, pt_t p1, pt_t p2,
                      const dim_style_t& style, const dim_tol_style_t& tol) {
    if (work == nullptr)
        return kern_err_raise(ST_BAD_ARG);
    dim_work_t fill{};
    fill.type = type;
    fill.style = style;
    fill.tol = tol;
    fill.p0 = p0;
    fill.p1 = p1;
    fill.p2 = p2;
    const int32_t st = dim_work_copy(fill, work);
    if (type == DIM_LEADER)
        snap_landing(work);
    return st;
}

int32_t dim_order_points(dim_work_t* work) {
    if (work == nullptr)
        return kern_err_raise(ST_BAD_ARG);
    if (out_of_order(work->type, work->p0, work->p1))
        std::swap(work->p0, work->p1);
    // Done after the exchange, so the value is taken from the ordered points.
    if (work->style.flags & DIMF_AUTO_TEXT) {
        char value[DIM_VALUE_TEXT_SIZE];
        (void)dim_value_text(work->type, work->p0, work->p1, work->p2, work->style,
                             value); // value is a local buffer; an unknown type writes 0
        // The work must own this text: one shared with the caller's style would be released under
        // it.
        mem_release(work->style.text);
        work->style.text = str_dup(value);
    }
    return ST_OK;
}

void dim_draw(elist_t* list, const dim_work_t& work) {
    switch (work.type) {
    case DIM_HORIZONTAL:
        dim_draw_horizontal(list, work);
        break;
    case DIM_VERTICAL:
        dim_draw_vertical(list, work);
        break;
    case DIM_ALIGNED:
        dim_draw_aligned(list, work);
        break;
    case DIM_DIAMETER:
        dim_draw_radial(list, work);
        break;
    case DIM_RADIUS:
        dim_draw_radius(list, work);
        break;
    case DIM_ANGLE:
        dim_draw_angle(list, work);
        break;
    case DIM_LEADER:
        dim_draw_leader(list, work);
        break;
    default:
        break;
    }
}

int32_t dim_emit_text(elist_t* list, etext_t* elem, int32_t release) {
    if (list == nullptr || elem == nullptr)
        return kern_err_raise(ST_BAD_ARG);
    const int32_t st = elist_append(list, ELEM_TEXT, elem);
    // The text is dropped even when the append failed; st still reports that failure.
    if (release)
        (void)etext_set_text(elem, nullptr); // cannot fail: the record is set
    return st;
}

int32_t dim_generate(int32_t type, pt_t p0, pt_t p1, pt_t p2, dim_style_t style,
                     dim_tol_style_t tol, elist_t* out, dim_work_t* work) {
    if (out == nullptr || work == nullptr)
        return kern_err_raise(ST_BAD_ARG);
    // Returns before elist_init, so a failed fill leaves the list untouched.
    if (int32_t st = dim_work_fill(work, type, p0, p1, p2, style, tol))
        return st;
    (void)dim_order_points(work); // work is checked above
    etext_t* value = &work->style.text_elem;
    (void)dim_place_text(work, value); // work and value are never null here
    (void)elist_init(out);             // out is checked above
    dim_draw(out, *work);
    // Emitted with release set, so the element inside work no longer has its text afterwards. A
    // failure from here on leaves the elements already appended in the list.
    if (int32_t st = dim_emit_text(out, value, 1))
        return st;
    if (work->style.flags & DIMF_TOLERANCE)
        if (int32_t st = dim_emit_tolerance(out, &work->tol))
            return st;
    if (etext_t* unit = dim_unit_element(work))
        if (int32_t st = dim_emit_text(out, unit, 1))
            return st;
    return ST_OK;
}
