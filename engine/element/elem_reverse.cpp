#include "engine/element/elem_reverse.h"

#include "engine/base/status.h"
#include "engine/element/elem_kind_ops.h"
#include "engine/element/ivpath.h"
#include "engine/element/kern_err.h"
#include "engine/element/path.h"
#include "engine/element/path_ops.h"

#include <cmath>
#include <utility>

namespace {

template <typename Arc> void flip_arc(Arc* arc) {
    std::swap(arc->start, arc->end);
    std::swap(arc->start_angle, arc->end_angle);
    arc->dir = arc->dir == 1 ? -1 : 1;
}

int32_t flip_dir_code(int32_t code) {
    return code == 2 ? 1 : 2;
}

template <typename P> void reverse_points(int32_t count, P* pts) {
    for (int32_t i = 0; i < count / 2; ++i)
        std::swap(pts[i], pts[count - 1 - i]);
}

} // namespace

void vec_rotate(double x, double y, double angle, pt_t* out) {
    const double c = std::cos(angle);
    const double s = std::sin(angle);
    *out = {x * c - y * s, x * s + y * c};
}

void rect_corners(rect_t rect, pt_t out[4]) {
    const double hw = rect.width / 2;
    const double hh = rect.height / 2;
    const pt_t unturned[4] = {{-hw, -hh}, {hw, -hh}, {hw, hh}, {-hw, hh}};
    const bool turned = std::fabs(rect.angle) >= 1e-6;
    for (int i = 0; i < 4; ++i) {
        pt_t p = unturned[i];
        if (turned)
            vec_rotate(p.x, p.y, rect.angle, &p);
        out[i] = {p.x + rect.centre.x, p.y + rect.centre.y};
    }
}

void corner_sides(const pt_t corners[4], int32_t* count, elem_t** elems) {
    thread_local line_t sides[4];
    thread_local elem_t side_elems[4];
    for (int i = 0; i < 4; ++i) {
        sides[i] = {corners[i], corners[(i + 1) % 4]};
        side_elems[i] = {ELEM_LINE, &sides[i]};
    }
    *count = 4;
    *elems = side_elems;
}

void rect_sides(rect_t rect, int32_t* count, elem_t** elems) {
    pt_t c[4];
    rect_corners(rect, c);
    corner_sides(c, count, elems);
}

int32_t line_reverse(line_t* line) {
    if (!line)
        return kern_err_raise(ST_BAD_ARG);
    std::swap(line->start, line->end);
    return ST_OK;
}

int32_t arc_reverse(arc_t* arc) {
    if (!arc)
        return kern_err_raise(ST_BAD_ARG);
    flip_arc(arc);
    return ST_OK;
}

int32_t circle_reverse(circle_t* circle) {
    if (!circle)
        return kern_err_raise(ST_BAD_ARG);
    circle->dir_code = flip_dir_code(circle->dir_code);
    return ST_OK;
}

void parray_reverse(parray_t* array) {
    reverse_points(array->count, array->pts);
}

namespace kind_reverse {

int32_t line(void* data) {
    return line_reverse(static_cast<line_t*>(data));
}

int32_t arc(void* data) {
    return arc_reverse(static_cast<arc_t*>(data));
}

int32_t circle(void* data) {
    return circle_reverse(static_cast<circle_t*>(data));
}

int32_t parray(void* data) {
    parray_reverse(static_cast<parray_t*>(data));
    return ST_OK;
}

int32_t path(void* data) {
    epath_reverse(static_cast<epath_t*>(data));
    return ST_OK;
}

} // namespace kind_reverse

namespace kind_ireverse {

int32_t line(void* data) {
    auto* l = static_cast<iline_t*>(data);
    if (!l)
        return kern_err_raise(ST_BAD_ARG);
    std::swap(l->start, l->end);
    return ST_OK;
}

int32_t arc(void* data) {
    auto* a = static_cast<iarc_t*>(data);
    if (!a)
        return kern_err_raise(ST_BAD_ARG);
    flip_arc(a);
    return ST_OK;
}

int32_t circle(void* data) {
    auto* c = static_cast<icircle_t*>(data);
    if (!c)
        return kern_err_raise(ST_BAD_ARG);
    c->dir_code = flip_dir_code(c->dir_code);
    return ST_OK;
}

int32_t parray(void* data) {
    auto* a = static_cast<iparray_t*>(data);
    reverse_points(a->count, a->pts);
    return ST_OK;
}

int32_t path(void* data) {
    return ivpath_reverse(static_cast<ivpath_t*>(data));
}

} // namespace kind_ireverse

// Kinds without a sense to turn (points, texts, boxes ...) stay as they are.
int32_t elem_reverse(uint32_t flags, void* data) {
    const elem_kind_ops_t* ops = elem_kind_ops(flags);
    return ops && ops->reverse ? ops->reverse(data) : ST_OK;
}

int32_t ielem_reverse(uint32_t flags, void* data) {
    const elem_kind_ops_t* ops = elem_kind_ops(flags);
    return ops && ops->ireverse ? ops->ireverse(data) : ST_OK;
}
