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
#include "engine/kernel/kern_kind_ops.h"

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

} // namespace

// Each routine fills every output it has a value for; the entry points cleared them all.
namespace kind_placement {

template <typename Form>
void point(const void* data, typename Form::point* ref, typename Form::length*,
           typename Form::length*, double*) {
    *ref = *static_cast<const typename Form::point*>(data);
}

// A circle by its centre and radius.
template <typename Form>
void circle(const void* data, typename Form::point* ref, typename Form::length* size1,
            typename Form::length* size2, double*) {
    const auto* c = static_cast<const typename Form::circle*>(data);
    *ref = c->centre;
    *size1 = *size2 = c->radius;
}

// A rectangle by its centre, height, width and angle.
template <typename Form>
void rect(const void* data, typename Form::point* ref, typename Form::length* size1,
          typename Form::length* size2, double* angle) {
    const auto* r = static_cast<const typename Form::rect*>(data);
    *ref = r->centre;
    *size1 = r->height;
    *size2 = r->width;
    *angle = r->angle;
}

// A mark by its position, size, text length and angle.
template <typename Form>
void mark(const void* data, typename Form::point* ref, typename Form::length* size1,
          typename Form::length* size2, double* angle) {
    using length = typename Form::length;
    const auto* m = static_cast<const typename Form::mark*>(data);
    *ref = m->pos;
    *size1 = m->size;
    *size2 = m->text ? static_cast<length>(std::strlen(m->text)) : length{0};
    *angle = m->angle;
}

// The kinds both forms place alike, in either form.
template void point<real_form>(const void*, pt_t*, double*, double*, double*);
template void circle<real_form>(const void*, pt_t*, double*, double*, double*);
template void rect<real_form>(const void*, pt_t*, double*, double*, double*);
template void mark<real_form>(const void*, pt_t*, double*, double*, double*);
template void point<int_form>(const void*, ipt_t*, int32_t*, int32_t*, double*);
template void circle<int_form>(const void*, ipt_t*, int32_t*, int32_t*, double*);
template void rect<int_form>(const void*, ipt_t*, int32_t*, int32_t*, double*);
template void mark<int_form>(const void*, ipt_t*, int32_t*, int32_t*, double*);

void line(const void* data, pt_t* ref, double* size1, double* size2, double* angle) {
    line_placement(*static_cast<const line_t*>(data), ref, size1, size2, angle);
}
void iline(const void* data, ipt_t* ref, int32_t* size1, int32_t* size2, double* angle) {
    iline_placement(*static_cast<const iline_t*>(data), ref, size1, size2, angle);
}

// An arc by its middle point, its length, its chord and the chord's angle.
void arc(const void* data, pt_t* ref, double* size1, double* size2, double* angle) {
    const auto* a = static_cast<const arc_t*>(data);
    *ref = a->mid;
    arc_length(*a, size1);
    *size2 = pt_dist(a->start.x, a->start.y, a->end.x, a->end.y);
    (void)pt_angle(a->start, a->end, angle); // coincident points give the angle 0
}
void iarc(const void* data, ipt_t* ref, int32_t* size1, int32_t* size2, double* angle) {
    const auto* a = static_cast<const iarc_t*>(data);
    *ref = a->mid;
    (void)ielem_length(ELEM_ARC, data, size1); // an arc always has a length
    *size2 = ipt_dist(a->start.x, a->start.y, a->end.x, a->end.y);
    (void)ipt_angle(a->start.x, a->start.y, a->end.x, a->end.y,
                    angle); // a zero vector gives the angle 0
}

// A box by its centre, width and height.
void box(const void* data, pt_t* ref, double* size1, double* size2, double*) {
    const auto* b = static_cast<const box_t*>(data);
    *ref = {halfway(b->xmin, b->xmax), halfway(b->ymin, b->ymax)};
    *size1 = std::fabs(b->xmax - b->xmin);
    *size2 = std::fabs(b->ymax - b->ymin);
}
void ibox(const void* data, ipt_t* ref, int32_t* size1, int32_t* size2, double*) {
    const auto* b = static_cast<const ibox_t*>(data);
    *ref = {ihalfway(b->min.x, b->max.x), ihalfway(b->min.y, b->max.y)};
    *size1 = static_cast<int32_t>(std::llabs(int64_t{b->max.x} - b->min.x));
    *size2 = static_cast<int32_t>(std::llabs(int64_t{b->max.y} - b->min.y));
}

} // namespace kind_placement

void ielem_placement(uint32_t flags, const void* data, ipt_t* ref, int32_t* size1, int32_t* size2,
                     double* angle) {
    *ref = {0, 0};
    *size1 = *size2 = 0;
    *angle = 0.0;
    const kern_kind_ops_t* ops = kern_kind_ops(flags);
    if (data != nullptr && ops && ops->iplacement)
        ops->iplacement(data, ref, size1, size2, angle);
}

void geo_placement(uint32_t flags, const void* data, pt_t* ref, double* size1, double* size2,
                   double* angle) {
    *ref = {0.0, 0.0};
    *size1 = *size2 = *angle = 0.0;
    const kern_kind_ops_t* ops = kern_kind_ops(flags);
    if (data != nullptr && ops && ops->placement)
        ops->placement(data, ref, size1, size2, angle);
}
