#include "engine/element/element_length.h"

#include "engine/element/angles.h"
#include "engine/element/elem_kind_ops.h"
#include "engine/element/elem_reverse.h"
#include "engine/element/path.h"
#include "engine/element/point_distance.h"
#include "engine/element/point_match.h"

#include <cmath>

void line_length(pt_t start, pt_t end, double* out) {
    *out = pt_dist(start.x, start.y, end.x, end.y);
}

void arc_length(arc_t arc, double* out) {
    if (arc.radius <= 0.0)
        return line_length(arc.start, arc.end, out);
    const double full = arc.radius * K_PI * 2.0;
    if (pt_match(arc.start, arc.end)) {
        *out = full;
        return;
    }
    const double sweep =
        ang_norm(arc.dir == 1 ? arc.end_angle - arc.start_angle : arc.start_angle - arc.end_angle);
    *out = full * sweep / K_2PI;
}

void circle_length(circle_t circle, double* out) {
    *out = circle.radius * 2.0 * K_PI;
}

void rect_length(rect_t rect, double* out) {
    pt_t c[4];
    rect_corners(rect, c);
    double sum = 0.0;
    for (int i = 0; i < 4; ++i)
        sum += pt_dist(c[i].x, c[i].y, c[(i + 1) % 4].x, c[(i + 1) % 4].y);
    *out = sum;
}

int32_t epath_length(epath_t* path, double* out) {
    if (path == nullptr || out == nullptr)
        return kern_err_raise(ST_BAD_ARG);
    double sum = 0.0;
    for (elem_t* part = epath_first(path); part != nullptr; part = epath_next(path)) {
        double part_length = 0.0;
        (void)geo_length(part->flags, part->data,
                         &part_length); // a part of an unknown kind counts with length 0
        sum += part_length;
    }
    *out = sum;
    return 0;
}

namespace kind_length {

int32_t line(const void* data, double* out) {
    const line_t* l = static_cast<const line_t*>(data);
    line_length(l->start, l->end, out);
    return 0;
}

int32_t arc(const void* data, double* out) {
    arc_length(*static_cast<const arc_t*>(data), out);
    return 0;
}

int32_t circle(const void* data, double* out) {
    circle_length(*static_cast<const circle_t*>(data), out);
    return 0;
}

int32_t rect(const void* data, double* out) {
    rect_length(*static_cast<const rect_t*>(data), out);
    return 0;
}

// The path's part failures are ignored inside; `out` is checked by the caller.
int32_t path(const void* data, double* out) {
    (void)epath_length(static_cast<epath_t*>(const_cast<void*>(data)), out);
    return 0;
}

} // namespace kind_length

int32_t geo_length(uint32_t flags, const void* data, double* out) {
    *out = 0.0;
    const elem_kind_ops_t* ops = elem_kind_ops(flags);
    return ops && ops->length ? ops->length(data, out) : kern_err_raise(ST_BAD_ARG);
}
