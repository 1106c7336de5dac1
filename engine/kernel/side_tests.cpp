/*
 * Finds the side of an element a point lies on, how a piece crosses a ray from a point, and where
 * two segments cross. A general element is dispatched through the kernel's operation table, while
 * lines and arcs get their sign from a local frame or a distance. Both ray tests run through
 * ray_crossing, which takes the piece's ends from a shared static record and the crossing from
 * elem_y_at_x or elem_x_at_y. The segment crossing rests on the cross-product side test and falls
 * back on distances to lines.
 */
#include "engine/kernel/side_tests.h"

#include "engine/element/elem_ends.h"
#include "engine/element/line_line.h"
#include "engine/element/local_frame.h"
#include "engine/element/point_distance.h"
#include "engine/element/position_tests.h"
#include "engine/element/segment_common_points.h"
#include "engine/kernel/kern_kind_ops.h"

#include <cmath>

namespace {

constexpr double k_eps = 1e-10;

double seg_length(const line_t& l) {
    return pt_dist(l.start.x, l.start.y, l.end.x, l.end.y);
}

// The crossing of the downward (or leftward) ray from p with a piece. `across` is the coordinate
// that runs across the ray (x for the downward ray), `along` the one along it.
int32_t ray_crossing(const pt_t* p, const elem_t* piece, double* out, bool down) {
    auto across = [down](pt_t q) { return down ? q.x : q.y; };
    auto along = [down](pt_t q) { return down ? q.y : q.x; };
    *out = along(*p) + 1.0;
    const line_t ends = *elem_ends_static(piece);
    const pt_t s = ends.start;
    const pt_t e = ends.end;
    if (std::fabs(across(s) - across(e)) < k_eps)
        return 0; // a piece parallel to the ray
    const double lo = std::fmin(across(s), across(e));
    const double hi = std::fmax(across(s), across(e));
    const double q = across(*p);
    if (!(lo - k_eps < q && q < hi + k_eps && std::fmin(along(s), along(e)) - k_eps < along(*p)))
        return 0;
    // The range is open at its low end: a vertex at x = 2 between pieces over [0, 2] and [2, 5]
    // counts for the first only.
    if (std::fabs(q - lo) < k_eps)
        return 0; // counted by the piece that ends here from the other side
    if (down)
        elem_y_at_x(piece, p, out);
    else
        elem_x_at_y(piece, p, out);
    // The lookups leave p's own coordinate plus 1 when they find nothing, so a miss ends here too.
    if (*out > along(*p))
        return 0;
    // Both rays score alike: inside a counter-clockwise contour, the bottom edge running to +x
    // gives 1 here and the left edge running to -y gives 1 below.
    if (down)
        return s.x >= e.x ? -1 : 1;
    return s.y > e.y ? 1 : -1;
}

} // namespace

void line_side_tol(const line_t* line, pt_t p, double tol, int32_t* out) {
    *out = 0;
    if (line == nullptr)
        return;
    // A segment without length has no direction, hence no side; 0 stays.
    if (std::fabs(line->start.x - line->end.x) < k_eps &&
        std::fabs(line->start.y - line->end.y) < k_eps)
        return;
    lframe_t frame;
    (void)frame_from_pts(&frame, &line->start,
                         &line->end); // a line of zero length is handled above
    const double v = frame_to_local_y(&frame, &p);
    if (std::fabs(v) >= tol)
        *out = v > 0.0 ? 1 : -1;
}

void line_side(const line_t* line, pt_t p, int32_t* out) {
    line_side_tol(line, p, k_eps, out);
}

void arc_side(const arc_t* arc, pt_t p, int32_t* out) {
    *out = 0;
    const double d = pt_dist(p.x, p.y, arc->centre.x, arc->centre.y);
    // With dir 1 and radius 2, a point 1 from the centre gives 1 and a point 3 away gives -1; dir
    // -1 swaps them.
    if (std::fabs(d - arc->radius) > k_eps) {
        if (d < arc->radius)
            *out = arc->dir;
        else
            *out = arc->dir == -1 ? 1 : -1;
    }
}

void geo_side(const elem_t* elem, pt_t p, int32_t* out) {
    *out = 0;
    const kern_kind_ops_t* row = elem ? kern_kind_ops(elem->flags) : nullptr;
    if (row && row->side)
        row->side(elem->data, p, out);
}

void pt_line_side_tol(const pt_t* p, const line_t* line, int32_t* out, double tol) {
    const pt_t s = line->start;
    const pt_t e = line->end;
    // The value is distance times segment length, and tol bounds that product: a point 0.01 above
    // the line from (0, 0) to (10, 0) gives 0.1.
    const double f = (p->y - s.y) * (e.x - s.x) - (p->x - s.x) * (e.y - s.y);
    if (std::fabs(f) < tol)
        *out = -1;
    else
        *out = f < 0.0 ? 0 : 1;
}

