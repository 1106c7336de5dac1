/*
 * Finds a point by its length along an element and uses that to shorten an element at both ends.
 * geo_point_at_len measures the element, clamps the length and hands both to the kind's routine
 * from the operation table, which can therefore rely on 0 <= length <= total. elem_trim_ends calls
 * it once for each end and then rewrites the record in place.
 */
#include "engine/kernel/point_at_length.h"

#include "engine/base/status.h"
#include "engine/element/arc_axis_split.h"
#include "engine/element/element_length.h"
#include "engine/kernel/kern_kind_ops.h"

#include <algorithm>
#include <cmath>

namespace {

pt_t arc_point(const arc_t* a, double length) {
    const double a0 = std::atan2(a->start.y - a->centre.y, a->start.x - a->centre.x);
    // The swept angle is length / radius, negative for dir < 0: with centre (0, 0), radius 2,
    // start (2, 0) and dir 1, a length of pi turns by pi/2 and gives (0, 2).
    const double t = a0 + (a->dir < 0 ? -1.0 : 1.0) * length / a->radius;
    return {a->centre.x + a->radius * std::cos(t), a->centre.y + a->radius * std::sin(t)};
}

} // namespace

namespace kind_point_at_len {

int32_t line(const void* data, double length, double total, pt_t* out) {
    auto* l = static_cast<const line_t*>(data);
    // A zero-length line gives its start instead of dividing by zero.
    const double f = total > 0.0 ? length / total : 0.0;
    *out = {l->start.x + f * (l->end.x - l->start.x), l->start.y + f * (l->end.y - l->start.y)};
    return ST_OK;
}

// An arc without radius has no point along it (0xF003).
int32_t arc(const void* data, double length, double total, pt_t* out) {
    auto* a = static_cast<const arc_t*>(data);
    if (!(a->radius > 0.0))
        return ST_RANGE;
    *out = length >= total ? a->end : length <= 0.0 ? a->start : arc_point(a, length);
    return ST_OK;
}

} // namespace kind_point_at_len

int32_t geo_point_at_len(uint32_t flags, const void* data, double length, pt_t* out) {
    if (!data || !out)
        return err_raise(ST_BAD_ARG);
    double total = 0.0;
    (void)geo_length(flags, data, &total); // a kind without length counts 0
    length = std::clamp(length, 0.0, total);
    const kern_kind_ops_t* ops = kern_kind_ops(flags);
    return ops && ops->point_at_len ? ops->point_at_len(data, length, total, out) : ST_RANGE;
}

int32_t elem_trim_ends(elem_t* e, double d) {
    if (!e || !e->data)
        return err_raise(ST_BAD_ARG);
    double total = 0.0;
    (void)geo_length(e->flags, e->data,
                     &total); // a kind without length counts 0 and is left as it is
    if (!(total > 2.0 * d))
        return ST_RANGE;
    // Both points are found before the record changes, as the second call measures the element
    // again: length 10 and d 1 give the points at 1 and 9.
    pt_t s{}, t{};
    if (geo_point_at_len(e->flags, e->data, d, &s) != ST_OK ||
        geo_point_at_len(e->flags, e->data, total - d, &t) != ST_OK)
        return ST_RANGE;
    if (elem_kind(e->flags) == ELEM_LINE) {
        *static_cast<line_t*>(e->data) = {s, t};
        return ST_OK;
    }
    auto* a = static_cast<arc_t*>(e->data);
    a->start = s;
    a->end = t;
    // A failing rebuild returns its status with the new ends already stored.
    if (int32_t st = arc_rebuild(a))
        return st;
    return ST_OK;
}
