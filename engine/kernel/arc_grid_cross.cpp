#include "engine/kernel/arc_grid_cross.h"

#include "engine/element/arc.h"
#include "engine/element/arc_queries.h"
#include "engine/element/elem_reverse.h"
#include "engine/element/point_match.h"
#include "engine/element/rounding.h"

#include <cmath>

namespace {

int64_t to_units(double v) {
    return static_cast<int64_t>(round_half_away(v * 1e6));
}

struct ipt64_t {
    int64_t x;
    int64_t y;
};

struct grid_walk_t {
    arc_t arc; // counter-clockwise
    int64_t g;
    bool stop;
    pt_t last;
    uint32_t count;
    pt_t* out;
    ipt64_t current;
    ipt64_t target;
};

void emit(grid_walk_t* w, pt_t p) {
    if (w->count > 0 && pt_match(p, w->last))
        return;
    if (w->out)
        w->out[w->count] = p;
    w->last = p;
    ++w->count;
}

void emit_units(grid_walk_t* w, ipt64_t p) {
    emit(w, {p.x / 1e6, p.y / 1e6});
}

int64_t grid_floor(int64_t v, int64_t g) {
    int64_t q = v / g;
    if (v % g != 0 && v < 0)
        --q;
    return q * g;
}

int64_t grid_ceil(int64_t v, int64_t g) {
    return v % g == 0 ? v : grid_floor(v, g) + g;
}

// The circle's half chord on the grid line at `a`, whose distance from the centre is
// |centre - a| (0 where the line only touches or misses the circle).
double half_chord(double centre, double a, double r) {
    const double w = std::fabs(centre - a);
    const double root = w < r - 1e-6 ? std::sqrt(r * r - w * w) : 0.0;
    return std::fmin(root, r);
}

int64_t offset_units(double base, double root, bool positive) {
    return to_units(positive ? base + root : base - root);
}

// The directions of travel in one quadrant of a counter-clockwise arc.
struct quadrant_dirs {
    bool x_dec; // x decreases (quadrants 1, 2)
    bool y_inc; // y increases (quadrants 1, 4)
    bool upper; // +root for y (quadrants 1, 2)
    bool right; // +root for x (quadrants 1, 4)
};

quadrant_dirs dirs_of(int32_t q) {
    return {q == 1 || q == 2, q == 1 || q == 4, q == 1 || q == 2, q == 1 || q == 4};
}

// The next crossing of a vertical grid line after x0, clamped at the target.
ipt64_t next_vertical(grid_walk_t* w, const quadrant_dirs& d, int64_t x0) {
    int64_t x1 = d.x_dec ? x0 - w->g : x0 + w->g;
    if (d.x_dec ? x1 < w->target.x : x1 > w->target.x)
        x1 = w->target.x;
    if (x1 == x0)
        w->stop = true;
    const double root = half_chord(w->arc.centre.x, x1 / 1e6, w->arc.radius);
    return {x1, offset_units(w->arc.centre.y, root, d.upper)};
}

ipt64_t next_horizontal(grid_walk_t* w, const quadrant_dirs& d, int64_t y0) {
    int64_t y1 = d.y_inc ? y0 + w->g : y0 - w->g;
    if (d.y_inc ? y1 > w->target.y : y1 < w->target.y)
        y1 = w->target.y;
    if (y1 == y0)
        w->stop = true;
    const double root = half_chord(w->arc.centre.y, y1 / 1e6, w->arc.radius);
    return {offset_units(w->arc.centre.x, root, d.right), y1};
}

void arc_grid_walk(grid_walk_t* w, int32_t q) {
    const quadrant_dirs d = dirs_of(q);
    const int64_t bx = d.x_dec ? grid_ceil(w->current.x, w->g) : grid_floor(w->current.x, w->g);
    const int64_t by = d.y_inc ? grid_floor(w->current.y, w->g) : grid_ceil(w->current.y, w->g);
    ipt64_t p = next_vertical(w, d, bx);
    ipt64_t qh = next_horizontal(w, d, by);
    while (!w->stop) {
        const bool p_done = d.x_dec ? p.x <= w->target.x : p.x >= w->target.x;
        const bool q_done = d.y_inc ? qh.y >= w->target.y : qh.y <= w->target.y;
        if (p_done && q_done)
            break;
        const bool q_first = d.x_dec ? qh.x > p.x : qh.x < p.x;
        if (q_first) {
            emit_units(w, qh);
            qh = next_horizontal(w, d, qh.y);
        } else {
            emit_units(w, p);
            p = next_vertical(w, d, p.x);
        }
    }
}

// The axis point where a quadrant's piece starts (or ends) when it is not the arc's own end.
pt_t axis_point(const arc_t& a, int32_t q, bool at_end) {
    const double cx = a.centre.x, cy = a.centre.y, r = a.radius;
    const pt_t points[4] = {{cx + r, cy}, {cx, cy + r}, {cx - r, cy}, {cx, cy - r}};
    return points[(q - 1 + (at_end ? 1 : 0)) % 4];
}

ipt64_t units_of(pt_t p) {
    return {to_units(p.x), to_units(p.y)};
}

void arc_grid_cross_ccw(grid_walk_t* w) {
    int32_t qs = 0, qe = 0;
    arc_quadrant_range(&w->arc, &qs, &qe);
    emit(w, w->arc.start);
    for (int32_t i = qs; i <= qe; ++i) {
        const int32_t q = ((i - 1) % 4) + 1;
        w->current = units_of(i == qs ? w->arc.start : axis_point(w->arc, q, false));
        w->target = units_of(i == qe ? w->arc.end : axis_point(w->arc, q, true));
        emit_units(w, w->current);
        w->stop = false;
        if (w->current.x != w->target.x || w->current.y != w->target.y)
            arc_grid_walk(w, q);
        emit_units(w, w->target);
    }
    emit(w, w->arc.end);
}

} // namespace

int32_t arc_grid_cross_pts(const arc_t* arc, double step, uint32_t* count, pt_t* pts) {
    if (count == nullptr)
        return 0;
    *count = 0;
    if (arc == nullptr)
        return 0;
    grid_walk_t w{};
    w.g = to_units(step);
    if (w.g < 1)
        return kern_err_raise(ST_BAD_ARG); // a grid without pitch has no crossings to walk
    w.arc = *arc;
    w.out = pts;
    if (arc->dir == -1)
        (void)arc_reverse(&w.arc); // a member, never null
    arc_grid_cross_ccw(&w);
    *count = w.count;
    if (arc->dir == -1 && pts != nullptr)
        pts_reverse(static_cast<int32_t>(w.count), pts);
    return 0;
}