void pt_line_nearest(const pt_t* p, const line_t* line, double* out, ptvec_t* vec, double tol) {
    const double dx = line->end.x - line->start.x;
    const double dy = line->end.y - line->start.y;
    double wx = line->start.x - p->x;
    double wy = line->start.y - p->y;
    if (!(std::fabs(dx) < tol && std::fabs(dy) < tol)) {
        // t is not clamped to [0, 1]. For p = (3, 4) and the line (0, 0) to (1, 0), w starts as
        // (-3, -4), t is 3 and w becomes (0, -4): distance 4, foot (3, 0), beyond the end.
        const double t = -(wx * dx + wy * dy) / (dx * dx + dy * dy);
        wx += t * dx;
        wy += t * dy;
    }
    *out = std::hypot(wx, wy);
    if (vec) {
        ptvec_clear(vec);
        (void)ptvec_add(vec, p->x, p->y);           // a full vector keeps the points it has
        (void)ptvec_add(vec, p->x + wx, p->y + wy); // a full vector keeps the points it has
    }
}

void pt_line_dist(const pt_t* p, const line_t* line, double* out, double tol) {
    pt_line_nearest(p, line, out, nullptr, tol);
}

// Each call overwrites the same record, so the ends must be used or copied before the next call.
const line_t* elem_ends_static(const elem_t* elem) {
    static line_t ends;
    ends = line_t{};
    (void)elem_ends(elem->flags, elem->data, &ends.start,
                    &ends.end); // an unknown kind gives (0, 0)
    return &ends;
}

void elem_y_at_x(const elem_t* elem, const pt_t* p, double* out) {
    *out = p->y + 1.0;
    if (elem_kind(elem->flags) == ELEM_LINE) {
        const auto* l = static_cast<const line_t*>(elem->data);
        double y = 0.0;
        if (line_y_at_x_fine(l->start.x, l->start.y, l->end.x, l->end.y, p->x, &y) == 0)
            *out = y;
    } else if (elem_kind(elem->flags) == ELEM_ARC) {
        arc_y_at_x(static_cast<const arc_t*>(elem->data), p->x, out);
    }
}

void elem_x_at_y(const elem_t* elem, const pt_t* p, double* out) {
    *out = p->x + 1.0;
    if (elem_kind(elem->flags) == ELEM_LINE) {
        double x = 0.0;
        if (seg_x_at_y_rec(static_cast<const line_t*>(elem->data), p->y, &x) == 0)
            *out = x;
    } else if (elem_kind(elem->flags) == ELEM_ARC) {
        arc_x_at_y(static_cast<const arc_t*>(elem->data), p->y, out);
    }
}

int32_t ray_down_crossing(const pt_t* p, const elem_t* piece, double* out) {
    return ray_crossing(p, piece, out, true);
}

int32_t ray_left_crossing(const pt_t* p, const elem_t* piece, double* out) {
    return ray_crossing(p, piece, out, false);
}

void seg_cross_point(line_t a, line_t b, int32_t* count, pt_t* point, double tol) {
    *count = 0;
    int32_t s1 = 0, s2 = 0;
    pt_line_side_tol(&a.start, &b, &s1, tol);
    pt_line_side_tol(&a.end, &b, &s2, tol);
    // The ends of a must lie on opposite sides of b, and below those of b on opposite sides of a;
    // one test alone would accept a crossing with the other's extension.
    if (s1 == -1 || s2 == -1 || s1 == s2)
        return;
    pt_line_side_tol(&b.start, &a, &s1, tol);
    pt_line_side_tol(&b.end, &a, &s2, tol);
    if (s1 == -1 || s2 == -1 || s1 == s2)
        return;
    int32_t n = 0, status = 0;
    pt_t x{};
    qvsct_line_line_points_flag(a, b, &n, &x, &status);
    if (n >= 1 && status == 0) {
        *count = n;
        *point = x;
        return;
    }
    // Interpolate along the shorter segment by its ends' distances to the other's line.
    const line_t& p = seg_length(b) <= seg_length(a) ? b : a;
    const line_t& q = &p == &b ? a : b;
    // The end nearer the other line weighs more: with ds = 1 and de = 3 on a segment from (0, 0)
    // to (4, 0), the point is (1, 0).
    double ds = 0.0, de = 0.0;
    pt_line_dist(&p.start, &q, &ds, tol);
    pt_line_dist(&p.end, &q, &de, tol);
    *count = 1;
    *point = {(de * p.start.x + ds * p.end.x) / (ds + de),
              (de * p.start.y + ds * p.end.y) / (ds + de)};
}
