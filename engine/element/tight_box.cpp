/*
 * Boxes come from the geometry of each kind, an arc being cut where its sweep passes an axis point
 * of its circle. elem_tight_box takes the routine from the kind's operations and falls back to
 * elem_box when there is none. The kind_tight_box functions only give the typed routines an
 * untyped data argument.
 */
#include "engine/element/tight_box.h"

#include "engine/base/status.h"
#include "engine/element/elem_box.h"
#include "engine/element/elem_kind_ops.h"
#include "engine/element/ipath_decode.h"
#include "engine/element/ivpath.h"
#include "engine/element/point_match.h"

#include <algorithm>
#include <cmath>

namespace {

box_t box_of(pt_t a, pt_t b) {
    return {std::min(a.x, b.x), std::min(a.y, b.y), std::max(a.x, b.x), std::max(a.y, b.y)};
}

void merge(box_t* acc, const box_t& b) {
    *acc = {std::min(acc->xmin, b.xmin), std::min(acc->ymin, b.ymin), std::max(acc->xmax, b.xmax),
            std::max(acc->ymax, b.ymax)};
}

} // namespace

void point_box(const pt_t* p, box_t* out) {
    *out = p ? box_t{p->x, p->y, p->x, p->y} : box_t{};
}

void line_box(const line_t* l, box_t* out) {
    *out = l ? box_of(l->start, l->end) : box_t{};
}

void circle_box(const circle_t* c, box_t* out) {
    *out = c ? box_t{c->centre.x - c->radius, c->centre.y - c->radius, c->centre.x + c->radius,
                     c->centre.y + c->radius}
             : box_t{};
}

// Quadrants count counter-clockwise from the upper right. Points on an axis are settled by the
// comparisons: the right and top ones fall in 0, the left in 1, the bottom in 2.
int32_t arc_quadrant(pt_t p, pt_t centre) {
    if (p.y >= centre.y)
        return p.x >= centre.x ? 0 : 1;
    return p.x <= centre.x ? 2 : 3;
}

// For two points of one quadrant, tells whether the counter-clockwise sweep from p to q goes all
// the way round; matching points count as a full turn. The axis with the larger difference
// decides, being less prone to rounding. Around the origin, (6,8) to (8,6) in quadrant 0 wraps,
// since y falls.
int32_t arc_quadrant_wraps(int32_t quadrant, pt_t p, pt_t q) {
    if (pt_match(p, q, 1e-10))
        return 1;
    const bool by_y = std::fabs(p.x - q.x) <= std::fabs(p.y - q.y);
    switch (quadrant) {
    case 0:
        return by_y ? p.y > q.y : p.x < q.x;
    case 1:
        return by_y ? p.y < q.y : p.x < q.x;
    case 2:
        return by_y ? p.y < q.y : p.x > q.x;
    case 3:
        return by_y ? p.y > q.y : p.x > q.x;
    default:
        return 0;
    }
}

void arc_tight_box(const arc_t* a, box_t* out) {
    *out = box_t{};
    if (!a)
        return;
    const pt_t c = a->centre;
    const double r = a->radius;
    // Entry i is the point where quadrant i begins.
    const pt_t bounds[4] = {{c.x + r, c.y}, {c.x, c.y + r}, {c.x - r, c.y}, {c.x, c.y - r}};
    const pt_t p = a->dir == 1 ? a->start : a->end; // the sweep runs counter-clockwise p -> q
    const pt_t q = a->dir == 1 ? a->end : a->start;
    const int32_t first = arc_quadrant(p, c);
    const int32_t b = arc_quadrant(q, c);
    int32_t last = b;
    // Adding 4 keeps last at or after first: from (8,-6) to (8,6) on radius 10, quadrants 3 and 0
    // become 3..4, and the cut at (10,0) gives xmax 10.
    if (first != b ? b < first : arc_quadrant_wraps(first, p, q))
        last += 4;
    for (int32_t i = first; i <= last; ++i) {
        const int32_t quad = i % 4;
        const pt_t from = i == first ? p : bounds[quad];
        const pt_t to = i == last ? q : bounds[(quad + 1) % 4];
        // The first piece sets the box; merging it into the zero box would pull in the origin.
        if (i == first)
            *out = box_of(from, to);
        else
            merge(out, box_of(from, to));
    }
}

namespace kind_tight_box {

void point(const void* data, box_t* out) {
    point_box(static_cast<const pt_t*>(data), out);
}

void line(const void* data, box_t* out) {
    line_box(static_cast<const line_t*>(data), out);
}

void arc(const void* data, box_t* out) {
    arc_tight_box(static_cast<const arc_t*>(data), out);
}

void circle(const void* data, box_t* out) {
    circle_box(static_cast<const circle_t*>(data), out);
}

} // namespace kind_tight_box

int32_t elem_tight_box(const elem_t* e, box_t* out) {
    if (!out)
        return ST_OK;
    *out = box_t{};
    if (!e)
        return ST_OK;
    const elem_kind_ops_t* ops = elem_kind_ops(e->flags);
    if (!ops || !ops->tight_box)
        return elem_box(e->flags, e->data, out);
    ops->tight_box(e->data, out);
    return ST_OK;
}

int32_t ipath_ibox(const ipath_t* path, ibox_t* out) {
    if (!out)
        return ST_OK;
    *out = ibox_t{};
    ivpath_t* vertices = nullptr;
    ipath_to_ivpath(path, &vertices);
    // When decoding yields no vertices, the box stays zero and the status is still ST_OK.
    return vertices ? ivpath_exact_box(vertices, out) : ST_OK;
}

// Boxes that merely touch do not overlap: 0..5 and 5..8 fail, as the common part must exceed 1e-10
// on both axes.
int32_t box_overlaps(const box_t& a, const box_t& b) {
    return a.xmin + 1e-10 < b.xmax && a.ymin + 1e-10 < b.ymax && a.xmax - 1e-10 > b.xmin &&
           a.ymax - 1e-10 > b.ymin;
}
