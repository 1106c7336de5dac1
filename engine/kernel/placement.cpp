#include "engine/kernel/placement.h"

#include "engine/element/angles.h"
#include "engine/element/element_length.h"
#include "engine/element/integer_distance.h"
#include "engine/element/integer_geometry.h"
#include "engine/element/integer_helpers.h"
#include "engine/element/midpoint.h"
#include "engine/element/point_distance.h"
#include "engine/element/point_match.h"
#include "engine/element/record_forms.h"

#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <utility>

namespace {

// A line from left to right, or from bottom to top when vertical.
void line_placement(const line_t& l, pt_t* ref, double* size1, double* size2, double* angle) {
    pt_t a = l.start, b = l.end;
    const bool swap = std::fabs(a.x - b.x) >= 1e-6 ? !(a.x <= b.x - 1e-6) : !(a.y < b.y);
    if (swap)
        std::swap(a, b);
    *ref = {halfway(a.x, b.x), halfway(a.y, b.y)};
    *size1 = *size2 = pt_dist(a.x, a.y, b.x, b.y);
    if (!pt_match(a, b))
        (void)pt_angle(a, b, angle); // coincident points give the angle 0
}

// Integer lines ordered by x, then by y.
void iline_placement(const iline_t& l, ipt_t* ref, int32_t* size1, int32_t* size2, double* angle) {
    ipt_t a = l.start, b = l.end;
    if (a.x > b.x || (a.x == b.x && a.y > b.y))
        std::swap(a, b);
    *ref = {ihalfway(a.x, b.x), ihalfway(a.y, b.y)};
    *size1 = *size2 = ipt_dist(a.x, a.y, b.x, b.y);
    if (a.x != b.x || a.y != b.y)
        (void)ipt_angle(a.x, a.y, b.x, b.y, angle); // the ends differ: checked above
}

// The placement of the kinds that both forms hold alike: a point; a circle by its centre and
// radius; a rectangle by its centre, height, width and angle; a mark by its position, size,
// text length and angle. Returns false, touching nothing, for any other kind.
template <typename Form>
bool form_placement(uint32_t kind, const void* data, typename Form::point* ref,
                    typename Form::length* size1, typename Form::length* size2, double* angle) {
    using length = typename Form::length;
    switch (kind) {
    case ELEM_POINT:
        *ref = *static_cast<const typename Form::point*>(data);
        return true;
    case ELEM_CIRCLE: {
        const auto* c = static_cast<const typename Form::circle*>(data);
        *ref = c->centre;
        *size1 = *size2 = c->radius;
        return true;
    }
    case ELEM_RECT:
    case ELEM_RECT2: {
        const auto* r = static_cast<const typename Form::rect*>(data);
        *ref = r->centre;
        *size1 = r->height;
        *size2 = r->width;
        *angle = r->angle;
        return true;
    }
    case ELEM_MARK: {
        const auto* m = static_cast<const typename Form::mark*>(data);
        *ref = m->pos;
        *size1 = m->size;
        *size2 = m->text ? static_cast<length>(std::strlen(m->text)) : length{0};
        *angle = m->angle;
        return true;
    }
    default:
        return false;
    }
}

} // namespace

void ielem_placement(uint32_t flags, const void* data, ipt_t* ref, int32_t* size1, int32_t* size2,
                     double* angle) {
    *ref = {0, 0};
    *size1 = *size2 = 0;
    *angle = 0.0;
    if (data == nullptr)
        return;
    if (form_placement<int_form>(elem_kind(flags), data, ref, size1, size2, angle))
        return;
    switch (elem_kind(flags)) {
    case ELEM_LINE:
        iline_placement(*static_cast<const iline_t*>(data), ref, size1, size2, angle);
        break;
    case ELEM_ARC: {
        const auto* a = static_cast<const iarc_t*>(data);
        *ref = a->mid;
        (void)ielem_length(flags, data, size1); // an arc always has a length
        *size2 = ipt_dist(a->start.x, a->start.y, a->end.x, a->end.y);
        (void)ipt_angle(a->start.x, a->start.y, a->end.x, a->end.y,
                        angle); // a zero vector gives the angle 0
        break;
    }
    case ELEM_BOX: {
        const auto* b = static_cast<const ibox_t*>(data);
        *ref = {ihalfway(b->min.x, b->max.x), ihalfway(b->min.y, b->max.y)};
        *size1 = static_cast<int32_t>(std::llabs(int64_t{b->max.x} - b->min.x));
        *size2 = static_cast<int32_t>(std::llabs(int64_t{b->max.y} - b->min.y));
        break;
    }
    default:
        break;
    }
}

void geo_placement(uint32_t flags, const void* data, pt_t* ref, double* size1, double* size2,
                   double* angle) {
    *ref = {0.0, 0.0};
    *size1 = *size2 = *angle = 0.0;
    if (data == nullptr)
        return;
    if (form_placement<real_form>(elem_kind(flags), data, ref, size1, size2, angle))
        return;
    switch (elem_kind(flags)) {
    case ELEM_LINE:
        line_placement(*static_cast<const line_t*>(data), ref, size1, size2, angle);
        break;
    case ELEM_ARC: {
        const auto* a = static_cast<const arc_t*>(data);
        *ref = a->mid;
        arc_length(*a, size1);
        *size2 = pt_dist(a->start.x, a->start.y, a->end.x, a->end.y);
        (void)pt_angle(a->start, a->end, angle); // coincident points give the angle 0
        break;
    }
    case ELEM_BOX: {
        const auto* b = static_cast<const box_t*>(data);
        *ref = {halfway(b->xmin, b->xmax), halfway(b->ymin, b->ymax)};
        *size1 = std::fabs(b->xmax - b->xmin);
        *size2 = std::fabs(b->ymax - b->ymin);
        break;
    }
    default:
        break;
    }
}
